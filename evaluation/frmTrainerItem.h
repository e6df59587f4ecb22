#pragma once
// The list of an organisation's trainer evaluation items, the way into their edit screen, with
// the organisation's item listing.  Update closes the list once the edit screen has closed.
#include "core/ui/masterlist.h"

class frmTrainerItem : public MasterList {
    Q_OBJECT
public:
    explicit frmTrainerItem(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
};
