// The competency screens with a save of their own save only over what they loaded: another
// workstation's change since the load is never undone, and a grading whose look-up met a lost
// connection is never saved.
#include "competency/frmLevelCompGradeType.h"
#include "competency/frmSortScore.h"
#include "competency/tests/competencyfixture.h"

#include "core/dberrors.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {


class CompetencyLoadedSaves : public CompetencyFixture {
protected:
    void SetUp() override
    {
        CompetencyFixture::SetUp();
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_levelcompgrade; DELETE FROM kv_scorelevel;"
            "INSERT INTO kv_joblevel VALUES ('ORGC', 'L1', 'Level one'), ('ORGC', 'L2', 'Level two')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description) VALUES"
            " ('ORGC', 'ORG', '~~', 'L1', 'S1', 'Leads'), ('ORGC', 'ORG', '~~', 'L2', 'S1', 'Guides');"
            "INSERT INTO kv_scorelevel (regisno, levelid, description, place) VALUES"
            " ('ORGC', 'A', 'Alpha', 2), ('ORGC', 'B', 'Bravo', 1);"));
    }
    static QString Grading(const QString& level)
    {
        return QueryValue(QStringLiteral("SELECT description FROM kv_levelcompgrade WHERE regisno = 'ORGC'"
                                         " AND leveltype = 'ORG' AND levelid = ? AND comsubid = 'S1'"),
                          {level});
    }
    static std::unique_ptr<frmLevelCompGradeType> GradingOf(const QString& level)
    {
        auto e = std::make_unique<frmLevelCompGradeType>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, QStringLiteral("ORGC")));
        EXPECT_TRUE(LocateComboItem(e->cboLevel, level, 10, QStringLiteral("R")));
        EXPECT_TRUE(LocateComboItem(e->cboCompetency, QStringLiteral("S1"), 10, QStringLiteral("R")));
        return e;
    }
};

// Each screen is loaded, another workstation changes what it loaded, the user changes something
// and saves: the other change stays and "914" says why nothing was saved; then the screen shows
// what is stored, and the change made again over it is saved.
TEST_F(CompetencyLoadedSaves, ASaveOverAnotherWorkstationsChangeStoresNothingAndTheScreenShowsWhatIsStored)
{
    struct Case {
        const char* screen;
        std::function<void()> run;
    };
    const QList<Case> cases = {
        {"a grading", [this] {
             auto e = GradingOf("L1");
             ASSERT_EQ(e->txtGrade->toPlainText(), "Leads");
             testdb::psql("UPDATE kv_levelcompgrade SET description = 'Leads the team' WHERE levelid = 'L1'");
             e->txtGrade->setPlainText("Leads well");
             ui->expectMessage(MsgChangedElsewhere);
             e->cmdUpdate_Click();
             EXPECT_EQ(Grading("L1"), "Leads the team");
             EXPECT_EQ(e->txtGrade->toPlainText(), "Leads the team");
             EXPECT_EQ(e->EditMode, "UPD");
             e->txtGrade->setPlainText("Leads the team well");
             e->cmdUpdate_Click();
             EXPECT_EQ(Grading("L1"), "Leads the team well");
         }},
        {"the order of the score levels", [this] {
             frmSortScore s;
             s.txtOrgan->setText("ORGC");
             s.txtOrgan_Click();
             ASSERT_EQ(Codes(s.lstScoreLevel), QStringList({"B", "A"}));
             ASSERT_EQ(Write("sp_kv_insUpdDelSetScoreLevel", {"ORGC", "C", "Charlie", "0", "0", "0", "ADD"}), "ok");
             s.lstScoreLevel->item(1)->setSelected(true);
             s.cmdUp_Click();
             ui->expectMessage(MsgChangedElsewhere);
             EXPECT_FALSE(s.cmdUpdate_Click());
             EXPECT_EQ(Codes(Rows("sp_kv_selScoreLevel", {"ORGC", "", "SCORELEVEL"})), QStringList({"B", "A", "C"}));
             EXPECT_EQ(Codes(s.lstScoreLevel), QStringList({"B", "A", "C"}));
             s.lstScoreLevel->item(2)->setSelected(true);
             s.cmdUp_Click();
             EXPECT_TRUE(s.cmdUpdate_Click());
             EXPECT_EQ(Codes(Rows("sp_kv_selScoreLevel", {"ORGC", "", "SCORELEVEL"})), QStringList({"B", "C", "A"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.run();
        ui->verify();
    }
}

// Choosing another job level meets a lost connection: nothing is shown, nothing can be saved
// or added, and choosing it again once connected looks the grading up.
TEST_F(CompetencyLoadedSaves, AGradingWhoseLookUpMetALostConnectionIsNeverSaved)
{
    auto e = GradingOf("L1");
    ASSERT_EQ(e->EditMode, "UPD");
    int l2 = -1;
    for (int i = 0; i < e->cboLevel->count(); ++i)
        if (CodeRight(e->cboLevel->itemText(i), 10) == "L2")
            l2 = i;
    ASSERT_GE(l2, 0);
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    testdb::RunAsUserAction([&] { Choose(e->cboLevel, l2); });
    ui->verify();
    EXPECT_EQ(e->txtGrade->toPlainText(), "");
    EXPECT_FALSE(e->cmdUpdate->isEnabled() || e->cmdAdd->isEnabled() || e->cmdDelete->isEnabled());
    EXPECT_EQ(Grading("L2"), "Guides");

    testdb::RunAsUserAction([&] { Choose(e->cboLevel, l2); });
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->txtGrade->toPlainText(), "Guides");
    EXPECT_TRUE(e->cmdUpdate->isEnabled());
}

} // namespace
