// The grouping screen and the two course link screens: what they load, save and drop.
#include "joblevels/tests/joblevelsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "joblevels/frmGrpCourseLevel.h"
#include "joblevels/frmGrpLevel.h"
#include "joblevels/frmGrpLevelCourse.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

class JobLevelAssign : public JobLevelScreens {
protected:
    void SetUp() override
    {
        JobLevelScreens::SetUp();
        Level("L1", "Level One");
        Level("L2", "Level Two");
    }
    static void Load(AssignScreen& s, const QString& key)
    {
        s.cboKey->setEditText(key);
        s.Search(true);
    }
    static QStringList Grouped(const QString& level, const QString& by)
    {
        return QueryRows("SELECT code::text FROM kv_grplevel WHERE regisno = 'ORGJ' AND levelid = ? AND groupby = ?"
                         " ORDER BY code", {level, by});
    }
    static QStringList Links()
    {
        return QueryRows("SELECT courseid::text || '-' || levelid::text FROM kv_grplevelcourse"
                         " WHERE regisno = 'ORGJ' ORDER BY 1");
    }
};

TEST_F(JobLevelAssign, GroupingFollowsTheGroupByAndReplacesTheLevelsSet)
{
    Group("L2", "JG", "G2");
    frmGrpLevel s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGJ"));
    ASSERT_EQ(s.GroupByCode(), "JG");
    EXPECT_EQ(s.lblLeft->text(), "Available Job Grade");
    EXPECT_EQ(s.lblRight->text(), "Selected Job Grade");

    // A grade grouped into another level is not offered.
    Load(s, "L1");
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(Codes(s.lstLeft), QStringList({"G1", "G3"}));
    EXPECT_TRUE(s.lstRight->count() == 0);
    Mark(s.lstLeft, {"G1"});
    s.cmdAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Grouped("L1", "JG"), QStringList{"G1"});
    EXPECT_EQ(s.EditMode, "");
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    EXPECT_EQ(hint(), HintText("012"));   // the reset after the save keeps it

    // Another group-by reloads the loaded level's lists under its captions; moves not saved
    // are dropped when the group-by changes again.
    Load(s, "L1");
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    EXPECT_EQ(s.lblLeft->text(), "Available Job Title");
    EXPECT_EQ(s.lblRight->text(), "Selected Job Title");
    EXPECT_EQ(Codes(s.lstLeft), QStringList({"T1", "T2"}));
    s.cmdAddAll->click();
    ASSERT_TRUE(Choose(s.cboGroupBy, 0));
    EXPECT_EQ(Codes(s.lstRight), QStringList{"G1"});
    EXPECT_EQ(Codes(s.lstLeft), QStringList{"G3"});
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    EXPECT_TRUE(Grouped("L1", "JT").isEmpty());

    // An emptied list empties the level's set for that group-by, and only that.
    Group("L1", "JT", "T2");
    s.cmdRemoveAll->click();
    s.cmdUpdate->click();
    EXPECT_TRUE(Grouped("L1", "JG").isEmpty());
    EXPECT_EQ(Grouped("L1", "JT"), QStringList{"T2"});
    EXPECT_EQ(Grouped("L2", "JG"), QStringList{"G2"});
}

TEST_F(JobLevelAssign, ATypedLevelIdThatWasNotLoadedGetsNoListsAndNoSave)
{
    frmGrpLevel s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGJ"));
    s.cboKey->setEditText("L1");
    ASSERT_TRUE(Choose(s.cboGroupBy, 1));
    EXPECT_EQ(s.lstLeft->count(), 0);
    EXPECT_EQ(s.lstRight->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    s.cmdUpdate->click();
    EXPECT_TRUE(Grouped("L1", "JT").isEmpty());

    // A level removed between the search and the pick loads nothing and keeps nothing.
    Load(s, "L");
    ASSERT_EQ(s.cboKey->count(), 2);
    testdb::psql("DELETE FROM kv_joblevel WHERE levelid = 'L2'");
    ui->expectMessage(MsgNotFound);
    Choose(s.cboKey, 1);
    EXPECT_EQ(s.lstLeft->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    ASSERT_TRUE(Choose(s.cboGroupBy, 0));
    EXPECT_EQ(s.lstLeft->count(), 0);
}

TEST_F(JobLevelAssign, GroupByCaptionsComeFromTheLabelsAndAreEmptyWithoutThem)
{
    testdb::psql("DELETE FROM ox_syslabel WHERE formname = 'FRMGRPLEVEL' AND labelno BETWEEN 6 AND 9");
    frmGrpLevel s;
    EXPECT_EQ(s.GroupByCode(), "JG");
    EXPECT_EQ(s.lblLeft->text(), "");
    EXPECT_EQ(s.lblRight->text(), "");
}

TEST_F(JobLevelAssign, LinksSavedOnOneSideShowOnTheOtherAndEachSideReplacesOnlyItsOwn)
{
    frmGrpCourseLevel course;
    frmGrpLevelCourse level;
    ASSERT_TRUE(SelectOrganisation(course.cboOrgan, "ORGJ"));
    ASSERT_TRUE(SelectOrganisation(level.cboOrgan, "ORGJ"));

    Load(course, "C1");
    EXPECT_EQ(Codes(course.lstLeft), QStringList({"L1", "L2"}));
    course.cmdAddAll->click();
    course.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList({"C1-L1", "C1-L2"}));

    Load(level, "L1");
    EXPECT_EQ(Codes(level.lstRight), QStringList{"C1"});
    EXPECT_EQ(Codes(level.lstLeft), QStringList({"C3", "C2"}));   // by description: Three, Two
    Mark(level.lstLeft, {"C2"});
    level.cmdAdd1->click();
    level.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList({"C1-L1", "C1-L2", "C2-L1"}));

    // Saving course C1 without L1 leaves L1's other course.
    Load(course, "C1");
    EXPECT_EQ(Codes(course.lstRight), QStringList({"L1", "L2"}));
    Mark(course.lstRight, {"L1"});
    course.cmdRemove1->click();
    course.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList({"C1-L2", "C2-L1"}));

    // The level side clears its own level's links only.
    Load(level, "L1");
    level.cmdRemoveAll->click();
    level.cmdUpdate->click();
    EXPECT_EQ(Links(), QStringList{"C1-L2"});
    EXPECT_EQ(level.EditMode, "");
}

} // namespace
