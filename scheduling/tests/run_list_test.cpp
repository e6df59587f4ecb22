// The run list against the database.
#include "core/screenregistry.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "scheduling/frmSchedule.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/scheduling.h"
#include "scheduling/tests/screenfixture.h"

#include <QPushButton>

namespace {

// Fixture for the run list screen.
class RunList : public SchedulingScreens {
protected:
    // Collects column 2 of every data row; rows are counted from 1, row 0 being the header.
    static QStringList starts(const Grid* g)
    {
        QStringList s;
        for (int r = 1; r <= g->maxRows(); ++r)
            s << g->text(2, r);
        return s;
    }
};

TEST_F(RunList, TickedRunsGoExceptThoseInUseWhichOneMessageLists)
{
    // A third run with no participant, beside run 2, which gets one below.
    AddRun(QStringLiteral("01/06/2026"), QStringLiteral("01/06/2026"), QStringLiteral("1"), QStringLiteral("5"));
    AddParticipant(QStringLiteral("E1"), 1, QStringLiteral("P"), QStringLiteral("2026-02-10"));
    frmSchedule list;
    ASSERT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C1"));
    ASSERT_EQ(starts(list.grid), (QStringList{kRun1, kRun2, QStringLiteral("01/06/2026")}));
    EXPECT_EQ(list.grid->text(4, 1), QStringLiteral("Internal training"));
    // Column 1 is the tick column; rows 2 and 3 are ticked.
    list.grid->clickCell(1, 2);   // run 2, in use
    list.grid->clickCell(1, 3);
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    list.cmdDelete_Click();
    EXPECT_EQ(runCount(), 3);
    // Answering No keeps all three runs and their ticks.
    EXPECT_EQ(list.grid->value(1, 2), QStringLiteral("1"));   // the ticks stay
    EXPECT_EQ(hint(), hintText(QStringLiteral("010")));

    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    // One in-use message names run 2 after two carriage returns; run 3 is deleted and the list
    // reloads with course C1 still chosen.
    EXPECT_EQ(lastExtra(MsgInUse), QStringLiteral("\r\r") + kRun2);
    EXPECT_EQ(hint(), hintText(QStringLiteral("012")));   // after the run that went
    EXPECT_EQ(starts(list.grid), (QStringList{kRun1, kRun2}));
    EXPECT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C1"));
}

TEST_F(RunList, OpenersPresetTheirScreensAndTheListReloadsWithTheFirstCourse)
{
    // "Another course" sorts before "Safety first", so C0 becomes the course the list opens with.
    testdb::psql(QStringLiteral("INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
                                " ('ORGS', 'C0', 'Another course', 'SK')"));
    frmSchedule list;
    ASSERT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C0"));   // first by description
    LocateComboItem(list.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
    ASSERT_EQ(list.grid->maxRows(), 2);

    // Double-clicking header row 0 opens nothing, since no modal is expected yet.
    list.grid->doubleClickCell(2, 0);   // the header row opens nothing
    list.grid->setActiveCell(3, 2);

    // Update opens the detail screen on the active row, run 2, already loaded in update mode.
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmScheduleDetail*>(d);
        EXPECT_EQ(e->EditMode, QStringLiteral("UPD"));
        EXPECT_EQ(CodeRight(e->cboCourse->currentText(), 10), QStringLiteral("C1"));
        EXPECT_EQ(e->cboPeriod->currentText(), QStringLiteral("10/02/2026 - 10/02/2026"));
        EXPECT_EQ(e->txtMax->text(), QStringLiteral("5"));
        return int(QDialog::Accepted);
    });
    list.cmdUpdate_Click();
    // After the detail screen closes, the list reloads with its first course, C0, which has no
    // runs.
    EXPECT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C0"));
    EXPECT_EQ(list.grid->maxRows(), 0);

    LocateComboItem(list.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmScheduleDetail*>(d);
        EXPECT_EQ(e->EditMode, QStringLiteral("ADD"));
        EXPECT_EQ(CodeRight(e->cboCourse->currentText(), 10), QStringLiteral("C1"));
        EXPECT_TRUE(e->mskSDate->isVisibleTo(e));
        return int(QDialog::Rejected);
    });
    // Add opens the detail screen in add mode for the chosen course; even a Rejected return
    // reloads the list to C0.
    list.cmdAdd_Click();
    EXPECT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C0"));

    LocateComboItem(list.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
    ui->expectModal([](QDialog* d) {
        auto* b = static_cast<frmScheduleBatchDetail*>(d);
        EXPECT_EQ(CodeRight(b->cboCourse->currentText(), 10), QStringLiteral("C1"));
        EXPECT_EQ(b->cboPeriod->currentText(), QStringLiteral("05/01/2026 - 07/01/2026"));
        EXPECT_EQ(b->cboBatch->currentText(), QStringLiteral("1"));
        return int(QDialog::Accepted);
    });
    // Batch opens the batch screen on run 1, batch 1, and afterwards the list is not reloaded.
    list.cmdBatch_Click();
    EXPECT_EQ(CodeRight(list.cboCourse->currentText(), 10), QStringLiteral("C1"));   // nothing reloaded
    ui->verify();
}

TEST_F(RunList, TheMenuOpensTheBatchScreenWithNoCourse)
{
    // The screens are registered first, so ShowScreen can build the batch screen from its name.
    RegisterSchedulingScreens();
    auto* batch = qobject_cast<frmScheduleBatchDetail*>(ShowScreen(QStringLiteral("frmScheduleBatchDetail")));
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->isWindow());
    EXPECT_EQ(OrganisationCode(batch->cboOrgan), kOrg);
    // Opened from the menu, the batch screen has its organisation set but no course chosen, and
    // Update stays disabled.
    EXPECT_EQ(batch->cboCourse->currentIndex(), -1);
    EXPECT_EQ(batch->cboCourse->count(), 2);
    EXPECT_FALSE(batch->cmdUpdate->isEnabled());
    batch->close();
}

} // namespace
