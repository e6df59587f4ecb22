// The course cost breakdown, read from and written for the open course edit screen's course,
// and the course cost list with its hand-overs and its deletes.
#include "costs/tests/costsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmCost.h"
#include "costs/frmCostType.h"
#include "costs/frmCourseCost.h"
#include "courses/frmCourseType.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Gives each breakdown test a course edit screen and the whole breakdown table as one text.
class CostBreakdown : public CostScreens {
protected:
    // The course edit screen showing course `id` of ORGC.
    static std::unique_ptr<frmCourseType> CourseScreen(const QString& id)
    {
        // It is shown and given a chosen course because the breakdown screen takes its course from
        // the open course edit screen.
        auto c = std::make_unique<frmCourseType>();
        c->show();
        EXPECT_TRUE(SelectOrganisation(c->cboOrgan, kOrg));
        c->cboID->addItem(id);
        Choose(c->cboID, 0);
        return c;
    }
    static QString Stored()
    {
        // Ordered by course and joined, so one comparison checks every stored row and every
        // amount.
        return QueryRows("SELECT courseid::text, daily::text, economy::text, salary::text, fee::text, meal::text,"
                         " hotel::text, ovtrainer::text FROM kv_coursecostbreakdown ORDER BY 1").join(u';');
    }
};

TEST_F(CostBreakdown, AmountsOfTheShownCourseAreSavedWithBlanksAsZero)
{
    {
        // With no course edit screen open, the breakdown has nothing to save or delete.
        frmCost orphan;
        EXPECT_FALSE(orphan.cmdUpdate->isEnabled());
        EXPECT_FALSE(orphan.cmdDelete->isEnabled());
    }
    auto course = CourseScreen("C3");
    frmCost s;
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    EXPECT_EQ(s.windowTitle(), "Course Cost Breakdown");
    EXPECT_EQ(s.txtDaily->text(), "");
    s.txtDaily->setText("12.5");
    s.txtOvTrainer->setText("7");
    s.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    // The blank amounts are stored as 0.00, and each amount comes back with two decimals.
    EXPECT_EQ(Stored(), "C3|12.50|0.00|0.00|0.00|0.00|0.00|7.00");
    EXPECT_EQ(s.txtDaily->text(), "12.50");
    EXPECT_EQ(s.txtEconomy->text(), "0.00");

    // Pasted text that is no amount is refused with its caption; nothing is written.
    for (const char* bad : {"abc", "1e3", "1,000", "."}) {
        s.txtFee->setText(bad);
        ui->expectMessage(MsgNotNumeric);
        s.cmdUpdate_Click();
        // The refusal names the caption of the box that failed.
        EXPECT_TRUE(ui->shown.last().text.endsWith(" External Trainer(s) Fee"));
        EXPECT_EQ(Stored(), "C3|12.50|0.00|0.00|0.00|0.00|0.00|7.00");
    }
    // Cancel shows the stored amounts again, so the refused fee goes back to 0.00.
    s.cmdCancel_Click();
    EXPECT_EQ(s.txtFee->text(), "0.00");

    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s.cmdDelete_Click();
    // Answering No keeps the breakdown and leaves hint 010.
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_NE(Stored(), "");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s.cmdDelete_Click();
    EXPECT_EQ(Stored(), "");
    // After the delete no mode is left.
    EXPECT_EQ(s.EditMode, "");
}

TEST_F(CostBreakdown, CourseListDeletesFreeCoursesWithTheirBreakdownAndRefusesCoursesWithRuns)
{
    // C3 gets a breakdown, so deleting it must remove the breakdown too.
    ASSERT_EQ(Write("sp_kv_insUpdDelCostType", {kOrg, "C3", "1", "1", "1", "1", "1", "1", "1", ""}), "ok");
    frmCourseCost list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    Grid* grid = list.grid;
    ASSERT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(grid->text(2, 1), "C1");
    for (int row = 1; row <= grid->maxRows(); ++row)
        grid->setValue(1, row, grid->text(2, row) == "C2" ? "0" : "1");
    // One confirm, then an in-use message for C1, which has runs; C3 is deleted.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rC1"));
    EXPECT_EQ(QueryValue("SELECT string_agg(courseid::text, ',' ORDER BY courseid) FROM kv_course WHERE regisno = 'ORGC'"),
              "C1,C2");
    EXPECT_EQ(Stored(), "");
    // Only the deleted row leaves the grid.
    EXPECT_EQ(grid->maxRows(), 2);
}

TEST_F(CostBreakdown, CourseListOpensTheCostLinesToAddAndTheCourseOnADoubleClick)
{
    frmCourseCost list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    QString seen;
    ui->expectModal([&](QDialog* d) {
        auto* lines = qobject_cast<frmCostType*>(d);
        EXPECT_TRUE(lines);
        if (lines)
            seen = OrganisationCode(lines->cboOrgan) + u'|' + lines->EditMode + u'|'
                   + (lines->cmdUpdate->isEnabled() ? "on" : "off");
        return 0;
    });
    list.cmdAdd_Click();
    // The cost-line screen opens on the list's organisation, adding, with Update enabled.
    EXPECT_EQ(seen, "ORGC|ADD|on");

    ui->expectModal([&](QDialog* d) {
        auto* course = qobject_cast<frmCourseType*>(d);
        EXPECT_TRUE(course);
        if (course)
            seen = course->cboID->currentText() + u'|' + course->cboDescription->currentText() + u'|' + course->EditMode;
        return 0;
    });
    // Row 2 is C2, which opens in the course screen in UPD mode with its description loaded.
    list.grid->doubleClickCell(2, 2);
    EXPECT_EQ(seen, "C2|Second course|UPD");
    // Opening a course changes nothing, so the grid keeps its three rows.
    EXPECT_EQ(list.grid->maxRows(), 3);
}

} // namespace
