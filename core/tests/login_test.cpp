// The login screen against the shared user table: who gets in, who is refused with which
// message, and what a successful login leaves behind (the server's logged-in user).
#include "core/frmLogin.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/uikeys.h"
#include "core/tests/userfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class Login : public LoginTest {
protected:
    // Types the id and password on a fresh login screen and presses Login.
    bool logIn(const QString& id, const QString& password)
    {
        // A new frmLogin per call means no text, focus or selection from an earlier attempt
        // carries into the next one.
        frmLogin login;
        login.txtUserID->setText(id);
        login.txtPassword->setText(password);
        // Calls the click handler itself and returns its bool. The later tests use click() or the
        // Return key where focus and selection matter.
        return login.cmdLogin_Click();
    }
};

} // namespace

TEST_F(Login, OutcomesOfTheLoginSteps)
{
    using fixture::User;
    fixture::addUser(User{QStringLiteral("alice"), QStringLiteral("Secret9")});
    // Going by the cases below, the third field is the key. bang has key 0 and a password
    // beginning with "!", which matches only when typed exactly: "!Plain" is refused.
    fixture::addUser(User{QStringLiteral("bang"), QStringLiteral("!plain"), QStringLiteral("0")});
    // A scrambled password whose stored text happens to begin with "!".
    fixture::addUser(User{QStringLiteral("trap"), QStringLiteral("unknown"), QStringLiteral("1234"),
                          QStringLiteral("0"), {}, QStringLiteral("ALL"), QStringLiteral("!stored")});
    // The fourth field set to "1" is what the cases refuse with message 205, as a disabled user.
    fixture::addUser(User{QStringLiteral("carol"), QStringLiteral("pw1"), QStringLiteral("99"), QStringLiteral("1")});
    // The expiry is taken from today's date, three days back here and thirty days ahead for erin,
    // so the two cases keep the same outcome on any day the test runs.
    fixture::addUser(User{QStringLiteral("dave"), QStringLiteral("pw2"), QStringLiteral("77"), QStringLiteral("0"),
                          QDate::currentDate().addDays(-3).toString(Qt::ISODate)});
    fixture::addUser(User{QStringLiteral("erin"), QStringLiteral("pw3"), QStringLiteral("77"), QStringLiteral("0"),
                          QDate::currentDate().addDays(30).toString(Qt::ISODate)});
    // A key that is not a number ("12ab") and an empty key are both refused with 204, the same
    // message as a wrong password.
    fixture::addUser(User{QStringLiteral("badkey"), QStringLiteral("pw4"), QStringLiteral("12ab")});
    fixture::addUser(User{QStringLiteral("emptykey"), QStringLiteral("pw4"), QString()});
    // Double quotes in both the id and the password must reach the query as data; this user is
    // expected to get in.
    fixture::addUser(User{QStringLiteral("a\"b"), QStringLiteral("quote\"pw")});
    // The stored text is EncryptString of the password under key 0, while bang, also with key 0,
    // keeps "!plain" as typed. Both are expected to get in.
    fixture::addUser(User{QStringLiteral("key0"), QStringLiteral("k0pass"), QStringLiteral("0"), QStringLiteral("0"),
                          {}, QStringLiteral("ALL"), EncryptString(QStringLiteral("k0pass"), 0)});

    struct Case {
        const char* what;
        QString id;
        QString password;
        QString message;      // "" for none
        bool in;
        // Defaults to one printer, so only the last case runs with none; it still logs in but
        // shows 209.
        int printers = 1;
    };
    // Message codes used here: 200 blank id or password, 203 expired, 204 unknown user or wrong
    // password (one code for both, so they are not told apart), 205 disabled, 209 no printer.
    const Case cases[] = {
        {"right scrambled password", "alice", "Secret9", "", true},
        {"id with blanks and in capitals", "  ALICE ", "Secret9", "", true},
        {"wrong password", "alice", "secret9", "204", false},
        {"unknown user", "nobody", "Secret9", "204", false},
        {"blank user id", "   ", "Secret9", "200", false},
        {"blank password", "alice", "  ", "200", false},
        {"! password stored as typed with key 0", "bang", "!plain", "", true},
        {"! password differing", "bang", "!Plain", "204", false},
        {"! typed against a scrambled password", "trap", "!stored", "204", false},
        {"key 0 with a scrambled text", "key0", "k0pass", "", true},
        {"disabled user", "carol", "pw1", "205", false},
        {"expired user", "dave", "pw2", "203", false},
        {"expiry still ahead", "erin", "pw3", "", true},
        {"key that is not a number", "badkey", "pw4", "204", false},
        {"empty key", "emptykey", "pw4", "204", false},
        {"id holding a double quote", "a\"b", "quote\"pw", "", true},
        {"id holding SQL", "x'; drop table ox_users; --", "pw", "204", false},
        {"no printer installed", "alice", "Secret9", "209", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both the global id and the connection's user before each case, so a refused case
        // cannot pass on values left by the previous successful one.
        gUserID.clear();
        testdb::setSessionUser(QString());
        ui->printers = c.printers;
        if (!c.message.isEmpty())
            ui->expectMessage(c.message);
        // When no message is expected, none is registered, and verify() then checks against that
        // empty expectation.
        EXPECT_EQ(logIn(c.id, c.password), c.in);
        ui->verify();
        // For "  ALICE " gUserID must hold the id exactly as typed, blanks and capitals included.
        // The session-user check below instead trims the id and matches it through citext, so it
        // expects the stored row's "alice".
        EXPECT_EQ(gUserID, c.in ? c.id : QString());
        // A main window exists exactly when the login succeeded. It is deleted at the end of the
        // loop, and deleting a null pointer does nothing for refused cases.
        EXPECT_EQ(MainWindow() != nullptr, c.in);
        // The connection's user is the matched user row's, and only after a login that succeeded.
        EXPECT_EQ(testdb::sessionUser(),
                  c.in ? QueryValue(QStringLiteral("SELECT userid::text FROM ox_users WHERE userid = ?::citext"),
                                    {c.id.trimmed()})
                       : QString());
        delete MainWindow();
    }
    // After the "id holding SQL" case alice's row is still there, once, so the quote-and-comment
    // text in the id acted only as data.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ox_users WHERE userid = 'alice'")), "1");
}

TEST_F(Login, NoPrinterMessageSaysWhatIsUnavailableAndWhatStillWorks)
{
    fixture::addUser(fixture::User{QStringLiteral("alice"), QStringLiteral("Secret9")});
    ui->printers = 0;
    ui->expectMessage(QStringLiteral("209"));
    EXPECT_TRUE(logIn(QStringLiteral("alice"), QStringLiteral("Secret9")));
    ui->verify();
    // Asserted so that last() below is never called on an empty list.
    ASSERT_FALSE(ui->shown.isEmpty());
    const QString text = ui->shown.last().text;
    // Each phrase is matched without regard to case. On failure the missing phrase and the whole
    // text are printed.
    for (const char* part : {"cannot be printed", "preview", "PDF"})
        EXPECT_TRUE(text.contains(QLatin1String(part), Qt::CaseInsensitive)) << part << ": " << text.toStdString();
    delete MainWindow();
}

TEST_F(Login, BlankEntriesNameTheFieldAndTakeTheFocus)
{
    frmLogin login;
    login.show();
    // Both fields are empty. The 200 text must end with a space and the user-id label's own text,
    // and focus goes to the user-id field.
    ui->expectMessage("200");
    login.cmdLogin->click();
    ASSERT_EQ(ui->shown.size(), 1);
    EXPECT_TRUE(ui->shown[0].text.endsWith(QStringLiteral(" ") + login.lblLoginID->text()));
    EXPECT_EQ(login.focusWidget(), login.txtUserID);

    // Now only the password is blank: the message names the password label instead, focus moves
    // there, and the typed id is left untouched.
    login.txtUserID->setText(QStringLiteral("alice"));
    ui->expectMessage("200");
    login.cmdLogin->click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" ") + login.lblPassword->text()));
    EXPECT_EQ(login.focusWidget(), login.txtPassword);
    EXPECT_EQ(login.txtUserID->text(), "alice");
}

// Enter in the user id moves on to the password and tries no login.
TEST_F(Login, EnterInTheUserIdMovesToThePassword)
{
    frmLogin login;
    login.show();
    login.txtUserID->setFocus();
    login.txtUserID->setText(QStringLiteral("alice"));
    testui::press(&login, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(login.focusWidget(), login.txtPassword);
    // The password is still empty, so a login attempt would have shown 200. No message at all
    // means Return only moved the focus.
    EXPECT_TRUE(ui->shown.isEmpty());
}

// A refused password is typed again over itself: the retyped one is the whole password.
TEST_F(Login, ARefusedPasswordIsSelectedSoTheRetypedOneReplacesIt)
{
    fixture::addUser(fixture::User{QStringLiteral("alice"), QStringLiteral("Secret9")});
    frmLogin login;
    login.show();
    login.txtUserID->setText(QStringLiteral("alice"));
    login.txtPassword->setFocus();
    testui::type(&login, QStringLiteral("secret8"));
    ui->expectMessage(QStringLiteral("204"));
    testui::press(&login, Qt::Key_Return, QStringLiteral("\r"));
    ui->verify();
    EXPECT_EQ(login.focusWidget(), login.txtPassword);
    // The whole refused text is selected, so typing replaces it instead of appending. The next
    // check expects "Secret9", not "secret8Secret9".
    EXPECT_EQ(login.txtPassword->selectedText().size(), login.txtPassword->text().size());
    testui::type(&login, QStringLiteral("Secret9"));
    EXPECT_EQ(login.txtPassword->text(), "Secret9");
    testui::press(&login, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(gUserID, "alice");
    delete MainWindow();
}

TEST_F(Login, SuccessSetsTheAccessAndClearsStaleReportRowsOfTheSession)
{
    fixture::addUser(fixture::User{QStringLiteral("frank"), QStringLiteral("pw"), QStringLiteral("31"),
                                   QStringLiteral("0"), {}, QStringLiteral("HRGRP")});
    // The server process id of the current connection, as text, keys the stale report row below.
    const QString spid = QString::number(GetSpid());
    // to_regclass yields null when kv_rpttempid does not exist. The row checks therefore run only
    // on databases that have the table.
    const bool reportRows = !QueryValue(QStringLiteral("SELECT to_regclass('kv_rpttempid')")).isEmpty();
    if (reportRows)
        QueryValue(QStringLiteral("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E1', ?::int)"), {spid});

    EXPECT_TRUE(logIn(QStringLiteral("frank"), QStringLiteral("pw")));
    EXPECT_EQ(gUserAccess, "HRGRP");
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_EQ(MainWindow()->windowTitle(), gAppName);
    if (reportRows) {
        // The login must delete the row this session's process id left behind.
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = ?::int"), {spid}), "0");
    }
}

// After a lost connection the new one gets the session's set-up: the login moves over to it.
TEST_F(Login, NewConnectionAfterALostOneGetsTheSessionSetUp)
{
    fixture::addUser(fixture::User{QStringLiteral("gina"), QStringLiteral("pw")});
    ASSERT_TRUE(logIn(QStringLiteral("gina"), QStringLiteral("pw")));
    const qint32 before = GetSpid();
    // Ends the backend from a separate psql session, so the client finds the loss only at its next
    // statement.
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(before));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    // The statement on the dead connection fails even though the user answers Yes to reconnect.
    // Afterwards the process id differs and the new connection carries gina as its user.
    EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
    EXPECT_NE(GetSpid(), before);
    EXPECT_EQ(testdb::sessionUser(), "gina");
}
