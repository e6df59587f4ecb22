/*
 * Maintains one training-needs period per year for the chosen organisation: its start and end
 * dates and its lock. Choosing an organisation reads its periods into the grid, and the same rows
 * into loadedRows_. Picking a grid row copies that row into pickedRow_ and into the detail panel,
 * and sets EditMode to UPD. Add sets ADD instead. Save first validates the input; a change is then
 * written in a transaction only while pickedRow_ still matches the stored row. Delete is held to
 * the same condition. After a success the organisation is read again; after a change made
 * elsewhere, the picked year is picked again from fresh data.
 */
#include "needs/frmTNAPeriod.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Message that ValidateData shows when an added year already has a period.
const QString MsgTnaPeriodExists = QStringLiteral("237");
}

frmTNAPeriod::frmTNAPeriod(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTNAPeriod"));
    setWindowTitle(QStringLiteral("TN Period"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    // grdCert_Click reads the columns by these positions: 1 year, 2 start, 3 end, 4 lock as a
    // check box. All four are locked, so the grid is only for picking.
    grdCert = NamedGrid(this, "grdCert", {"Year", "TN Period Start", "TN Period End", "Lock"}, {8, 16, 16, 6});
    for (int col = 1; col <= 4; ++col)
        grdCert->setColumnLocked(col, true);
    grdCert->setColumnFormat(2, Grid::Format::Date);
    grdCert->setColumnFormat(3, Grid::Format::Date);
    grdCert->setColumnType(4, Grid::CellType::CheckBox);
    grdCert->setList(true);

    panDetail = new QGroupBox(this);
    panDetail->setObjectName(QStringLiteral("panDetail"));
    lblYear = NamedLabel(panDetail, "lblYear", "Year");
    cboYear = NamedCombo(panDetail, "cboYear");
    lblStart = NamedLabel(panDetail, "lblStart", "TNA Date Start");
    mskDateStart = new DateBox(panDetail);
    mskDateStart->setObjectName(QStringLiteral("mskDateStart"));
    lblEnd = NamedLabel(panDetail, "lblEnd", "TNA Date End");
    mskDateEnd = new DateBox(panDetail);
    mskDateEnd->setObjectName(QStringLiteral("mskDateEnd"));
    chkLock = new QCheckBox(QStringLiteral("Lock"), panDetail);
    chkLock->setObjectName(QStringLiteral("chkLock"));
    auto* detail = new QGridLayout(panDetail);
    detail->addWidget(lblYear, 0, 0);
    detail->addWidget(cboYear, 0, 1);
    detail->addWidget(chkLock, 0, 2);
    detail->addWidget(lblStart, 1, 0);
    detail->addWidget(mskDateStart, 1, 1);
    detail->addWidget(lblEnd, 2, 0);
    detail->addWidget(mskDateEnd, 2, 1);
    detail->setColumnStretch(3, 1);
    // Row by row: Lock sits beside the year.
    QWidget::setTabOrder(cboYear, chkLock);
    QWidget::setTabOrder(chkLock, mskDateStart);
    QWidget::setTabOrder(mskDateStart, mskDateEnd);

    cmdAdd = CaptionedButton(this, "cmdAdd", ButtonPicture::Add);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdDelete = CaptionedButton(this, "cmdDelete", ButtonPicture::Delete);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CaptionRow(lblOrgan, cboOrgan));
    layout->addWidget(grdCert, 1);
    layout->addWidget(panDetail);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdExit}));

    OnChoose(cboOrgan, this, &frmTNAPeriod::cboOrgan_Click);
    connect(grdCert, &Grid::clicked, this, &frmTNAPeriod::grdCert_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmTNAPeriod::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTNAPeriod::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTNAPeriod::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTNAPeriod::ClearForm);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    resize(560, 460);
    CenterForm(this);
    FillOrganisation(cboOrgan);
    // ClearForm runs last, so the form opens with the panel disabled and only Add enabled.
    ClearForm();
}

QString frmTNAPeriod::organisation() const { return OrganisationCode(cboOrgan); }

void frmTNAPeriod::ClearForm()
{
    panDetail->setEnabled(false);
    cboYear->clear();
    // The year offered is taken from AppNow: a current year Y gives Y, Y+1 and Y+2. The index is
    // set to -1 so that no year is chosen and ValidateData demands one.
    const int year = AppNow().date().year();
    cboYear->addItems({QString::number(year), QString::number(year + 1), QString::number(year + 2)});
    cboYear->setCurrentIndex(-1);
    chkLock->setChecked(false);
    mskDateStart->clearDate();
    mskDateEnd->clearDate();
    cmdAdd->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    EditMode.clear();
    pickedRow_.clear();
}

void frmTNAPeriod::cboOrgan_Click()
{
    // A period picked in another organisation is no longer the one shown.
    ClearForm();
    // loadedRows_ is emptied before the read, so a failed read leaves no stale row for
    // grdCert_Click to pick.
    loadedRows_.clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltnaperiod"), {organisation(), QStringLiteral("0"),
                                                            QStringLiteral("SELDETAIL")}))) {
        // grdCert_Click pairs grid row r with loadedRows_ entry r-1, so both are filled from the
        // same result.
        loadedRows_ = ResultRows();
        FillGrid(grdCert);
    } else {
        grdCert->clearRows();   // the periods of the organisation chosen before are not its own
    }
}

void frmTNAPeriod::cmdAdd_Click()
{
    panDetail->setEnabled(true);
    EditMode = QStringLiteral("ADD");
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    FocusFirstField(panDetail);
}

void frmTNAPeriod::grdCert_Click(int col, int row)
{
    // The header row and rows without a period pick nothing.
    if (row < 1 || row > grdCert->dataRowCount() || grdCert->text(1, row).isEmpty())
        return;
    grdCert->setActiveCell(col, row);
    // value() gives an empty list when the grid has more rows than were read.
    pickedRow_ = loadedRows_.value(row - 1);
    cboYear->clear();
    // The combo holds only the picked year, so an update cannot move the period to another year.
    cboYear->addItem(grdCert->text(1, row));
    cboYear->setCurrentIndex(0);
    mskDateStart->setText(grdCert->text(2, row));
    mskDateEnd->setText(grdCert->text(3, row));
    // Any nonzero number in the lock column ticks Lock; a non-number reads as 0 and leaves it
    // unticked.
    chkLock->setChecked(grdCert->text(4, row).toInt() != 0);
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    EditMode = QStringLiteral("UPD");
    panDetail->setEnabled(true);
}

bool frmTNAPeriod::ValidateData()
{
    // Shows the message with the field's caption appended, puts the cursor on the field and
    // returns false, so each check below takes one line.
    const auto refuse = [](QWidget* focus, const QString& msg, const QString& extra = QString()) {
        ShowMessage(msg, extra, QString(), MsgTypeExclamation);
        focus->setFocus();
        return false;
    };
    if (organisation().isEmpty())
        return refuse(cboOrgan, MsgRequiredField, u' ' + lblOrgan->text());
    if (IsBlank(cboYear->currentText()))
        return refuse(cboYear, MsgRequiredField, u' ' + lblYear->text());
    if (IsDateBlank(mskDateStart->text()))
        return refuse(mskDateStart, MsgRequiredField, u' ' + lblStart->text());
    if (IsDateBlank(mskDateEnd->text()))
        return refuse(mskDateEnd, MsgRequiredField, u' ' + lblEnd->text());
    if (!IsValidDate(mskDateStart->text()))
        return refuse(mskDateStart, MsgInvalidDate, u' ' + lblStart->text());
    if (!IsValidDate(mskDateEnd->text()))
        return refuse(mskDateEnd, MsgInvalidDate, u' ' + lblEnd->text());
    // A negative day count means the end comes before the start; equal dates pass.
    if (GetDateDiff(QStringLiteral("DAY"), mskDateStart->text(), mskDateEnd->text()) < 0)
        return refuse(mskDateStart, MsgEndBeforeStart);
    // An update keeps the picked year, so the existence check is needed only when adding.
    if (EditMode == QLatin1String("UPD"))
        return true;
    // CHK mode is called with empty dates; any row it returns means the year already has a period.
    // A failed call returns false without a message from this method.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_insdelupdtnaperiod"),
                      {organisation(), cboYear->currentText(), QString(), QString(), QStringLiteral("0"),
                       QStringLiteral("CHK")})))
        return false;
    FetchRow();
    if (gFound)   // the year has its period already: the year is what to change
        return refuse(cboYear, MsgTnaPeriodExists);
    return true;
}

void frmTNAPeriod::cmdUpdate_Click()
{
    if (!ValidateData())
        return;
    // The dates travel as day/month/year, whatever the user's layout.
    const Statement write = Proc(QStringLiteral("sp_kv_insdelupdtnaperiod"),
                                 {organisation(), cboYear->currentText(), *ConvertToDMY(mskDateStart->text()),
                                  *ConvertToDMY(mskDateEnd->text()),
                                  chkLock->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), EditMode});
    // Created before the save, so changed.met() can tell whether a failure came from the check for
    // a change made elsewhere. Only then is the picked year reloaded; any other failure leaves the
    // form as typed.
    const ChangedElsewhereWatch changed;
    const auto save = [&] {
        // A change compares the picked period with what is stored and writes in one transaction.
        Transaction tx;
        // An add skips the comparison. The && chain writes nothing when the stored row differs,
        // and commits only after the write succeeds.
        return (EditMode != QLatin1String("UPD") || pickedStillStored()) && ExecSQL(write) && tx.commit();
    };
    if (!save()) {
        if (changed.met())
            reloadPicked();
        return;
    }
    // Reads the grid again and clears the panel, so the saved period appears as stored.
    cboOrgan_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

// After "914": the periods read again show what is stored, and the year picked is picked again
// as it is stored now.
void frmTNAPeriod::reloadPicked()
{
    // The year is taken before cboOrgan_Click, because its ClearForm empties pickedRow_.
    const QString year = pickedRow_.value(0).trimmed();
    cboOrgan_Click();
    for (int row = 1; row <= grdCert->dataRowCount(); ++row) {
        if (grdCert->text(1, row).trimmed() == year) {
            // Picking the row again refills the panel and pickedRow_ from the fresh read. If the
            // year is gone, the form stays cleared.
            grdCert_Click(1, row);
            break;
        }
    }
}

bool frmTNAPeriod::pickedStillStored() const
{
    // The row stored under the organisation and the picked year is compared with pickedRow_ as the
    // grid's read returned it.
    return LoadedPicture::RowStillStored(
        QStringLiteral("sp_kv_insdelupdtnaperiod"), {organisation(), pickedRow_.value(0)},
        Proc(QStringLiteral("sp_kv_seltnaperiod"), {organisation(), QStringLiteral("0"), QStringLiteral("SELDETAIL")}),
        pickedRow_);
}

// The picked period is deleted only as the grid read it: changed or removed on another
// workstation since, nothing is deleted and "914" says so.
void frmTNAPeriod::cmdDelete_Click()
{
    // Nothing is deleted without an organisation and a year in the panel.
    if (organisation().isEmpty() || IsBlank(cboYear->currentText()))
        return;
    // DEL holds only during the attempt. A failure puts back UPD, since the period is still
    // picked; a success clears EditMode through cboOrgan_Click.
    EditMode = QStringLiteral("DEL");
    const ChangedElsewhereWatch changed;
    const auto remove = [&] {
        Transaction tx;
        return pickedStillStored()
            && ExecSQL(Proc(QStringLiteral("sp_kv_insdelupdtnaperiod"),
                            {organisation(), pickedRow_.value(0).trimmed(), QString(), QString(), QStringLiteral("0"),
                             QStringLiteral("DEL")}))
            && tx.commit();
    };
    if (!remove()) {
        EditMode = QStringLiteral("UPD");
        if (changed.met())
            reloadPicked();
        return;
    }
    cboOrgan_Click();
    ShowStatusLabel(HintSaved);
}
