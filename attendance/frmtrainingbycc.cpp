/*
 * Builds the screen that writes one training record for each selected employee of one course. The
 * user searches a course by id or by name; choosing a result runs LoadCourse, which reads the
 * course detail into both course boxes, remembers the course and its organisation in loadedCourse_
 * and loadedOrg_, fills the available-employee list and the provider box, and enables the entry
 * fields. The arrow buttons and double-clicks move employees between the two lists. Update gathers
 * the distinct selected ids. ValidateData then checks that the loaded course still matches and
 * asks the server in one call whether any employee already has that course with that start date,
 * and SaveData writes every record in one call. ClearForm empties the course boxes and both lists
 * and forgets the loaded course, so no save can run until the next load.
 */
#include "attendance/frmtrainingbycc.h"

#include "attendance/recordkit.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/datebox.h"
#include "core/ui/editcombo.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both course boxes are built this way, so HandleTypedCombo in the constructor can attach its
// typing and key handling to an editable box.
QComboBox* typedCombo(QWidget* parent, const char* name)
{
    QComboBox* c = YellowCombo(parent, name);
    MakeTypingCombo(c);
    return c;
}

// Multi-selection lets the mover buttons shift several picked employees at once, and sorting keeps
// each list ordered by its text whatever order the items are added in.
QListWidget* employeeList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    return l;
}

// A fixed width of 40 keeps the four arrow buttons in a narrow column between the two lists.
QPushButton* mover(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(40);
    return b;
}

// An untitled group box takes ownership of the layout and gives each section of the screen its own
// frame.
QGroupBox* panel(QWidget* parent, QLayout* content)
{
    auto* g = new QGroupBox(parent);
    g->setLayout(content);
    return g;
}

// The fixed boxes of these screens: an information icon, an OK button, the program's title.
void ShowFixedBox(const QString& text)
{
    BoxRequest box;
    box.text = text;
    box.title = gAppName;
    box.icon = BoxIcon::Information;
    platform().showBox(box);
}

} // namespace

// The employee screen searches course ids with the kind "ID". The protected constructor does all
// the building.
frmtrainingbycc::frmtrainingbycc(QWidget* parent)
    : frmtrainingbycc(QStringLiteral("ID"), parent)
{
}

// The department screen differs only by passing "IDDEPT", which reaches the course-id search
// through idKind_.
frmtrainingbyccdept::frmtrainingbyccdept(QWidget* parent)
    : frmtrainingbycc(QStringLiteral("IDDEPT"), parent)
{
}

frmtrainingbycc::frmtrainingbycc(const QString& idKind, QWidget* parent)
    : QWidget(parent), idKind_(idKind)
{
    // The dept flag only picks the object name and the title. The search behaviour comes from
    // idKind_ alone.
    const bool dept = idKind == QLatin1String("IDDEPT");
    setObjectName(dept ? QStringLiteral("frmtrainingbyccdept") : QStringLiteral("frmtrainingbycc"));
    setWindowTitle(dept ? QStringLiteral("Department Training Data By Course Type")
                        : QStringLiteral("Employee Training Data By Course Type"));
    // The widget is destroyed once closed, so Exit's close at the bottom of the constructor also
    // frees the screen.
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = YellowCombo(this, "cboOrgan");
    auto* org = new QHBoxLayout;
    org->addWidget(lblOrgan);
    org->addWidget(cboOrgan, 1);

    // These labels carry course captions despite their names. Their text is what the
    // required-field refusal in ValidateData shows.
    lblEmpID = NamedLabel(this, "lblEmpID", "Course ID");
    cboCourseID = typedCombo(this, "cboCourseID");
    cmdSrcCourseID = SearchButton(this, QStringLiteral("cmdSrcCourseID"));
    lblEmpName = NamedLabel(this, "lblEmpName", "Course Name");
    cboDescription = typedCombo(this, "cboDescription");
    cmdSrcDesc = SearchButton(this, QStringLiteral("cmdSrcDesc"));
    auto* course = new QGridLayout;
    course->addWidget(lblEmpID, 0, 0);
    course->addWidget(cboCourseID, 0, 1);
    course->addWidget(cmdSrcCourseID, 0, 2);
    course->addWidget(lblEmpName, 1, 0);
    course->addWidget(cboDescription, 1, 1);
    course->addWidget(cmdSrcDesc, 1, 2);
    course->setColumnStretch(1, 1);

    lblAEmp = NamedLabel(this, "lblAEmp", "Available employee");
    lstAEmp = employeeList(this, "lstAEmp");
    lblSEmp = NamedLabel(this, "lblSEmp", "Selected employee");
    lstSEmp = employeeList(this, "lstSEmp");
    cmdAddAll = mover(this, "cmdAddAll", ">>");
    cmdAdd1 = mover(this, "cmdAdd1", ">");
    cmdRemove1 = mover(this, "cmdRemove1", "<");
    cmdRemoveAll = mover(this, "cmdRemoveAll", "<<");
    auto* movers = new QVBoxLayout;
    movers->setSpacing(2);
    movers->addStretch(1);
    for (QPushButton* b : {cmdAddAll, cmdAdd1, cmdRemove1, cmdRemoveAll})
        movers->addWidget(b);
    movers->addStretch(1);
    auto* employees = new QGridLayout;
    employees->addWidget(lblAEmp, 0, 0);
    employees->addWidget(lstAEmp, 1, 0);
    employees->addLayout(movers, 1, 1);
    employees->addWidget(lblSEmp, 0, 2);
    employees->addWidget(lstSEmp, 1, 2);

    lblTrainingProvider = NamedLabel(this, "lblTrainingProvider", "Training Provider");
    cboTrainingProvider = YellowCombo(this, "cboTrainingProvider");
    lblreferenceid = NamedLabel(this, "lblreferenceid", "Reference No");
    txtreferenceid = new QLineEdit(this);
    txtreferenceid->setObjectName(QStringLiteral("txtreferenceid"));
    LimitTyping(txtreferenceid, 50);
    lblDateStart = NamedLabel(this, "lblDateStart", "Date Start");
    mskDateStart = new DateBox(this);   // the configured date mask, whatever its separator
    mskDateStart->setObjectName(QStringLiteral("mskDateStart"));
    lblDateEnd = NamedLabel(this, "lblDateEnd", "Date End");
    mskDateEnd = new DateBox(this);
    mskDateEnd->setObjectName(QStringLiteral("mskDateEnd"));
    lblRemark = NamedLabel(this, "lblRemark", "Remark");
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtRemark->setMaximumHeight(48);
    LimitTyping(txtRemark, 500);
    auto* detail = new QGridLayout;
    detail->addWidget(lblTrainingProvider, 0, 0);
    detail->addWidget(cboTrainingProvider, 0, 1, 1, 3);
    detail->addWidget(lblreferenceid, 1, 0);
    detail->addWidget(txtreferenceid, 1, 1, 1, 3);
    detail->addWidget(lblDateStart, 2, 0);
    detail->addWidget(mskDateStart, 2, 1, Qt::AlignLeft);
    detail->addWidget(lblDateEnd, 2, 2);
    detail->addWidget(mskDateEnd, 2, 3, Qt::AlignLeft);
    detail->addWidget(lblRemark, 3, 0, Qt::AlignTop);
    detail->addWidget(txtRemark, 3, 1, 1, 3);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);

    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    // Print and Delete never appear. Update starts disabled, Search enables it, and ClearForm
    // disables it again.
    cmdPrint->hide();
    cmdDelete->hide();
    cmdDelete->setEnabled(false);
    cmdUpdate->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdDelete, cmdAdd, cmdUpdate, cmdCancel, cmdExit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(panel(this, org));
    layout->addWidget(panel(this, course));
    // Only the employee panel takes a stretch factor, so any extra height goes to the two lists.
    layout->addWidget(panel(this, employees), 1);
    layout->addWidget(panel(this, detail));
    layout->addLayout(buttons);
    resize(640, 640);

    // Choosing an entry loads the course through the box it was chosen from, which decides whether
    // the key is read as an id or as a name.
    OnChooseCall(cboCourseID, this, [this] { LoadCourse(true); });
    OnChooseCall(cboDescription, this, [this] { LoadCourse(false); });
    connect(cmdSrcCourseID, &QToolButton::clicked, this, [this] { Search(true); });
    connect(cmdSrcDesc, &QToolButton::clicked, this, [this] { Search(false); });
    // Each list helper gets the available list first and the selected list second. Double-clicking
    // an item moves it just as the single-arrow buttons do.
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstAEmp, lstSEmp); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstAEmp, lstSEmp); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstAEmp, lstSEmp); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstAEmp, lstSEmp); });
    connect(lstAEmp, &QListWidget::itemDoubleClicked, this, [this] { ListAddOne(lstAEmp, lstSEmp); });
    connect(lstSEmp, &QListWidget::itemDoubleClicked, this, [this] { ListDelOne(lstAEmp, lstSEmp); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmtrainingbycc::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmtrainingbycc::cmdCancel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmtrainingbycc::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The description box shows the chosen course's description, longer than its typing limit.
    for (QComboBox* c : {cboCourseID, cboDescription}) {
        // Both boxes accept typing up to 10 characters with case kept. Enter searches from the box
        // that has focus, and Escape clears the whole form, not just that box, then returns focus
        // to it.
        HandleTypedCombo(c, {.maxLength = 10,
                             .upperCase = false,
                             .onEnter = [this, c] { Search(c == cboCourseID); },
                             .onEscape = [this, c] {
                                 ClearForm();
                                 c->setFocus();
                             },
                             .typingOnly = c == cboDescription});
    }

    CenterForm(this);
    // The provider, dates, reference and remark stay locked until a course loads.
    setEntryFieldsEnabled(false);
    FillOrganisation(cboOrgan, true);
}

// The organisation is read afresh on each call, so ValidateData notices when the organisation box
// changed after the course was loaded.
QString frmtrainingbycc::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

// This is the value that ValidateData compares with loadedCourse_ and that every check and record
// carries.
QString frmtrainingbycc::courseId() const { return CodeRight(cboCourseID->currentText(), 10); }

// The typed text gets a trailing '%', so typing "AB" sends "AB%" as a prefix pattern. An id search
// passes idKind_, and a name search passes "NAME".
void frmtrainingbycc::Search(bool byId)
{
    QComboBox* box = byId ? cboCourseID : cboDescription;
    const QString typed = box->currentText();
    const Statement search = Proc(QStringLiteral("sp_kv_selCourse"), {GetOrganisationCode(), typed + u'%',
                                                                      byId ? idKind_ : QStringLiteral("NAME")});
    // When FillKeySearch reports no result, a name search also clears the form. In both cases the
    // typed text is put back so the user can correct it.
    if (!FillKeySearch(box, search)) {
        if (!byId)
            ClearForm();
        box->setEditText(typed);   // the typed text stays
    }
    box->setFocus();
    // Update is enabled after every search, found or not. ValidateData still refuses it until a
    // course has actually been loaded.
    cmdUpdate->setEnabled(true);
}

void frmtrainingbycc::LoadCourse(bool byId)
{
    QComboBox* box = byId ? cboCourseID : cboDescription;
    // The detail kind follows the box: "IDDETAIL" for the id box, "NAMEDETAIL" for the name box.
    const bool loaded = RetrieveDetail(box->currentText().trimmed(), byId ? QStringLiteral("IDDETAIL") : QStringLiteral("NAMEDETAIL"));
    box->setFocus();
    // On failure the available list and the providers are emptied and the fields locked, which
    // also disables Add. The selected list is kept as it was.
    if (!loaded) {
        lstAEmp->clear();
        cboTrainingProvider->clear();
        setEntryFieldsEnabled(false);
        return;
    }
    // RetrieveDetail has already put the found id into cboCourseID, so both loaders query by
    // course id even when the course was chosen by name.
    LoadCourseCandidates();
    setEntryFieldsEnabled(true);
    LoadCourseProviders();
}

// The remembered course and organisation are cleared first, so any failing path leaves nothing
// that a save would accept.
bool frmtrainingbycc::RetrieveDetail(const QString& key, const QString& kind)
{
    loadedCourse_.clear();
    loadedOrg_.clear();
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {GetOrganisationCode(), key, kind})))
        return false;
    FetchRow();
    // A run that returns no row means the key no longer exists.
    if (!gFound) {
        // Another workstation deleted the course: the list that named it is read again.
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        ReadListAgain(kind == QLatin1String("IDDETAIL") ? cboCourseID : cboDescription);
        return false;
    }
    // The first row gives the id in column 1 and the description in column 2.
    const QString id = gData[1].trimmed();
    const QString description = gData[2].trimmed();
    // Only the other box loses its list of entries. The box the user chose from keeps its search
    // results, and both boxes then show the found id and description.
    QComboBox* other = kind == QLatin1String("IDDETAIL") ? cboDescription : cboCourseID;
    other->clear();
    other->clearEditText();
    cboCourseID->setEditText(id);
    cboDescription->setEditText(description);
    loadedCourse_ = id;
    // The organisation is recorded at load time, so a later change of organisation invalidates the
    // load.
    loadedOrg_ = GetOrganisationCode();
    return true;
}

void frmtrainingbycc::LoadCourseCandidates()
{
    // The candidates are read for the current user and the course shown in the id box, with
    // "SELEMP" as the selection kind.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_rpt_EmployeeTrainingData1"),
                     {GetOrganisationCode(), gUserID, QString(), cboCourseID->currentText(), QStringLiteral("SELEMP")})))
        FillList(lstAEmp);
}

void frmtrainingbycc::LoadCourseProviders()
{
    // The box is cleared before the query, so a failing statement leaves no provider from an
    // earlier course.
    cboTrainingProvider->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {GetOrganisationCode(), cboCourseID->currentText(), QStringLiteral("TRAINNAME")})))
        FillCombo(cboTrainingProvider, true);
}

// Enabling the fields does not enable Add. Only disabling touches that button.
void frmtrainingbycc::setEntryFieldsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboTrainingProvider, mskDateStart, mskDateEnd, txtreferenceid, txtRemark})
        w->setEnabled(on);
    if (!on)
        cmdAdd->setEnabled(false);
}

QStringList frmtrainingbycc::selectedEmployees() const
{
    // An employee moved in twice (for two course loads) is written once.
    QStringList ids;
    QSet<QString> seen;
    // Ids are compared in upper case and the first spelling is kept, in list order. If CodeLeft
    // gives E01, e01 and E02, the result is E01, E02.
    for (int i = 0; i < lstSEmp->count(); ++i) {
        const QString id = CodeLeft(lstSEmp->item(i)->text(), 10);
        if (!seen.contains(id.toUpper())) {
            seen.insert(id.toUpper());
            ids << id;
        }
    }
    return ids;
}

void frmtrainingbycc::cmdUpdate_Click()
{
    // An empty selection is refused before the busy cursor is shown or any statement runs.
    if (lstSEmp->count() == 0) {
        Refuse(lstSEmp, MsgRequiredField, lblSEmp->text());
        return;
    }
    BusyScope busy;
    const QStringList employees = selectedEmployees();
    // SaveData runs only after ValidateData passes, and the success box only after both succeed.
    if (ValidateData(employees) && SaveData(employees))
        ShowFixedBox(QStringLiteral("Record has been sucessfully updated!"));
}

// The checks run in order: course matches the load (case-insensitive), provider not blank, a valid
// period, text that can be stored, then duplicates on the server. Each refusal stops the chain.
bool frmtrainingbycc::ValidateData(const QStringList& employees)
{
    // Records are written only for the course that the last load found, in its organisation.
    if (loadedCourse_.isEmpty() || loadedOrg_ != GetOrganisationCode()
        || courseId().compare(loadedCourse_, Qt::CaseInsensitive) != 0) {
        return Refuse(cboCourseID, MsgRequiredField, lblEmpID->text());
    }
    if (IsBlank(cboTrainingProvider->currentText()))
        return Refuse(cboTrainingProvider, MsgRequiredField, lblTrainingProvider->text());
    if (!ValidatePeriod(mskDateStart, lblDateStart, mskDateEnd, lblDateEnd) || !RefuseUnstorableText(this))
        return false;
    // ValidatePeriod has already accepted the dates. An empty string is the fallback if conversion
    // still yields nothing.
    const QString start = ConvertToDMY(mskDateStart->text()).value_or(QString());
    QVector<QStringList> checks;
    checks.reserve(employees.size());
    // One check row per employee, keyed by organisation, employee, course and start date. Those
    // four fields are what define a duplicate.
    for (const QString& empid : employees)
        checks.append({GetOrganisationCode(), empid, courseId(), start});
    // One statement checks them all, in order, and stops at the first duplicate.
    if (!ExecSQL(CheckRows(QStringLiteral("sp_kv_chkTrainingTransaction"), checks)))
        return false;
    // A returned row names the duplicate by its 1-based position in the list. For example, row 2
    // with employees E01 and E02 reports E02. A position outside the list falls back to the text
    // in column 2.
    if (NextRow()) {
        const int row = gData[1].toInt();
        ShowFixedBox((row >= 1 && row <= employees.size() ? employees[row - 1] : gData[2])
                     + QStringLiteral(" contain duplicate record !"));
        return false;
    }
    return true;
}

bool frmtrainingbycc::SaveData(const QStringList& employees)
{
    // Every value is computed once and is the same for each employee. Only the employee id differs
    // between records.
    const QString org = GetOrganisationCode();
    const QString course = courseId();
    const QString start = ConvertToDMY(mskDateStart->text()).value_or(QString());
    const QString end = ConvertToDMY(mskDateEnd->text()).value_or(QString());
    const QString provider = CodeRight(cboTrainingProvider->currentText(), 10);
    // Every record or none: a failure (a key another workstation took meanwhile) undoes them all.
    QVector<QStringList> records;
    records.reserve(employees.size());
    for (const QString& empid : employees)
        records.append({org, empid, course, start, end, txtRemark->toPlainText(), provider, QStringLiteral("add"),
                        txtreferenceid->text()});
    return ExecRows(QStringLiteral("sp_kv_insUpdDelTrainingTransaction"), records, employees);
}

void frmtrainingbycc::cmdCancel_Click() { ClearForm(); }

// The organisation, provider, dates, reference and remark are left as they are. Clearing
// loadedCourse_ is what stops a later Update until a new load.
void frmtrainingbycc::ClearForm()
{
    for (QComboBox* c : {cboCourseID, cboDescription}) {
        c->clear();
        c->clearEditText();
    }
    lstAEmp->clear();
    lstSEmp->clear();
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    loadedCourse_.clear();
    loadedOrg_.clear();
}

// Print opens the screen registered as frmtrainingdatabycourse, the viewing screen built in the
// next file.
void frmtrainingbycc::cmdPrint_Click() { ShowScreen(QStringLiteral("frmtrainingdatabycourse")); }
