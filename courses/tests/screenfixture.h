#pragma once
// Shared by the screen tests of the course catalogue: two organisations, a main window for
// the status-bar hints, and a few ways to act on controls as a user does.
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

class CourseScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gUserID = QStringLiteral("nobody");
        gModule = QStringLiteral("TRN");
        QueryValue(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'Alpha'), ('ORG2', 'Beta') "
            "ON CONFLICT DO NOTHING"));
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        DbTest::TearDown();
    }
    // The status-bar hint as shown, without its leading blanks.
    static QString hint() { return ShownHint(); }
    static QString hintText(const QString& code, const QString& name = QString()) { return HintText(code, name); }
    static void key(QWidget* w, int k, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    static void type(QComboBox* cbo, const QString& text) { cbo->setEditText(text); }
    static void sql(const QString& text, const QStringList& args = {}) { QueryValue(text, args); }

private:
    std::unique_ptr<mdiMain> main_;
};
