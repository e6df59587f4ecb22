/*
 * Builds the screen that moves a course's participants from one run, a period and a batch, to
 * another. Choosing an organisation lists its courses. A course fills the source and target period
 * lists, and each period fills its own batch list. cmdUpdate_Click checks that all five choices
 * are filled. It then passes both runs' start dates, the target end date and both batches to
 * sp_kv_updtransferemployee, and clears the run lists when that succeeds.
 */
#include "needs/frmtransfering.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"
#include "scheduling/runkeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This one procedure answers the period lists and the batch lists, chosen by its last argument.
const QString kDetail = QStringLiteral("sp_kv_selDetailSchedule");

// Converts a shown date to day-month-year. When ConvertToDMY gives no value, the text is passed on
// unchanged.
QString Dmy(const QString& shown) { return ConvertToDMY(shown).value_or(shown); }

// Lays out one period and batch pair in a titled box. The same layout serves both From and
// Transfer To.
QGroupBox* RunPanel(QWidget* parent, const char* name, const QString& title, QLabel* lblPeriod, QComboBox* period,
                    QLabel* lblBatch, QComboBox* batch)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(box);
    grid->addWidget(lblPeriod, 0, 0);
    grid->addWidget(period, 0, 1);
    grid->addWidget(lblBatch, 1, 0);
    grid->addWidget(batch, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

} // namespace

frmtransfering::frmtransfering(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmtransfering"));
    setWindowTitle(QStringLiteral("Transfer Participants"));
    auto* lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    cboCourse = NamedCombo(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = NamedCombo(this, "cboPeriod");
    lblBatch = NamedLabel(this, "lblBatch", "Batch");
    cboBatch = NamedCombo(this, "cboBatch");
    lblTranPeriod = NamedLabel(this, "lblTranPeriod", "Period");
    cbocoursetranperiod = NamedCombo(this, "cbocoursetranperiod");
    lblTranBatch = NamedLabel(this, "lblTranBatch", "Batch");
    cbobatchtran = NamedCombo(this, "cbobatchtran");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1);
    keys->addWidget(lblCourse, 1, 0);
    keys->addWidget(cboCourse, 1, 1);
    keys->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(RunPanel(this, "fraFrom", QStringLiteral("From"), lblPeriod, cboPeriod, lblBatch, cboBatch));
    layout->addWidget(RunPanel(this, "fraTo", QStringLiteral("Transfer To"), lblTranPeriod, cbocoursetranperiod,
                               lblTranBatch, cbobatchtran));
    layout->addStretch();
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    OnChoose(cboOrgan, this, &frmtransfering::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmtransfering::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmtransfering::cboPeriod_Click);
    OnChoose(cbocoursetranperiod, this, &frmtransfering::cbocoursetranperiod_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmtransfering::cmdUpdate_Click);
    // Clears the status label before closing, so no saved hint stays behind.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ShowStatusLabel(QString());
        close();
    });

    resize(560, 340);
    CenterForm(this);
    FillOrganisation(cboOrgan);
}

QString frmtransfering::org() const { return OrganisationCode(cboOrgan); }
// The course code is cut from the combo text by CodeRight with width 10.
QString frmtransfering::course() const { return CodeRight(cboCourse->currentText(), 10); }

// Clears both runs' periods and batches. It runs whenever the organisation or course changes, so
// no period or batch from an earlier choice stays chosen.
void frmtransfering::ClearRunLists()
{
    for (QComboBox* c : {cboPeriod, cboBatch, cbocoursetranperiod, cbobatchtran})
        c->clear();
}

void frmtransfering::cboOrgan_Click()
{
    ClearRunLists();
    // The run lists are cleared before the query, so a failed course query leaves the old courses
    // with empty run lists.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org(), QString(), QStringLiteral("IDDESC3")})))
        FillCombo(cboCourse, true);
}

void frmtransfering::cboCourse_Click()
{
    ClearRunLists();
    // The source and target periods come from two separate answers, PERIOD1 and PERIOD2. NoRunDate
    // and "0" are passed because no run is chosen yet.
    if (ExecSQL(Proc(kDetail, {org(), course(), NoRunDate, QStringLiteral("0"), QStringLiteral("PERIOD1")})))
        FillCombo(cboPeriod, false);
    if (ExecSQL(Proc(kDetail, {org(), course(), NoRunDate, QStringLiteral("0"), QStringLiteral("PERIOD2")})))
        FillCombo(cbocoursetranperiod, false);
}

void frmtransfering::cboPeriod_Click()
{
    cboBatch->clear();
    // Source batches are read by the chosen period's start date, taken by PeriodStart and
    // converted to day-month-year.
    if (ExecSQL(Proc(kDetail, {org(), course(), Dmy(PeriodStart(cboPeriod->currentText())), QStringLiteral("0"),
                               QStringLiteral("BATCH")})))
        FillCombo(cboBatch, false);
}

void frmtransfering::cbocoursetranperiod_Click()
{
    cbobatchtran->clear();
    // Target batches are read the same way from the target period, into their own list.
    if (ExecSQL(Proc(kDetail, {org(), course(), Dmy(PeriodStart(cbocoursetranperiod->currentText())),
                               QStringLiteral("0"), QStringLiteral("BATCH")})))
        FillCombo(cbobatchtran, false);
}

bool frmtransfering::ValidateTransfer()
{
    // Fields are checked in screen order, and the message names the caption of the first blank
    // one. The organisation is not checked.
    const QList<QPair<QComboBox*, QLabel*>> fields = {{cboCourse, lblCourse},
                                                      {cboPeriod, lblPeriod},
                                                      {cboBatch, lblBatch},
                                                      {cbocoursetranperiod, lblTranPeriod},
                                                      {cbobatchtran, lblTranBatch}};
    for (const auto& f : fields) {
        if (IsBlank(f.first->currentText())) {
            ShowMessage(MsgRequiredField, f.second->text(), QStringLiteral("Error"), MsgTypeExclamation);
            return false;
        }
    }
    return true;
}

void frmtransfering::cmdUpdate_Click()
{
    if (!ValidateTransfer())
        return;
    // The target end date comes from SplitPeriod when the text splits. Otherwise the last 10
    // characters of the text, trimmed, are taken as the end date.
    const auto target = SplitPeriod(cbocoursetranperiod->currentText());
    const QString end = target ? target->end : cbocoursetranperiod->currentText().right(10).trimmed();
    // The source run is sent as its start date and batch, and the target as its start date, end
    // date and batch, with every date in day-month-year.
    const bool moved = ExecSQL(Proc(QStringLiteral("sp_kv_updtransferemployee"),
                                    {org(), course(), Dmy(PeriodStart(cboPeriod->currentText())),
                                     cboBatch->currentText().trimmed(),
                                     Dmy(PeriodStart(cbocoursetranperiod->currentText())), Dmy(end),
                                     cbobatchtran->currentText().trimmed()}));
    // A refused transfer keeps the lists, so the user can correct the choice.
    if (moved) {
        // After a move the runs must be chosen again. The organisation and course stay as they
        // were.
        ClearRunLists();
        ShowStatusLabel(HintSaved);
    }
}
