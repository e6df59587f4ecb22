#pragma once
// Lookups that many screens share: the organisation combo and the employee id/name pair.
#include <QComboBox>
#include <QString>
#include <QWidget>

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
