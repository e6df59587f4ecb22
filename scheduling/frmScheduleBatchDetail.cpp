/*
 * Edits one batch of a course run: its maximum participants, venue, daily start and end times, and
 * trainers. Choosing organisation, course, period and batch in turn builds the key (organisation,
 * course id, period start as day/month/year, batch), and each choice clears what depends on it.
 * The batch choice reads max, venue, trainers and times, and opens picture_ over the times write
 * so that later saves can check the stored batch is unchanged. Update validates, then deletes and
 * rewrites times and trainers in one transaction. Delete asks about participants and removes the
 * whole batch; both paths read the batch again when another workstation changed it.
 */
#include "scheduling/frmScheduleBatchDetail.h"

#include "core/dates.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "scheduling/runkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Every read on this screen uses DetailProc, with the mode as the last argument: PERIOD, BATCH,
// MAX, AVAIL_TRAINER, SEL_TRAINER or DATERANGE.
const QString DetailProc = QStringLiteral("sp_kv_selDetailSchedule");
// Both write procedures take the batch key first, then the values, with DEL, UPD or DELALL last.
const QString kTimesWrite = QStringLiteral("sp_kv_insUpdDelDetailSchedule");
const QString kTrainersWrite = QStringLiteral("sp_kv_insUpdDelTrainerSchedule");

} // namespace

frmScheduleBatchDetail::frmScheduleBatchDetail(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScheduleBatchDetail"));
    setWindowTitle(QStringLiteral("Batch"));

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedControl<QComboBox>(this, "cboOrgan");
    cboOrgan->setMinimumWidth(320);
    lblCourse = NamedLabel(this, "lblCourse", "course");
    cboCourse = NamedControl<QComboBox>(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "period");
    cboPeriod = NamedControl<QComboBox>(this, "cboPeriod");
    lblBatch = NamedLabel(this, "lblBatch", "batch");
    cboBatch = NamedControl<QComboBox>(this, "cboBatch");
    lblMax = NamedLabel(this, "lblMax", "max participant");
    txtMax = NamedControl<QLineEdit>(this, "txtMax");
    InstallNumericFilter(txtMax, false);
    lblVenue = NamedLabel(this, "lblVenue", "venue");
    txtVenue = NamedControl<QLineEdit>(this, "txtVenue");

    // Column 1 holds the locked available date, columns 2 and 3 hold editable times, and row 0
    // holds the headers, so the data rows run from 1 to maxRows.
    grdDate = NamedControl<Grid>(this, "grdDate");
    grdDate->setMaxCols(3);
    grdDate->setText(1, 0, QStringLiteral("Available date"));
    grdDate->setText(2, 0, QStringLiteral("time start"));
    grdDate->setText(3, 0, QStringLiteral("time end"));
    grdDate->setColumnFormat(1, Grid::Format::Date);
    grdDate->setColumnLocked(1, true);
    grdDate->setColumnTime(2);
    grdDate->setColumnTime(3);
    for (int c = 1; c <= 3; ++c)
        grdDate->setColumnWidth(c, 110);

    chkStartTime = NamedControl<QCheckBox>(this, "chkStartTime");
    chkStartTime->setText(QStringLiteral("All &start time same as first date"));
    chkEndTime = NamedControl<QCheckBox>(this, "chkEndTime");
    chkEndTime->setText(QStringLiteral("All &end time same as first date"));
    lblTrainer = NamedLabel(this, "lblTrainer", "trainer");
    lstATrainer = NamedControl<QListWidget>(this, "lstATrainer");
    // Trainers are picked in the available list; the selected list only mirrors those picks
    // through CopySelectedTrainers and cannot itself be selected.
    lstATrainer->setSelectionMode(QAbstractItemView::MultiSelection);
    lstSTrainer = NamedControl<QListWidget>(this, "lstSTrainer");
    lstSTrainer->setSelectionMode(QAbstractItemView::NoSelection);

    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* top = new QGridLayout;
    const QList<QPair<QLabel*, QWidget*>> rows = {{lblOrgan, cboOrgan}, {lblCourse, cboCourse},
                                                  {lblPeriod, cboPeriod}, {lblBatch, cboBatch},
                                                  {lblMax, txtMax}, {lblVenue, txtVenue}};
    for (int i = 0; i < rows.size(); ++i) {
        top->addWidget(rows[i].first, i, 0);
        top->addWidget(rows[i].second, i, 1);
    }
    top->setColumnStretch(1, 1);
    auto* times = new QVBoxLayout;
    times->addWidget(grdDate, 1);
    times->addWidget(chkStartTime);
    times->addWidget(chkEndTime);
    auto* trainers = new QVBoxLayout;
    trainers->addWidget(lblTrainer);
    trainers->addWidget(lstATrainer, 2);
    trainers->addWidget(lstSTrainer, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(times, 3);
    middle->addLayout(trainers, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));
    resize(760, 560);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmScheduleBatchDetail::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmScheduleBatchDetail::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScheduleBatchDetail::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmScheduleBatchDetail::cmdExit_Click);
    OnChoose(cboOrgan, this, &frmScheduleBatchDetail::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmScheduleBatchDetail::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmScheduleBatchDetail::cboPeriod_Click);
    OnChoose(cboBatch, this, &frmScheduleBatchDetail::cboBatch_Click);
    OnChoose(chkStartTime, this, &frmScheduleBatchDetail::chkStartTime_Click);
    OnChoose(chkEndTime, this, &frmScheduleBatchDetail::chkEndTime_Click);

    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
          .caption(5, lblBatch).caption(6, lblMax).caption(18, lblVenue)
          .gridHeader(7, grdDate, 1).gridHeader(8, grdDate, 2).gridHeader(9, grdDate, 3)
          .caption(10, chkStartTime).caption(11, chkEndTime).caption(12, lblTrainer)
          .tooltip(13, cmdUpdate).tooltip(14, cmdDelete).tooltip(15, cmdPrint).tooltip(16, cmdCancel)
          .tooltip(17, cmdExit);

    CenterForm(this);
    // The label texts are applied once all controls exist, because the caption numbers above refer
    // to them.
    RetrieveLabel();
    FillOrganisation(cboOrgan);
}

void frmScheduleBatchDetail::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QStringList frmScheduleBatchDetail::batchKey() const
{
    // The key is rebuilt from the combos on every call, so it follows the current choices. Saves
    // and deletes use picture_.key() instead, which is the key captured when the batch was read.
    const QString start = PeriodStart(cboPeriod->currentText());
    return {OrganisationCode(cboOrgan), CodeRight(cboCourse->currentText(), 10), ConvertToDMY(start).value_or(start),
            cboBatch->currentText().trimmed()};
}

void frmScheduleBatchDetail::ClearForm()
{
    // Resets picture_ to no procedure and no key. Both buttons stay disabled until a course with
    // periods enables update or a batch with stored times enables delete. The selected trainer
    // list is not cleared here.
    EditMode.clear();
    picture_.begin(QString(), {});
    txtMax->clear();
    txtVenue->clear();
    cboPeriod->clear();
    cboBatch->clear();
    grdDate->clearRows();
    lstATrainer->clear();
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmScheduleBatchDetail::cboOrgan_Click()
{
    ClearForm();
    // ClearForm leaves the course box alone, so it is emptied and refilled here for the new
    // organisation.
    cboCourse->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {OrganisationCode(cboOrgan), QString(), QStringLiteral("IDDESC3")})))
        FillCombo(cboCourse, false);
}

void frmScheduleBatchDetail::cboCourse_Click()
{
    // Everything below the course is cleared, including the selected trainers that ClearForm
    // keeps.
    picture_.begin(QString(), {});
    cboPeriod->clear();
    cboBatch->clear();
    txtMax->clear();
    txtVenue->clear();
    grdDate->clearRows();
    lstATrainer->clear();
    lstSTrainer->clear();
    if (ExecSQL(Proc(DetailProc, {OrganisationCode(cboOrgan), CodeRight(cboCourse->currentText(), 10), NoRunDate,
                                  QStringLiteral("0"), QStringLiteral("PERIOD")})))
        FillCombo(cboPeriod, true);
    // Update is enabled only when the course has periods; otherwise ClearForm disables both
    // buttons.
    if (cboPeriod->count() > 0)
        cmdUpdate->setEnabled(true);
    else
        ClearForm();
}

void frmScheduleBatchDetail::cboPeriod_Click()
{
    picture_.begin(QString(), {});
    cboBatch->clear();
    QStringList key = batchKey();
    // The batch list of a period is read with the batch part of the key sent as "0".
    key[3] = QStringLiteral("0");
    if (ExecSQL(Proc(DetailProc, key << QStringLiteral("BATCH"))))
        FillCombo(cboBatch, true);
}

void frmScheduleBatchDetail::cboBatch_Click()
{
    txtMax->clear();
    txtVenue->clear();
    grdDate->clearRows();
    lstATrainer->clear();
    lstSTrainer->clear();
    // picture_ is reset before the early return, so a form with no period has no key to save
    // against.
    picture_.begin(QString(), {});
    if (cboPeriod->count() == 0)
        return;
    // Both sets of the batch are saved under the turn of its times' write.
    picture_.begin(kTimesWrite, batchKey());
    // The MAX read also goes through picture_; fields 1 and 2 of its row give the maximum and the
    // venue.
    if (picture_.read(Proc(DetailProc, batchKey() << QStringLiteral("MAX")))) {
        FetchRow();
        if (gFound) {
            txtMax->setText(gData[1]);
            txtVenue->setText(gData[2]);
        }
    }
    // Trainers load before times; the times alone decide whether delete is enabled.
    LoadBatchTrainers();
    LoadDailyTimes();
}

void frmScheduleBatchDetail::LoadBatchTrainers()
{
    if (ExecSQL(Proc(DetailProc, batchKey() << QStringLiteral("AVAIL_TRAINER"))))
        FillList(lstATrainer);
    // Only the selected trainers and the times are read through picture_; the available list is a
    // plain read.
    if (picture_.read(Proc(DetailProc, batchKey() << QStringLiteral("SEL_TRAINER"))))
        FillList(lstSTrainer);
    // Each stored trainer is selected in the available list by exact text match, so the picks
    // start out as the stored set.
    for (int s = 0; s < lstSTrainer->count(); ++s)
        for (int a = 0; a < lstATrainer->count(); ++a)
            if (lstATrainer->item(a)->text() == lstSTrainer->item(s)->text())
                lstATrainer->item(a)->setSelected(true);
}

void frmScheduleBatchDetail::LoadDailyTimes()
{
    if (picture_.read(Proc(DetailProc, batchKey() << QStringLiteral("DATERANGE"))))
        FillGrid(grdDate);
    // Delete is enabled only when some row already holds a start time, meaning the batch has
    // stored times.
    cmdDelete->setEnabled(false);
    for (int row = 1; row <= grdDate->maxRows(); ++row)
        if (!IsBlank(grdDate->text(2, row)))
            cmdDelete->setEnabled(true);
}

void frmScheduleBatchDetail::copyFirstRow(int col)
{
    // The value in row 1, blank included, overwrites the same column in every row.
    const QString first = grdDate->text(col, 1);
    for (int row = 1; row <= grdDate->maxRows(); ++row)
        grdDate->setText(col, row, first);
}

void frmScheduleBatchDetail::chkStartTime_Click()
{
    if (!chkStartTime->isChecked())
        return;
    copyFirstRow(2);
    // Unticking makes the box act as a one-shot command; if that call reaches the handler again,
    // the first test returns.
    chkStartTime->setChecked(false);
}

void frmScheduleBatchDetail::chkEndTime_Click()
{
    if (!chkEndTime->isChecked())
        return;
    copyFirstRow(3);
    chkEndTime->setChecked(false);
}

void frmScheduleBatchDetail::CopySelectedTrainers()
{
    // The selected list is rebuilt from the on-screen selection, so validation and saving use the
    // picks as they stand now.
    lstSTrainer->clear();
    for (int a = 0; a < lstATrainer->count(); ++a)
        if (lstATrainer->item(a)->isSelected())
            lstSTrainer->addItem(lstATrainer->item(a)->text());
}

bool frmScheduleBatchDetail::refuse(QWidget* focus, const QString& msgId, const QString& extra)
{
    // refuse always returns false, so a caller can write "return refuse(...)".
    ShowMessage(msgId, extra, QString(), MsgTypeExclamation);
    if (focus)
        focus->setFocus();
    return false;
}

bool frmScheduleBatchDetail::batchChosen()
{
    // A batch counts as chosen only when the combo has a current item whose text is not blank.
    if (cboBatch->currentIndex() >= 0 && !IsBlank(cboBatch->currentText()))
        return true;
    return refuse(cboBatch, MsgRequiredField, u' ' + lblBatch->text());
}

bool frmScheduleBatchDetail::ValidateData()
{
    const QString startHeader = grdDate->text(2, 0), endHeader = grdDate->text(3, 0);
    const QString max = txtMax->text().trimmed();
    const QString maxCaption = u' ' + lblMax->text();
    // The pattern rejects signs, spaces and decimals before LeadingNumber runs; "007" passes as
    // nonzero, while "000" is refused as zero.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (max.isEmpty())
        return refuse(txtMax, MsgRequiredField, maxCaption);
    if (!digits.match(max).hasMatch())
        return refuse(txtMax, MsgNotNumeric, maxCaption);
    if (LeadingNumber(max) == 0)
        return refuse(txtMax, MsgNotZero, maxCaption);
    if (IsBlank(txtVenue->text()))
        return refuse(txtVenue, MsgRequiredField, u' ' + lblVenue->text());
    // A check that cannot run refuses: the server's message is shown and nothing is written.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkSchedule"), batchKey() << max << QStringLiteral("MAX"))))
        return false;
    FetchRow();
    // A row returned by the MAX check refuses the save, and field 1 of that row, read as an
    // integer, is shown in the message.
    if (gFound)
        return refuse(txtMax, MsgBatchOverRoom, u' ' + QString::number(gData[1].trimmed().toInt()));
    bool complete = false;
    // Each row needs both times or neither: a start with a blank end is refused at column 3 of
    // that row. At least one complete row must exist.
    for (int row = 1; row <= grdDate->maxRows(); ++row) {
        const bool from = !IsBlank(grdDate->text(2, row)), to = !IsBlank(grdDate->text(3, row));
        if (!from && to)
            return RefuseCell(grdDate, 2, row, MsgRequiredField, startHeader);
        if (from && !to)
            return RefuseCell(grdDate, 3, row, MsgRequiredField, endHeader);
        complete = complete || (from && to);
    }
    if (!complete)
        return refuse(grdDate, MsgRequiredField, u' ' + startHeader + QStringLiteral(" / ") + endHeader);
    if (!timesInOrder())
        return false;
    // lstSTrainer was rebuilt by cmdUpdate_Click just before, so this counts the trainers picked
    // on screen.
    if (lstSTrainer->count() == 0)
        return refuse(lstATrainer, MsgNoTrainer, QString());
    return true;
}

// Every filled time cell holds a time of day and no end lies before its start; a refusal
// makes the cell active and keeps what was typed.
bool frmScheduleBatchDetail::timesInOrder()
{
    // gTimeFormat "12H" selects the 12-hour wording of the message; any other value selects the
    // 24-hour wording.
    const QString form = gTimeFormat == QLatin1String("12H") ? MsgNotATime12 : MsgNotATime24;
    for (int row = 1; row <= grdDate->maxRows(); ++row) {
        // times[0] is the start and times[1] the end; a blank cell leaves its slot empty, which
        // skips the order test for that row.
        std::optional<QTime> times[2];
        for (int col = 2; col <= 3; ++col) {
            const QString typed = grdDate->text(col, row);
            if (IsBlank(typed))
                continue;
            times[col - 2] = ReadTimeOfDay(typed);
            if (!times[col - 2])
                return RefuseCell(grdDate, col, row, form, grdDate->text(col, 0) + u' ' + grdDate->text(1, row).trimmed());
        }
        // Equal times pass; only an end strictly before its start is refused.
        if (times[0] && times[1] && *times[1] < *times[0])
            return RefuseCell(grdDate, 3, row, MsgEndTimeBeforeStart, grdDate->text(1, row).trimmed());
    }
    return true;
}

bool frmScheduleBatchDetail::SaveData()
{
    // Writes under the key read with the batch, not the current combo choices. All stored time
    // rows are deleted first, then each row with both times is written with UPD, carrying the max
    // and venue on every row.
    const QStringList& key = picture_.key();
    if (!ExecSQLQuiet(Proc(kTimesWrite, QStringList(key) << QString() << QString() << QString() << QStringLiteral("0")
                                                         << QString() << QStringLiteral("DEL"))))
        return false;
    for (int row = 1; row <= grdDate->maxRows(); ++row) {
        const QString from = grdDate->text(2, row), to = grdDate->text(3, row);
        if (IsBlank(from) || IsBlank(to))
            continue;
        const QString shown = grdDate->text(1, row).trimmed();
        // The available date goes out as day/month/year; text that cannot be converted is sent as
        // shown.
        if (!ExecSQLQuiet(Proc(kTimesWrite, QStringList(key) << ConvertToDMY(shown).value_or(shown) << from.trimmed()
                                                             << to.trimmed() << txtMax->text().trimmed()
                                                             << txtVenue->text().trimmed() << QStringLiteral("UPD"))))
            return false;
    }
    return true;
}

bool frmScheduleBatchDetail::SaveBatchTrainers()
{
    const QStringList& key = picture_.key();
    // Same pattern as the times: every stored trainer of the batch is deleted, then each selected
    // one is written by its CodeRight id.
    if (!ExecSQLQuiet(Proc(kTrainersWrite, QStringList(key) << QString() << QStringLiteral("DEL"))))
        return false;
    for (int s = 0; s < lstSTrainer->count(); ++s)
        if (!ExecSQLQuiet(Proc(kTrainersWrite,
                               QStringList(key) << CodeRight(lstSTrainer->item(s)->text(), 10) << QStringLiteral("UPD"))))
            return false;
    return true;
}

void frmScheduleBatchDetail::cmdUpdate_Click()
{
    // CopySelectedTrainers must run before ValidateData, which counts lstSTrainer.
    ShowStatusLabel(HintSaving);
    CopySelectedTrainers();
    if (!batchChosen() || !ValidateData())
        return;
    EditMode = QStringLiteral("UPD");
    // The watch spans the whole save, so changed.met() can still be asked after the transaction's
    // scope has closed.
    const ChangedElsewhereWatch changed;
    bool stillStored = true;
    {
        // Times, then trainers, in one transaction, only over the batch as it was read: a
        // refused statement leaves the batch as it was.
        Transaction save;
        // When the stored batch no longer matches what was read, nothing is written and no failure
        // message is shown here.
        stillStored = picture_.stillStored();
        // Times are written first, then trainers, then the commit; the first failure shows the
        // failure and returns before the commit.
        if (stillStored && (!SaveData() || !SaveBatchTrainers() || !save.commit())) {
            ShowFailure();
            return;
        }
    }
    if (!stillStored) {
        // Changed on another workstation ("914"): the batch read again shows what is stored.
        if (changed.met())
            cboBatch_Click();
        return;
    }
    ShowStatusLabel(HintSaved);
    // After a successful save, cboOrgan_Click clears the form and refills the courses.
    cboOrgan_Click();
}

std::optional<QString> frmScheduleBatchDetail::ParticipantsNow()
{
    const QString max = txtMax->text().trimmed();
    // The check's maximum is the one shown; an emptied box sends 0.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkSchedule"),
                      QStringList(picture_.key()) << (max.isEmpty() ? QStringLiteral("0") : max)
                                                  << QStringLiteral("DELDETAIL"))))
        return std::nullopt;
    FetchRow();
    // A failed check gives nullopt, and a check that returns no row counts as "0" participants.
    return gFound ? gData[1].trimmed() : QStringLiteral("0");
}

// The batch goes with the participants the user was asked about, or with none when nobody
// was asked.  Inside its transaction the delete compares the batch with what the screen read
// and counts the participants again, under the turns its removal takes; when another
// workstation has saved participants meanwhile (or taken some away), nothing is removed, the
// question is asked about those now there once the transaction has ended, and the delete is
// made again.
bool frmScheduleBatchDetail::DeleteBatch()
{
    // Without a loaded picture there is nothing to compare the stored batch with, so the delete
    // stops here.
    if (!picture_.loaded()) {
        LoadedPicture::ShowNotReadWhole();
        return false;
    }
    // If the first count is "0", no question is asked. If the count inside the transaction is then
    // "2", nothing is removed, agreed becomes "2", and the next pass asks before trying again. A
    // nullopt count ends the loop with false.
    std::optional<QString> agreed = ParticipantsNow();
    while (agreed) {
        if (*agreed != QLatin1String("0")
            && ShowMessage(MsgBatchHasParticipants, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes)
            return false;
        std::optional<QString> now;
        {
            Transaction remove;
            // A changed batch ends the delete without a message here; cmdDelete_Click reads it
            // again if the watch was met.
            if (!picture_.stillStored())
                return false;
            now = ParticipantsNow();
            if (now == agreed) {
                // DELALL removes the batch under its read key, and only a committed removal
                // returns true.
                if (!ExecSQLQuiet(Proc(kTimesWrite, QStringList(picture_.key()) << QString() << QString() << QString()
                                                                                << QStringLiteral("0") << QString()
                                                                                << QStringLiteral("DELALL")))
                    || !remove.commit()) {
                    ShowFailure();
                    return false;
                }
                return true;
            }
        }
        agreed = now;
    }
    return false;
}

void frmScheduleBatchDetail::cmdDelete_Click()
{
    // Declining the confirmation puts EditMode back to UPD and leaves the data untouched.
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        EditMode = QStringLiteral("UPD");
        ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // EditMode is DEL for the duration of the delete and is set back to UPD on any refusal or
    // failure.
    EditMode = QStringLiteral("DEL");
    CopySelectedTrainers();
    const ChangedElsewhereWatch changed;
    if (!batchChosen() || !DeleteBatch()) {
        EditMode = QStringLiteral("UPD");
        // Changed on another workstation ("914"): the batch read again shows what is stored.
        if (changed.met())
            cboBatch_Click();
        return;
    }
    // After a delete, the form is cleared and the courses are refilled as after a save.
    cboOrgan_Click();
}

void frmScheduleBatchDetail::cmdCancel_Click()
{
    ShowStatusLabel(QString());
    // Cancel clears the batch fields and the course choice but keeps the chosen organisation.
    ClearForm();
    cboCourse->setCurrentIndex(-1);
}

void frmScheduleBatchDetail::cmdExit_Click()
{
    close();
}
