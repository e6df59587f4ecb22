#pragma once
// The employee search of every screen that picks an employee: the matching employees of an
// organisation that the logged-in user may see go into the screen's employee id and name
// combo boxes, item for item, and the first id is chosen as the user would choose it.
#include <QDialog>
#include <QString>

class Grid;
class QComboBox;
class QLineEdit;
class QPushButton;

// Modes "EmpID" / "EmpName1" search ids / names beginning with the text, "EmpID2" /
// "EmpName2" ids / names containing it; any other mode opens the employee query screen
// frmSrcEmp modally.  With showMsg not 0 and no employee found, message "201" is shown.
// Answers whether the search ran: false after a failed statement (its failure shown, no "201").
bool SearchEmployee(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo,
                    const QString& mode, const QString& searchText, int showMsg = 0);

// After a search by id or by name: "201" when `searched` (the box whose text was searched)
// holds no employee and no row was found.  Answers whether an employee was found.
bool EmployeeSearchFound(QComboBox* searched);

// The search of an id box and its name box: by id ("EmpID" with the id box's text) or by
// name ("EmpName1" with the name box's text), both boxes filled and the first employee
// chosen; "201" when the searched box stays empty.  Answers whether an employee was found;
// `ran`, when given, tells whether the search ran at all (a failed statement shows no "201").
bool SearchEmployeeBoxes(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo, bool byId,
                         bool* ran = nullptr);

// The employee query screen: search an organisation's employees by id or name (any part of
// it), choose one in the grid, and OK puts that employee into the caller's two combo boxes
// and chooses it.
class frmSrcEmp : public QDialog {
    Q_OBJECT
public:
    frmSrcEmp(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo,
              const QString& searchText, QWidget* parent = nullptr);

    void cmdSearch_Click();
    void cmdOK_Click();

    QLineEdit* txtEmpID;
    QLineEdit* txtEmpName;
    QPushButton* cmdSearch;
    Grid* grdEmployee;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    QString orgCode_;
    QComboBox* idCombo_;
    QComboBox* nameCombo_;
};
