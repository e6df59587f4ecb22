// The month calendar, its day list, the participant detail and the grid calendar, driven as a
// user drives them, with the server's date set by each test.
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "courses/frmCourseContent.h"
#include "scheduling/calendarcell.h"
#include "scheduling/frmCalendar.h"
#include "scheduling/frmTrainingCalendar.h"
#include "scheduling/tests/calendarfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

class CalendarScreens : public CalendarFixture {
protected:
    // Runs that give 20/01/2026 three entries, 21/01 and 31/01 four each.
    static void busyJanuary()
    {
        run("C1", "2026-01-20", "2026-01-20");
        run("C2", "2026-01-19", "2026-01-21");
        run("C3", "2026-01-20", "2026-01-20");
        run("C1", "2026-01-21", "2026-01-21");
        run("C3", "2026-01-21", "2026-01-21");
        run("C4", "2026-01-21", "2026-01-21");
        run("C1", "2026-01-31", "2026-01-31");
        run("C2", "2026-01-31", "2026-01-31");
        run("C3", "2026-01-30", "2026-01-31");
        run("C4", "2026-01-31", "2026-01-31");
    }
    // January 2026 begins on a Thursday: day d lies in cell d + 3.
    static int janCell(int day) { return day + 3; }
    static QStringList lines(const frmCalendar& cal, int cell)
    {
        QStringList l;
        for (int k = 0; k < 3; ++k)
            l << cal.lblTask[3 * cell + k]->text();
        return l;
    }
    static QStringList items(const QListWidget* lst)
    {
        QStringList l;
        for (int i = 0; i < lst->count(); ++i)
            l << lst->item(i)->text();
        return l;
    }
    static void mouse(QWidget* w, QEvent::Type type)
    {
        QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QStringList gridRows(const Grid* g, int cols)
    {
        QStringList rows;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= cols; ++c)
                cells << g->text(c, r);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(CalendarScreens, EachMonthFillsItsCellsFromItsFirstWeekdayAndLeavesTheRestBlank)
{
    struct Case { const char* today; int moves; int first; int last; const char* caption; const char* date; };
    const QList<Case> cases = {
        {"2026-03-15", 0, 0, 30, "Mar  2026", "15 Mar 2026"},   // begins on a Sunday
        {"2026-02-10", 0, 0, 27, "Feb  2026", "10 Feb 2026"},   // 28 days from a Sunday: rows 4 and 5 blank
        {"2026-08-20", 0, 6, 36, "Aug  2026", "20 Aug 2026"},   // 31 days from a Saturday
        {"2026-01-31", 0, 4, 34, "Jan  2026", "31 Jan 2026"},
        {"2026-01-31", 1, 0, 27, "Feb  2026", "28 Feb 2026"},   // the day is clamped to the month's end
        {"2026-12-05", 1, 5, 35, "Jan  2027", "05 Jan 2027"},
        {"2026-01-10", -1, 1, 31, "Dec  2025", "10 Dec 2025"},
    };
    for (const Case& c : cases) {
        serverDate(c.today);
        frmCalendar cal;
        for (int m = 0; m < std::abs(c.moves); ++m)
            c.moves > 0 ? cal.cmdNext_Click() : cal.cmdPrev_Click();
        EXPECT_EQ(cal.lblDate->text(), c.caption) << c.today;
        EXPECT_EQ(cal.CalendarDate, c.date) << c.today;
        for (int cell = 0; cell < 42; ++cell) {
            const bool used = cell >= c.first && cell <= c.last;
            EXPECT_EQ(cal.cells[cell]->txtDays->text(), used ? QString::number(cell - c.first + 1) : QString())
                << c.today << " cell " << cell;
        }
    }
}

TEST_F(CalendarScreens, DaysShowThreeLinesTheButtonFromTheFourthAndTheDayListAllEntries)
{
    busyJanuary();
    serverDate("2026-01-05");
    frmCalendar cal;
    const QString safety = QStringLiteral("Safety first [C1]  05/01/2026 to 07/01/2026");
    EXPECT_EQ(lines(cal, janCell(5)), (QStringList{safety, "", ""}));
    EXPECT_EQ(cal.lblTask[3 * janCell(5)]->toolTip(), safety);
    EXPECT_EQ(cal.lblTask[3 * janCell(5) + 1]->toolTip(), QString());   // a blank line has no tooltip
    EXPECT_EQ(BackgroundOf(cal.cells[janCell(5)]->txtDays), CalendarDayCell::RunDayColour());
    EXPECT_EQ(cal.lblTask[3 * janCell(5) + 2]->background(), CalendarDayCell::RunDayColour());
    EXPECT_EQ(BackgroundOf(cal.cells[janCell(8)]->Label), CalendarDayCell::WindowColour());
    EXPECT_EQ(lines(cal, janCell(20)).filter(" to ").size(), 3);
    EXPECT_TRUE(cal.cells[janCell(20)]->cmdExpand->isHidden());
    EXPECT_EQ(lines(cal, janCell(31)),
              (QStringList{"Intro [A] to B [C3]  30/01/2026 to 31/01/2026", "Fourth [C4]  31/01/2026 to 31/01/2026",
                           "Safety first [C1]  31/01/2026 to 31/01/2026"}));
    for (int day : {21, 31})
        EXPECT_FALSE(cal.cells[janCell(day)]->cmdExpand->isHidden()) << day;
    EXPECT_EQ(cal.cells[janCell(21)]->cmdExpand->toolTip(), "More Task");

    cal.cells[janCell(21)]->cmdExpand->click();
    frmTaskList* list = frmTaskList::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(gTaskDate, "21/01/2026");
    EXPECT_EQ(items(list->lstTask).size(), 4);
    EXPECT_EQ(items(list->lstTask)[0], "Second course [C2]  19/01/2026 to 21/01/2026 19/01/2026");
    // Another day's button while the list is open: the same list shows that day.
    cal.cells[janCell(31)]->cmdExpand->click();
    EXPECT_EQ(frmTaskList::Instance(), list);
    EXPECT_EQ(items(list->lstTask),
              (QStringList{"Intro [A] to B [C3]  30/01/2026 to 31/01/2026 30/01/2026",
                           "Fourth [C4]  31/01/2026 to 31/01/2026 31/01/2026",
                           "Safety first [C1]  31/01/2026 to 31/01/2026 31/01/2026",
                           "Second course [C2]  31/01/2026 to 31/01/2026 31/01/2026"}));

    // February ends in cell 27: no button stays visible in the blank cells.
    cal.cmdNext_Click();
    for (int cell = 0; cell < 42; ++cell)
        EXPECT_TRUE(cal.cells[cell]->cmdExpand->isHidden()) << cell;
    EXPECT_EQ(lines(cal, janCell(31)), (QStringList{"", "", ""}));
}

// A task line wraps its entry within its day: whole where the day has room (a day's one entry
// takes the room of its empty lines), else the rows that fit, the last marked "…", and the
// whole entry in the tooltip.  The line's text stays the entry that a double-click opens.
TEST_F(CalendarScreens, TaskLinesShowTheirEntryWholeWhereTheDayHasRoomAndMarkTheCutElsewhere)
{
    busyJanuary();
    serverDate("2026-01-05");
    frmCalendar cal;
    const QString safety = QStringLiteral("Safety first [C1]  05/01/2026 to 07/01/2026");
    CalendarTaskLine* one = cal.lblTask[3 * janCell(5)];
    CalendarTaskLine* empty = cal.lblTask[3 * janCell(5) + 1];
    cal.show();

    cal.resize(1260, 940);     // maximised in a main window of 1280 x 1024
    QApplication::processEvents();
    EXPECT_GT(one->shownRows().size(), 1);
    EXPECT_EQ(one->shownRows().join(QString()), safety);
    EXPECT_GT(one->height(), 2 * empty->height());

    cal.resize(560, 380);      // too small for the entry
    QApplication::processEvents();
    const QStringList rows = one->shownRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(safety.startsWith(rows.join(QString()).chopped(1))) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.last().endsWith(QChar(0x2026))) << rows.last().toStdString();
    EXPECT_EQ(one->text(), safety);
    EXPECT_EQ(one->toolTip(), safety);
}

TEST_F(CalendarScreens, OneLineIsSelectedAcrossTheMonthAndOnlyTheSelectedLineOpens)
{
    busyJanuary();
    serverDate("2026-01-05");
    frmCalendar cal;
    const int intro = 3 * janCell(31), safety = 3 * janCell(5), blank = safety + 1;
    auto selected = [&] {
        QList<int> s;
        for (int i = 0; i < cal.lblTask.size(); ++i)
            if (cal.lblTask[i]->background() == CalendarDayCell::SelectedColour())
                s << i;
        return s;
    };
    mouse(cal.lblTask[intro], QEvent::MouseButtonPress);
    EXPECT_EQ(selected(), QList<int>{intro});
    EXPECT_EQ(cal.lblTask[intro]->frameShape(), QFrame::Box);
    mouse(cal.lblTask[safety], QEvent::MouseButtonPress);   // a line of another day
    EXPECT_EQ(selected(), QList<int>{safety});
    EXPECT_EQ(cal.lblTask[intro]->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(cal.lblTask[intro]->background(), CalendarDayCell::RunDayColour());
    mouse(cal.lblTask[blank], QEvent::MouseButtonPress);
    EXPECT_TRUE(selected().isEmpty());

    cal.lblTask_DblClick(intro);   // not selected: nothing opens
    cal.lblTask_DblClick(blank);
    EXPECT_EQ(frmTrainingCalendarDetail::Instance(), nullptr);

    // A double-click: its first press selects the line, the double-click opens it beside the calendar.
    mouse(cal.lblTask[intro], QEvent::MouseButtonPress);
    mouse(cal.lblTask[intro], QEvent::MouseButtonDblClick);
    frmTrainingCalendarDetail* detail = frmTrainingCalendarDetail::Instance();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(detail->isModal());
    EXPECT_EQ(gCalendarCourse, "Intro [A] to B [C3]");
    EXPECT_EQ(detail->txtRegisNo->text(), kOrg);
    EXPECT_EQ(detail->txtCourse->text(), "Intro [A] to B         C3");
    EXPECT_EQ(detail->txtDateStart->text(), "30/01/2026");
    EXPECT_EQ(detail->txtPeriod->text(), "30/01/2026 - 31/01/2026");

    // A second entry replaces the first in the one detail.
    cal.lblTask_Click(safety);
    cal.lblTask_DblClick(safety);
    EXPECT_EQ(detailCount(), 1);
    EXPECT_EQ(frmTrainingCalendarDetail::Instance()->txtCourse->text(), "Safety first         C1");
    EXPECT_EQ(frmTrainingCalendarDetail::Instance()->txtPeriod->text(), "05/01/2026 - 07/01/2026");
    EXPECT_EQ(frmTrainingCalendarDetail::Instance()->cboBatch->count(), 2);

    // Every build clears the selection.
    cal.cmdNext_Click();
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(CalendarScreens, DetailShowsTheChosenBatchAndNothingOfTheBatchBefore)
{
    testdb::psql("UPDATE kv_courseschedule SET numbatch = 3 WHERE courseid = 'C1' AND datestart = '2026-01-05'");
    SaveTime(1, "06/01/2026", "08:00", "11:00", "10", "Hall A");
    SaveTime(1, "05/01/2026", "09:00", "12:30", "10", "Hall A");
    SaveTime(2, "05/01/2026", "14:00", "17:00", "5", "Room B");
    participant("C1", "2026-01-05", 1, "E1", "P");
    participant("C1", "2026-01-05", 1, "E2", "RN");
    participant("C1", "2026-01-05", 2, "E3", "AN");
    serverDate("2026-01-05");
    frmCalendar cal;
    cal.lblTask_Click(3 * janCell(5));
    cal.lblTask_DblClick(3 * janCell(5));
    frmTrainingCalendarDetail* d = frmTrainingCalendarDetail::Instance();
    ASSERT_NE(d, nullptr);
    struct Step { int batch; QStringList rows; const char* time; const char* venue; };
    const QList<Step> steps = {
        {0, {"P|E1|Eve|Admin|Executive"}, "09:00 - 12:30", "Hall A"},   // opens on the first batch
        {1, {"AN|E3|Gus||"}, "14:00 - 17:00", "Room B"},
        {2, {}, "", ""},                                               // no header, no participants
        {0, {"P|E1|Eve|Admin|Executive"}, "09:00 - 12:30", "Hall A"},
    };
    for (const Step& s : steps) {
        if (s.batch > 0 || d->cboBatch->currentIndex() != 0)
            Choose(d->cboBatch, s.batch);
        EXPECT_EQ(d->cboBatch->currentText(), QString::number(s.batch + 1));
        EXPECT_EQ(gridRows(d->grdDetail, 5), s.rows) << s.batch;
        EXPECT_EQ(d->txtTime->text(), s.time) << s.batch;
        EXPECT_EQ(d->txtVenue->text(), s.venue) << s.batch;
        EXPECT_TRUE(d->grdDetail->isColumnHidden(1));
    }

    // The public appending filler keeps the rows shown and adds the answer's, locked and light yellow.
    ASSERT_TRUE(ExecSQL(Proc("sp_kv_seltrainingcalendardetail", {kOrg, "C1", kRun1, "2", "O"})));
    d->RetrieveFillGrid2(d->grdDetail);
    EXPECT_EQ(gridRows(d->grdDetail, 2), (QStringList{"P|E1", "AN|E3"}));
    EXPECT_EQ(d->grdDetail->rowBackground(2), AppendedRowColor());
    EXPECT_NE(d->grdDetail->rowBackground(1), AppendedRowColor());
    EXPECT_TRUE(d->grdDetail->isCellLocked(2, 2));

    // A run that is gone meanwhile: no period, no batches, no time, venue or participants.
    gCalendarCourse = "Safety first [C1]";
    d = frmTrainingCalendarDetail::Load(kOrg);
    d->txtDateStart->setText("06/01/2026");
    d->RetrieveData();
    EXPECT_EQ(d->txtPeriod->text(), QString());
    EXPECT_EQ(d->cboBatch->count(), 0);
    EXPECT_EQ(d->grdDetail->maxRows(), 0);
    EXPECT_EQ(d->txtTime->text() + d->txtVenue->text(), QString());
}

TEST_F(CalendarScreens, DayListKeepsItsOrganisationAndOpensTheOneDetailModally)
{
    busyJanuary();
    serverDate("2026-01-05");
    auto cal = std::make_unique<frmCalendar>();
    cal->lblTask_Click(3 * janCell(31));
    cal->lblTask_DblClick(3 * janCell(31));   // modeless beside the calendar
    QPointer<frmTrainingCalendarDetail> modeless = frmTrainingCalendarDetail::Instance();
    ASSERT_FALSE(modeless.isNull());
    cal->cells[janCell(31)]->cmdExpand->click();
    frmTaskList* list = frmTaskList::Instance();
    cal.reset();   // the calendar closes; the list keeps its organisation

    bool shown = false;
    ui->expectModal([&](QDialog* screen) {
        shown = true;
        EXPECT_TRUE(modeless.isNull());   // the modeless one gave way: still one detail
        EXPECT_EQ(detailCount(), 1);
        EXPECT_EQ(screen, frmTrainingCalendarDetail::Instance());
        auto* d = static_cast<frmTrainingCalendarDetail*>(screen);
        EXPECT_EQ(d->txtRegisNo->text(), kOrg);
        EXPECT_EQ(d->txtCourse->text(), "Fourth         C4");
        EXPECT_EQ(d->txtPeriod->text(), "31/01/2026 - 31/01/2026");
        EXPECT_EQ(d->cboBatch->currentText(), "1");
        return int(QDialog::Rejected);
    });
    list->lstTask->setCurrentRow(1);   // as a click or an arrow key
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(frmTrainingCalendarDetail::Instance(), nullptr);   // closing unloads it
}

TEST_F(CalendarScreens, GridCalendarListsTheMonthAndOpensTheFirstBatchWithItsOwnOrganisation)
{
    run("C2", "2025-12-30", "2026-01-02", 2);
    participant("C2", "2025-12-30", 1, "E1", "AN");
    participant("C2", "2025-12-30", 1, "E2", "RN");
    testdb::psql("UPDATE kv_course SET content = '<p>look</p>' WHERE courseid = 'C2'");
    serverDate("2026-01-15");
    gCalendarCourse = "Safety first [C1]";   // left over from an earlier opening
    frmTrainingCalendar grid;   // no month calendar is open
    QStringList years;
    for (int i = 0; i < grid.cboYear->count(); ++i)
        years << grid.cboYear->itemText(i);
    EXPECT_EQ(years, (QStringList{"2026", "2027", "2025", "2024", "2023", "2022", "2021"}));
    EXPECT_EQ(grid.cboYear->currentText(), "2026");
    EXPECT_EQ(CodeRight(grid.cboMonth->currentText(), 10), "1");
    EXPECT_EQ(gridRows(grid.grdDetail, 6),
              (QStringList{"Skill|Second course         C2|30/12/2025|02/01/2026|1|...",
                           "Skill|Safety first         C1|05/01/2026|07/01/2026|0|..."}));

    bool shown = false;
    ui->expectModal([&](QDialog* screen) {
        shown = true;
        auto* d = static_cast<frmTrainingCalendarDetail*>(screen);
        EXPECT_EQ(d->txtRegisNo->text(), kOrg);
        EXPECT_EQ(d->txtCourse->text(), "Second course         C2");
        EXPECT_EQ(d->txtPeriod->text(), "30/12/2025 - 02/01/2026");
        EXPECT_EQ(d->txtDateStart->text(), "30/12/2025");
        EXPECT_EQ(d->cboBatch->count(), 2);
        EXPECT_EQ(gridRows(d->grdDetail, 3), QStringList{"AN|E1|Eve"});
        // The content viewer takes the detail's organisation and course.
        ui->expectModal([](QDialog* content) {
            EXPECT_EQ(static_cast<frmCourseContent*>(content)->txtCContent->toPlainText(), "look");
            return int(QDialog::Rejected);
        });
        d->cmdContent->click();
        participant("C2", "2025-12-30", 2, "E3", "P");   // meanwhile, from another workstation
        return int(QDialog::Rejected);
    });
    grid.grdDetail->clickCell(6, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(grid.grdDetail->text(5, 1), "2");   // read again when the detail closed

    Choose(grid.cboMonth, 2);   // March: no runs
    EXPECT_EQ(grid.grdDetail->maxRows(), 0);
}

} // namespace
