/*
 * Two criteria screens feed the training transaction listing through one work table.
 * frmRptTrainTran picks one course run through a RunCascade and lets the user move batches from
 * the available list to the selected one. frmRptTrainingTrans takes chosen courses, a date range
 * and a batch number range. On print, each screen validates its criteria and then gives
 * WorkRowPrint three things: a clear step (DEL under the process number), a write step that
 * receives one code and the process number (ADD with the fixed criteria), and ListingSettings.
 * Both screens call the same procedure and report file, but with different argument layouts.
 */
#include "reports/frmRptTrainTran.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/datebox.h"
#include "report/reportformula.h"
#include "reports/runcascade.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The one procedure that both empties and fills the work table. Its first argument picks DEL or
// ADD; frmRptTrainTran passes it six arguments and frmRptTrainingTrans eight.
const QString kProc = QStringLiteral("sp_kv_InsDelTempTrainTrns");
const QString kTitle = QStringLiteral("Training Transaction Listing");
// Message for a batch range whose end lies below its start; it is shown with a single blank as its
// caption.
const QString MsgBatchRangeReversed = QStringLiteral("293");

// A failed check: its message with the caption, the focus on the control, false.
bool Refuse(const QString& msgId, const QString& extra, QWidget* focus)
{
    ShowMessage(msgId, extra);
    focus->setFocus();
    return false;
}

// The listing's selection: its rows of the process number.
ReportSettings ListingSettings(const QString& spid)
{
    ReportSettings s;
    // The report keeps only rows whose reportid equals the process number, so rows stamped with
    // another number are left out. A process number that is not a whole number becomes 0 through
    // toLongLong.
    s.selection = SelectionEqualsNumber(QStringLiteral("kv_temptraintrans.reportid"), spid.toLongLong());
    return s;
}

} // namespace

frmRptTrainTran::frmRptTrainTran()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptTrainTran"), .title = QStringLiteral("Training Transaction"),
                      .cancelButton = true})
{
    cboCourse = addCombo("cboCourse", "lblCourse", "Course", &lblCourse);
    cboDate = addCombo("cboDate", "lblDate", "Date", &lblDate);
    batches = addPair({.kind = QStringLiteral("Batch"), .availableCaption = QStringLiteral("Available Batch"),
                       .selectedCaption = QStringLiteral("Selected Batch"), .selectedLabel = QStringLiteral("lblSCourse"),
                       .kindOnMovers = false});
    // The cascade reads courses on an organisation choice, reads runs by date range sorted by
    // their text, and puts batch ids into batches->lstA; there is no batch combo. A new course
    // empties both batch lists through the hook. A new run empties only the selected list, because
    // the cascade itself empties and refills the available one.
    cascade_ = new RunCascade(this,
                              {.courseMode = QStringLiteral("IDDESC"), .runs = RunCascade::Runs::DateRange,
                               .batches = RunCascade::Batches::IdList,
                               .courseChosen = [this] { batches->clear(); },
                               .runChosen = [this] { batches->lstS->clear(); }},
                              cboOrgan, cboCourse, cboDate, nullptr, batches->lstA);
    finishSetup();
}

// Keeps the organisation; cmdCancel_Click refills the courses afterwards through the cascade.
void frmRptTrainTran::Initialize()
{
    cboCourse->clear();
    cboDate->clear();
    batches->clear();
}

void frmRptTrainTran::organisationChosen()
{
    cascade_->organisationChosen();
}

bool frmRptTrainTran::ValidateData()
{
    // Course, then run, then batches: the first failure shows its message with the caption after a
    // blank, moves the focus and stops.
    if (IsBlank(cboCourse->currentText()))
        return Refuse(MsgRequiredField, u' ' + lblCourse->text(), cboCourse);
    if (IsBlank(cboDate->currentText()))
        return Refuse(MsgRequiredField, u' ' + lblDate->text(), cboDate);
    return batches->requireChosen();
}

void frmRptTrainTran::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    // The criteria are read once and captured by value, so the rows written all carry the same
    // organisation, course and start even if a control changes during printing.
    const QString org = OrganisationCode();
    const QString course = cascade_->CourseId();
    const QString start = cascade_->RunStartDMY();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("traintrans.rpt");
    print.title = kTitle;
    print.codes = batches->selectedCodes(10);
    print.clear = [](const QString& spid) {
        // DEL carries no criteria, only blanks and a batch of "0", with the process number in the
        // same last place as in ADD.
        return Proc(kProc, {QStringLiteral("DEL"), QString(), QString(), QString(), QStringLiteral("0"), spid});
    };
    print.write = [org, course, start](const QString& batch, const QString& spid) {
        // ADD order: organisation, run start as dd/mm/yyyy, course id, the batch code, process
        // number.
        return Proc(kProc, {QStringLiteral("ADD"), org, start, course, batch, spid});
    };
    print.settings = ListingSettings;
    PrintWithWorkRows(print);
}

void frmRptTrainTran::cmdCancel_Click()
{
    // Re-running the organisation choice refills the courses for the organisation still shown. The
    // Setup keeps selectFirstCourse and selectFirstRun at true, so the first course and its first
    // run are chosen again and the batch list is refilled.
    Initialize();
    cascade_->organisationChosen();
}

frmRptTrainingTrans::frmRptTrainingTrans()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptTrainingTrans"),
                      .title = QStringLiteral("Training Transaction Report"), .cancelButton = true,
                      .databaseLabels = true})
{
    // With databaseLabels set, the captions given here are replaced through the numbered labels
    // chain further down.
    courses = addPair({.kind = QStringLiteral("Course"), .availableCaption = QStringLiteral("Available Course"),
                       .selectedCaption = QStringLiteral("Selected Course"), .kindOnMovers = false});

    // Date from/to and batch from/to, each group under its caption.
    auto* ranges = new QWidget(this);
    auto* grid = new QGridLayout(ranges);
    grid->setContentsMargins(0, 0, 0, 0);
    lblDate = CaptionPanel(ranges, QStringLiteral("lblDate"), QStringLiteral("Date"));
    lblFrom = CaptionPanel(ranges, QStringLiteral("lblFrom"), QStringLiteral("From"));
    lblTo = CaptionPanel(ranges, QStringLiteral("lblTo"), QStringLiteral("To"));
    lblBatch = CaptionPanel(ranges, QStringLiteral("lblBatch"), QStringLiteral("Batch"));
    lblBFrom = CaptionPanel(ranges, QStringLiteral("lblBFrom"), QStringLiteral("From"));
    lblBTo = CaptionPanel(ranges, QStringLiteral("lblBTo"), QStringLiteral("To"));
    mskFrom = new DateBox(ranges);
    mskFrom->setObjectName(QStringLiteral("mskFrom"));
    mskTo = new DateBox(ranges);
    mskTo->setObjectName(QStringLiteral("mskTo"));
    txtBFrom = new QLineEdit(ranges);
    txtBFrom->setObjectName(QStringLiteral("txtBFrom"));
    txtBTo = new QLineEdit(ranges);
    txtBTo->setObjectName(QStringLiteral("txtBTo"));
    for (QLineEdit* box : {txtBFrom, txtBTo}) {
        // At most four digits, so batch numbers stay at or below 9999 and the toInt in
        // ValidateData cannot overflow.
        box->setMaxLength(4);
        // Whole numbers without a sign: a key NumericKeyPress refuses is never typed.
        connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
            // Rebuilds the text character by character, asking NumericKeyPress with the text kept
            // so far; a nonzero answer keeps the character. A pasted "12a3" becomes "123" if it
            // refuses the letter.
            QString kept;
            for (const QChar c : text)
                if (NumericKeyPress(kept, c.unicode(), false, false) != 0)
                    kept += c;
            // setText does not emit textEdited, so the handler does not run again; it is called
            // only when something was dropped.
            if (kept != text)
                box->setText(kept);
        });
    }
    // The Date caption spans both rows of column 0, with From and To beside their date boxes; the
    // Batch group mirrors this in columns 3 to 5.
    grid->addWidget(lblDate, 0, 0, 2, 1);
    grid->addWidget(lblFrom, 0, 1);
    grid->addWidget(mskFrom, 0, 2);
    grid->addWidget(lblTo, 1, 1);
    grid->addWidget(mskTo, 1, 2);
    grid->addWidget(lblBatch, 0, 3, 2, 1);
    grid->addWidget(lblBFrom, 0, 4);
    grid->addWidget(txtBFrom, 0, 5);
    grid->addWidget(lblBTo, 1, 4);
    grid->addWidget(txtBTo, 1, 5);
    // A Maximum vertical policy keeps the block from growing past its size hint when the window
    // grows.
    ranges->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    addBlock(ranges);

    // Each numbered entry ties a control to one caption text; renumbering moves the texts to other
    // controls.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, courses->lblA).caption(4, courses->lblS)
        .caption(5, lblDate).caption(6, lblFrom).caption(7, lblTo).caption(8, lblBatch).caption(9, lblBFrom)
        .caption(10, lblBTo).tooltip(11, cmdPrint).tooltip(12, cmdCancel).tooltip(13, cmdExit);
    finishSetup();
}

void frmRptTrainingTrans::Initialize()
{
    // Empties every criterion and both course lists; cmdCancel_Click then refills only the
    // available list.
    mskFrom->clearDate();
    mskTo->clearDate();
    txtBFrom->clear();
    txtBTo->clear();
    courses->clear();
}

void frmRptTrainingTrans::fillCourses()
{
    // The list is filled only when the query succeeds; otherwise it stays empty from the clear
    // before.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {OrganisationCode(), QString(), QStringLiteral("IDDESC")})))
        FillList(courses->lstA);
}

// Courses chosen for one organisation are never sent with another's code: both lists empty.
void frmRptTrainingTrans::organisationChosen()
{
    courses->clear();
    fillCourses();
}

// Checks in order: both dates present, both valid, To not before From, both batch numbers present
// and numeric and in order, then at least one course. Equal dates give a difference of 0 and pass.
bool frmRptTrainingTrans::ValidateData()
{
    const auto caption = [](QLabel* label) { return u' ' + label->text(); };
    if (IsDateBlank(mskFrom->text()))
        return Refuse(MsgRequiredField, caption(lblFrom), mskFrom);
    if (IsDateBlank(mskTo->text()))
        return Refuse(MsgRequiredField, caption(lblTo), mskTo);
    if (!IsValidDate(mskFrom->text()))
        return Refuse(MsgInvalidDate, caption(lblFrom), mskFrom);
    if (!IsValidDate(mskTo->text()))
        return Refuse(MsgInvalidDate, caption(lblTo), mskTo);
    if (GetDateDiff(QStringLiteral("Day"), mskFrom->text(), mskTo->text()) < 0)
        return Refuse(MsgInvalidDate, caption(lblTo), mskTo);
    if (IsBlank(txtBFrom->text()))
        return Refuse(MsgRequiredField, caption(lblBFrom), txtBFrom);
    if (IsBlank(txtBTo->text()))
        return Refuse(MsgRequiredField, caption(lblBTo), txtBTo);
    bool fromOk = false;
    bool toOk = false;
    const int from = txtBFrom->text().trimmed().toInt(&fromOk);
    const int to = txtBTo->text().trimmed().toInt(&toOk);
    if (!fromOk)
        return Refuse(MsgNotNumeric, caption(lblBFrom), txtBFrom);
    if (!toOk)
        return Refuse(MsgNotNumeric, caption(lblBTo), txtBTo);
    // The comparison is numeric: From "10" and To "9" are refused because 9 < 10, where a text
    // comparison would have put "9" after "10".
    if (to < from)
        return Refuse(MsgBatchRangeReversed, QStringLiteral(" "), txtBFrom);
    return courses->requireChosen();
}

void frmRptTrainingTrans::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    const QString org = OrganisationCode();
    // value_or gives "" should the conversion yield nothing.
    const QString from = ConvertToDMY(mskFrom->text()).value_or(QString());
    const QString to = ConvertToDMY(mskTo->text()).value_or(QString());
    const QString bFrom = txtBFrom->text();
    const QString bTo = txtBTo->text();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("traintrans.rpt");
    print.title = kTitle;
    print.codes = courses->selectedCodes(10);
    print.clear = [](const QString& spid) {
        // This DEL has eight arguments to match this screen's ADD layout, with "0" in both batch
        // positions.
        return Proc(kProc, {QStringLiteral("DEL"), QString(), QString(), QString(), QString(), QStringLiteral("0"),
                            QStringLiteral("0"), spid});
    };
    print.write = [org, from, to, bFrom, bTo](const QString& course, const QString& spid) {
        // ADD order: organisation, From and To as dd/mm/yyyy, the course code, the batch range as
        // typed, process number.
        return Proc(kProc, {QStringLiteral("ADD"), org, from, to, course, bFrom, bTo, spid});
    };
    print.settings = ListingSettings;
    PrintWithWorkRows(print);
}

void frmRptTrainingTrans::cmdCancel_Click()
{
    // Initialize empties both course lists; fillCourses then rereads the available courses for the
    // same organisation.
    Initialize();
    fillCourses();
}
