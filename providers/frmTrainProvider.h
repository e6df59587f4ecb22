#pragma once
// The training providers of an organisation: add, open, delete the ticked ones, print.
#include "core/ui/masterlist.h"

class frmTrainProvider : public MasterList {
    Q_OBJECT
public:
    explicit frmTrainProvider(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
};
