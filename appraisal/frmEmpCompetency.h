#pragma once
// The competency appraisal of one employee for one revision period: per competency structure
// a weightage, the level reached (which gives the score and the training and performance-
// management flags) and a remark; the grading description of a row in frmCompDesc.
#include "appraisal/appraisalscreen.h"

class QPushButton;

class frmEmpCompetency : public AppraisalScreen {
    Q_OBJECT
public:
    explicit frmEmpCompetency(QWidget* parent = nullptr);

    // Opens the grading description of the active row's structure.
    void cmdDesc_Click();

    QComboBox* cboType;
    QPushButton* cmdDesc;

protected:
    void loadRows() override;
    void showScore(int row) override;
    bool ValidateData() override;
    Statement deleteStatement() override;
    Statement rowStatement(int row) override;
    Statement maxStatement() override;
    void loadExtras() override;

private:
    Statement select(const QString& mode, const QString& employee) const;
};
