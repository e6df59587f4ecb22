// The attendance screens by employee and by course run: the chains from a search to the
// grid, the ticks and the toggle, the refusal of an unmarked row, the two ways of saving,
// a save that fails part-way, and dates in another layout.
#include "attendance/tests/attendancefixture.h"

#include "attendance/attendancekit.h"
#include "attendance/frmTrainAtten.h"
#include "attendance/frmTrainAttenByCourse.h"
#include "core/mdiMain.h"
#include "core/testing/longpaste.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

using namespace att;

class AttendanceScreens : public AttendanceScreenFixture {
protected:
    // The by-employee screen with the employee found by id and, when given, a course chosen.
    std::unique_ptr<frmTrainAtten> byEmployee(const QString& empid, int course = -1)
    {
        auto s = std::make_unique<frmTrainAtten>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboEmpID->setEditText(empid);
        s->cmdEmpIDSearch_Click();
        if (course >= 0)
            Choose(s->cboCourse, course);
        return s;
    }
    // The by-course screen with the course found by id (the first day of its first batch).
    std::unique_ptr<frmTrainAttenByCourse> byCourse(const QString& course)
    {
        auto s = std::make_unique<frmTrainAttenByCourse>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboCourseID->setEditText(course);
        s->cmdCourseIDSearch_Click();
        return s;
    }
    // Every grid row, the columns joined by "|".
    static QStringList rows(const Grid* g)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cols;
            for (int c = 1; c <= g->maxCols(); ++c)
                cols << g->text(c, r);
            out << cols.join(u'|');
        }
        return out;
    }
    static QString hint(const QString& id)
    {
        return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {id});
    }
};

const QStringList kE1Days = {"05/01/2026|1|0|On time", "06/01/2026|1|1|", "08/01/2026|0|0|"};

TEST_F(AttendanceScreens, EmployeeSearchRunsTheChainToTheGrid)
{
    auto s = byEmployee("E1");
    EXPECT_EQ(s->windowTitle(), "Training Attendance by Employee");
    EXPECT_EQ(s->lblRemark->text(), "Remark");
    EXPECT_EQ(s->grdTrainAtten->text(4, 0), "Remark");
    EXPECT_EQ(s->cmdEmpNameSearch->toolTip(), "Search");
    // the first course (by description), its period, the batch and its days, without a click
    EXPECT_EQ(s->cboCourse->count(), 2);
    EXPECT_EQ(s->cboPeriod->currentText(), "02/03/2026 - 03/03/2026");
    EXPECT_EQ(s->txtBatchID->text(), "1");
    EXPECT_EQ(rows(s->grdTrainAtten), (QStringList{"02/03/2026|0|0|", "03/03/2026|0|0|"}));
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    EXPECT_TRUE(s->cmdAll->isVisible());
    EXPECT_EQ(s->EditMode, "UPD");
    Choose(s->cboCourse, 1);
    EXPECT_EQ(s->cboPeriod->currentText(), kPeriod);
    EXPECT_EQ(rows(s->grdTrainAtten), kE1Days);
    EXPECT_EQ(s->txtRemark->toPlainText(), "Keen");
    EXPECT_FALSE(s->GridTouched());
}

TEST_F(AttendanceScreens, IdAndNameListsStayInStepWithOneChoiceEach)
{
    auto s = byEmployee("E");
    ASSERT_EQ(s->cboEmpID->count(), 5);
    int chosen = 0;
    QObject::connect(s->cboEmpID, &QComboBox::activated, s.get(), [&chosen](int) { ++chosen; });
    Choose(s->cboEmpName, 3);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(s->cboEmpID->currentText(), "E4");
    EXPECT_EQ(s->cboEmpName->currentIndex(), 3);
    EXPECT_EQ(s->txtBatchID->text(), "2");
    EXPECT_EQ(s->grdTrainAtten->maxRows(), 4);
    Choose(s->cboEmpID, 3);   // the position it has already
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(s->cboEmpName->currentIndex(), 3);
    // an employee who takes part in no run: no course and Update off
    Choose(s->cboEmpID, 4);
    EXPECT_EQ(s->cboCourse->count(), 0);
    EXPECT_EQ(s->grdTrainAtten->maxRows(), 0);
    EXPECT_TRUE(s->txtBatchID->text().isEmpty());
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_FALSE(s->cmdAll->isVisible());
}

TEST_F(AttendanceScreens, MakeThenClearAllPresentLeavesRowsUnmarkedAndUpdateRefusesThem)
{
    auto s = byEmployee("E1", 1);
    s->cmdAll->click();
    EXPECT_EQ(s->cmdAll->text(), "Clear All Present");
    EXPECT_EQ(rows(s->grdTrainAtten), (QStringList{"05/01/2026|1|0|On time", "06/01/2026|1|0|", "08/01/2026|1|0|"}));
    s->cmdAll->click();
    EXPECT_EQ(s->cmdAll->text(), "Make All Present");
    const QStringList before = Stored();
    ui->expectMessage(MsgUnmarkedRow);
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(s->grdTrainAtten->maxRows(), 3);   // the screen keeps the grid
}

TEST_F(AttendanceScreens, ByEmployeeSavesBothFlagsBackAndDropsADayTheBatchLost)
{
    testdb::psql(QStringLiteral("DELETE FROM kv_scheduletime WHERE trdate = '2026-01-08'"));
    testdb::psql(QStringLiteral("INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid,"
                                " attdate, attend, absent) VALUES ('ORGA', 'C1', '2026-01-05', 1, 'E1', '2026-01-08', 1, 0)"));
    auto s = byEmployee("E1", 1);
    ASSERT_EQ(rows(s->grdTrainAtten), (QStringList{"05/01/2026|1|0|On time", "06/01/2026|1|1|"}));
    s->cmdUpdate_Click();
    EXPECT_EQ(StatusLabelText().trimmed(), hint(HintSaved).trimmed());
    EXPECT_EQ(Stored(), (QStringList{"E1|1|05/01/2026|1|0|On time|Keen", "E1|1|06/01/2026|1|1||Keen",
                                     "E2|1|05/01/2026|0|1|Sick|"}));
    EXPECT_TRUE(s->cboEmpID->currentText().isEmpty());   // back to idle
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
}

TEST_F(AttendanceScreens, ByCourseSearchRunsTheChainToTheParticipants)
{
    auto s = byCourse("C");
    EXPECT_EQ(s->windowTitle(), "Training Attendance by Course");
    EXPECT_EQ(s->cboCourseID->currentText(), "C1");
    EXPECT_EQ(s->cboCourseName->currentText(), "Safety");
    EXPECT_EQ(s->cboPeriod->currentText(), kPeriod);
    EXPECT_EQ(s->cboBatchID->count(), 2);
    EXPECT_EQ(s->cboDate->count(), 3);
    EXPECT_EQ(rows(s->grdTrainAtten), (QStringList{"E1|Ann|1|0|On time", "E2|Bob|0|1|Sick"}));
    EXPECT_TRUE(s->txtRemark->toPlainText().isEmpty());
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    EXPECT_TRUE(s->cmdAll->isVisible());
    // by name, and another batch's days and participants
    s->cmdCancel_Click();
    s->cboCourseName->setEditText("Saf");
    s->cmdCourseNameSearch_Click();
    EXPECT_EQ(s->cboCourseID->currentText(), "C1");
    Choose(s->cboBatchID, 1);
    EXPECT_EQ(s->cboDate->count(), 4);
    EXPECT_EQ(rows(s->grdTrainAtten), QStringList{"E4|Dee|0|0|"});
}

TEST_F(AttendanceScreens, TicksAreExclusiveOnlyOnceTheGridWasTouched)
{
    auto s = byCourse("C1");
    Grid* g = s->grdTrainAtten;
    g->clickCell(4, 1);   // the first tick after the load: the stored present tick stays
    EXPECT_EQ(rows(g).first(), "E1|Ann|1|1|On time");
    EXPECT_TRUE(s->GridTouched());
    g->clickCell(3, 2);   // present on an absent row clears absent
    EXPECT_EQ(rows(g).last(), "E2|Bob|1|0|Sick");
    g->clickCell(3, 2);   // unticking changes nothing else
    EXPECT_EQ(rows(g).last(), "E2|Bob|0|0|Sick");
}

TEST_F(AttendanceScreens, ByCourseWritesTheDayOfTheShownParticipantsAndKeepsTheirRemark)
{
    auto s = byCourse("C1");
    Choose(s->cboDate, 1);
    ASSERT_EQ(rows(s->grdTrainAtten), (QStringList{"E1|Ann|1|1|", "E2|Bob|0|0|"}));
    s->cmdAll->click();
    s->grdTrainAtten->typeCell(5, 2, "01/02/2003");
    s->cmdUpdate_Click();
    // other days stay; the day's empty overall remark does not hide the one written by employee
    EXPECT_EQ(Stored(), (QStringList{"E1|1|05/01/2026|1|0|On time|Keen", "E1|1|06/01/2026|1|0||",
                                     "E2|1|05/01/2026|0|1|Sick|", "E2|1|06/01/2026|1|0|01/02/2003|"}));
    EXPECT_EQ(Sel("E1", "C1", kRun, "1", "", "REMARK"), QStringList{"Keen"});
    EXPECT_TRUE(s->cboCourseID->currentText().isEmpty());
}

TEST_F(AttendanceScreens, ASaveThatFailsPartWayLeavesEveryRecordAsItWas)
{
    const QStringList before = Stored();
    auto course = byCourse("C1");
    auto employee = byEmployee("E2", 0);
    ASSERT_EQ(employee->grdTrainAtten->maxRows(), 3);
    course->cmdAll->click();
    employee->cmdAll->click();
    // meanwhile a rule refuses E2's records (what the screens read stays as it was): the write
    // of E2's day fails after E1's went through
    testdb::psql(QStringLiteral("ALTER TABLE kv_trainattendance ADD CONSTRAINT no_e2 CHECK (empid <> 'E2') NOT VALID"));
    ShowStatusLabel(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{course.get(), employee.get()}) {
        ui->expectMessage(QStringLiteral("901"));
        if (auto* c = qobject_cast<frmTrainAttenByCourse*>(w))
            c->cmdUpdate_Click();
        else
            static_cast<frmTrainAtten*>(w)->cmdUpdate_Click();
        EXPECT_EQ(Stored(), before) << w->objectName().toStdString();
        EXPECT_EQ(StatusLabelText().trimmed(), "");   // the failure takes "Saving..." away
    }
    EXPECT_EQ(course->grdTrainAtten->maxRows(), 2);
    EXPECT_EQ(course->cboCourseID->currentText(), "C1");
    EXPECT_EQ(rows(employee->grdTrainAtten).first(), "05/01/2026|1|0|Sick");
}

TEST_F(AttendanceScreens, DatesInAnotherLayoutTravelAsDayMonthYearAndRemarksAsTyped)
{
    gDateFormat = QStringLiteral("MM-DD-YYYY");
    gDateSep = QStringLiteral("-");
    gDateMask = QStringLiteral("##-##-####");
    auto s = byEmployee("E1", 1);
    EXPECT_EQ(s->cboPeriod->currentText(), "01-05-2026 - 01-08-2026");
    ASSERT_EQ(s->grdTrainAtten->text(1, 1), "01-05-2026");
    EXPECT_EQ(s->txtBatchID->text(), "1");
    s->grdTrainAtten->clickCell(3, 3);
    s->txtRemark->setPlainText("01/02/2003");
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored(), (QStringList{"E1|1|05/01/2026|1|0|On time|01/02/2003", "E1|1|06/01/2026|1|1||01/02/2003",
                                     "E1|1|08/01/2026|0|1||01/02/2003", "E2|1|05/01/2026|0|1|Sick|"}));
    auto c = byCourse("C2");
    EXPECT_EQ(c->cboPeriod->currentText(), "03-02-2026 - 03-03-2026");
    EXPECT_EQ(c->cboDate->currentText(), "02/03/2026");   // the days travel as they came
    c->cmdAll->click();
    c->cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT to_char(attdate, 'DD/MM/YYYY') FROM kv_trainattendance"
                                        " WHERE courseid = 'C2'")), "02/03/2026");
}

// The overall remark and a day's remark (a grid cell) of both screens: a paste longer than the
// field stays whole and the save refuses it naming the field; nothing is written.
TEST_F(AttendanceScreens, ARemarkPastedLongerThanItsFieldIsRefusedWhole)
{
    using namespace testui;
    const OpenScreen employee = [this] { return std::unique_ptr<QWidget>(byEmployee("E1", 1).release()); };
    const OpenScreen course = [this] { return std::unique_ptr<QWidget>(byCourse("C1").release()); };
    const SaveScreen saveEmployee = [](QWidget* s) { static_cast<frmTrainAtten*>(s)->cmdUpdate_Click(); };
    const SaveScreen saveCourse = [](QWidget* s) { static_cast<frmTrainAttenByCourse*>(s)->cmdUpdate_Click(); };
    ExpectLongPastesRefused(*ui,
                            {BoxField("by employee: overall", "Remark", 500, employee, saveEmployee, "txtRemark"),
                             CellField("by employee: day", "Remark", 500, employee, saveEmployee, "grdTrainAtten", 4),
                             BoxField("by course: overall", "Remark", 500, course, saveCourse, "txtRemark"),
                             CellField("by course: day", "Remark", 500, course, saveCourse, "grdTrainAtten", 5)},
                            &Stored);
}

TEST_F(AttendanceScreens, UpdateStopsAtTheFirstBlankField)
{
    frmTrainAtten s;
    ui->expectMessage(MsgRequiredField);
    s.cmdUpdate_Click();
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Employee ID"));
    frmTrainAttenByCourse c;
    ui->expectMessage(MsgRequiredField);
    c.cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Course ID"));
    EXPECT_TRUE(Stored().size() == 3);
}

TEST_F(AttendanceScreens, KeysSearchLockTheChosenIdAndReset)
{
    frmTrainAttenByCourse s;
    s.show();
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    const auto key = [](QWidget* w, int k, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    };
    s.cboCourseID->setEditText("C2");
    key(s.cboCourseID, Qt::Key_Return);
    EXPECT_EQ(s.cboCourseName->currentText(), "Leadership");
    EXPECT_EQ(s.grdTrainAtten->maxRows(), 1);
    key(s.cboCourseID, Qt::Key_X, "x");   // a chosen id takes no typing
    EXPECT_EQ(s.cboCourseID->currentText(), "C2");
    key(s.cboCourseID, Qt::Key_Escape);
    EXPECT_TRUE(s.cboCourseID->currentText().isEmpty());
    EXPECT_EQ(s.grdTrainAtten->maxRows(), 0);
    EXPECT_TRUE(s.EditMode.isEmpty());
}

} // namespace
