// The default grouping, the grouping per level and the course links: what they load, save
// and drop.
#include "competency/frmGrpCompMainSub.h"
#include "competency/frmGrpCompetency.h"
#include "competency/frmGrpCourseComp.h"
#include "competency/tests/competencyfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

class CompetencyAssign : public CompetencyFixture {
protected:
    static void Load(AssignScreen& s, const QString& key)
    {
        s.cboKey->setEditText(key);
        s.Search(true);
    }
    static QStringList Set(const QString& sql, const QStringList& args = {}) { return QueryRows(sql, args); }
    static QStringList Default(const QString& main)
    {
        return Set("SELECT comsubid::text FROM kv_grpcompmainsub WHERE regisno = 'ORGC' AND commainid = ?"
                   " ORDER BY 1", {main});
    }
    static QStringList Grouped()
    {
        return Set("SELECT groupby || '/' || groupid || '/' || commainid || '/' || comsubid FROM kv_grpcompetency"
                   " ORDER BY 1");
    }
    static QStringList Links()
    {
        return Set("SELECT groupby || '/' || groupid || '/' || comsubid || '/' || courseid FROM kv_grpcoursecomp"
                   " ORDER BY 1");
    }
};

// A move: a mover button and the codes selected in its source list first.
struct Move {
    const char* button;
    QStringList codes;
};

TEST_F(CompetencyAssign, DefaultGroupingSavesTheMovedSetAndReloadsIt)
{
    struct Case {
        const char* name;
        QList<Move> moves;
        QStringList saved;
    };
    const QList<Case> cases = {
        {"one", {{"cmdAdd1", {"S2"}}}, {"S2"}},
        {"two more", {{"cmdAdd1", {"S1", "S3"}}}, {"S1", "S2", "S3"}},
        {"back one", {{"cmdRemove1", {"S2"}}}, {"S1", "S3"}},
        {"all then back one", {{"cmdRemoveAll", {}}, {"cmdAddAll", {}}, {"cmdRemove1", {"S1"}}}, {"S2", "S3"}},
        {"empty", {{"cmdRemoveAll", {}}}, {}},
    };
    frmGrpCompMainSub s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(s, "M1");
        ASSERT_EQ(s.EditMode, "UPD");
        for (const Move& m : c.moves) {
            auto* button = s.findChild<QPushButton*>(QString::fromLatin1(m.button));
            Mark(QString::fromLatin1(m.button).startsWith("cmdAdd") ? s.lstLeft : s.lstRight, m.codes);
            button->click();
        }
        s.cmdUpdate->click();
        EXPECT_EQ(s.EditMode, "");
        EXPECT_FALSE(s.cmdUpdate->isEnabled());
        EXPECT_EQ(Default("M1"), c.saved);
        Load(s, "M1");
        QStringList shown = Codes(s.lstRight);
        shown.sort();
        EXPECT_EQ(shown, c.saved);
        EXPECT_EQ(Codes(s.lstLeft).size() + shown.size(), 3);   // the inactive S4 is never offered
        s.Cancel();
    }
    EXPECT_TRUE(Default("M2").isEmpty());
}

TEST_F(CompetencyAssign, ASaveThatFailsOnItsSecondRowKeepsTheOldSet)
{
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M1", "S1", "UPD"}), "ok");
    frmGrpCompMainSub s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    Load(s, "M1");
    s.cmdAddAll->click();   // Sub One, Sub Three, Sub Two
    testdb::psql("DELETE FROM kv_competencysub WHERE comsubid = 'S3'");
    ui->expectMessage(MsgNotFound);   // the link to a sub that is gone breaks its foreign key
    s.cmdUpdate->click();
    EXPECT_EQ(Default("M1"), QStringList{"S1"});
    EXPECT_NE(hint(), QueryValue("SELECT text FROM ox_speclabel WHERE code = '012' AND langcode = 'Eng'"));
    EXPECT_EQ(Codes(s.lstRight).size(), 3);   // what the user chose is still there
}

TEST_F(CompetencyAssign, LevelGroupingKeepsEachUnitsSetApart)
{
    frmGrpCompetency s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    ASSERT_EQ(s.GroupByCode(), "ORG");
    EXPECT_TRUE(s.cboGroupID->isHidden());

    // The organisation level: an empty group id.
    Load(s, "M1");
    Mark(s.lstLeft, {"S1"});
    s.cmdAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Grouped(), QStringList{"ORG//M1/S1"});

    // A division: its own lists, then another division's, saved under the one shown.
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    EXPECT_FALSE(s.cboGroupID->isHidden());
    EXPECT_EQ(s.lblGroupID->text(), "Division");
    EXPECT_EQ(CodeRight(s.cboGroupID->currentText(), 10), "DV1");
    Load(s, "M1");
    EXPECT_EQ(Codes(s.lstLeft), QStringList({"S1", "S3", "S2"}));
    Mark(s.lstLeft, {"S2"});
    s.cmdAdd1->click();
    ASSERT_TRUE(Choose(s.cboGroupID, 1));
    EXPECT_TRUE(s.lstRight->count() == 0);
    Mark(s.lstLeft, {"S3"});
    s.cmdAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Grouped(), QStringList({"DIV/DV2/M1/S3", "ORG//M1/S1"}));

    // Back to the organisation level while loaded: the organisation's lists.
    Load(s, "M1");
    ASSERT_TRUE(Choose(s.cboGroupBy, 0));
    EXPECT_EQ(Codes(s.lstRight), QStringList{"S1"});
}

// A unit chosen before any main competency fills the lists for an empty main code and
// switches Update on; the save is then refused with the main competency's caption.
TEST_F(CompetencyAssign, AUnitChosenFirstFillsTheListsAndOffersUpdate)
{
    frmGrpCompetency s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    EXPECT_FALSE(s.cboGroupID->isHidden());
    EXPECT_TRUE(s.cmdUpdate->isEnabled());   // the lists were read for the unit
    s.cmdUpdate->setEnabled(false);
    ASSERT_TRUE(Choose(s.cboGroupID, 1));
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    ui->expectMessage(MsgRequiredField);
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + s.lblKey->text())) << ui->shown.last().text.toStdString();
    EXPECT_TRUE(Grouped().isEmpty());
}

TEST_F(CompetencyAssign, ALevelWithoutUnitsIsRefusedWithTheUnitCaption)
{
    frmGrpCompetency s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGD"));
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    EXPECT_FALSE(s.cboGroupID->isHidden());
    EXPECT_EQ(s.cboGroupID->count(), 0);
    Load(s, "M1");
    ASSERT_TRUE(s.cmdUpdate->isEnabled());
    ui->expectMessage(MsgRequiredField);
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Division"));
    EXPECT_EQ(s.EditMode, "UPD");   // a refusal keeps the mode
    EXPECT_TRUE(Grouped().isEmpty());

    frmGrpCourseComp c;
    ASSERT_TRUE(SelectOrganisation(c.cboOrgan, "ORGD"));
    ASSERT_TRUE(Choose(c.cboGroupBy, 1));
    Load(c, "S1");
    ui->expectMessage(MsgRequiredField);
    c.cmdUpdate->click();
    EXPECT_EQ(c.EditMode, "UPD");   // a refusal keeps the loaded key and its mode
    EXPECT_TRUE(Links().isEmpty());
}

TEST_F(CompetencyAssign, CourseLinksFollowTheUnitShownAfterADescriptionPick)
{
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "DIV", "DV1", "S1", "C3", "UPD"}), "ok");
    frmGrpCourseComp s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    s.cboGrpDesc->setEditText("Sub O");
    s.Search(false);
    ASSERT_EQ(s.cboKey->currentText(), "S1");
    EXPECT_EQ(s.cboKey->count(), 0);   // a description pick leaves the code box without a list
    EXPECT_EQ(Codes(s.lstRight), QStringList{"C3"});
    Mark(s.lstLeft, {"C1"});
    s.cmdAdd1->click();

    // Another unit shows that unit's links, and the save writes them there only.
    ASSERT_TRUE(Choose(s.cboGroupID, 1));
    EXPECT_TRUE(s.lstRight->count() == 0);
    EXPECT_EQ(Codes(s.lstLeft), QStringList({"C1", "C3", "C2"}));
    Mark(s.lstLeft, {"C2"});
    s.cmdAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList({"DIV/DV1/S1/C3", "DIV/DV2/S1/C2"}));

    // A switch to the organisation level reloads too.
    s.cboGrpDesc->setEditText("Sub O");
    s.Search(false);
    ASSERT_TRUE(Choose(s.cboGroupBy, 0));
    EXPECT_TRUE(s.cboGroupID->isHidden());
    EXPECT_TRUE(s.lstRight->count() == 0);
    s.cmdAddAll->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList({"DIV/DV1/S1/C3", "DIV/DV2/S1/C2", "ORG//S1/C1", "ORG//S1/C2", "ORG//S1/C3"}));
}

} // namespace
