#pragma once
// Tests on the demo data (db/demo and every sql/demo) with every screen registered; the
// demo administrator can log in, which opens the main window.
#include "app/screens.h"
#include "core/frmLogin.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QLineEdit>

class DemoDataTest : public DbTest {
public:
    // Lets the screens finish what their events started.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

protected:
    void SetUp() override
    {
        testdb::useDemoData(true);
        DbTest::SetUp();
        gModule = QStringLiteral("TRN");
        gUserID.clear();
        gUserAccess = QStringLiteral("ALL");
        if (RegisteredScreens().size() < 3)
            RegisterAllScreens();
    }
    void TearDown() override
    {
        delete MainWindow();
        DbTest::TearDown();
        testdb::useDemoData(false);
    }
    // The demo administrator (db/demo/02_users.sql) logs in: true when the main window opened.
    static bool LogInAsAdmin()
    {
        frmLogin login;
        login.txtUserID->setText(QStringLiteral("admin"));
        login.txtPassword->setText(QStringLiteral("admin123"));
        return login.cmdLogin_Click() && MainWindow();
    }
};
