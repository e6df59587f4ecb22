/*
 * Builds the grid calendar: the organisation, month and year choosers each run LoadCalendarGrid,
 * which reads sp_kv_seltrainingcalendar into a locked six-column grid whose last column is a
 * button. A button click loads a fresh participant detail for this screen's organisation, copies
 * the row's course and dates into it, fills its batch list straight from sp_kv_selDetailSchedule
 * instead of through RetrieveData, shows it modally and then reads the grid again. The defaults
 * come from the server's date: its month, and the current year first in the year list.
 */
#include "scheduling/frmTrainingCalendar.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "scheduling/frmTrainingCalendarDetail.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Grid columns are numbered from 1, so the button column is also the column count.
constexpr int DetailColumn = 6;
} // namespace

frmTrainingCalendar::frmTrainingCalendar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainingCalendar"));
    setWindowTitle(QStringLiteral("Training Calendar"));

    auto* lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedControl<QComboBox>(this, "cboOrgan");
    cboOrgan->setMinimumWidth(240);
    auto* lblMonth = NamedLabel(this, "lblMonth", "Month");
    cboMonth = NamedControl<QComboBox>(this, "cboMonth");
    auto* lblYear = NamedLabel(this, "lblYear", "Year");
    cboYear = NamedControl<QComboBox>(this, "cboYear");
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    grdDetail = NamedControl<Grid>(this, "grdDetail");
    grdDetail->setMaxCols(DetailColumn);
    const char* headers[] = {"Category", "Training Program", "Date Start", "Date End", "Total Head Count", "Detail"};
    const int widths[] = {130, 260, 85, 85, 110, 50};
    // Row 0 holds the headers; the arrays are indexed c - 1 because grid columns start at 1.
    for (int c = 1; c <= DetailColumn; ++c) {
        grdDetail->setText(c, 0, QString::fromLatin1(headers[c - 1]));
        grdDetail->setColumnWidth(c, widths[c - 1]);
    }
    // Columns 3 and 4 are the run's start and end dates; the button click reads them back as text.
    grdDetail->setColumnFormat(3, Grid::Format::Date);
    grdDetail->setColumnFormat(4, Grid::Format::Date);
    grdDetail->setColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    grdDetail->setColumnType(DetailColumn, Grid::CellType::Button);
    grdDetail->setLocked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lblOrgan);
    top->addWidget(cboOrgan, 1);
    top->addWidget(lblMonth);
    top->addWidget(cboMonth);
    top->addWidget(lblYear);
    top->addWidget(cboYear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdDetail, 1);
    layout->addLayout(ButtonRow({cmdExit}));
    resize(760, 420);

    OnChoose(cboOrgan, this, &frmTrainingCalendar::LoadCalendarGrid);
    OnChoose(cboMonth, this, &frmTrainingCalendar::LoadCalendarGrid);
    OnChoose(cboYear, this, &frmTrainingCalendar::LoadCalendarGrid);
    connect(grdDetail, &Grid::buttonClicked, this, &frmTrainingCalendar::grdDetail_ButtonClicked);
    connect(cmdExit, &QPushButton::clicked, this, &frmTrainingCalendar::cmdExit_Click);

    TabOrderLast(this, {cmdExit});
    CenterForm(this);
    FillOrganisation(cboOrgan);
    FillReferenceCombo(QStringLiteral("MONTH"), cboMonth, QStringLiteral("1"), false);
    // Runs before AppNow so the default month and year follow the server's clock, not the
    // workstation's.
    GetServerDate(103);   // moves the application clock to the server's
    const QDate today = AppNow().date();
    LocateComboItem(cboMonth, QString::number(today.month()), 10, QStringLiteral("R"));
    cboYear->clear();
    // Current year first, then next year, then five years back: 2026 gives 2026, 2027, 2025, 2024,
    // 2023, 2022, 2021; index 0 chooses the current year.
    for (int y : {0, 1, -1, -2, -3, -4, -5})
        cboYear->addItem(QString::number(today.year() + y));
    Choose(cboYear, 0);
}

void frmTrainingCalendar::LoadCalendarGrid()
{
    // While any chooser is still blank, as during construction, no query is sent and the grid
    // keeps its rows.
    if (IsBlank(cboOrgan->currentText()) || IsBlank(cboMonth->currentText()) || IsBlank(cboYear->currentText()))
        return;
    // Cleared before the query, so a failed call leaves an empty grid rather than the previous
    // month's rows.
    grdDetail->clearRows();
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_seltrainingcalendar"),
                      {OrganisationCode(cboOrgan), CodeRight(cboMonth->currentText(), 10),
                       cboYear->currentText().trimmed()})))
        return;
    FillGrid(grdDetail);
    // The answer brings no text for the button column; every filled row gets "..." there.
    for (int row = 1; row <= grdDetail->maxRows(); ++row)
        grdDetail->setText(DetailColumn, row, QStringLiteral("..."));
}

void frmTrainingCalendar::grdDetail_ButtonClicked(int col, int row)
{
    // Clicks in another column, the header row 0, or past the last row do nothing.
    if (col != DetailColumn || row < 1 || row > grdDetail->maxRows())
        return;
    const QString org = OrganisationCode(cboOrgan);
    // The detail reads with this screen's organisation from its load on, whether or not the
    // month calendar is open.
    auto* detail = frmTrainingCalendarDetail::Load(org);
    grdDetail->setActiveCell(col, row);
    detail->txtCourse->setText(grdDetail->text(2, row));
    // Kept trimmed as the fallback: when ConvertToDMY gives no value, txtDateStart gets this text
    // unchanged.
    const QString start = grdDetail->text(3, row).trimmed();
    // The period shows both dates as the grid holds them, untrimmed.
    detail->txtPeriod->setText(grdDetail->text(3, row) + QStringLiteral(" - ") + grdDetail->text(4, row));
    detail->txtDateStart->setText(ConvertToDMY(start).value_or(start));
    // The batch list is filled here, not through RetrieveData, so txtPeriod keeps the grid's text
    // instead of being read again.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selDetailSchedule"),
                     {org, CodeRight(detail->txtCourse->text(), 10), detail->txtDateStart->text(),
                      QStringLiteral("0"), QStringLiteral("BATCH")})))
        FillCombo(detail->cboBatch, true);
    frmTrainingCalendarDetail::ShowModal(detail);
    LoadCalendarGrid();
}

void frmTrainingCalendar::cmdExit_Click() { close(); }
