// The password change screen: its checks, what it stores, and that a refused or failed
// change keeps what the user typed.
#include "core/frmChangePassword.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/scrambler.h"
#include "core/testing/sharedrole.h"
#include "core/tests/userfixture.h"
#include "core/userpassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts with user "pat" added (password "oldpw1") and made the current user, and with a
// main window and the change screen shown. TearDown frees both windows before the base clean-up.
class PasswordChange : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the user added below lands in the prepared database that
        // stored() and storedKey() later read.
        DbTest::SetUp();
        gModule = QStringLiteral("TRN");
        fixture::addUser(fixture::User{QStringLiteral("pat"), QStringLiteral("oldpw1"), QStringLiteral("4711")});
        gUserID = QStringLiteral("pat");
        main = new mdiMain;
        screen = new frmChangePassword;
        screen->show();
    }
    void TearDown() override
    {
        // Frees the windows in the reverse order of their creation in SetUp.
        delete screen;
        delete main;
        DbTest::TearDown();
    }

    // Only fills the three boxes; each test clicks cmdUpdate itself, so one screen can be typed
    // into again and again.
    void type(const QString& current, const QString& fresh, const QString& confirm)
    {
        screen->txtCurrent->setText(current);
        screen->txtNew->setText(fresh);
        screen->txtConfirm->setText(confirm);
    }
    // The stored text whole: a scrambled password may begin or end with a blank, which a plain
    // read drops (the key, and so the text, follows the time of day).
    QString stored()
    {
        // For example, a stored " ab " reads as "[ ab ]", and mid(1).chopped(1) gives back " ab "
        // with both blanks.
        return QueryValue(QStringLiteral("SELECT '[' || password || ']' FROM ox_users WHERE userid = 'pat'"))
            .mid(1)
            .chopped(1);
    }
    // Reads the key as text: "0" marks a password stored as typed, and anything else is the number
    // that DecryptString needs.
    QString storedKey() { return QueryValue(QStringLiteral("SELECT passwordkey FROM ox_users WHERE userid = 'pat'")); }

    mdiMain* main = nullptr;
    frmChangePassword* screen = nullptr;
};

} // namespace

// The cases run one after another on the same screen. Each one retypes all three boxes, so no case
// inherits another's text.
TEST_F(PasswordChange, RefusalsNameTheFieldKeepTheEntriesAndStoreNothing)
{
    struct Case {
        const char* what;
        QString current, fresh, confirm;
        QString message;
        QString extraCaption;    // the caption named after the message
        const char* focus;
    };
    // Worked limits: "newpassword" has 11 characters, one over the 10 the caption names, so it
    // gets 211. "n" is a single character, so it gets 263. "NEWPW" differs from "newpw" only in
    // case, yet it gets 260, so the comparison is case-sensitive.
    const Case cases[] = {
        {"current blank", "  ", "newpw", "newpw", "200", "Current Password", "txtCurrent"},
        {"new blank", "oldpw1", "", "newpw", "200", "New Password", "txtNew"},
        {"new of blanks only", "oldpw1", "   ", "   ", "200", "New Password", "txtNew"},
        {"confirmation blank", "oldpw1", "newpw", "", "200", "Confirm Password", "txtConfirm"},
        {"new of one character", "oldpw1", "n", "n", "263", "New Password", "txtNew"},
        {"new pasted too long", "oldpw1", "newpassword", "newpassword", "211",
         "New Password (at most 10 characters)", "txtNew"},
        {"current pasted too long", "oldpw1 and more", "newpw", "newpw", "211",
         "Current Password (at most 10 characters)", "txtCurrent"},
        {"confirmation differs", "oldpw1", "newpw", "NEWPW", "260", "", "txtConfirm"},
        {"current wrong", "oldpw2", "newpw", "newpw", "261", "", "txtCurrent"},
    };
    // Read once before any case, so the final check covers every refusal together.
    const QString before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.current, c.fresh, c.confirm);
        // The expectation is set before the click, and verify() afterwards checks that exactly
        // this message appeared.
        ui->expectMessage(c.message);
        screen->cmdUpdate->click();
        ui->verify();
        // Guards the last() call below.
        ASSERT_FALSE(ui->shown.isEmpty());
        if (!c.extraCaption.isEmpty()) {
            // The caption follows the message text after a single blank.
            EXPECT_TRUE(ui->shown.last().text.endsWith(" " + c.extraCaption)) << qPrintable(ui->shown.last().text);
        }
        EXPECT_EQ(screen->focusWidget()->objectName(), c.focus);
        EXPECT_EQ(screen->txtCurrent->text(), c.current);
        EXPECT_EQ(screen->txtNew->text(), c.fresh);
        EXPECT_EQ(screen->txtConfirm->text(), c.confirm);
        EXPECT_EQ(StatusLabelText(), "");   // a refusal takes "Saving..." away
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(PasswordChange, ScrambledAndUnscrambledPasswordsRoundTrip)
{
    // The key follows the time of day: a fixed clock makes the stored form the same every run.
    ui->now = QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30));
    SetAppClock(ui->now);
    type("oldpw1", "new pass", "new pass");
    screen->cmdUpdate->click();
    bool ok = false;
    // The key must parse as an unsigned number, and a scrambled password never has key 0.
    const quint32 key = storedKey().toUInt(&ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(key, 0u);
    // The scrambled text never holds a double quote.
    EXPECT_FALSE(stored().contains('"'));
    EXPECT_EQ(DecryptString(stored(), key), "new pass");
    // The server check answers no rows for the right password; a wrong one answers "261" (see the
    // next test).
    EXPECT_TRUE(FunctionRows(QStringLiteral("sp_ox_chkPassword"), {"pat", "new pass"}).isEmpty());
    EXPECT_EQ(StatusLabelText(), "   Saved.");
    // A saved change empties all three boxes.
    EXPECT_EQ(screen->txtCurrent->text(), "");
    EXPECT_EQ(screen->txtNew->text(), "");
    EXPECT_EQ(screen->txtConfirm->text(), "");

    // A "!" password is stored as typed with key 0 and then compared as stored.
    type("new pass", "!Bang2", "!Bang2");
    screen->cmdUpdate->click();
    EXPECT_EQ(stored(), "!Bang2");
    EXPECT_EQ(storedKey(), "0");
    // The current password typed here is "!Bang2" exactly as stored, so the check of a key-0
    // password compares the plain text.
    type("!Bang2", "back1", "back1");
    screen->cmdUpdate->click();
    EXPECT_EQ(DecryptString(stored(), storedKey().toUInt()), "back1");
    // No message was shown anywhere in the test.
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(PasswordChange, EveryShapeOfScrambledTextIsStoredAndCheckedWhole)
{
    // Times of day whose key scrambles "new pass" into a text with an awkward character.
    struct Case {
        const char* what;
        QTime time;
    } cases[] = {
        {"a leading blank", QTime(0, 0, 26)},  {"a trailing blank", QTime(0, 19, 33)},
        {"a line feed", QTime(0, 0, 51)},      {"a backslash and a bar", QTime(0, 0, 46)},
        {"control characters", QTime(0, 0, 1)},
    };
    // Each case's change succeeds, so from the second case on the current password is "new pass".
    QString current = QStringLiteral("oldpw1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->now = QDateTime(QDate(2026, 6, 15), c.time);
        SetAppClock(ui->now);
        type(current, "new pass", "new pass");
        screen->cmdUpdate->click();
        // The key is the time read as hhmmss without leading zeros, so 00:19:33 gives 1933 and
        // 00:00:26 gives 26.
        EXPECT_EQ(storedKey(), QString::number(TimeOfDayKey(c.time)));
        EXPECT_EQ(DecryptString(stored(), storedKey().toUInt()), "new pass");
        EXPECT_TRUE(FunctionRows(QStringLiteral("sp_ox_chkPassword"), {"pat", "new pass"}).isEmpty());
        // A password one character short is refused with the same "261" as a wrong current
        // password.
        EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_chkPassword"), {"pat", "new pas"}), QStringList{"261"});
        current = QStringLiteral("new pass");
    }
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(PasswordChange, AMissingUserRowIsRefused)
{
    testdb::followLoginState(false);      // logged in as pat, the screen names another user
    // No ox_users row exists for "ghost", so the change is refused as a wrong current password.
    gUserID = QStringLiteral("ghost");
    type("anything", "newpw", "newpw");
    ui->expectMessage("261");
    screen->cmdUpdate->click();
    // The refusal creates no row for the missing user.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ox_users WHERE userid = 'ghost'")), "0");
    EXPECT_EQ(screen->txtNew->text(), "newpw");
}

TEST_F(PasswordChange, AFailedWriteShowsNoSavedHintAndKeepsTheEntries)
{
    // The trigger fails every update of pat's row, so the password write itself raises the
    // server's error.
    testdb::psql(QStringLiteral(
        "CREATE OR REPLACE FUNCTION t_refuse_pat() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.userid = 'pat' THEN RAISE EXCEPTION 'password store refused for the test'; END IF; "
        "RETURN NEW; END $$; "
        "DROP TRIGGER IF EXISTS t_refuse_pat ON ox_users; "
        "CREATE TRIGGER t_refuse_pat BEFORE UPDATE ON ox_users FOR EACH ROW EXECUTE FUNCTION t_refuse_pat()"));
    const QString before = stored();
    type("oldpw1", "newpw", "newpw");
    ui->expectBox("password store refused for the test");
    screen->cmdUpdate->click();
    // Dropped right after the click, so the trigger covers only that one update.
    testdb::psql(QStringLiteral("DROP TRIGGER t_refuse_pat ON ox_users"));
    EXPECT_EQ(StatusLabelText(), "");   // the failure takes "Saving..." away
    EXPECT_EQ(screen->txtCurrent->text(), "oldpw1");
    EXPECT_EQ(screen->txtNew->text(), "newpw");
    EXPECT_EQ(stored(), before);
}

TEST_F(PasswordChange, AFailedPasswordCheckIsNotCalledAWrongPassword)
{
    // With the check function renamed away, the current-password check fails on the server instead
    // of answering.
    testdb::psql(QStringLiteral("ALTER FUNCTION sp_ox_chkPassword(text, text) RENAME TO sp_ox_chkpassword_away"));
    const QString before = stored();
    type("oldpw1", "newpw", "newpw");
    ui->expectBox("does not exist");      // the server's own message, and nothing after it
    screen->cmdUpdate->click();
    testdb::psql(QStringLiteral("ALTER FUNCTION sp_ox_chkpassword_away(text, text) RENAME TO sp_ox_chkPassword"));
    ui->verify();
    // Only the server's box is shown: a failed check is not followed by the 261 wrong-password
    // message.
    EXPECT_EQ(ui->shown.size(), 1);
    EXPECT_EQ(screen->focusWidget(), screen->txtCurrent);
    EXPECT_EQ(screen->txtNew->text(), "newpw");
    EXPECT_EQ(stored(), before);
}

TEST(PasswordKey, TimeOfDayKeysAndUsableScrambles)
{
    // The key is the time as hhmmss: 12:05:09 gives 1259.
    EXPECT_EQ(TimeOfDayKey(QTime(12, 5, 9)), 1259u);
    EXPECT_EQ(TimeOfDayKey(QTime(23, 59, 59)), 235959u);
    EXPECT_EQ(TimeOfDayKey(QTime(0, 0, 0)), 0u);

    // Midnight's key 0 would mark an unscrambled password: the next second's key is used.
    const auto midnight = ScrambleNewPassword(QStringLiteral("abc123"), QTime(0, 0, 0));
    ASSERT_TRUE(midnight);
    EXPECT_NE(midnight->key, 0u);

    // Seconds whose key would put a double quote or a NUL into the result move on.
    const QString password = QStringLiteral("pa55word");
    // Searches forward from 09:00, one second at a time until 23:00, for a second whose key puts
    // the bad character into the scrambled text.
    for (const QChar bad : {QChar(u'"'), QChar(0)}) {
        QTime t(9, 0, 0);
        while (!EncryptString(password, TimeOfDayKey(t)).contains(bad) && t < QTime(23, 0, 0))
            t = t.addSecs(1);
        ASSERT_TRUE(EncryptString(password, TimeOfDayKey(t)).contains(bad)) << "no such second found";
        const auto s = ScrambleNewPassword(password, t);
        ASSERT_TRUE(s);
        // ScrambleNewPassword skipped that second's key, and the text it gives still decrypts back
        // to the password.
        EXPECT_NE(s->key, TimeOfDayKey(t));
        EXPECT_FALSE(s->text.contains(u'"'));
        EXPECT_FALSE(s->text.contains(QChar(0)));
        EXPECT_EQ(DecryptString(s->text, s->key), password);
    }
}
