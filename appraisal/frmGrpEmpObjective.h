#pragma once
// The key result areas of one employee for one year: the grid holds the set, an item panel on
// the screen edits it row by row (back, on or add, close), frmKRADesc edits a row's
// description, and Update replaces the employee's set for the year.
//
// A save changes only what its user changed: the load keeps the set as it read it
// (core/loadedpicture.h), and the save, in its transaction, takes the turn of the employee's
// year and reads it again before it replaces it.  When another workstation has changed the
// set since, nothing is stored ("914"); a set whose read failed is not saved ("913").
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QWidget>

class EmployeeChoice;
class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGrpEmpObjective : public QWidget {
    Q_OBJECT
public:
    explicit frmGrpEmpObjective(QWidget* parent = nullptr);

    void Initialize();
    void RetrieveLabel();
    // Appends every row of the open answer after the grid's last row, white.
    void RetrieveFillDataToGrid(Grid* grd);
    // The description of the row whose button was pressed (the active row), as typed.
    void SetDescription(const QString& text);

    // The actions, public so tests run exactly what the buttons run.
    void cmdAddItem_Click();
    void cmdDelItem_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdClose_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    // A double-click on the grid, and a press of a row's description button.
    void OpenItem(int row);
    void OpenDescription(int row);

    QString organisationCode() const;

    QWidget* panOrgan;
    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QWidget* panEmp;
    EmployeeChoice* emp;
    QLabel* lblYear;
    QComboBox* cboYear;
    QWidget* PanOutput;
    Grid* grdKRA;
    QPushButton* cmdAddItem;
    QPushButton* cmdDelItem;
    QWidget* panButton;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QWidget* panDetail;
    QGroupBox* fraAddItem;
    QLabel* lblKRA;
    QLineEdit* txtKRA;
    QLabel* lblObjective;
    QLineEdit* txtObjective;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdClose;

    int DetailRow = 0;
    bool AddingItem = false;

private:
    bool RetrieveEmpObjective();
    void yearChosen();
    void setFourButtons(bool on);
    void setPanelOpen(bool open);
    void ShowDetailRow(int row);
    void WriteDetailRow(int row);
    bool HasDetailText() const;
    void ClearDetail();
    bool ValidateData();
    bool SaveData();

    LabelTable labels;
    LoadedPicture picture_;   // the key result areas of the employee's year shown
};
