#pragma once
// The list of an organisation's training policies, one row per level (the all-levels policy
// first).  Its delete sends no check; its edit screen is frmTrainingPolicySetup.
#include "core/ui/masterlist.h"

class frmTrainingPolicyDetail : public MasterList {
    Q_OBJECT
public:
    explicit frmTrainingPolicyDetail(QWidget* parent = nullptr);

protected:
    Statement gridStatement() override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    void openEditor(int row) override;
};
