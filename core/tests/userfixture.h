#pragma once
// Users for the login, password and menu tests: rows of the shared user table made here,
// since the test database holds no demo users.
#include "core/frmLogin.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/scrambler.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>

namespace fixture {

struct User {
    QString id;
    QString password;          // as the user types it
    QString key = QStringLiteral("4711");   // stored key text; "0" stores the password as typed
    QString disabled = QStringLiteral("0");
    QString expiry = {};       // "" none, else ISO date
    QString access = QStringLiteral("ALL");
    QString storedOverride = {};   // when set, stored as the password text instead
};

inline void addUser(const User& u)
{
    bool numeric = false;
    const quint32 key = u.key.toUInt(&numeric);
    QString stored = u.storedOverride;
    if (stored.isEmpty())
        stored = (numeric && key != 0) ? EncryptString(u.password, key) : u.password;
    QueryValue(QStringLiteral("DELETE FROM ox_users WHERE userid = ?::citext"), {u.id});
    QueryValue(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, "
                              "expirydate, disabled) VALUES (?, ?, ?, ?, ?, NULLIF(?, '')::date, ?)"),
               {u.id, u.id + QStringLiteral(" Name"), stored, u.key, u.access, u.expiry, u.disabled});
}

inline void grantTasks(const QString& userId, const QStringList& codes)
{
    for (const QString& c : codes)
        QueryValue(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', ?, ?)"),
                   {userId, c});
}

// Logs in at a login screen of its own as the user would (the screen closes itself once the
// login succeeded): true when it did.
inline bool logIn(const QString& id, const QString& password)
{
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    login->txtUserID->setText(id);
    login->txtPassword->setText(password);
    return login->cmdLogin_Click();
}

// The login screen shown (the way back to it after a login ended), or nullptr.
inline frmLogin* shownLogin()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* login = qobject_cast<frmLogin*>(w); login && login->isVisible())
            return login;
    return nullptr;
}

// Deletes every login screen left at the end of a test.
inline void deleteLoginScreens()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmLogin*>(w))
            delete w;
}

} // namespace fixture

// Tests of the login itself: nobody is logged in until the test logs in as the program does,
// and the main window a login opened goes at the end.
class LoginTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testdb::followLoginState(false);     // only the login itself gives the connection its user
        gModule = QStringLiteral("TRN");
        gUserID.clear();
    }
    void TearDown() override
    {
        delete MainWindow();
        DbTest::TearDown();
    }
};
