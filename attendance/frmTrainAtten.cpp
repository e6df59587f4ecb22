/*
 * Records one employee's attendance in one course run. Choosing the employee lists their courses,
 * a course lists its periods, and a period fills the batch box, the overall remark and the grid of
 * days. Each choice first empties what hangs on it and resets picture_, so a save is keyed by what
 * was last read, not by what the boxes show. Update runs SaveData: inside one Transaction it
 * deletes the employee's days of the batch and writes each marked row back, only while picture_
 * still matches the stored records. ClearForm is the shared reset after Cancel, Esc, an
 * organisation change, a failed search and a successful save.
 */
#include "attendance/frmTrainAtten.h"

#include "attendance/attendancekit.h"
#include "attendance/recordkit.h"
#include "core/config.h"
#include "core/dates.h"
#include "core/employeesearch.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The last argument chooses the read (COURSE, EMP_PERIOD, EMP_BATCH, EMP_STORED, REMARK,
// EMP_DETAIL); kWrite takes DEL or UPD as its last argument.
const QString kSel = QStringLiteral("sp_kv_selTrainTran");
const QString kWrite = QStringLiteral("sp_kv_InsUpdDelTrainAtt");

} // namespace

frmTrainAtten::frmTrainAtten(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainAtten"));
    setWindowTitle(QStringLiteral("Training Attendance"));
    // Exit's close() therefore destroys the screen, so no state outlives one opening.
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = YellowCombo(this, "cboOrgan");
    YellowEmployeeCombos(this, &cboEmpID, &cboEmpName);
    lblEmpID = NamedLabel(this, "lblEmpID", "Employee ID");
    lblEmpName = NamedLabel(this, "lblEmpName", "Employee Name");
    cmdEmpIDSearch = SearchButton(this, QStringLiteral("cmdEmpIDSearch"));
    cmdEmpNameSearch = SearchButton(this, QStringLiteral("cmdEmpNameSearch"));
    lblCourse = NamedLabel(this, "lblCourse", "Course ");
    cboCourse = YellowCombo(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = YellowCombo(this, "cboPeriod");
    lblBatchID = NamedLabel(this, "lblBatchID", "batchid");
    txtBatchID = NamedControl<QLineEdit>(this, "txtBatchID");
    // The batch is only ever filled by RetrieveEmpBatch from the chosen period, so the box is
    // closed to typing.
    txtBatchID->setMaxLength(10);
    txtBatchID->setEnabled(false);
    txtBatchID->setMaximumWidth(80);

    grdTrainAtten = NamedControl<Grid>(this, "grdTrainAtten");
    // Columns count from 1, with row 0 the header: 1 the day, 2 and 3 the attend and absent marks,
    // 4 the row remark.
    SetGridColumns(grdTrainAtten, {QStringLiteral("Date"), QStringLiteral("attend"), QStringLiteral("absent"),
                                   QStringLiteral("remark")},
                   {12, 8, 8, 70});
    SetDateColumn(grdTrainAtten, 1);
    // The day is the key SaveData writes each row under, so it cannot be edited.
    grdTrainAtten->setColumnLocked(1, true);
    grdTrainAtten->setColumnMaxLength(4, 500);
    grdTrainAtten->setColumnWrap(4, true);
    grdTrainAtten->setLastColumnStretch(true);

    lblRemark = NamedLabel(this, "lblRemark", "Remark");
    txtRemark = OverallRemarkBox(this);

    cmdAll = NamedControl<QPushButton>(this, "cmdAll");
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdPrint->hide();   // the screen prints nothing
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    // The marks helper works over the grid from column 2, the attend column, with cmdAll;
    // ValidateData and SaveData ask it about each row.
    marks_ = new AttendanceMarks(grdTrainAtten, 2, cmdAll);

    QGridLayout* top = EmployeeRunLayout({.lblOrgan = lblOrgan, .cboOrgan = cboOrgan, .lblEmpID = lblEmpID,
                                          .cboEmpID = cboEmpID, .cmdEmpIDSearch = cmdEmpIDSearch,
                                          .lblEmpName = lblEmpName, .cboEmpName = cboEmpName,
                                          .cmdEmpNameSearch = cmdEmpNameSearch, .lblCourse = lblCourse,
                                          .cboCourse = cboCourse, .lblPeriod = lblPeriod, .cboPeriod = cboPeriod,
                                          .lblBatch = lblBatchID, .batch = txtBatchID});

    LayOutAttendance(this, top, grdTrainAtten, lblRemark, txtRemark, cmdAll, {cmdUpdate, cmdPrint, cmdCancel, cmdExit});
    resize(640, 460);

    // Every read passes the organisation code, so a new organisation leaves nothing chosen under
    // the old one.
    OnChooseCall(cboOrgan, this, [this] { ClearForm(); });
    OnChoose(cboEmpID, this, &frmTrainAtten::cboEmpID_Click);
    OnChoose(cboCourse, this, &frmTrainAtten::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmTrainAtten::cboPeriod_Click);
    connect(cmdEmpIDSearch, &QToolButton::clicked, this, &frmTrainAtten::cmdEmpIDSearch_Click);
    connect(cmdEmpNameSearch, &QToolButton::clicked, this, &frmTrainAtten::cmdEmpNameSearch_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainAtten::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainAtten::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ShowStatusLabel(QString());
        close();
    });
    // Enter in either box runs the matching search; chosen reports whether EditMode is set, which
    // cboEmpID_Click makes "UPD" and ClearForm empties.
    HandleEmployeeBoxes(cboEmpID, cboEmpName,
                        {.search = [this](bool byId) { byId ? cmdEmpIDSearch_Click() : cmdEmpNameSearch_Click(); },
                         .onEscape = [this] { ClearForm(); },
                         .chosen = [this] { return !EditMode.isEmpty(); }});

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    // ClearForm runs last, so the screen opens with nothing chosen and Update disabled.
    ClearForm();
}

void frmTrainAtten::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    // Each number is a text's index in the label table read under objectName. Text 11 serves as
    // both the grid's remark header and the overall remark label, and text 16 as the tooltip of
    // both search buttons.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblEmpID).caption(4, lblEmpName)
          .caption(5, lblCourse).caption(6, lblPeriod).caption(7, lblBatchID)
          .gridHeader(8, grdTrainAtten, 1).gridHeader(9, grdTrainAtten, 2).gridHeader(10, grdTrainAtten, 3)
          .custom(11, [this](const QString& text) {
              grdTrainAtten->setText(4, 0, text);
              lblRemark->setText(text);
          })
          .tooltip(12, cmdUpdate).tooltip(13, cmdPrint).tooltip(14, cmdCancel).tooltip(15, cmdExit)
          .custom(16, [this](const QString& text) {
              cmdEmpIDSearch->setToolTip(text);
              cmdEmpNameSearch->setToolTip(text);
          });
    labels.apply(objectName());
    // Runs after the headers are loaded, so the widths fit the texts actually shown.
    WidenToHeaders(grdTrainAtten);
}

bool frmTrainAtten::GridTouched() const { return marks_->gridTouched(); }

QString frmTrainAtten::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

QString frmTrainAtten::courseId() const { return CodeRight(cboCourse->currentText(), 10); }

QString frmTrainAtten::startDate() const { return RunStartDMY(cboPeriod->currentText()); }

void frmTrainAtten::cmdEmpIDSearch_Click()
{
    const QString typed = cboEmpID->currentText();
    // ClearForm also wipes the box searched in, so the typed text is put back for the user to
    // correct.
    if (!SearchEmployeeBoxes(GetOrganisationCode(), cboEmpID, cboEmpName, true)) {
        ClearForm();     // nobody is chosen now; the typed id stays
        cboEmpID->setEditText(typed);
    }
}

void frmTrainAtten::cmdEmpNameSearch_Click()
{
    const QString typed = cboEmpName->currentText();
    if (!SearchEmployeeBoxes(GetOrganisationCode(), cboEmpID, cboEmpName, false)) {
        ClearForm();     // nobody is chosen now; the typed name stays
        cboEmpName->setEditText(typed);
    }
}

void frmTrainAtten::cboEmpID_Click()
{
    // picture_ is emptied along with the grid, so an Update before a period is read stops at
    // SaveData's key check.
    EditMode = QStringLiteral("UPD");
    cboPeriod->clear();
    txtBatchID->clear();
    txtRemark->clear();
    marks_->clear();
    picture_.begin(QString(), {});
    RetrieveEmpCourse(cboEmpID->currentText());
}

void frmTrainAtten::RetrieveEmpCourse(const QString& empId)
{
    cboCourse->clear();
    // The employee is the only filter here. Blank course and start fields list every course the
    // employee has.
    if (ExecSQL(Proc(kSel, {GetOrganisationCode(), empId, QString(), QString(), QStringLiteral("0"), QString(),
                            QStringLiteral("COURSE")})))
        FillCombo(cboCourse, true);
    // With no course listed there is nothing to save.
    cmdUpdate->setEnabled(cboCourse->count() > 0);
}

void frmTrainAtten::cboCourse_Click()
{
    cboPeriod->clear();
    txtBatchID->clear();
    txtRemark->clear();
    marks_->clear();
    picture_.begin(QString(), {});
    if (ExecSQL(Proc(kSel, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), QString(),
                            QStringLiteral("0"), QString(), QStringLiteral("EMP_PERIOD")})))
        FillCombo(cboPeriod, true);
}

// The batch is read first because RetrieveEmpDetail takes it from txtBatchID. marks_->loaded()
// runs only after the grid is filled. Update is enabled even when no batch was found, because
// ValidateData refuses the blank batch.
void frmTrainAtten::cboPeriod_Click()
{
    RetrieveEmpBatch();
    // The day load: the days of that batch.
    RetrieveEmpDetail();
    cmdUpdate->setEnabled(true);
    marks_->loaded();
}

void frmTrainAtten::RetrieveEmpBatch()
{
    // The batch of another period never stays: no batch found leaves the box empty.
    txtBatchID->clear();
    if (!ExecSQL(Proc(kSel, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), startDate(),
                             QStringLiteral("0"), QString(), QStringLiteral("EMP_BATCH")})))
        return;
    FetchRow();
    // gData[1] is the first column of the fetched row. With no row the box stays empty from the
    // clear above.
    if (gFound)
        txtBatchID->setText(gData[1]);
}

void frmTrainAtten::RetrieveEmpDetail()
{
    marks_->clear();
    txtRemark->clear();
    picture_.begin(QString(), {});
    const QString batch = txtBatchID->text().trimmed();
    if (batch.isEmpty())
        return;   // nothing to ask without a batch; Update stops at the blank batch
    // The turn is the batch's, which the attendance by course takes for its day too.
    loadedEmp_ = cboEmpID->currentText();
    picture_.begin(kWrite, {GetOrganisationCode(), courseId(), startDate(), batch});
    const QStringList key = {GetOrganisationCode(), loadedEmp_, courseId(), startDate(), batch};
    // What the save replaces, the employee's attendance in the batch as stored, is read before
    // what is shown of it.
    if (!picture_.read(Proc(kSel, QStringList(key) << QString() << QStringLiteral("EMP_STORED"))))
        return;
    // The picture is kept only when both the remark read and the day read succeed. Either failure
    // clears it.
    if (ExecSQL(Proc(kSel, QStringList(key) << QString() << QStringLiteral("REMARK")))) {
        FetchRow();
        if (gFound)
            txtRemark->setPlainText(gData[1]);
    } else {
        picture_.clear();
    }
    if (ExecSQL(Proc(kSel, QStringList(key) << QString() << QStringLiteral("EMP_DETAIL"))))
        FillGrid(grdTrainAtten);
    else
        picture_.clear();
}

void frmTrainAtten::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is created before SaveData so it sees what the save runs into.
    const ChangedElsewhereWatch changed;
    // On success the focus returns to the employee id, ready for the next employee.
    if (SaveData())
        cboEmpID->setFocus();   // a refusal leaves the cursor on what it names
    else if (changed.met())
        cboPeriod_Click();   // "914": the days read again, as choosing the period again reads them
}

bool frmTrainAtten::ValidateData()
{
    if (IsBlank(cboEmpID->currentText()))
        return Refuse(cboEmpID, MsgRequiredField, lblEmpID->text());
    if (IsBlank(cboCourse->currentText()))
        return Refuse(cboCourse, MsgRequiredField, lblCourse->text());
    if (IsBlank(cboPeriod->currentText()))
        return Refuse(cboPeriod, MsgRequiredField, lblPeriod->text());
    // The batch box cannot be typed in, so the refusal points at the period that supplies it.
    if (IsBlank(txtBatchID->text()))
        return Refuse(cboPeriod, MsgRequiredField, lblBatchID->text());   // the run gives the batch
    // Short-circuit order: unstorable text is checked before the marks on every row.
    return RefuseUnstorableText(this) && marks_->everyRowMarked();
}

bool frmTrainAtten::SaveData()
{
    if (!ValidateData())
        return false;
    // The employee and batch whose days were read, whatever the boxes show by now.
    const QStringList& batch = picture_.key();
    // An empty key means no days were read. For example, an employee and course are chosen but no
    // period yet, so the save is refused under the batch label.
    if (batch.size() != 4)
        return Refuse(nullptr, MsgRequiredField, lblBatchID->text());
    // For example, key {O, C, S, B} and loadedEmp_ E give {O, E, C, S, B}, the employee's key
    // within the batch.
    const QStringList key = {batch[0], loadedEmp_, batch[1], batch[2], batch[3]};
    const QString overall = txtRemark->toPlainText();
    // The employee's days of the batch are written anew as one save, only over the days as
    // they were read: the first refusal undoes it all and the screen keeps what the user marked.
    Transaction save;
    // stillStored is checked inside the transaction before anything is deleted. The DEL with five
    // blanks removes all the employee's days of the batch, and the loop then puts back only the
    // marked ones.
    if (!picture_.stillStored() || !ExecSQL(Proc(kWrite, QStringList(key) << QString() << QString() << QString() << QString() << QString()
                                                 << QStringLiteral("DEL"))))
        return false;
    // Row 0 is the header. An unmarked row is skipped, so its day stays deleted.
    for (int row = 1; row <= grdTrainAtten->maxRows(); ++row) {
        if (!marks_->marked(row))
            continue;
        // The column header text names the field in any warning. A day that cannot be converted
        // ends the save before commit.
        const auto day = ConvertToDMYOrWarn(grdTrainAtten->text(1, row), QStringLiteral(" ") + grdTrainAtten->text(1, 0));
        if (!day)
            return false;
        // Each row sends the key, day, present and absent marks, the row remark and the overall
        // remark, which repeats on every row.
        if (!ExecSQL(Proc(kWrite, QStringList(key) << *day << marks_->present(row) << marks_->absent(row)
                                                   << grdTrainAtten->text(4, row) << overall << QStringLiteral("UPD"))))
            return false;
    }
    if (!save.commit())
        return false;
    ShowStatusLabel(HintSaved);
    // After a save the screen starts again empty, and cmdUpdate_Click puts the cursor on the
    // employee id.
    ClearForm();
    return true;
}

void frmTrainAtten::ClearForm()
{
    EditMode.clear();
    picture_.begin(QString(), {});
    // Both the list and the edit text are cleared, since the boxes can hold typed text with no
    // list entry.
    for (QComboBox* c : {cboEmpID, cboEmpName, cboCourse, cboPeriod}) {
        c->clear();
        c->clearEditText();
    }
    txtBatchID->clear();
    txtRemark->clear();
    marks_->clear();
    cmdPrint->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    // Update stays off until RetrieveEmpCourse finds at least one course.
    cmdUpdate->setEnabled(false);
}

void frmTrainAtten::cmdCancel_Click()
{
    ClearForm();
    cboEmpID->setFocus();
    ShowStatusLabel(QString());
}
