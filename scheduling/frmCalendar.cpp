/*
 * Builds a six-week month grid of day cells for one organisation and fills it from one schedule
 * procedure. A DAY read colours each day that has a run. A CALENDAR read fills up to three task
 * lines and shows the cell's button when four or more rows come back. The shown month lives in
 * shown_: choosing an organisation sets it from the server date and the arrow buttons step it,
 * each followed by BuildMonth, which clears every cell before filling. A click selects one line, a
 * double-click on the selected line opens its course detail, and a cell's button opens that day's
 * task list.
 */
#include "scheduling/frmCalendar.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "scheduling/calendarcell.h"
#include "scheduling/calendarentry.h"
#include "scheduling/frmTaskList.h"
#include "scheduling/frmTrainingCalendarDetail.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Six rows of seven cells; with three lines per cell this gives the 126 entries of lblTask.
constexpr int Cells = 42;

// Both reads of a day go through the same procedure and differ only in mode ("DAY" or "CALENDAR");
// day is "dd/mm/yyyy".
Statement DayRead(const QString& org, const QString& day, const char* mode)
{
    return Proc(QStringLiteral("sp_kv_sel_courseScheduleDetail"),
                {org, QString(), day, QString(), QString::fromLatin1(mode)});
}

} // namespace

frmCalendar::frmCalendar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));

    auto* lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedControl<QComboBox>(this, "cboOrgan");
    cboOrgan->setMinimumWidth(260);
    cmdPrev = NamedControl<QPushButton>(this, "cmdPrev");
    cmdPrev->setText(QStringLiteral("<<"));
    cmdNext = NamedControl<QPushButton>(this, "cmdNext");
    cmdNext->setText(QStringLiteral(">>"));
    lblDate = NamedControl<QLabel>(this, "lblDate");
    lblDate->setAlignment(Qt::AlignCenter);
    lblDate->setMinimumWidth(100);
    QFont bold = lblDate->font();
    bold.setBold(true);
    lblDate->setFont(bold);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* top = new QHBoxLayout;
    top->addWidget(lblOrgan);
    top->addWidget(cboOrgan, 1);
    top->addSpacing(12);
    top->addWidget(cmdPrev);
    top->addWidget(lblDate);
    top->addWidget(cmdNext);

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d) {
        Label1[d] = new QLabel(QString::fromLatin1(days[d]), this);
        Label1[d]->setObjectName(QStringLiteral("Label%1").arg(d + 1));
        Label1[d]->setAlignment(Qt::AlignCenter);
        PaintBackground(Label1[d], d == 0 ? QColor(0xC0, 0xC0, 0x00) : QColor(0xFF, 0xFF, 0x00));
        grid->addWidget(Label1[d], 0, d);
        grid->setColumnStretch(d, 1);
    }
    for (int c = 0; c < Cells; ++c) {
        // Cell c sits at row 1 + c/7, because row 0 holds the weekday headers, and at column c%7;
        // cell 9 lands in row 2 under Tuesday.
        auto* cell = new CalendarDayCell(c, this);
        cells << cell;
        grid->addWidget(cell, 1 + c / 7, c % 7);
        for (int k = 0; k < 3; ++k) {
            // Lines are appended in cell order, so lblTask index 3c+k is line k of cell c; the
            // lambdas capture that same index, and FillDayTasks writes through it.
            const int line = 3 * c + k;
            lblTask << cell->lblTask[k];
            connect(cell->lblTask[k], &CalendarTaskLine::clicked, this, [this, line] { lblTask_Click(line); });
            connect(cell->lblTask[k], &CalendarTaskLine::doubleClicked, this, [this, line] { lblTask_DblClick(line); });
        }
        connect(cell->cmdExpand, &QToolButton::clicked, this, [this, c] { cmdExpand_Click(c); });
    }
    // Only the six week rows stretch; the header row keeps its natural height.
    for (int r = 1; r <= 6; ++r)
        grid->setRowStretch(r, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
    layout->addLayout(ButtonRow({cmdExit}));
    resize(780, 520);

    connect(cmdPrev, &QPushButton::clicked, this, &frmCalendar::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmCalendar::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCalendar::cmdExit_Click);
    OnChoose(cboOrgan, this, &frmCalendar::cboOrgan_Click);

    CenterForm(this);
    FillOrganisation(cboOrgan);
}

void frmCalendar::cboOrgan_Click()
{
    SetReferenceMonth(QStringLiteral("SYS"));
    BuildMonth();
}

void frmCalendar::cmdPrev_Click()
{
    // Until an organisation has been chosen, shown_ is a null QDate, so the arrows do nothing.
    if (!shown_.isValid())
        return;
    SetReferenceMonth(QStringLiteral("PREV"));
    BuildMonth();
}

void frmCalendar::cmdNext_Click()
{
    if (!shown_.isValid())
        return;
    SetReferenceMonth(QStringLiteral("NEXT"));
    BuildMonth();
}

void frmCalendar::SetReferenceMonth(const QString& direction)
{
    const QLocale c = QLocale::c();
    if (direction == QLatin1String("NEXT")) {
        shown_ = shown_.addMonths(1);   // the same day, or the month's last day
    } else if (direction == QLatin1String("PREV")) {
        shown_ = shown_.addMonths(-1);
    } else {
        // The server's date; the application clock (set by that read) when the read failed.
        const QDate server = c.toDate(GetServerDate(106).simplified(), QStringLiteral("dd MMM yyyy"));
        shown_ = server.isValid() ? server : AppNow().date();
    }
    // The C locale keeps the month abbreviation independent of the system language; in "dd MMM
    // yyyy" the month name is at characters 3 to 5 and the year is the last four, which gives a
    // caption such as month, two blanks, year.
    CalendarDate = c.toString(shown_, QStringLiteral("dd MMM yyyy"));
    lblDate->setText(CalendarDate.mid(3, 3).trimmed() + QStringLiteral("  ") + CalendarDate.right(4).trimmed());
}

void frmCalendar::BuildMonth()
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and %7 + 1 turns this into a Sunday-first
    // slot: a month starting on Wednesday (3) gives 4, so day 1 lands in cell 3, and a Sunday (7)
    // gives 1, which is cell 0.
    const QDate first(shown_.year(), shown_.month(), 1);
    // All buttons are hidden first, because only days that return four or more rows show theirs
    // again.
    for (auto* cell : cells)
        cell->cmdExpand->hide();
    // Colours, day numbers and lines are cleared before the fill, so cells outside the month stay
    // blank in the window colour.
    ResetCellColours();
    ClearDayNumbers();
    ClearTaskLines();
    FillMonthCells(first.daysInMonth(), first.dayOfWeek() % 7 + 1);
}

void frmCalendar::ResetCellColours()
{
    for (auto* line : lblTask) {
        line->setNormalColour(CalendarDayCell::WindowColour());
        line->showNormal();
    }
    for (auto* cell : cells)
        cell->setDayColour(CalendarDayCell::WindowColour());
}

void frmCalendar::ClearDayNumbers()
{
    for (auto* cell : cells)
        cell->txtDays->clear();
}

void frmCalendar::ClearTaskLines()
{
    for (auto* line : lblTask)
        line->setEntry(QString());
}

void frmCalendar::FillMonthCells(int days, int firstWeekday)
{
    // The fill makes two reads per day, up to 62 in all, under one BusyScope.
    BusyScope busy;
    const QString org = OrganisationCode(cboOrgan);
    // monthYear is "/mm/yyyy" with a zero-padded month; day 7 of month 3 becomes "07/03/" followed
    // by the year.
    const QString monthYear = QStringLiteral("/%1/%2").arg(shown_.month(), 2, 10, QLatin1Char('0')).arg(shown_.year());
    // c starts at the weekday slot of day 1; at most 31 days starting from cell 6 end at cell 36,
    // inside the 42 cells.
    int c = firstWeekday - 1;
    for (int d = 1; d <= days; ++d, ++c) {
        CalendarDayCell* cell = cells[c];
        const QString day = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) + monthYear;
        bool hasRun = false;
        // If the DAY read fails, the day keeps the window colour; otherwise the presence of a
        // first row decides the colour.
        if (ExecSQL(DayRead(org, day, "DAY"))) {
            FetchRow();
            hasRun = gFound;
        }
        const QColor colour = hasRun ? CalendarDayCell::RunDayColour() : CalendarDayCell::WindowColour();
        cell->txtDays->setText(QString::number(d));
        cell->setDayColour(colour);
        cell->date = day;
        int count = 0;
        // If the CALENDAR read fails, count stays 0, so the lines stay empty and the button stays
        // hidden.
        if (ExecSQL(DayRead(org, day, "CALENDAR")))
            count = FillDayTasks(3 * c);
        // Up to three rows fit on the lines; the button appears only when a fourth row exists.
        cell->cmdExpand->setVisible(count >= 4);
        // The lines take the day's colour as their normal colour and background, so the lines of a
        // run day match its box.
        for (int k = 0; k < 3; ++k)
            cell->lblTask[k]->setNormalColour(colour);
    }
}

int frmCalendar::FillDayTasks(int firstLine)
{
    int count = 0;
    // Every row is read so that the count is complete, but only the first three rows fill lines,
    // using field 1 of each row.
    while (NextRow()) {
        if (count < 3)
            lblTask[firstLine + count]->setEntry(gData[1]);
        ++count;
    }
    // gFound ends up saying whether the day returned any row at all.
    gFound = count > 0;
    return count;
}

void frmCalendar::lblTask_Click(int line)
{
    // Day boxes and strips never change colour between builds; only the lines are reset.
    for (auto* l : lblTask)
        l->showNormal();
    // Empty lines cannot be selected, so clicking one only clears the previous selection.
    if (!lblTask[line]->text().isEmpty())
        lblTask[line]->showSelected();
}

void frmCalendar::lblTask_DblClick(int line)
{
    // The selected state is read back from the background, so only a line marked by showSelected
    // opens the detail.
    if (lblTask[line]->background() != CalendarDayCell::SelectedColour())
        return;
    // A caption too short to hold a course key before its 26-character tail opens nothing.
    const auto entry = TaskLineEntry(lblTask[line]->text());
    if (!entry)
        return;
    // The course key is handed over in gCalendarCourse before the detail screen is loaded, and the
    // start date is placed in its start box before RetrieveData runs.
    gCalendarCourse = entry->courseKey;
    auto* detail = frmTrainingCalendarDetail::Load(OrganisationCode(cboOrgan));
    detail->txtDateStart->setText(entry->start);
    detail->RetrieveData();
    detail->show();
    detail->raise();
    detail->activateWindow();
}

void frmCalendar::cmdExpand_Click(int cell)
{
    // Buttons are visible only on cells filled by the last build, so date is a day of the shown
    // month in "dd/mm/yyyy", passed on through gTaskDate.
    gTaskDate = cells[cell]->date;
    frmTaskList::ShowFor(OrganisationCode(cboOrgan));
}

void frmCalendar::cmdExit_Click() { close(); }
