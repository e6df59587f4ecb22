// A login that ends while a screen holds typing: the user had typed past the ten minutes in
// which a login may be taken over, and the connection went meanwhile (a server restart).  The
// next click finds the connection lost, the login cannot be taken over ("911"), and the login
// screen comes back with nothing else to say; what the open screens held comes back to the
// same user's next login, never to another user's.
#include "app/tests/demofixture.h"

#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/tests/userfixture.h"
#include "core/texts.h"
#include "core/ui/keptentries.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class LostLogin : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        testdb::followLoginState(false);   // only the login itself gives the connection its user
        KeptEntries::dropAll();
    }
    void TearDown() override
    {
        fixture::deleteLoginScreens();
        KeptEntries::dropAll();
        DemoDataTest::TearDown();
    }

    static bool logIn(const QString& id, const QString& password) { return fixture::logIn(id, password) && MainWindow(); }
    static frmLogin* shownLogin() { return fixture::shownLogin(); }
    static void inEventLoop(const std::function<void()>& action) { testdb::RunAsUserAction(action); }
};

} // namespace

TEST_F(LostLogin, TheOpenScreensTypingComesBackToTheSameUserAndNoTechnicalBoxShows)
{
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        bool comesBack;
    };
    const Case cases[] = {
        {"the same user logs in again", "admin", "admin123", true},
        {"another user logs in", "clerk", "clerk123", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(logIn(QStringLiteral("admin"), QStringLiteral("admin123")));
        auto* list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmSkillType1")));
        ASSERT_NE(list, nullptr);
        ui->expectModal([&](QDialog* screen) {
            auto* edit = qobject_cast<MasterEdit*>(screen);
            EXPECT_NE(edit, nullptr);
            if (!edit)
                return int(QDialog::Rejected);
            // Up as the program shows it: the way back to the login ends it.
            edit->setWindowModality(Qt::ApplicationModal);
            edit->show();
            edit->cboID->setEditText(QStringLiteral("IDLE1"));
            edit->cboDescription->setEditText(QStringLiteral("Typed over a long spell"));
            // Eleven minutes without a call, then the server restarts.
            testdb::psql(QStringLiteral("UPDATE kv_session SET seenat = now() - interval '11 minutes'"));
            testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
            ui->expectBox(QStringLiteral("has been lost"), AnswerYes).expectMessage(QStringLiteral("911"));
            inEventLoop([&] { edit->cmdUpdate->click(); });
            return edit->result();
        });
        inEventLoop([&] { list->cmdAdd_Click(); });
        SettleUntil([] { return shownLogin() != nullptr; });
        ui->verify();   // no other box: none of the ended login's statements reached the server
        EXPECT_EQ(MainWindow(), nullptr);
        ASSERT_NE(shownLogin(), nullptr);
        delete shownLogin();
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_skilltype WHERE skillid = 'IDLE1'")), "0");

        ASSERT_TRUE(logIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        EXPECT_EQ(ShownHint(), c.comesBack ? HintText(HintEntriesKeptFromLogin) : QString());
        list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmSkillType1")));
        ASSERT_NE(list, nullptr);
        ui->expectModal([&](QDialog* screen) {
            auto* edit = qobject_cast<MasterEdit*>(screen);
            EXPECT_EQ(edit->cboID->currentText(), c.comesBack ? "IDLE1" : "");
            EXPECT_EQ(edit->cboDescription->currentText(), c.comesBack ? "Typed over a long spell" : "");
            EXPECT_EQ(ShownHint() == HintText(HintEntriesShownAgain), c.comesBack);
            edit->cmdCancel_Click();   // drops them
            return int(QDialog::Rejected);
        });
        list->cmdAdd_Click();
        ui->verify();
        delete MainWindow();
        SettleWindows(50);
    }
}
