#pragma once
// Training data of employees chosen from one organisation, and of the chosen job levels of a
// cost centre in a year.  Both keep their design captions.
#include "reports/criteriascreen.h"

class frmRptEmpTrainingData : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptEmpTrainingData();

    ListPair* employees = nullptr;

    void cmdPrint_Click() override;

protected:
    void organisationChosen() override;
};

class frmRptEmpTrainingData2 : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptEmpTrainingData2();

    QLabel* SSPanel5 = nullptr;
    QComboBox* cboCostCentre = nullptr;
    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;
    ListPair* levels = nullptr;

    void cmdPrint_Click() override;

protected:
    void organisationChosen() override;

private:
    QString organisation_;   // the code of the organisation last chosen
};
