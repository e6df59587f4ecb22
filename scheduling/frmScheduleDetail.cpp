/*
 * Edits the runs (periods) of a course. Choosing an organisation fills its courses, choosing a
 * course fills its periods, and choosing a period reads that run into the boxes; in add mode,
 * start and end date boxes take the period list's place. EditMode carries the state: "ADD" after
 * Add, "UPD" once a run is read, "DEL" while a delete runs through Update's path, and empty
 * otherwise. Update runs ValidateData and then SaveData, which sends every field to one stored
 * procedure with EditMode as its action. picture_ keeps the key of the run read, so a change or
 * delete writes under that key and only while the run is still stored as read.
 */
#include "scheduling/frmScheduleDetail.h"

#include "core/dates.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/runkeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The procedure that adds, changes and deletes a run; it is also given to picture_.begin as the
// write the loaded picture guards.
const QString kWrite = QStringLiteral("sp_kv_insUpdDelScheduleType");

// A combo's code (last 10 characters), or "" when nothing is chosen.
QString chosenCode(const QComboBox* cbo)
{
    return cbo->currentIndex() < 0 ? QString() : CodeRight(cbo->currentText(), 10);
}

// True when no item is chosen or the chosen item's text is blank; ValidateData refuses the
// required lists on it.
bool notChosen(const QComboBox* cbo)
{
    return cbo->currentIndex() < 0 || IsBlank(cbo->currentText());
}

// Chooses the item of a code; a code no item holds leaves the list without a choice, never
// with the choice of the run loaded before.
void locateCode(QComboBox* cbo, const QString& code)
{
    cbo->setCurrentIndex(-1);
    LocateComboItem(cbo, code.trimmed(), 10, QStringLiteral("R"));
}

} // namespace

// Builds each control by name, lays them out as two label-and-field columns under the
// organisation, course and date rows, wires the buttons and lists, applies the captions and fills
// the organisation list; the course and run lists fill only as choices are made.
frmScheduleDetail::frmScheduleDetail(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScheduleDetail"));
    setWindowTitle(QStringLiteral("schedule"));

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedControl<QComboBox>(this, "cboOrgan");
    cboOrgan->setMinimumWidth(320);
    lblCourse = NamedLabel(this, "lblCourse", "course");
    cboCourse = NamedControl<QComboBox>(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "period");
    cboPeriod = NamedControl<QComboBox>(this, "cboPeriod");
    lblStart = NamedLabel(this, "lblStart", "Start date");
    mskSDate = NamedControl<DateBox>(this, "mskSDate");
    lblEnd = NamedLabel(this, "lblEnd", "End date");
    mskEDate = NamedControl<DateBox>(this, "mskEDate");
    lblTrainType = NamedLabel(this, "lblTrainType", "training type");
    cboTrainType = NamedControl<QComboBox>(this, "cboTrainType");
    lblProviderID = NamedLabel(this, "lblProviderID", "provider id");
    cboProviderID = NamedControl<QComboBox>(this, "cboProviderID");
    lblTrainHour = NamedLabel(this, "lblTrainHour", "Avg train hour");
    txtTrainHour = NamedControl<QLineEdit>(this, "txtTrainHour");
    lblCostPerson = NamedLabel(this, "lblCostPerson", "Cost per person");
    txtCostPerson = NamedControl<QLineEdit>(this, "txtCostPerson");
    lblRegisDate = NamedLabel(this, "lblRegisDate", "registration date");
    mskRegisDate = NamedControl<DateBox>(this, "mskRegisDate");
    lblExpiryDate = NamedLabel(this, "lblExpiryDate", "expiry date");
    mskExpiryDate = NamedControl<DateBox>(this, "mskExpiryDate");
    lblMin = NamedLabel(this, "lblMin", "Min participant");
    txtMin = NamedControl<QLineEdit>(this, "txtMin");
    lblMax = NamedLabel(this, "lblMax", "Max participant");
    txtMax = NamedControl<QLineEdit>(this, "txtMax");
    lblDirectPayroll = NamedLabel(this, "lblDirectPayroll", "direct payroll");
    cboDPayroll = NamedControl<QComboBox>(this, "cboDPayroll");
    lblCert = NamedLabel(this, "lblCert", "certificate type");
    cboCert = NamedControl<QComboBox>(this, "cboCert");
    lblScheme = NamedLabel(this, "lblScheme", "scheme");
    cboScheme = NamedControl<QComboBox>(this, "cboScheme");
    lblBatchID = NamedLabel(this, "lblBatchID", "batchid");
    txtBatchID = NamedControl<QLineEdit>(this, "txtBatchID");
    lblTotTrain = NamedLabel(this, "lblTotTrain", "total trainer");
    txtTotTrainer = NamedControl<QLineEdit>(this, "txtTotTrainer");
    lblreferenceid = NamedLabel(this, "lblreferenceid", "Reference No");
    txtreferenceid = NamedControl<QLineEdit>(this, "txtreferenceid");
    SSPanel1 = NamedLabel(this, "SSPanel1", "Status");
    cboStatus = NamedControl<QComboBox>(this, "cboStatus");

    // The count and hour boxes take the plain numeric filter; cost per person gets the amount box
    // instead.
    for (QLineEdit* t : {txtTrainHour, txtMin, txtMax, txtBatchID, txtTotTrainer})
        InstallNumericFilter(t, false);
    InstallAmountBox(txtCostPerson);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    cmdBatch = NamedControl<QPushButton>(this, "cmdBatch");
    cmdBatch->setText(QStringLiteral("Scheduling Detail"));

    auto* top = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1, 1, 3);
    top->addWidget(lblCourse, 1, 0);
    top->addWidget(cboCourse, 1, 1, 1, 3);
    // The period list and the two date boxes share a row: one or the other shows.
    auto* dates = new QHBoxLayout;
    dates->addWidget(lblPeriod);
    dates->addWidget(cboPeriod, 1);
    dates->addWidget(lblStart);
    dates->addWidget(mskSDate, 1);
    dates->addWidget(lblEnd);
    dates->addWidget(mskEDate, 1);
    top->addLayout(dates, 2, 0, 1, 4);
    // These two lists drive both the grid placement and the tab order below, so a field added to
    // one list gets both.
    const QList<QPair<QLabel*, QWidget*>> left = {
        {lblTrainType, cboTrainType}, {lblProviderID, cboProviderID}, {lblTrainHour, txtTrainHour},
        {lblCostPerson, txtCostPerson}, {lblRegisDate, mskRegisDate}, {lblExpiryDate, mskExpiryDate},
        {lblMin, txtMin}, {lblMax, txtMax}};
    const QList<QPair<QLabel*, QWidget*>> right = {
        {lblDirectPayroll, cboDPayroll}, {lblScheme, cboScheme}, {lblCert, cboCert},
        {lblBatchID, txtBatchID}, {lblTotTrain, txtTotTrainer}, {lblreferenceid, txtreferenceid},
        {SSPanel1, cboStatus}};
    // Rows start at 3, under organisation (0), course (1) and the date row (2): the left pairs
    // take rows 3 to 10 in grid columns 0 and 1, the right pairs rows 3 to 9 in columns 2 and 3.
    for (int i = 0; i < left.size(); ++i) {
        top->addWidget(left[i].first, 3 + i, 0);
        top->addWidget(left[i].second, 3 + i, 1);
    }
    for (int i = 0; i < right.size(); ++i) {
        top->addWidget(right[i].first, 3 + i, 2);
        top->addWidget(right[i].second, 3 + i, 3);
    }
    // Only the field columns stretch, so widening the dialog widens the fields and not the labels.
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    // Tab goes down the left column, then down the right one, then to the buttons.
    QWidget* previous = mskEDate;
    for (const auto* column : {&left, &right}) {
        for (const auto& [caption, field] : *column) {
            setTabOrder(previous, field);
            previous = field;
        }
    }
    TabOrderLast(this, {cmdBatch, cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit});
    auto* buttons = ButtonRow({cmdBatch, cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(760, 380);

    connect(cmdAdd, &QPushButton::clicked, this, &frmScheduleDetail::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmScheduleDetail::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmScheduleDetail::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScheduleDetail::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmScheduleDetail::cmdExit_Click);
    connect(cmdBatch, &QPushButton::clicked, this, &frmScheduleDetail::cmdBatch_Click);
    OnChoose(cboOrgan, this, &frmScheduleDetail::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmScheduleDetail::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmScheduleDetail::cboPeriod_Click);

    // Captions 1 to 26 are read from the label table under this form's object name by
    // RetrieveLabel; the reference and status captions are not in it and keep the texts given
    // above.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblStart)
          .caption(5, lblEnd).caption(6, lblPeriod).caption(7, lblTrainHour).caption(8, lblCostPerson)
          .caption(9, lblMin).caption(10, lblMax).caption(11, lblRegisDate).caption(12, lblExpiryDate)
          .caption(13, lblTrainType).caption(14, lblScheme).caption(15, lblCert).caption(16, lblProviderID)
          .caption(17, lblDirectPayroll).caption(18, lblBatchID).caption(19, lblTotTrain)
          .tooltip(20, cmdAdd).tooltip(21, cmdUpdate).tooltip(22, cmdDelete).tooltip(23, cmdPrint)
          .tooltip(24, cmdCancel).tooltip(25, cmdExit).tooltip(26, cmdBatch);

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan);
}

void frmScheduleDetail::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmScheduleDetail::organisationCode() const { return OrganisationCode(cboOrgan); }
QString frmScheduleDetail::courseId() const { return chosenCode(cboCourse); }

// The start box wins when filled (a typed start in add mode, or the loaded run's start); otherwise
// the start is taken from the period list's text.
QString frmScheduleDetail::startDate() const
{
    if (!mskSDate->isBlank())
        return mskSDate->text();
    return PeriodStart(cboPeriod->currentText());
}

// The organisation, course and period lists and the reference box are not in this set, so they
// stay enabled while the run fields are locked.
void frmScheduleDetail::DisableRunFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             mskSDate, mskEDate, mskRegisDate, mskExpiryDate, txtTrainHour, txtCostPerson, txtMin, txtMax,
             cboTrainType, cboScheme, cboCert, cboStatus, cboProviderID, cboDPayroll, txtBatchID, txtTotTrainer})
        w->setEnabled(false);
}

void frmScheduleDetail::EnableRunFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             mskSDate, mskEDate, mskRegisDate, mskExpiryDate, txtTrainHour, txtCostPerson, txtMin, txtMax,
             cboTrainType, cboScheme, cboCert, cboStatus, cboProviderID, cboDPayroll, txtBatchID, txtTotTrainer})
        w->setEnabled(true);
}

// Each list is refilled from the server: providers for the chosen organisation and course,
// certificate types for the organisation, and four reference lists, so calling it again after a
// course change picks up that course's providers.
void frmScheduleDetail::FillRunLists()
{
    cboProviderID->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_SelGrpTrainCourse"), {organisationCode(), courseId(), QStringLiteral("S")})))
        FillCombo(cboProviderID, false);
    cboCert->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCertType"), {organisationCode(), QString(), QStringLiteral("IDDESC")})))
        FillCombo(cboCert, false);
    FillReferenceCombo(QStringLiteral("TRAINTYPE"), cboTrainType, QStringLiteral("1"), false);
    FillReferenceCombo(QStringLiteral("DIRECTPAYROLL"), cboDPayroll, QStringLiteral("1"), false);
    FillReferenceCombo(QStringLiteral("SCHEMETYPE"), cboScheme, QStringLiteral("1"), false);
    FillReferenceCombo(QStringLiteral("KVSTATUS"), cboStatus, QStringLiteral("1"), true);
}

// True shows the start and end boxes and hides the period list, false the reverse; add mode is
// where true is passed.
void frmScheduleDetail::showRunBoxes(bool dates)
{
    cboPeriod->setVisible(!dates);
    lblPeriod->setVisible(!dates);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, lblEnd, mskSDate, mskEDate})
        w->setVisible(dates);
}

// Returns to no mode with an empty picture, clears the period list and the run lists and refills
// the lists, and leaves the run fields locked until Add or a loaded run unlocks them.
void frmScheduleDetail::ClearForm()
{
    EditMode.clear();
    // An empty key has size 0, so a change or delete is refused until RetrieveDetail begins a
    // picture with the three-part run key.
    picture_.begin(QString(), {});
    cboPeriod->clear();
    for (DateBox* d : {mskSDate, mskEDate, mskRegisDate, mskExpiryDate})
        d->clearDate();
    for (QLineEdit* t : {txtCostPerson, txtTotTrainer, txtTrainHour, txtMax, txtMin, txtreferenceid, txtBatchID})
        t->clear();
    for (QComboBox* c : {cboTrainType, cboProviderID, cboDPayroll, cboScheme, cboCert})
        c->clear();
    showRunBoxes(false);
    cmdAdd->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdBatch->setEnabled(false);
    DisableRunFields();
    FillRunLists();
}

// A new organisation drops everything of the old one, run lists included, then the courses are
// read for it.
void frmScheduleDetail::cboOrgan_Click()
{
    ClearForm();
    cboCourse->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {organisationCode(), QString(), QStringLiteral("IDDESC3")})))
        FillCombo(cboCourse, false);
}

// In add mode a course choice refreshes only the providers, which depend on the course, and keeps
// whatever was typed in the date boxes.
void frmScheduleDetail::cboCourse_Click()
{
    if (EditMode == QLatin1String("ADD")) {
        cboProviderID->clear();
        if (ExecSQL(Proc(QStringLiteral("sp_kv_SelGrpTrainCourse"), {organisationCode(), courseId(), QStringLiteral("S")})))
            FillCombo(cboProviderID, false);
        showRunBoxes(true);
        return;
    }
    FillRunLists();
    showRunBoxes(false);
    cboPeriod->clear();
    // The course's runs are read as periods; the list is filled from the rows this call leaves.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selDetailSchedule"), {organisationCode(), courseId(), NoRunDate,
                                                                 QStringLiteral("0"), QStringLiteral("PERIOD")})))
        FillCombo(cboPeriod, true);
    // A course with no runs leaves a blank form with its lists refilled.
    if (cboPeriod->count() == 0)
        ClearForm();
}

void frmScheduleDetail::cboPeriod_Click()
{
    // The period's text yields the start through PeriodStart; "IDDETAIL" is passed as the kind of
    // read.
    RetrieveDetail(courseId(), PeriodStart(cboPeriod->currentText()), QStringLiteral("IDDETAIL"));
}

// The run chosen did not load: nothing of the run shown before stays to be saved or deleted,
// and the period list stays, to choose it again.
void frmScheduleDetail::RunNotLoaded()
{
    EditMode.clear();
    picture_.begin(QString(), {});
    for (DateBox* d : {mskSDate, mskEDate, mskRegisDate, mskExpiryDate})
        d->clearDate();
    for (QLineEdit* t : {txtCostPerson, txtTotTrainer, txtTrainHour, txtMax, txtMin, txtreferenceid, txtBatchID})
        t->clear();
    // Unlike ClearForm, the lists keep their items and only lose their choice, so the run can be
    // read again without refilling them.
    for (QComboBox* c : {cboTrainType, cboProviderID, cboDPayroll, cboScheme, cboCert, cboStatus})
        c->setCurrentIndex(-1);
    DisableRunFields();
    cmdAdd->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdBatch->setEnabled(false);
}

void frmScheduleDetail::RetrieveDetail(const QString& course, const QString& start, const QString& kind)
{
    // Nothing of the run shown before may be saved under this choice: until this run is read
    // whole, Update and Delete refuse.
    RunNotLoaded();
    // A start that does not convert stops here, leaving the form as RunNotLoaded left it.
    const auto dmy = ConvertToDMYOrWarn(start);
    if (!dmy)
        return;
    Statement read = Proc(QStringLiteral("sp_kv_selSchedule"), {organisationCode(), course, *dmy, kind, gLanguage});
    read.keepBlanks = true;   // the reference no comes back as typed
    // The picture begins before the read, keyed by organisation, course and the day/month/year
    // start; SaveData writes a change or delete under exactly this key.
    picture_.begin(kWrite, {organisationCode(), course, *dmy});
    // A failed read returns with Update and Delete still off and EditMode empty.
    if (!picture_.read(read))
        return;
    FetchRow();
    if (!gFound) {
        // Another workstation deleted the run: the period list is read again.
        picture_.clear();
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        ReadListAgain(cboPeriod);
        return;
    }
    const RowData row = gData;
    auto shown = [](const QString& dmyText) { return ConvertFromDMY(dmyText.trimmed()).value_or(dmyText.trimmed()); };
    EnableRunFields();
    // Row layout as used here: 1 start, 2 end, 3 train type, 4 provider, 5 hours, 6 cost, 7
    // registration, 8 expiry, 9 min, 10 max, 11 trainers, 12 payroll, 13 batch id, 14 scheme, 15
    // certificate, 16 reference, 17 status.
    mskSDate->setText(shown(row[1]));
    mskEDate->setText(shown(row[2]));
    locateCode(cboTrainType, row[3]);
    const QString provider = CodeRight(row[4], 10);
    locateCode(cboProviderID, provider);
    // locateCode leaves no choice when the provider is missing, so chosenCode then returns "" and
    // differs from the run's provider.
    if (chosenCode(cboProviderID) != provider) {
        // A provider no longer linked to the course stays the run's provider.
        cboProviderID->addItem(row[4].trimmed());
        locateCode(cboProviderID, provider);
    }
    txtTrainHour->setText(row[5].trimmed());
    txtCostPerson->setText(row[6].trimmed());
    mskRegisDate->setText(shown(row[7]));
    mskExpiryDate->setText(shown(row[8]));
    txtMin->setText(row[9].trimmed());
    txtMax->setText(row[10].trimmed());
    txtTotTrainer->setText(row[11].trimmed());
    locateCode(cboDPayroll, row[12]);
    txtBatchID->setText(row[13].trimmed());
    // Kept untrimmed, matching keepBlanks on the read and the untrimmed value SaveData writes
    // back.
    txtreferenceid->setText(row[16]);
    locateCode(cboScheme, row[14]);
    locateCode(cboCert, row[15]);
    locateCode(cboStatus, row[17]);
    // EditMode becomes "UPD" only after every box is filled, so a read that stops earlier leaves
    // Update refusing.
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    cmdBatch->setEnabled(true);
    EditMode = QStringLiteral("UPD");
}

// Keeps the organisation and course chosen, unlocks the run fields and shows the date boxes, so
// the new run's start and end are typed rather than chosen from the period list.
void frmScheduleDetail::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    ClearForm();
    EditMode = QStringLiteral("ADD");
    cboCourse->setFocus();
    EnableRunFields();
    FillRunLists();
    cboPeriod->clear();
    showRunBoxes(true);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdBatch->setEnabled(false);
    cmdUpdate->setEnabled(true);
}

// Always returns false, so checks write "return refuse(...)"; a caption goes as extra text after
// one space, e.g. "Min participant" becomes " Min participant", and an empty caption sends none.
bool frmScheduleDetail::refuse(QWidget* focus, const QString& msgId, const QString& caption)
{
    ShowMessage(msgId, caption.isEmpty() ? QString() : u' ' + caption, QString(), MsgTypeExclamation);
    if (focus)
        focus->setFocus();
    return false;
}

// Blank is refused as required and a leading number of 0 as zero, e.g. "0" or "00".
bool frmScheduleDetail::refuseUnlessPositive(QLineEdit* box, QLabel* caption)
{
    if (IsBlank(box->text()))
        return refuse(box, MsgRequiredField, caption->text());
    if (LeadingNumber(box->text()) == 0)
        return refuse(box, MsgNotZero, caption->text());
    return true;
}

bool frmScheduleDetail::refuseUnlessDate(DateBox* box, QLabel* caption)
{
    if (box->isBlank())
        return refuse(box, MsgRequiredField, caption->text());
    if (!IsValidDate(box->text()))
        return refuse(box, MsgInvalidDate, caption->text());
    return true;
}

// Checks run in order and the first failure shows its message, focuses its box and returns false;
// the last step asks the server whether the run clashes.
bool frmScheduleDetail::ValidateData()
{
    const bool dates = EditMode == QLatin1String("ADD");   // the date boxes show in add mode only
    if (dates) {
        if (!refuseUnlessDate(mskSDate, lblStart) || !refuseUnlessDate(mskEDate, lblEnd))
            return false;
        bool ok = false;
        // An end before the start is refused, as is a pair of dates the difference cannot be taken
        // for.
        if (GetDateDiff(QStringLiteral("DAY"), mskSDate->text(), mskEDate->text(), &ok) < 0 || !ok)
            return refuse(mskEDate, MsgInvalidDate, lblEnd->text());
    }
    // A pasted "12abc" is refused whole, never read as 12.
    if (!RefuseUnstorableText(this))
        return false;
    if (!refuseUnlessPositive(txtTrainHour, lblTrainHour) || !refuseUnlessPositive(txtCostPerson, lblCostPerson)
        || !refuseUnlessPositive(txtMin, lblMin) || !refuseUnlessPositive(txtMax, lblMax))
        return false;
    if (!AmountFits(txtCostPerson->text()))
        return refuse(txtCostPerson, MsgTooManyDigits, lblCostPerson->text());
    // The hidden date boxes hold the loaded run's dates outside add mode.
    bool daysKnown = false;
    // Days count both ends: a run from the 1st to the 3rd gives 2 + 1 = 3 days, so more than 72
    // training hours is refused; when the difference is unknown the check is skipped.
    const int days = GetDateDiff(QStringLiteral("DAY"), mskSDate->text(), mskEDate->text(), &daysKnown) + 1;
    if (daysKnown && LeadingNumber(txtTrainHour->text()) > 24.0 * days)
        return refuse(txtTrainHour, MsgHoursOverRun, lblTrainHour->text());
    // Compared as numbers: min 10 with max 8 is refused and focus goes to min.
    if (LeadingNumber(txtMax->text()) < LeadingNumber(txtMin->text())) {
        ShowMessage(MsgMaxBelowMin, QStringLiteral(" "), QString(), MsgTypeExclamation);   // a single blank as extra text
        txtMin->setFocus();
        return false;
    }
    if (!refuseUnlessDate(mskRegisDate, lblRegisDate) || !refuseUnlessDate(mskExpiryDate, lblExpiryDate))
        return false;
    bool ok = false;
    // Registration and expiry follow the same rule as start and end: expiry before registration is
    // refused.
    if (GetDateDiff(QStringLiteral("DAY"), mskRegisDate->text(), mskExpiryDate->text(), &ok) < 0 || !ok)
        return refuse(mskExpiryDate, MsgInvalidDate, lblExpiryDate->text());
    // Status and direct payroll are not required here; these four lists are.
    const QList<QPair<QComboBox*, QLabel*>> lists = {
        {cboTrainType, lblTrainType}, {cboScheme, lblScheme}, {cboCert, lblCert}, {cboProviderID, lblProviderID}};
    for (const auto& [cbo, label] : lists)
        if (notChosen(cbo))
            return refuse(cbo, MsgRequiredField, label->text());
    if (!refuseUnlessPositive(txtBatchID, lblBatchID) || !refuseUnlessPositive(txtTotTrainer, lblTotTrain))
        return false;

    // In add mode this is the typed start; otherwise the loaded run's start, as the date box holds
    // it.
    const auto start = ConvertToDMYOrWarn(startDate());
    if (!start)
        return false;
    // A check that cannot run refuses: the server's message is shown and nothing is written.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkSchedule"), {organisationCode(), courseId(), *start,
                                                            txtBatchID->text().trimmed(), txtMax->text().trimmed(),
                                                            EditMode})))
        return false;
    FetchRow();
    // No row from the check means no clash and the data passes.
    if (!gFound)
        return true;
    if (EditMode == QLatin1String("ADD"))
        return refuse(mskSDate, MsgRecordExists);
    if (EditMode == QLatin1String("DEL"))
        return refuse(nullptr, MsgInUse);
    // On a change the server found something the change touches; only Yes lets the save go on, and
    // No puts focus on the batch id.
    if (ShowMessage(MsgRunChangeAffectsBatches, QString(), QString(), MsgTypeYesNoDefaultNo) == AnswerYes)
        return true;
    txtBatchID->setFocus();
    return false;
}

bool frmScheduleDetail::SaveData()
{
    QStringList dmy;
    // All four dates convert before anything is written; the first that fails stops the save.
    for (DateBox* d : {mskSDate, mskEDate, mskRegisDate, mskExpiryDate}) {
        const auto converted = ConvertToDMYOrWarn(d->text());
        if (!converted)
            return false;
        dmy << *converted;
    }
    // A change or delete acts for the run read (its key), whatever the boxes show by now.
    const bool adding = EditMode == QLatin1String("ADD");
    // For a change or delete, organisation, course and start come from this key and not from the
    // lists, so a list changed after the read cannot move the write to another run; the other
    // fields come from the boxes.
    const QStringList& run = picture_.key();
    if (!adding && (!picture_.loaded() || run.size() != 3)) {
        LoadedPicture::ShowNotReadWhole();
        return false;
    }
    const Statement write = Proc(
        kWrite,
        {adding ? organisationCode() : run[0], adding ? courseId() : run[1], adding ? dmy[0] : run[2], dmy[1], chosenCode(cboTrainType), chosenCode(cboProviderID),
         txtTrainHour->text().trimmed(), txtCostPerson->text().trimmed(), dmy[2], dmy[3], txtMin->text().trimmed(),
         txtMax->text().trimmed(), txtTotTrainer->text().trimmed(), chosenCode(cboDPayroll),
         txtBatchID->text().trimmed(), chosenCode(cboScheme), chosenCode(cboCert), EditMode, txtreferenceid->text(),
         chosenCode(cboStatus)});
    // A change or a delete is written only over the run as it was read, in one transaction
    // with the comparison.
    Transaction tx;
    // The comparison runs inside the transaction; a run changed or gone since the read returns
    // without committing.
    if (!adding && !picture_.stillStored())
        return false;
    // The quiet call keeps the server's failure for ShowFailure to show once.
    if (!ExecSQLQuiet(write)) {
        ShowFailure();
        return false;
    }
    // A commit that fails reports failure, and the form stays as it is.
    if (!tx.commit())
        return false;
    ShowStatusLabel(HintSaved);
    return true;
}

void frmScheduleDetail::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // A change or delete of a run that its choice did not load is refused before its boxes
    // are checked: the boxes a failed load emptied are not what is wrong.
    if (EditMode != QLatin1String("ADD") && !picture_.loaded()) {
        LoadedPicture::ShowNotReadWhole();
        return;
    }
    // Watches the validation and save; when the run turned out changed elsewhere, it is read again
    // from the period's text, which also resets EditMode to "UPD".
    const ChangedElsewhereWatch changed;
    if (!ValidateData() || !SaveData()) {
        if (changed.met())
            cboPeriod_Click();   // "914": the run read again, as choosing it again reads it
        return;
    }
    // Success clears the form and the course choice, ending any mode.
    cmdCancel_Click();
}

void frmScheduleDetail::cmdDelete_Click()
{
    // A declined confirmation writes nothing and leaves the loaded run in "UPD".
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        EditMode = QStringLiteral("UPD");
        ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // "DEL" travels through cmdUpdate_Click: ValidateData and SaveData pass it to the server check
    // and to the write as the action.
    EditMode = QStringLiteral("DEL");
    cmdUpdate_Click();
    if (EditMode == QLatin1String("DEL"))   // refused or failed: the run stays loaded
        EditMode = QStringLiteral("UPD");
}

void frmScheduleDetail::cmdCancel_Click()
{
    // Clears the form and drops the course choice, keeping the organisation and its course list.
    ShowStatusLabel(QString());
    ClearForm();
    cboCourse->setCurrentIndex(-1);
}

void frmScheduleDetail::cmdExit_Click()
{
    close();
}

void frmScheduleDetail::cmdBatch_Click()
{
    // The batch dialog lives on the stack and is modal, so it is gone when this returns; it is set
    // to this form's organisation, course and the period of the same text.
    frmScheduleBatchDetail batch(this);
    SelectOrganisation(batch.cboOrgan, organisationCode());
    LocateComboItem(batch.cboCourse, courseId(), 10, QStringLiteral("R"));
    Choose(batch.cboPeriod, batch.cboPeriod->findText(cboPeriod->currentText()));
    platform().execModal(&batch);
}
