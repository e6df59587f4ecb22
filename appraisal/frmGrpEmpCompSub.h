#pragma once
// The competency structures assigned to one employee for one year: the available and the
// selected structures side by side, saved by replacing the employee's set for the year.
//
// A save changes only what its user changed: the load keeps the selected set as it read it
// (core/loadedpicture.h), and the save, in its transaction, takes the turn of the employee's
// year and reads it again before it replaces it.  When another workstation has changed the
// set since, nothing is stored ("914"); lists whose read failed are not saved ("913").
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QWidget>

class EmployeeChoice;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class frmGrpEmpCompSub : public QWidget {
    Q_OBJECT
public:
    explicit frmGrpEmpCompSub(QWidget* parent = nullptr);

    void RetrieveLabel();
    void Initialize();

    // The actions, public so tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdCancel_Click();

    QString organisationCode() const;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblACompStructure;
    QListWidget* lstACompStructure;
    QLabel* lblSCompStructure;
    QListWidget* lstSCompStructure;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

private:
    void LoadLists();
    bool LoadAvailableStructures();
    bool LoadSelectedStructures();
    void yearChosen();
    bool ValidateData();
    bool SaveData();
    Statement listStatement(const QString& kind) const;

    LabelTable labels;
    LoadedPicture picture_;   // the selected set of the employee's year shown
};
