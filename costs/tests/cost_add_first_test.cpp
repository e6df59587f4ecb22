// A cost line added before its course is chosen, as the course list's Add always opens the
// cost lines: choosing the course keeps the add, and its Update stores the line.
#include "costs/tests/costsfixture.h"

#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmCostType.h"
#include "costs/frmCourseCost.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CostAddFirst : public CostScreens {
protected:
    // Add, then the course found by its id or description, then a line of that type.
    static void AddBeforeCourse(frmCostType* s, bool byId, const QString& typed, const QString& type,
                                const QString& amount)
    {
        s->cmdAdd_Click();
        ASSERT_EQ(s->EditMode, "ADD");
        (byId ? s->cboCourseID : s->cboDescription)->setEditText(typed);
        s->Search(byId);
        EXPECT_EQ(s->EditMode, "ADD");
        ASSERT_TRUE(LocateComboItem(s->cboCostType, type, 10, "R"));
        s->txtAmount->setText(amount);
        s->cmdUpdate_Click();
    }
};

TEST_F(CostAddFirst, CourseChosenAfterAddIsSavedAsANewLine)
{
    frmCostType s;
    s.show();
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    AddBeforeCourse(&s, true, "c1", "FEE", "100");
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|100.00");
    EXPECT_EQ(s.grdCostType->maxRows(), 1);
    // The next Add on the same course, and one whose course is found by its description.
    s.cmdCancel_Click();
    AddBeforeCourse(&s, false, "second", "MEAL", "20");
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|100.00;C2|10/02|MEAL|20.00");
    // With SCREEN_SHOT_DIR set (under Xvfb) the screen is saved as it shows.
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
        QApplication::processEvents();
        s.grab().save(dir + "/frmCostType.png");
    }

    // Once the course's runs are listed its id takes no typing; Cancel frees it.
    s.cboCourseID->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(s.cboCourseID, &key);
    EXPECT_EQ(s.cboCourseID->currentText(), "C2");
    s.cmdCancel_Click();
    QApplication::sendEvent(s.cboCourseID, &key);
    EXPECT_EQ(s.cboCourseID->currentText(), "x");
}

TEST_F(CostAddFirst, TheCourseListsAddStoresTheLine)
{
    frmCourseCost list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    ui->expectModal([&](QDialog* d) {
        auto* lines = qobject_cast<frmCostType*>(d);
        EXPECT_TRUE(lines);
        if (!lines)
            return 0;
        lines->cboCourseID->setEditText("C2");
        lines->Search(true);
        EXPECT_TRUE(LocateComboItem(lines->cboCostType, "FEE", 10, "R"));
        lines->txtAmount->setText("55.5");
        lines->cmdUpdate_Click();
        return 0;
    });
    list.cmdAdd_Click();
    EXPECT_EQ(CostLines(), "C2|10/02|FEE|55.50");
}

} // namespace
