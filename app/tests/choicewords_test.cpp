// What the program says of a choice made in a screen's list, on the demo data: a lost connection
// met by the choice's read says that the choice did not load and to make it again (nothing of
// saving), and a "Saved." of an earlier save does not stay over what the choice shows.
#include "app/tests/demofixture.h"

#include "core/querylayer.h"
#include "core/testing/scriptedplatform.h"
#include "core/ui/choice.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

class ChoiceWords : public DemoDataTest {};

} // namespace

TEST_F(ChoiceWords, ALossMetByAChoiceSaysItDidNotLoadAndASavedHintDoesNotOutliveIt)
{
    ASSERT_TRUE(LogInAsAdmin());
    struct Case {
        const char* screen;
        const char* list;
        // What the user did before, on the screen: its hint is the status bar's then.
        std::function<void(QWidget*)> before;
    };
    const Case cases[] = {
        // A user's cost centres saved, then another user chosen.
        {"frmUserAssignFinance", "cboUserID",
         [](QWidget* s) {
             auto* user = s->findChild<QComboBox*>(QStringLiteral("cboUserID"));
             Choose(user, 0);
             s->findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
         }},
        {"frmUnlockUser", "cboYear", {}},
        {"frmCertificateType1", "cboOrgan", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* s = ShowScreen(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s);
        settle();
        auto* list = s->findChild<QComboBox*>(QString::fromLatin1(c.list));
        ASSERT_TRUE(list);
        ASSERT_GT(list->count(), 1);
        if (c.before) {
            testdb::RunAsUserAction([&] { c.before(s); });
            ASSERT_EQ(ShownHint(), HintText(HintSaved));
        }
        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
        ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
        testdb::RunAsUserAction([&] { Choose(list, (list->currentIndex() + 1) % list->count()); });
        ui->verify();
        const QString said = ui->shown.last().text;
        EXPECT_TRUE(said.contains(QStringLiteral("reading what was chosen"))
                    && said.contains(QStringLiteral("make the choice again")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("sav"), Qt::CaseInsensitive)) << said.toStdString();
        EXPECT_NE(ShownHint(), HintText(HintSaved));
        s->close();
        settle();
    }
}

// A save that reads its key again from code after it stored keeps its "Saved."; the user's
// next choice, a later action, ends it.
TEST_F(ChoiceWords, ASavedHintStaysForItsOwnActionAndGoesAtTheNextChoice)
{
    ASSERT_TRUE(LogInAsAdmin());
    QWidget* s = ShowScreen(QStringLiteral("frmUserAssignFinance"));
    ASSERT_TRUE(s);
    settle();
    auto* user = s->findChild<QComboBox*>(QStringLiteral("cboUserID"));
    ASSERT_GT(user->count(), 1);
    testdb::RunAsUserAction([&] {
        Choose(user, 0);
        s->findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
        Choose(user, 0);   // the same action reads the key again from code
        EXPECT_EQ(ShownHint(), HintText(HintSaved));
    });
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    testdb::RunAsUserAction([&] { Choose(user, 1); });
    EXPECT_EQ(ShownHint(), QString());
}
