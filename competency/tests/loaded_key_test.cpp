// The grouping of a loaded main competency and the course links of a loaded sub competency
// are written for the loaded one: another id pasted, dropped or set into the key box after
// the load, or after a refused save, moves nothing.
#include "competency/frmGrpCompMainSub.h"
#include "competency/frmGrpCourseComp.h"
#include "competency/tests/competencyfixture.h"

#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class CompetencyLoadedKey : public CompetencyFixture {
protected:
    static QStringList Grouping(const char* main)
    {
        return QueryRows("SELECT comsubid::text FROM kv_grpcompmainsub WHERE regisno = 'ORGC' AND commainid = ?"
                         " ORDER BY 1", {QString::fromLatin1(main)});
    }
};

TEST_F(CompetencyLoadedKey, AnotherMainsIdInTheKeyBoxLeavesItsGroupingAsItWas)
{
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M1", "S1", "UPD"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M2", "S2", "UPD"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M2", "S3", "UPD"}), "ok");
    frmGrpCompMainSub s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGC"));
    s.cboKey->setEditText("M1");
    s.Search(true);
    ASSERT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(testui::pasteInto(s.cboKey, "M2"), "M1");
    Mark(s.lstLeft, {"S2"});
    s.cmdAdd1->click();
    s.cboKey->setEditText("M2");   // a text set from elsewhere
    s.cmdUpdate->click();
    EXPECT_EQ(Grouping("M1"), (QStringList{"S1", "S2"}));
    EXPECT_EQ(Grouping("M2"), (QStringList{"S2", "S3"}));
}

TEST_F(CompetencyLoadedKey, ARefusedSaveKeepsTheLoadedSubAndItsLockedKey)
{
    frmGrpCourseComp c;
    ASSERT_TRUE(SelectOrganisation(c.cboOrgan, "ORGD"));
    ASSERT_TRUE(Choose(c.cboGroupBy, 1));   // a division, of which ORGD has none
    c.cboKey->setEditText("S1");
    c.Search(true);
    ASSERT_EQ(c.EditMode, "UPD");
    ui->expectMessage(MsgRequiredField);
    c.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(c.EditMode, "UPD");
    EXPECT_EQ(testui::pasteInto(c.cboKey, "S9"), "S1");
    EXPECT_TRUE(c.cmdUpdate->isEnabled());
}

} // namespace
