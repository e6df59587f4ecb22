#pragma once
// The competency structures assigned to one employee for one year: the available and the
// selected structures side by side, saved by replacing the employee's set for the year.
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
    void LoadAvailableStructures();
    void LoadSelectedStructures();
    void yearChosen();
    bool ValidateData();
    bool SaveData();
    Statement listStatement(const QString& kind) const;

    LabelTable labels;
};
