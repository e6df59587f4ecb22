// The cost screens write amounts only over what they read: a course's breakdown, or a run's
// lines, changed on another workstation since the screen read it is never written over.
#include "costs/tests/costsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmCost.h"
#include "costs/frmCostType.h"
#include "courses/frmCourseType.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

class CostsChangedElsewhere : public CostScreens {};

// Each screen: loaded, then the stored amounts changed by another workstation, then the
// user's amount saved: nothing is stored and "914" says so.  Then the screen shows the amounts
// stored, and the amount typed again over them is saved.
TEST_F(CostsChangedElsewhere, AnAmountIsNotWrittenOverOneStoredElsewhereSinceTheLoad)
{
    struct Case {
        const char* screen;
        // Loads the screen, sets the user's amount in its box, saves, and after `refused` tests
        // the way back.
        std::function<void(const std::function<void()>& meanwhile, const std::function<void()>& refused)> typeAndSave;
        QString storedSql;   // what the other workstation's change left
    };
    const Case cases[] = {
        {"run lines",
         [](const std::function<void()>& meanwhile, const std::function<void()>& refused) {
             Cost(kMarch, "FEE", "100");
             Cost(kMarch, "MEAL", "20");
             frmCostType s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             s.cboCourseID->setEditText("C1");
             s.Search(true);
             ASSERT_EQ(s.grdCostType->maxRows(), 2);
             int meal = 0;
             for (int r = 1; r <= s.grdCostType->maxRows(); ++r)
                 meal = s.grdCostType->text(3, r) == "MEAL" ? r : meal;
             s.grdCostType->clickCell(1, meal);
             meanwhile();
             s.txtAmount->setText("25");
             s.cmdUpdate_Click();
             refused();
             EXPECT_EQ(s.txtAmount->text(), "");
             EXPECT_EQ(s.grdCostType->text(2, meal).toDouble(), 21);
             s.grdCostType->clickCell(1, meal);
             s.txtAmount->setText("25");
             s.cmdUpdate_Click();
             EXPECT_EQ(QueryValue("SELECT amount::numeric FROM kv_coursecost WHERE costtype = 'MEAL'").toDouble(), 25);
         },
         "SELECT string_agg(costtype || '=' || amount, ',' ORDER BY costtype) FROM kv_coursecost"},
        {"breakdown",
         [](const std::function<void()>& meanwhile, const std::function<void()>& refused) {
             ASSERT_EQ(Write("sp_kv_insUpdDelCostType", {kOrg, "C1", "1", "2", "3", "4", "5", "6", "7", ""}), "ok");
             frmCourseType course;
             course.show();
             ASSERT_TRUE(SelectOrganisation(course.cboOrgan, kOrg));
             course.cboID->addItem("C1");
             Choose(course.cboID, 0);
             frmCost s;
             ASSERT_EQ(s.txtDaily->text(), "1.00");
             meanwhile();
             s.txtDaily->setText("9");
             s.cmdUpdate_Click();
             refused();
             EXPECT_EQ(s.txtDaily->text(), "1.00");
             EXPECT_EQ(s.findChild<QLineEdit*>("txtMeal")->text().toDouble(), 55);
             s.txtDaily->setText("9");
             s.cmdUpdate_Click();
             EXPECT_EQ(QueryValue("SELECT daily::numeric FROM kv_coursecostbreakdown").toDouble(), 9);
         },
         "SELECT daily || ',' || meal FROM kv_coursecostbreakdown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        testdb::psql("DELETE FROM kv_coursecost; DELETE FROM kv_coursecostbreakdown");
        QString stored;
        c.typeAndSave(
            [&] {
                testdb::psql("UPDATE kv_coursecost SET amount = 21 WHERE costtype = 'MEAL';"
                             "UPDATE kv_coursecostbreakdown SET meal = 55");
                stored = QueryValue(c.storedSql);
                ui->expectMessage("914");
            },
            [&] {
                ui->verify();
                EXPECT_EQ(QueryValue(c.storedSql), stored);
                EXPECT_NE(hint(), hintText("012"));
            });
        ui->verify();
    }
}

} // namespace
