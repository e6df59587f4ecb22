#pragma once
// Lookups that many screens share: the organisation combo and the employee id/name pair.
#include <QComboBox>
#include <QString>
#include <QWidget>

#include <functional>

// Organisation items carry the organisation code (regisno) in their last 20 characters.
inline constexpr int OrganisationCodeLength = 20;

// sp_ox_selOrganisation("SelName", "", "") into cbo with FillCombo; with selectFirst the first
// organisation is chosen as a user would (its handlers run once).
void FillOrganisation(QComboBox* cbo, bool selectFirst = true);
// The code of the chosen organisation: the last 20 characters of the combo's text, trimmed.
QString OrganisationCode(const QComboBox* cbo);
QString OrganisationCode(const QString& itemText);
// Chooses the organisation of that code (LocateComboItem with "R" and 20): handlers run once.
bool SelectOrganisation(QComboBox* cbo, const QString& code);

// Keeps two combo boxes in step, item i of one belonging to item i of the other (ids and
// names).  Choosing in the first selects the same item of the second; choosing in the second
// chooses the same item of the first, so the first combo's handlers run once for either.
// Screens connect their handler to the first combo (OnChoose).  Owned by the first combo.
class ComboPairLink : public QObject {
    Q_OBJECT
public:
    ComboPairLink(QComboBox* first, QComboBox* second);
    QComboBox* first() const { return first_; }
    QComboBox* second() const { return second_; }

private:
    QComboBox* first_;
    QComboBox* second_;
};

// The employee picker: an id combo and a name combo side by side, linked as above and filled
// by FillComboPair(picker->idCombo(), picker->nameCombo(), true) (or the employee search).
// Both combos are editable so an id or a name prefix can be typed for a search; the screen
// connects its handlers to idCombo() (employee chosen) and to the line edits' returnPressed
// or focus loss for its searches.
class EmployeePicker : public QWidget {
    Q_OBJECT
public:
    // Object names of the two combos, e.g. "cboEmpID" and "cboEmpName".
    EmployeePicker(const QString& idName, const QString& nameName, QWidget* parent = nullptr);
    QComboBox* idCombo() const { return id_; }
    QComboBox* nameCombo() const { return name_; }
    // The chosen employee's id and name ("" when none).
    QString employeeId() const;
    QString employeeName() const;
    void clear();   // both lists and texts; runs no handler

private:
    QComboBox* id_;
    QComboBox* name_;
};

// An employee chosen in an id/name pair whose access check could not run (a lost connection):
// `reset`, the screen's reset, runs and the pair keeps its lists, the employee chosen, so that
// the same choice made again, once connected, loads the employee.  Runs no handler.
void ResetKeepingEmployees(QComboBox* idCombo, QComboBox* nameCombo, const std::function<void()>& reset);

class QLabel;
class QToolButton;

// The employee part of the screens that show one employee at a time (employee positions,
// their histories, employee structures, key result areas and both appraisals): the id and
// name combos with their captions and search buttons, the word EmpMode, and the access check.
//
//   searches    cmdEmpIDSearch / Enter in cboEmpID: SearchEmployee "EmpID" with the typed id;
//               nothing found: "201" and the screen's reset.  cmdEmpNameSearch / Enter in
//               cboEmpName: "EmpName1" with the typed name; nothing found: "201" only.
//               A search that finds employees chooses the first.  A search whose statement
//               failed (a lost connection) resets the screen and keeps the typed id or name.
//   choosing    an id (directly, by a search, or by choosing the name at the same place in
//               the name list): EmpMode becomes "UPD", then the access check (organisation,
//               gUserID, id): sp_ox_chkUserEmpGroup unless Hooks::accessCheck names another.  A row: the screen's reset, then "265"; a
//               check that could not run has shown its own message and lets the employee go
//               (Hooks::letGo), the lists kept to choose again; focus on cboEmpID.  An
//               employee found gone since the search is "201", the lists read again.
//               Else the id is admitted and the screen's `admitted` hook loads the employee.
//   keys        while EmpMode is "UPD" both combos drop every key but Esc and Tab; Esc runs
//               the screen's reset in any state; otherwise Enter searches and typing stops at
//               10 (id) / 80 (name) characters.  Leaving cboEmpID upper-cases its text when
//               the setup asks for upper case (ConvertUcaseKey).
//   admitted id after Add (which clears EmpMode) the user can type another id; a write checks
//               requireAdmitted() first, which refuses any id but the admitted one with "200"
//               and the caption of lblEmpID, so nothing is written for an employee the access
//               check has not let through.
//
// How a screen uses it:
//   emp_ = new EmployeeChoice(this, cboOrgan, {.reset = [this] { ClearForm(); },
//                                              .admitted = [this] { ShowEmployee(); }});
//   cboEmpID = emp_->cboEmpID; …                   // place the six controls in the layout
//   ClearForm() { emp_->reset(); … }               // EmpMode "", lists emptied, nobody admitted
//   cmdAdd_Click() { emp_->EmpMode.clear(); … }    // the lists take typing again
//   SaveData() { if (!emp_->requireAdmitted()) return; … }
//   cmdEmpIDSearch_Click() { emp_->searchById(); }  // a public operation of history screens
// Labels: emp_->lblEmpID / lblEmpName captions, both search buttons' tooltip.
class EmployeeChoice : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> reset{};      // the screen's own reset (it calls reset() below)
        std::function<void()> admitted{};   // the chosen employee passed the access check
        // The chosen employee's check could not run (a lost connection): what the employee
        // admitted before loaded goes, the lists stay.  Without it the reset runs, the lists
        // and the choice kept (ResetKeepingEmployees).
        std::function<void()> letGo{};
        // The access check (organisation, gUserID, id; a row refuses).
        QString accessCheck = QStringLiteral("sp_ox_chkUserEmpGroup");
    };
    EmployeeChoice(QWidget* screen, QComboBox* organisation, Hooks hooks);

    QLabel* lblEmpID;
    QComboBox* cboEmpID;
    QToolButton* cmdEmpIDSearch;
    QLabel* lblEmpName;
    QComboBox* cboEmpName;
    QToolButton* cmdEmpNameSearch;

    QString EmpMode;

    // EmpMode empty, both lists and texts emptied, nobody admitted; runs no hook.
    void reset();
    void searchById();
    void searchByName();
    // The typed id, trimmed, and the id the access check admitted last ("" when none).
    QString employeeId() const;
    QString admittedId() const { return admitted_; }
    // True when cboEmpID names the admitted employee (ids compare without regard to case, as
    // the database does); else "200" with the caption of lblEmpID, focus on it, false.
    bool requireAdmitted();

private:
    void choose();
    QComboBox* organisation_;
    Hooks hooks_;
    QString admitted_;
};

class QGridLayout;
// The rows of a one-employee screen: the organisation, then the employee id with list1 (and
// its caption label1) beside it, and the name with list2 beside it; a row without a list
// gives the employee the whole width.
QGridLayout* EmployeeFields(QLabel* lblOrgan, QComboBox* cboOrgan, EmployeeChoice* emp, QLabel* label1 = nullptr,
                            QComboBox* list1 = nullptr, QLabel* label2 = nullptr, QComboBox* list2 = nullptr);
