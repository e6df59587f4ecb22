// A login that ends while the program works: the user is told why and the login screen comes
// back, whether the server refuses a call or a new connection cannot take the login over.
#include "core/frmLogin.h"
#include "core/boxup.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/tests/userfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

class SessionEnd : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        fixture::addUser(fixture::User{QStringLiteral("nora"), QStringLiteral("pw")});
        // A call that the server refuses (42501), as it refuses any call without a login that stands.
        testdb::psql(QStringLiteral(
            "CREATE FUNCTION sp_test_refused() RETURNS SETOF text[] LANGUAGE plpgsql AS $$ BEGIN"
            "  RAISE EXCEPTION 'the logged-in user may not do this' USING ERRCODE = '42501'; END $$"));
    }
    void TearDown() override
    {
        fixture::deleteLoginScreens();
        LoginTest::TearDown();
    }

    static bool logIn(const QString& id, const QString& password) { return fixture::logIn(id, password); }
    // Lets queued work run (the way back to the login screen, windows deleted later).
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static frmLogin* shownLogin() { return fixture::shownLogin(); }
    // Ends the client's server connection and waits until it is gone.
    static void terminateConnection()
    {
        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    }
};

} // namespace

// What the server answers about the connection's login, in every state it can be in.
TEST_F(SessionEnd, TheServerTellsWhetherTheLoginStands)
{
    auto state = [] { return FunctionRows(QStringLiteral("sp_ox_chkSession"), {}); };
    EXPECT_EQ(state(), QStringList{"204"});
    ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
    EXPECT_EQ(state(), QStringList{""});
    QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = current_date - 1 WHERE userid = 'nora'"));
    EXPECT_EQ(state(), QStringList{"203"});
    QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '1' WHERE userid = 'nora'"));
    EXPECT_EQ(state(), QStringList{"205"});
}

// A refused call while the login no longer stands: its message in place of the refusal, the
// rest of the action fails without a word, and the login screen comes back, where a user can
// log in again.
TEST_F(SessionEnd, ARefusedCallOfALoginThatEndedSendsTheUserToTheLogin)
{
    struct Case {
        const char* what;
        QString change;     // made through the owner's connection while the user is logged in
        QString message;
    };
    const Case cases[] = {
        {"user disabled", "UPDATE ox_users SET disabled = '1' WHERE userid = 'nora'", "205"},
        {"login expired", "UPDATE ox_users SET expirydate = current_date - 1 WHERE userid = 'nora'", "203"},
        {"login gone", "DELETE FROM kv_session WHERE userid = 'nora'", "911"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '0', expirydate = NULL WHERE userid = 'nora'"));
        ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
        ASSERT_NE(MainWindow(), nullptr);
        // A refusal while the login stands is shown as the server gave it.
        ui->expectBox(QStringLiteral("may not do this"));
        EXPECT_FALSE(ExecSQL(Proc(QStringLiteral("sp_test_refused"))));
        ui->verify();

        QueryValue(c.change);
        ui->expectMessage(c.message);
        EXPECT_FALSE(ExecSQL(Proc(QStringLiteral("sp_test_refused"))));
        EXPECT_EQ(gLastState, "42501");
        EXPECT_FALSE(ExecSQL(Proc(QStringLiteral("sp_ox_getServerDate"), {"103"})));   // no box
        ui->verify();
        settle();
        EXPECT_EQ(MainWindow(), nullptr);
        EXPECT_EQ(gUserID, "");
        frmLogin* login = shownLogin();
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(ExecSQL(Proc(QStringLiteral("sp_ox_getServerDate"), {"103"})));
        delete login;
    }
    // Back on its feet: the next login works as the first.
    QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '0', expirydate = NULL WHERE userid = 'nora'"));
    ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
    EXPECT_EQ(testdb::sessionUser(), "nora");
}

// A lost connection: the login moves over to the new one however long ago it began, within ten
// minutes of when the server last saw its connection open; a login that the server has dropped
// or whose user may no longer log in sends the user to the login.
TEST_F(SessionEnd, AReconnectKeepsTheLoginOrSaysWhyItEnded)
{
    struct Case {
        const char* what;
        QString change;    // made through the owner's connection before the connection goes
        QString message;   // "" when the login goes on
    };
    const Case cases[] = {
        {"login begun two days ago", "UPDATE kv_session SET startedat = now() - interval '2 days'", ""},
        {"connection last seen open eleven minutes ago",
         "UPDATE kv_session SET seenat = now() - interval '11 minutes' WHERE userid = 'nora'", "911"},
        {"user disabled meanwhile", "UPDATE ox_users SET disabled = '1' WHERE userid = 'nora'", "205"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '0', expirydate = NULL WHERE userid = 'nora'"));
        ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
        QueryValue(c.change);
        terminateConnection();
        // Another workstation logs in meanwhile: its login clears the logins that have ended.
        testdb::psql(QStringLiteral("SELECT kv_session_start('nora')"));
        ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
        if (!c.message.isEmpty())
            ui->expectMessage(c.message);
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
        ui->verify();
        settle();
        if (c.message.isEmpty()) {
            EXPECT_EQ(testdb::sessionUser(), "nora");
            EXPECT_NE(MainWindow(), nullptr);
            EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_chkSession"), {}), QStringList{""});
            delete MainWindow();
        } else {
            EXPECT_EQ(MainWindow(), nullptr);
            ASSERT_NE(shownLogin(), nullptr);
            delete shownLogin();
        }
        settle();
    }
}

// A running program's sign of life (the main window's timer): the server notes its login as
// seen however long the user types without a call, so the login is taken over after a lost
// connection past the ten minutes.  Never inside a save's transaction; a lost connection it
// meets shows nothing there and then, and is told at the user's next statement.
TEST_F(SessionEnd, ARunningProgramKeepsItsLoginSeenWithoutAWord)
{
    ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
    mdiMain* main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->timSeen->isActive());
    EXPECT_LE(main->timSeen->interval(), 2 * 60 * 1000);
    const auto tick = [main] { ASSERT_TRUE(QMetaObject::invokeMethod(main->timSeen, "timeout")); };
    const auto idleSpell = [] {
        QueryValue(QStringLiteral("UPDATE kv_session SET seenat = now() - interval '11 minutes' WHERE userid = 'nora'"));
    };
    const auto seenLately = [] {
        return QueryValue(QStringLiteral("SELECT bool_and(seenat > now() - interval '1 minute')::text FROM kv_session"
                                         " WHERE userid = 'nora'"));
    };
    idleSpell();
    {
        Transaction save;
        tick();               // sends nothing: the login's row is not the save's to hold
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM kv_session WHERE userid = 'nora'"
                                            " FOR UPDATE SKIP LOCKED) s")),
                  "1");
    }
    EXPECT_EQ(seenLately(), "false");
    tick();
    EXPECT_EQ(seenLately(), "true");

    idleSpell();
    tick();
    terminateConnection();
    tick();                       // no box
    ui->verify();
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
    ui->verify();
    settle();
    EXPECT_EQ(testdb::sessionUser(), "nora");
    EXPECT_EQ(MainWindow(), main);
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_chkSession"), {}), QStringList{""});
}

// A save that a lost connection stopped leaves no "Saving..." behind, whether it was one
// statement or a transaction's: once the box has told of the loss, the status bar says
// nothing of a save that is over.
TEST_F(SessionEnd, ALostConnectionTakesTheSavingHintAway)
{
    ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
    ASSERT_NE(MainWindow(), nullptr);
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "a statement of a transaction" : "a statement on its own");
        ShowStatusLabel(HintSaving);
        ASSERT_EQ(StatusLabelText(), "   Saving...");
        terminateConnection();
        ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
        {
            std::optional<Transaction> save;
            if (inTransaction)
                save.emplace();
            EXPECT_FALSE(ExecSQL(Proc(QStringLiteral("sp_ox_getServerDate"), {"103"})));
            if (save) {
                EXPECT_FALSE(save->commit());
            }
        }
        ui->verify();
        settle();
        EXPECT_EQ(StatusLabelText(), "");
        EXPECT_EQ(testdb::sessionUser(), "nora");
    }
}

// The sign of life waits while a box waits for the user's answer (a message box, or a dialog
// box such as the file dialog of an export), and is sent once after it has closed, however
// often it fell due meanwhile; a modal screen the user works in (an edit screen) is no box, and
// the sign of life goes on under it.
TEST_F(SessionEnd, TheSignOfLifeWaitsUntilNoBoxIsUp)
{
    ASSERT_TRUE(logIn(QStringLiteral("nora"), QStringLiteral("pw")));
    mdiMain* main = MainWindow();
    ASSERT_NE(main, nullptr);
    const auto tick = [main] { ASSERT_TRUE(QMetaObject::invokeMethod(main->timSeen, "timeout")); };
    const auto seenAt = [] {
        return QueryValue(QStringLiteral("SELECT seenat::text FROM kv_session WHERE userid = 'nora'"));
    };
    const auto idleSpell = [] {
        QueryValue(QStringLiteral("UPDATE kv_session SET seenat = now() - interval '11 minutes' WHERE userid = 'nora'"));
    };
    ScriptedPlatform* scripted = ui;
    // The next modal window runs `whileUp` while it is up, then is cancelled.
    const auto answerModal = [scripted](const std::function<void()>& whileUp) {
        scripted->expectModal([whileUp](QDialog*) {
            whileUp();
            return int(QDialog::Rejected);
        });
    };
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>& whileUp)> show;
        bool isBox;
    };
    const Case cases[] = {
        {"message box",
         [scripted](const std::function<void()>& whileUp) {
             scripted->expectBox(QStringLiteral("This field is required")).whileShown(whileUp);
             BoxRequest box;
             box.text = QStringLiteral("This field is required");
             platform().showBox(box);
         },
         true},
        {"dialog box",
         [answerModal](const std::function<void()>& whileUp) {
             answerModal(whileUp);
             QFileDialog dialog;
             ExecDialogBox(&dialog);
         },
         true},
        {"modal screen",
         [answerModal](const std::function<void()>& whileUp) {
             answerModal(whileUp);
             QDialog screen;
             platform().execModal(&screen);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        idleSpell();
        const QString before = seenAt();
        QString whileUp;
        c.show([&] {
            tick();
            tick();
            whileUp = seenAt();
        });
        ui->verify();
        EXPECT_EQ(whileUp == before, c.isBox);
        if (c.isBox) {
            EXPECT_EQ(seenAt(), before);     // not while the box's caller goes on from it
            settle();
            EXPECT_NE(seenAt(), before);
        }
        // Sent once: nothing more is queued.
        idleSpell();
        const QString idle = seenAt();
        settle();
        EXPECT_EQ(seenAt(), idle);
    }
}
