/*
 * Enters one employee's training evaluation answers through a chain of choices. Choosing the
 * organisation loads its question groups, admitting an employee loads their courses, choosing a
 * course loads its periods, and choosing a period finds the batch and reads the answers. picture_
 * records the key and the answers at the moment they are read. SaveData writes under that key, so
 * a later change to the boxes cannot redirect a save. A save deletes the stored answers and adds
 * one row per grid row inside one transaction, and AnswerNumber gives each row its numeric value.
 */
#include "evaluation/frmRptEmpTrainEvaluation.h"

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
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kTrainTran = QStringLiteral("sp_kv_selTrainTran");
const QString kSel = QStringLiteral("sp_kv_SelEmpTrainEvaluation");
const QString kWrite = QStringLiteral("sp_kv_insUpdDelEmpTrainEvaluation");
// Grid columns: 1 shows the question, 2 holds the answer, and 3 holds the hidden question number
// that the answer list and the save both use.
constexpr int kQuestionCol = 1;
constexpr int kAnswerCol = 2;
constexpr int kNumberCol = 3;
constexpr int kAnswerLength = 500;

} // namespace

// Example: "  4 - Good" loses its blanks and becomes "4-Good", which gives 4. "Excellent answer 5"
// keeps only its last 10 characters, "t answer 5", which begin with no number, so the result is 0.
// " 3.6" rounds to 4, and "99999" is out of range, so it gives 0.
int AnswerNumber(const QString& answer)
{
    // Both patterns are static, so they are compiled once and shared by every call.
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    static const QRegularExpression leading(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    QString part = answer.right(10);
    part.remove(blanks);
    const QRegularExpressionMatch m = leading.match(part);
    if (!m.hasMatch())
        return 0;
    // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double n = std::round(m.captured(0).toDouble());
    return n < -32768 || n > 32767 ? 0 : int(n);
}

frmRptEmpTrainEvaluation::frmRptEmpTrainEvaluation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRptEmpTrainEvaluation"));
    setWindowTitle(QStringLiteral("Training Evaluation Report"));
    // The Exit button calls close(), and this attribute makes that close delete the form as well.
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = YellowCombo(this, "cboOrgan");
    // The employee choice clears the whole form on reset. When an employee is admitted, it drops
    // the period, batch and answers of the previous employee before loading the new employee's
    // courses.
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] { ClearForm(); },
                                              .admitted = [this] {
                                                  cboPeriod->clear();
                                                  txtBatchID->clear();
                                                  emptyAnswers();
                                                  RetrieveEmpCourse();
                                              },
                                              .accessCheck = QStringLiteral("sp_wn_chkUserAccessibility")});
    // The employee widgets belong to emp. They are copied into members so that the layout, labels
    // and focus calls can reach them like the screen's own widgets.
    lblEmpID = emp->lblEmpID;
    cboEmpID = emp->cboEmpID;
    cmdEmpIDSearch = emp->cmdEmpIDSearch;
    lblEmpName = emp->lblEmpName;
    cboEmpName = emp->cboEmpName;
    cmdEmpNameSearch = emp->cmdEmpNameSearch;
    PaintYellow(cboEmpID);
    PaintYellow(cboEmpName);
    lblCourse = NamedLabel(this, "lblCourse", "Course ");
    cboCourse = YellowCombo(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = YellowCombo(this, "cboPeriod");
    lblBatchID = NamedLabel(this, "lblBatchID", "batch");
    txtBatchID = NamedTextBox(this, "txtBatchID");
    txtBatchID->setEnabled(false);
    txtBatchID->setMaximumWidth(80);
    PaintYellow(txtBatchID);
    lblQuestionGroup = NamedLabel(this, "lblQuestionGroup", "question group");
    cboQuestionGroup = YellowCombo(this, "cboQuestionGroup");

    // Four columns, with headers only on the question and answer columns. Column 4 is hidden as
    // well, and the last column stretches to fill the grid.
    grdEvaluation = NamedGrid(this, "grdEvaluation", {QStringLiteral("question"), QStringLiteral("answer"),
                                                      QString(), QString()},
                              {50, 30});
    grdEvaluation->setColumnLocked(kQuestionCol, true);
    grdEvaluation->setColumnWrap(kQuestionCol, true);
    grdEvaluation->setColumnMaxLength(kAnswerCol, kAnswerLength);
    grdEvaluation->setColumnHidden(kNumberCol, true);
    grdEvaluation->setColumnHidden(4, true);
    grdEvaluation->setLastColumnStretch(true);

    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    QGridLayout* top = EmployeeRunLayout({.lblOrgan = lblOrgan, .cboOrgan = cboOrgan, .lblEmpID = lblEmpID,
                                          .cboEmpID = cboEmpID, .cmdEmpIDSearch = cmdEmpIDSearch,
                                          .lblEmpName = lblEmpName, .cboEmpName = cboEmpName,
                                          .cmdEmpNameSearch = cmdEmpNameSearch, .lblCourse = lblCourse,
                                          .cboCourse = cboCourse, .lblPeriod = lblPeriod, .cboPeriod = cboPeriod,
                                          .lblBatch = lblBatchID, .batch = txtBatchID});
    top->addWidget(lblQuestionGroup, 4, 0);
    top->addWidget(cboQuestionGroup, 4, 1, 1, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdEvaluation, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdCancel, cmdExit}));
    resize(680, 480);

    OnChoose(cboOrgan, this, &frmRptEmpTrainEvaluation::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmRptEmpTrainEvaluation::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmRptEmpTrainEvaluation::cboPeriod_Click);
    // Choosing another question group rereads the answers for the same batch.
    OnChoose(cboQuestionGroup, this, &frmRptEmpTrainEvaluation::RetrieveEmpDetail);
    connect(grdEvaluation, &Grid::clicked, this, &frmRptEmpTrainEvaluation::grdEvaluation_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRptEmpTrainEvaluation::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRptEmpTrainEvaluation::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    CenterForm(this);
    RetrieveLabel();
    // The form starts empty, with Update disabled, before the organisation list is filled.
    ClearForm();
    FillOrganisation(cboOrgan, true);
}

void frmRptEmpTrainEvaluation::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    // Text number 14 becomes the tooltip of both employee search buttons.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblEmpID).caption(4, lblEmpName)
          .caption(5, lblCourse).caption(6, lblPeriod).caption(7, lblBatchID).caption(8, lblQuestionGroup)
          .gridHeader(9, grdEvaluation, kQuestionCol).gridHeader(10, grdEvaluation, kAnswerCol)
          .tooltip(11, cmdUpdate).tooltip(12, cmdCancel).tooltip(13, cmdExit)
          .custom(14, [this](const QString& text) {
              cmdEmpIDSearch->setToolTip(text);
              cmdEmpNameSearch->setToolTip(text);
          });
    labels.apply(objectName());
}

const QString& frmRptEmpTrainEvaluation::EditMode() const { return emp->EmpMode; }

QString frmRptEmpTrainEvaluation::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

// Each of these reads the current text of its box on every call, so a value can change between the
// read and the save. SaveData therefore uses picture_'s key instead.
QString frmRptEmpTrainEvaluation::courseId() const { return CodeRight(cboCourse->currentText(), 10); }

QString frmRptEmpTrainEvaluation::startDate() const { return RunStartDMY(cboPeriod->currentText()); }

QString frmRptEmpTrainEvaluation::groupNumber() const { return CodeRight(cboQuestionGroup->currentText(), 10); }

void frmRptEmpTrainEvaluation::cboOrgan_Click()
{
    ClearForm();
    cboQuestionGroup->clear();
    // The group list depends only on the organisation, so ClearForm does not touch it and it is
    // reloaded here after the chain is reset.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selQuestionType"),
                     {GetOrganisationCode(), QStringLiteral("0"), QString(), QStringLiteral("GRPDESCID")})))
        FillCombo(cboQuestionGroup, true);
}

void frmRptEmpTrainEvaluation::cmdEmpIDSearch_Click() { emp->searchById(); }

void frmRptEmpTrainEvaluation::cmdEmpNameSearch_Click() { emp->searchByName(); }

void frmRptEmpTrainEvaluation::RetrieveEmpCourse()
{
    cboCourse->clear();
    if (ExecSQL(Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), QString(), QString(),
                                  QStringLiteral("0"), QString(), QStringLiteral("COURSE")})))
        FillCombo(cboCourse, true);
    // After the cascade: an employee with courses can always be saved.
    cmdUpdate->setEnabled(cboCourse->count() > 0);
}

void frmRptEmpTrainEvaluation::cboCourse_Click()
{
    // Nothing of another course stays: its batch and questions go before its periods are read.
    cboPeriod->clear();
    txtBatchID->clear();
    emptyAnswers();
    if (ExecSQL(Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), QString(),
                                  QStringLiteral("0"), QString(), QStringLiteral("EMP_PERIOD")})))
        FillCombo(cboPeriod, true);
}

void frmRptEmpTrainEvaluation::cboPeriod_Click()
{
    // The batch must be found first, because RetrieveEmpDetail reads its key from txtBatchID.
    RetrieveEmpBatch();
    RetrieveEmpDetail();
}

void frmRptEmpTrainEvaluation::RetrieveEmpBatch()
{
    // The batch of another period never stays: no batch found leaves the box empty.
    txtBatchID->clear();
    if (!ExecSQL(Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), startDate(),
                                   QStringLiteral("0"), QString(), QStringLiteral("EMP_BATCH")})))
        return;
    // Only the first row returned is used. Its second field is the batch.
    FetchRow();
    if (gFound)
        txtBatchID->setText(gData[1]);
}

void frmRptEmpTrainEvaluation::RetrieveEmpDetail()
{
    // The batch is read before the grid is emptied. A blank batch returns early and leaves Update
    // in its previous state.
    const QString batch = txtBatchID->text();
    emptyAnswers();
    if (IsBlank(batch))
        return;   // no questions without a batch; Update stops at the blank batch
    // The write key uses the employee id from emp and the group's number. The read below passes
    // the employee box's text and the group's whole trimmed text.
    picture_.begin(kWrite, {GetOrganisationCode(), emp->employeeId(), courseId(), startDate(), batch.trimmed(),
                            groupNumber()});
    if (picture_.read(Proc(kSel, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), startDate(), batch,
                                  cboQuestionGroup->currentText().trimmed(), QStringLiteral("0"),
                                  QStringLiteral("QUESTION")})))
        FillGrid(grdEvaluation);
    // Update stays disabled when the read fails or finds no questions.
    cmdUpdate->setEnabled(grdEvaluation->maxRows() > 0);
}

void frmRptEmpTrainEvaluation::grdEvaluation_Click(int col, int row)
{
    // Header row 0 and clicks outside the data rows are ignored.
    if (row < 1 || row > grdEvaluation->maxRows())
        return;
    const QString number = grdEvaluation->text(kNumberCol, row).trimmed();
    // The answer cell is made active while the question's answers are read and put into it. The
    // clicked cell is made active again afterwards.
    grdEvaluation->setActiveCell(kAnswerCol, row);
    const bool read = ExecSQL(Proc(kSel, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), startDate(),
                                          txtBatchID->text(), cboQuestionGroup->currentText().trimmed(), number,
                                          QStringLiteral("ANSWER")}));
    // A failed read and a question with no answers both fall back to a free-text cell limited to
    // kAnswerLength characters.
    if (read && ResultRowCount() > 0)
        RetrieveFillStatus(grdEvaluation);
    else
        grdEvaluation->setCellType(kAnswerCol, row, Grid::CellType::Edit);   // the answer is typed
    grdEvaluation->setActiveCell(col, row);
}

// The checks run in chain order, and the first failure focuses its control and stops the save. The
// batch cannot be typed, so a missing batch sends focus to the period that supplies it.
bool frmRptEmpTrainEvaluation::ValidateData()
{
    const QString answerHeader = grdEvaluation->text(kAnswerCol, 0);
    if (!emp->requireAdmitted())
        return false;
    if (IsBlank(cboCourse->currentText()))
        return Refuse(cboCourse, MsgRequiredField, lblCourse->text());
    if (IsBlank(cboPeriod->currentText()) || startDate().isEmpty())
        return Refuse(cboPeriod, MsgRequiredField, lblPeriod->text());
    if (IsBlank(txtBatchID->text()))
        return Refuse(cboPeriod, MsgRequiredField, lblBatchID->text());   // the run gives the batch
    if (IsBlank(cboQuestionGroup->currentText()))
        return Refuse(cboQuestionGroup, MsgRequiredField, lblQuestionGroup->text());
    // Every question row needs an answer. The refusal names the answer column's header.
    for (int row = 1; row <= grdEvaluation->maxRows(); ++row) {
        if (IsBlank(grdEvaluation->text(kAnswerCol, row)))
            return RefuseCell(grdEvaluation, kAnswerCol, row, MsgRequiredField, answerHeader);
    }
    return RefuseUnstorableText(this);
}

bool frmRptEmpTrainEvaluation::SaveData()
{
    // The key whose answers were read, whatever the boxes show by now.
    const QStringList key = picture_.key();
    // The answers are written anew as one save, only over the answers as they were read: the
    // first refusal undoes it all, the stored answers stay and the grid keeps what the user entered.
    Transaction save;
    // The delete passes "0", "0" and an empty answer in place of the question number, answer
    // number and answer text, so it covers all answers under the key.
    if (!picture_.stillStored() || !ExecSQL(Proc(kWrite, QStringList(key) << QStringLiteral("0") << QStringLiteral("0") << QString()
                                               << QStringLiteral("DEL"))))
        return false;
    QVector<QStringList> answers;
    QStringList questions;
    for (int row = 1; row <= grdEvaluation->maxRows(); ++row) {
        const QString answer = grdEvaluation->text(kAnswerCol, row);
        questions.append(grdEvaluation->text(kNumberCol, row).trimmed());
        // Example row: key, question "7", number "4" for the answer " 4 - Good", the trimmed text
        // "4 - Good", then "ADD".
        answers.append(QStringList(key) << questions.last() << QString::number(AnswerNumber(answer)) << answer.trimmed()
                                        << QStringLiteral("ADD"));
    }
    if (!ExecRows(kWrite, answers, questions) || !save.commit())
        return false;
    ShowStatusLabel(HintSaved);
    return true;
}

void frmRptEmpTrainEvaluation::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    // When validation or the save fails and a change made elsewhere was detected, the answers are
    // read again.
    if (!ValidateData() || !SaveData()) {
        if (changed.met())
            RetrieveEmpDetail();   // "914": the answers read again show what is stored
        return;
    }
    // After a successful save the whole chain is reset, so the next entry starts from the
    // employee.
    ClearForm();
    cboEmpID->setFocus();
}

void frmRptEmpTrainEvaluation::cmdCancel_Click()
{
    ClearForm();
    cboEmpID->setFocus();
    // Clears the saving or saved message shown earlier.
    ShowStatusLabel(QString());
}

void frmRptEmpTrainEvaluation::ClearForm()
{
    emp->reset();
    cboCourse->clear();
    cboPeriod->clear();
    txtBatchID->clear();
    emptyAnswers();
    // Update comes back only once a read fills the grid or an employee's courses load.
    cmdUpdate->setEnabled(false);
}

void frmRptEmpTrainEvaluation::emptyAnswers()
{
    grdEvaluation->setMaxRows(0);
    // The loaded picture is reset to an empty key, so no answers are held until the next read.
    picture_.begin(QString(), {});
}
