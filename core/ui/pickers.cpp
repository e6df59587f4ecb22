/*
 * Fills and reads the organisation combo, keeps id and name combos in step, and drives the
 * employee pair of one-employee screens. An EmployeeChoice creates six controls on its screen, and
 * a choice in cboEmpID runs choose(). choose() sets EmpMode to "UPD" and runs the access check.
 * When the check passes it records the admitted id and calls the screen's admitted hook; otherwise
 * it resets through the screen's hooks. Before a write, requireAdmitted() compares the typed id
 * with that admitted id, so only an employee who passed the check is written.
 */
#include "core/ui/pickers.h"

#include "core/employeesearch.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/texts.h"
#include "core/ui/editcombo.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

void FillOrganisation(QComboBox* cbo, bool selectFirst)
{
    // On a failed select the combo is emptied, and it is neither filled nor resized.
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_selOrganisation"), {QStringLiteral("SelName"), QString(), QString()}))) {
        cbo->clear();
        return;
    }
    FillCombo(cbo, selectFirst);
    // Wide enough for every organisation, its code at the item's end included.
    int widest = 0;
    for (int i = 0; i < cbo->count(); ++i) {
        QString item = cbo->itemText(i);
        // Trailing spaces are dropped before measuring, so padding after an item's text does not
        // widen the combo.
        while (item.endsWith(u' '))
            item.chop(1);
        widest = qMax(widest, cbo->fontMetrics().horizontalAdvance(item));
    }
    // The style turns the widest text into a whole combo width, frame and arrow included. The
    // minimum width only grows and never drops below a width set earlier.
    QStyleOptionComboBox opt;
    opt.initFrom(cbo);
    opt.editable = cbo->isEditable();
    const QSize need =
        cbo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, cbo->fontMetrics().height()), cbo);
    cbo->setMinimumWidth(qMax(cbo->minimumWidth(), need.width()));
}

QString OrganisationCode(const QString& itemText) { return CodeRight(itemText, OrganisationCodeLength); }

QString OrganisationCode(const QComboBox* cbo)
{
    // With no combo, or with no current item (index -1, as after clear()), the code is empty
    // rather than read from whatever text is left in the edit field.
    return cbo && cbo->currentIndex() >= 0 ? OrganisationCode(cbo->currentText()) : QString();
}

bool SelectOrganisation(QComboBox* cbo, const QString& code)
{
    return LocateComboItem(cbo, code, OrganisationCodeLength, QStringLiteral("R"));
}

ComboPairLink::ComboPairLink(QComboBox* first, QComboBox* second)
    : QObject(first), first_(first), second_(second)
{
    // Connected before any screen handler, so the second combo is in step when they run.
    connect(first_, &QComboBox::activated, this, [this](int i) {
        // setCurrentIndex emits no activated signal, so the second combo's own connection does not
        // fire back into the first. The bound check skips an index the second list lacks.
        if (i < second_->count())
            second_->setCurrentIndex(i);
    });
    // A choice in the second combo is routed through Choose on the first combo, so the handlers
    // that screens connect to the first combo run for it.
    connect(second_, &QComboBox::activated, this, [this](int i) { Choose(first_, i); });
}

EmployeePicker::EmployeePicker(const QString& idName, const QString& nameName, QWidget* parent)
    : QWidget(parent), id_(new QComboBox(this)), name_(new QComboBox(this))
{
    id_->setObjectName(idName);
    name_->setObjectName(nameName);
    MakeTypingCombo(id_);
    MakeTypingCombo(name_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 1 and 3 give the name combo three times the id combo's share of spare width.
    layout->addWidget(id_, 1);
    layout->addWidget(name_, 3);
    new ComboPairLink(id_, name_);
}

// An index of -1 yields an empty string even when text has been typed into the edit field.
QString EmployeePicker::employeeId() const { return id_->currentIndex() >= 0 ? id_->currentText().trimmed() : QString(); }
QString EmployeePicker::employeeName() const { return name_->currentIndex() >= 0 ? name_->currentText().trimmed() : QString(); }

void EmployeePicker::clear()
{
    id_->clear();
    name_->clear();
    // The edit texts are emptied as well, so no typed id or name is left once the lists are gone.
    id_->clearEditText();
    name_->clearEditText();
}

EmployeeChoice::EmployeeChoice(QWidget* screen, QComboBox* organisation, Hooks hooks)
    : QObject(screen), organisation_(organisation), hooks_(std::move(hooks))
{
    lblEmpID = NamedLabel(screen, "lblEmpID", "Employee ID");
    lblEmpName = NamedLabel(screen, "lblEmpName", "Employee Name");
    cboEmpID = NamedControl<QComboBox>(screen, "cboEmpID");
    cboEmpName = NamedControl<QComboBox>(screen, "cboEmpName");
    MakeTypingCombo(cboEmpID);
    MakeTypingCombo(cboEmpName);
    cmdEmpIDSearch = SearchButton(screen, QStringLiteral("cmdEmpIDSearch"));
    cmdEmpNameSearch = SearchButton(screen, QStringLiteral("cmdEmpNameSearch"));
    new ComboPairLink(cboEmpID, cboEmpName);   // before choose(): the name is in step when it runs

    // Only cboEmpID is connected to choose(); a choice in the name combo reaches it through the
    // link, which chooses the same index in cboEmpID.
    OnChoose(cboEmpID, this, &EmployeeChoice::choose);
    connect(cmdEmpIDSearch, &QToolButton::clicked, this, &EmployeeChoice::searchById);
    connect(cmdEmpNameSearch, &QToolButton::clicked, this, &EmployeeChoice::searchByName);
    for (QComboBox* c : {cboEmpID, cboEmpName}) {
        const bool idBox = c == cboEmpID;
        // The id box takes 10 upper-cased characters and the name box 80. Enter searches with the
        // box's own text, and while EmpMode is "UPD" both boxes count as locked.
        HandleTypedCombo(c, {.maxLength = idBox ? 10 : 80,
                             .upperCase = idBox,
                             .onEnter = [this, idBox] { idBox ? searchById() : searchByName(); },
                             .onEscape = [this] { hooks_.reset(); },
                             .locked = [this] { return EmpMode == QLatin1String("UPD"); }});
    }
}

void EmployeeChoice::reset()
{
    EmpMode.clear();
    // Clearing admitted_ makes requireAdmitted() refuse every id until an access check passes
    // again.
    admitted_.clear();
    cboEmpID->clear();
    cboEmpName->clear();
    cboEmpID->clearEditText();
    cboEmpName->clearEditText();
}

// Unlike EmployeePicker::employeeId, this returns the typed text even when no item is chosen, so
// requireAdmitted() judges what the user sees.
QString EmployeeChoice::employeeId() const { return cboEmpID->currentText().trimmed(); }

void EmployeeChoice::searchById()
{
    // The typed id is saved first, because the search and hooks_.reset() may change the combo's
    // text.
    const QString typed = cboEmpID->currentText();
    bool ran = true;
    // The search sets ran to false when its statement could not run. A true result returns at
    // once, with no reset.
    if (SearchEmployeeBoxes(OrganisationCode(organisation_), cboEmpID, cboEmpName, true, &ran))
        return;
    hooks_.reset();
    // A search that could not run (a lost connection) keeps the typed id, to be searched again.
    if (!ran)
        cboEmpID->setEditText(typed);
}

void EmployeeChoice::searchByName()
{
    const QString typed = cboEmpName->currentText();
    // No ran flag is asked for here: any unsuccessful name search puts the typed name back.
    if (!SearchEmployeeBoxes(OrganisationCode(organisation_), cboEmpID, cboEmpName, false)) {
        // Nobody is chosen now: the last employee's details go, the typed name stays.
        hooks_.reset();
        cboEmpName->setEditText(typed);
    }
}

void EmployeeChoice::choose()
{
    // Both combos are locked from here on, and admitted_ is emptied first, so a refused or failed
    // check leaves nobody admitted.
    EmpMode = QStringLiteral("UPD");
    admitted_.clear();
    const QString empid = employeeId();
    // An employee found gone (deleted on another workstation) is "201", the lists read again.
    const bool listed = ChoiceStillListed(cboEmpID);
    // checked is false both for an employee no longer listed and for a check that could not run;
    // the check runs only when the choice is still listed.
    const bool checked = listed && ExecSQL(Proc(hooks_.accessCheck, {OrganisationCode(organisation_), gUserID, empid}));
    // A row returned by the check means access is refused.
    if (checked)
        FetchRow();
    if (!checked || gFound) {
        // A check that could not run admits nobody either; the lists stay, with the employee
        // chosen, so that the same choice made again, once connected, loads the employee.
        if (checked) {
            hooks_.reset();
            ShowMessage(MsgNoEmployeeAccess, QString(), QString(), MsgTypeExclamation);
        } else if (hooks_.letGo) {
            // EmpMode is cleared before letGo, which unlocks the combos so the employee can be
            // chosen again.
            EmpMode.clear();
            hooks_.letGo();
        } else {
            ResetKeepingEmployees(cboEmpID, cboEmpName, hooks_.reset);
        }
        cboEmpID->setFocus();
        return;
    }
    // The id is recorded before the admitted hook runs, so the screen's load already sees
    // admittedId().
    admitted_ = empid;
    hooks_.admitted();
}

void ResetKeepingEmployees(QComboBox* idCombo, QComboBox* nameCombo, const std::function<void()>& reset)
{
    const auto items = [](const QComboBox* c) {
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        return texts;
    };
    const QStringList ids = items(idCombo), names = items(nameCombo);
    // The texts and index are saved before reset() empties the lists. For example, with the third
    // employee chosen, at is 2, and both combos show item 2 again. addItems and setCurrentIndex
    // emit no activated signal, so choose() does not run again.
    const int at = idCombo->currentIndex();
    reset();
    idCombo->clear();
    nameCombo->clear();
    idCombo->addItems(ids);
    nameCombo->addItems(names);
    idCombo->setCurrentIndex(at);
    nameCombo->setCurrentIndex(at);
}

bool EmployeeChoice::requireAdmitted()
{
    // The comparison ignores case, so "ab12" passes after "AB12" was admitted. An empty admitted_
    // always fails.
    if (!admitted_.isEmpty() && employeeId().compare(admitted_, Qt::CaseInsensitive) == 0)
        return true;
    ShowMessage(MsgRequiredField, u' ' + lblEmpID->text(), QString(), MsgTypeExclamation);
    cboEmpID->setFocus();
    return false;
}

QGridLayout* EmployeeFields(QLabel* lblOrgan, QComboBox* cboOrgan, EmployeeChoice* emp, QLabel* label1,
                            QComboBox* list1, QLabel* label2, QComboBox* list2)
{
    // The grid has four columns: caption, employee combo with its search button, and an optional
    // label and list. The organisation combo spans columns 1 to 3.
    auto* fields = new QGridLayout;
    fields->addWidget(lblOrgan, 0, 0);
    fields->addWidget(cboOrgan, 0, 1, 1, 3);
    const auto employeeRow = [&](int row, QLabel* caption, QComboBox* combo, QToolButton* search, QLabel* label,
                                 QComboBox* list) {
        fields->addWidget(caption, row, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(combo, 1);
        box->addWidget(search);
        // With a list, the employee box stays in column 1 and the label and list take columns 2
        // and 3; without one, the box spans columns 1 to 3.
        if (list) {
            fields->addLayout(box, row, 1);
            fields->addWidget(label, row, 2);
            fields->addWidget(list, row, 3);
        } else {
            fields->addLayout(box, row, 1, 1, 3);
        }
    };
    employeeRow(1, emp->lblEmpID, emp->cboEmpID, emp->cmdEmpIDSearch, label1, list1);
    employeeRow(2, emp->lblEmpName, emp->cboEmpName, emp->cmdEmpNameSearch, label2, list2);
    // Columns 1 and 3 share spare width three to two, while columns 0 and 2 keep their natural
    // width.
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);
    return fields;
}
