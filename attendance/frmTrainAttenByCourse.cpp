/*
 * Records one day's attendance for every participant of one course run. The course is found by id
 * or name, then a period, a batch and a date are chosen in turn, each filling the next list.
 * Choosing the date reads the stored day into picture_ and the participants into the grid. Update
 * writes every grid row in one Transaction, a marked row as UPD and an unmarked one as DEL1, only
 * while picture_ still matches what is stored, and then clears the form. emptyRun, emptyBatch and
 * emptyDay form a chain, so a choice at any step resets everything below it.
 */
#include "attendance/frmTrainAttenByCourse.h"

#include "attendance/attendancekit.h"
#include "attendance/recordkit.h"
#include "core/config.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The last argument chooses the read: COURSE_PERIOD, COURSE_BATCH, ATTDATE, DAY_STORED or
// COURSE_DETAIL. Courses themselves come from sp_kv_selCourse.
const QString kSel = QStringLiteral("sp_kv_selTrainTran");
const QString kWrite = QStringLiteral("sp_kv_InsUpdDelTrainAtt");

// A yellow combo that also accepts typed text, used by the two course boxes that the searches work
// from.
QComboBox* TypingCombo(QWidget* parent, const char* name)
{
    auto* c = YellowCombo(parent, name);
    MakeTypingCombo(c);
    return c;
}

} // namespace

frmTrainAttenByCourse::frmTrainAttenByCourse(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainAttenByCourse"));
    setWindowTitle(QStringLiteral("Training Attendance"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = YellowCombo(this, "cboOrgan");
    lblCourseID = NamedLabel(this, "lblCourseID", "Courseid");
    cboCourseID = TypingCombo(this, "cboCourseID");
    cmdCourseIDSearch = SearchButton(this, QStringLiteral("cmdCourseIDSearch"));
    lblCourseName = NamedLabel(this, "lblCourseName", "Course name");
    cboCourseName = TypingCombo(this, "cboCourseName");
    cmdCourseNameSearch = SearchButton(this, QStringLiteral("cmdCourseNameSearch"));
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = YellowCombo(this, "cboPeriod");
    lblBatchID = NamedLabel(this, "lblBatchID", "batchid");
    cboBatchID = YellowCombo(this, "cboBatchID");
    cboBatchID->setMinimumWidth(80);
    lblDate = NamedLabel(this, "lblDate", "date");
    cboDate = YellowCombo(this, "cboDate");
    cboDate->setMinimumWidth(120);

    grdTrainAtten = NamedControl<Grid>(this, "grdTrainAtten");
    // Columns count from 1: 1 the employee id SaveData keys each row by, 2 the name, 3 and 4 the
    // present and absent marks, 5 the row remark.
    SetGridColumns(grdTrainAtten, {QStringLiteral("EmpID"), QStringLiteral("EmpName"), QStringLiteral("present"),
                                   QStringLiteral("absent"), QStringLiteral("remark")},
                   {12, 34, 8, 8, 50});
    // The participant's id and name come from the day read and are never edited.
    grdTrainAtten->setColumnLocked(1, true);
    grdTrainAtten->setColumnLocked(2, true);
    grdTrainAtten->setColumnMaxLength(5, 500);
    grdTrainAtten->setColumnWrap(5, true);
    grdTrainAtten->setLastColumnStretch(true);

    lblRemark = NamedLabel(this, "lblRemark", "remark");
    txtRemark = OverallRemarkBox(this);

    cmdAll = NamedControl<QPushButton>(this, "cmdAll");
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdPrint->hide();   // the screen prints nothing
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    // The marks start at column 3 here, one column later than on the screen by employee.
    marks_ = new AttendanceMarks(grdTrainAtten, 3, cmdAll);

    auto* top = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1, 1, 4);
    top->addWidget(lblCourseID, 1, 0);
    top->addWidget(cboCourseID, 1, 1);
    top->addWidget(cmdCourseIDSearch, 1, 2);
    top->addWidget(lblCourseName, 1, 3);
    auto* name = new QHBoxLayout;
    name->addWidget(cboCourseName, 1);
    name->addWidget(cmdCourseNameSearch);
    top->addLayout(name, 1, 4);
    top->addWidget(lblPeriod, 2, 0);
    top->addWidget(cboPeriod, 2, 1);
    top->addWidget(lblBatchID, 2, 3);
    auto* day = new QHBoxLayout;
    day->addWidget(cboBatchID);
    day->addWidget(lblDate);
    day->addWidget(cboDate);
    day->addStretch(1);
    top->addLayout(day, 2, 4);
    // Column 4 takes the spare width, so the course name box and the batch and date row grow with
    // the window.
    top->setColumnStretch(4, 1);

    LayOutAttendance(this, top, grdTrainAtten, lblRemark, txtRemark, cmdAll, {cmdUpdate, cmdPrint, cmdCancel, cmdExit});
    resize(680, 460);

    // Each choice triggers the read that fills the next list down the chain.
    OnChooseCall(cboOrgan, this, [this] { ClearForm(); });
    OnChoose(cboCourseID, this, &frmTrainAttenByCourse::cboCourseID_Click);
    OnChoose(cboCourseName, this, &frmTrainAttenByCourse::cboCourseName_Click);
    OnChooseCall(cboPeriod, this, [this] { RetrieveCourseBatch(); });
    OnChooseCall(cboBatchID, this, [this] { RetrieveAttDate(); });
    OnChoose(cboDate, this, &frmTrainAttenByCourse::cboDate_Click);
    connect(cmdCourseIDSearch, &QToolButton::clicked, this, &frmTrainAttenByCourse::cmdCourseIDSearch_Click);
    connect(cmdCourseNameSearch, &QToolButton::clicked, this, &frmTrainAttenByCourse::cmdCourseNameSearch_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainAttenByCourse::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainAttenByCourse::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ShowStatusLabel(QString());
        close();
    });
    // While a course is chosen the id box is locked. Enter in either box searches, and Esc cancels
    // the whole form.
    HandleTypedCombo(cboCourseID, {.maxLength = 10,
                                   .onEnter = [this] { cmdCourseIDSearch_Click(); },
                                   .onEscape = [this] { cmdCancel_Click(); },
                                   // a chosen course is changed only through the lists, Esc or Cancel
                                   .locked = [this] { return EditMode == QLatin1String("UPD"); }});
    HandleTypedCombo(cboCourseName, {.onEnter = [this] { cmdCourseNameSearch_Click(); },
                                     .onEscape = [this] { cmdCancel_Click(); }});

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    ClearForm();
}

void frmTrainAttenByCourse::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    // Each number is a text's index in the label table read under objectName. Text 12 serves as
    // both the remark header and label, and text 17 as the tooltip of both search buttons.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourseID).caption(4, lblCourseName)
          .caption(5, lblPeriod).caption(6, lblBatchID).caption(7, lblDate)
          .gridHeader(8, grdTrainAtten, 1).gridHeader(9, grdTrainAtten, 2).gridHeader(10, grdTrainAtten, 3)
          .gridHeader(11, grdTrainAtten, 4)
          .custom(12, [this](const QString& text) {
              grdTrainAtten->setText(5, 0, text);
              lblRemark->setText(text);
          })
          .tooltip(13, cmdUpdate).tooltip(14, cmdPrint).tooltip(15, cmdCancel).tooltip(16, cmdExit)
          .custom(17, [this](const QString& text) {
              cmdCourseIDSearch->setToolTip(text);
              cmdCourseNameSearch->setToolTip(text);
          });
    labels.apply(objectName());
    WidenToHeaders(grdTrainAtten);
}

bool frmTrainAttenByCourse::GridTouched() const { return marks_->gridTouched(); }

QString frmTrainAttenByCourse::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

QString frmTrainAttenByCourse::startDate() const { return RunStartDMY(cboPeriod->currentText()); }

void frmTrainAttenByCourse::searchCourse(QComboBox* cbo, const QString& kind)
{
    const QString typed = cbo->currentText();
    // The typed text becomes a prefix pattern. For example, "AB" is sent as "AB%" with kind ID or
    // NAME.
    if (!FillKeySearch(cbo, Proc(QStringLiteral("sp_kv_selCourse"), {GetOrganisationCode(), typed + u'%', kind}))) {
        // ClearForm also wipes the box searched in, so the typed text is restored for correction.
        ClearForm();   // nothing is chosen now; the typed text stays
        cbo->setEditText(typed);
    }
    cbo->setFocus();
}

void frmTrainAttenByCourse::cmdCourseIDSearch_Click() { searchCourse(cboCourseID, QStringLiteral("ID")); }

void frmTrainAttenByCourse::cmdCourseNameSearch_Click() { searchCourse(cboCourseName, QStringLiteral("NAME")); }

// Reads one course by id (IDDETAIL) or by name (NAMEDETAIL) and sets both boxes' texts from the
// row, gData[1] the id and gData[2] the description.
bool frmTrainAttenByCourse::RetrieveDetail(const QString& key, const QString& kind)
{
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {GetOrganisationCode(), key, kind})))
        return false;
    FetchRow();
    if (!gFound) {
        // Another workstation deleted the course: the list that named it is read again.
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        ReadListAgain(kind == QLatin1String("IDDETAIL") ? cboCourseID : cboCourseName);
        return false;
    }
    const QString id = gData[1].trimmed();
    const QString description = gData[2].trimmed();
    (kind == QLatin1String("IDDETAIL") ? cboCourseName : cboCourseID)->clear();
    cboCourseID->setEditText(id);
    cboCourseName->setEditText(description);
    return true;
}

void frmTrainAttenByCourse::emptyRun()
{
    cboPeriod->clear();
    emptyBatch();
}

void frmTrainAttenByCourse::emptyBatch()
{
    cboBatchID->clear();
    emptyDay();
}

void frmTrainAttenByCourse::emptyDay()
{
    cboDate->clear();
    marks_->clear();
    txtRemark->clear();
    // An empty key makes SaveData refuse until a day is read again.
    picture_.begin(QString(), {});
}

void frmTrainAttenByCourse::cboCourseID_Click()
{
    EditMode = QStringLiteral("UPD");
    // The detail read sets the id text, which the period read below then uses.
    RetrieveDetail(cboCourseID->currentText().trimmed(), QStringLiteral("IDDETAIL"));
    cboCourseID->setFocus();
    emptyRun();
    RetrieveCoursePeriod(cboCourseID->currentText());
}

void frmTrainAttenByCourse::cboCourseName_Click()
{
    EditMode = QStringLiteral("UPD");
    RetrieveDetail(cboCourseName->currentText().trimmed(), QStringLiteral("NAMEDETAIL"));
    emptyRun();
    cmdPrint->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    cmdUpdate->setEnabled(false);
    // The periods are read only when the detail read left an id in the box.
    if (!IsBlank(cboCourseID->currentText()))
        RetrieveCoursePeriod(cboCourseID->currentText());
    cboCourseName->setFocus();
}

void frmTrainAttenByCourse::RetrieveCoursePeriod(const QString& courseId)
{
    // A blank employee field lists the course's periods for all participants.
    if (ExecSQL(Proc(kSel, {GetOrganisationCode(), QString(), courseId, QString(), QStringLiteral("0"), QString(),
                            QStringLiteral("COURSE_PERIOD")})))
        FillCombo(cboPeriod, true);
}

// Each step of the run's chain empties what hangs on it first: a step whose read failed leaves
// nothing of the one before to be saved under it.
void frmTrainAttenByCourse::RetrieveCourseBatch()
{
    emptyBatch();
    // The id is trimmed here, because the box text may carry the padding RetrieveDetail's trim
    // removed.
    if (ExecSQL(Proc(kSel, {GetOrganisationCode(), QString(), cboCourseID->currentText().trimmed(), startDate(),
                            QStringLiteral("0"), QString(), QStringLiteral("COURSE_BATCH")})))
        FillCombo(cboBatchID, true);
}

void frmTrainAttenByCourse::RetrieveAttDate()
{
    emptyDay();
    if (ExecSQL(Proc(kSel, {GetOrganisationCode(), QString(), cboCourseID->currentText().trimmed(), startDate(),
                            cboBatchID->currentText().trimmed(), QString(), QStringLiteral("ATTDATE")})))
        FillCombo(cboDate, true);
}

void frmTrainAttenByCourse::cboDate_Click()
{
    marks_->clear();
    // The turn is the batch's, which the attendance by employee takes for its participant too.
    const QStringList batch = {GetOrganisationCode(), cboCourseID->currentText().trimmed(), startDate(),
                               cboBatchID->currentText().trimmed()};
    // Only the first 10 characters of the date list text are kept as the day, and the same value
    // is passed to the reads and the save.
    loadedDay_ = cboDate->currentText().left(10).trimmed();
    // What the save replaces, the day's attendance as stored, is read before the rows shown.
    picture_.begin(kWrite, batch);
    // For example, batch {O, C, S, B} and day D give {O, "", C, S, B, D}. The blank employee asks
    // for the whole day.
    const QStringList day = {batch[0], QString(), batch[1], batch[2], batch[3], loadedDay_};
    if (picture_.read(Proc(kSel, QStringList(day) << QStringLiteral("DAY_STORED")))) {
        if (ExecSQL(Proc(kSel, QStringList(day) << QStringLiteral("COURSE_DETAIL"))))
            FillGrid(grdTrainAtten);
        else
            picture_.clear();
    }
    // Update is enabled even if a read failed. SaveData's key check and stillStored decide whether
    // anything is written.
    cmdUpdate->setEnabled(true);
    marks_->loaded();
}

void frmTrainAttenByCourse::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    if (SaveData())
        cboCourseID->setFocus();   // a refusal leaves the cursor on what it names
    else if (changed.met())
        cboDate_Click();   // "914": the day read again shows the marks as stored
}

// Checked in the same order as the lists are chosen, and each refusal points at the first missing
// step.
bool frmTrainAttenByCourse::ValidateData()
{
    if (IsBlank(cboCourseID->currentText()))
        return Refuse(cboCourseID, MsgRequiredField, lblCourseID->text());
    if (IsBlank(cboPeriod->currentText()))
        return Refuse(cboPeriod, MsgRequiredField, lblPeriod->text());
    if (IsBlank(cboBatchID->currentText()))
        return Refuse(cboBatchID, MsgRequiredField, lblBatchID->text());
    if (IsBlank(cboDate->currentText()))
        return Refuse(cboDate, MsgRequiredField, lblDate->text());
    return RefuseUnstorableText(this) && marks_->everyRowMarked();
}

bool frmTrainAttenByCourse::SaveData()
{
    if (!ValidateData())
        return false;
    // The day whose marks were read, whatever the boxes show by now.
    if (picture_.key().size() != 4)
        return Refuse(nullptr, MsgRequiredField, lblDate->text());
    // Taken from the picture and loadedDay_, so a list changed since the read cannot redirect the
    // save.
    const QString org = picture_.key()[0];
    const QString course = picture_.key()[1];
    const QString start = picture_.key()[2];
    const QString batch = picture_.key()[3];
    const QString day = loadedDay_;
    const QString overall = txtRemark->toPlainText();
    // The day of every participant shown is written anew as one save: the first refusal
    // undoes it all and the screen keeps what the user marked.  A marked row's UPD replaces
    // the stored day; only a row without a tick has its day removed.
    QVector<QStringList> days;
    QStringList names;
    for (int row = 1; row <= grdTrainAtten->maxRows(); ++row) {
        // Every row produces 11 values. For example, marked row E1 gives {O, E1, C, S, B, D,
        // present, absent, remark, overall, "UPD"}, and an unmarked row gives the same key, four
        // blanks and "DEL1".
        const QStringList key = {org, grdTrainAtten->text(1, row).trimmed(), course, start, batch, day};
        days.append(marks_->marked(row)
                        ? QStringList(key) << marks_->present(row) << marks_->absent(row)
                                           << grdTrainAtten->text(5, row) << overall << QStringLiteral("UPD")
                        : QStringList(key) << QString() << QString() << QString() << QString()
                                           << QStringLiteral("DEL1"));
        // names holds each row's employee id in the same order as days, and both are handed to
        // ExecRows.
        names.append(key[1]);
    }
    // Written only over the marks as they were read, in one transaction with the comparison.
    Transaction save;
    // Short-circuit order: the rows are written only after the stored day still matches, and
    // committed only after every row is written.
    if (!picture_.stillStored() || !ExecRows(kWrite, days, names) || !save.commit())
        return false;
    ShowStatusLabel(HintSaved);
    ClearForm();
    return true;
}

void frmTrainAttenByCourse::ClearForm()
{
    EditMode.clear();
    // Only the course boxes are cleared here; emptyRun clears the period, batch, date, grid and
    // picture. Clearing EditMode unlocks the id box for typing.
    for (QComboBox* c : {cboCourseID, cboCourseName}) {
        c->clear();
        c->clearEditText();
    }
    emptyRun();
    cmdPrint->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    // Update stays off until a date is chosen in cboDate_Click.
    cmdUpdate->setEnabled(false);
}

void frmTrainAttenByCourse::cmdCancel_Click()
{
    // The cursor goes back to the course id, the first step of the chain.
    ClearForm();
    cboCourseID->setFocus();
    ShowStatusLabel(QString());
}
