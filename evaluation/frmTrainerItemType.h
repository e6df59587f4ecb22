#pragma once
// The edit screen of one trainer evaluation item: id and description, with the item's print.
// It keeps its design captions, which its messages quote.
#include "core/ui/masteredit.h"

class frmTrainerItemType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmTrainerItemType(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    void showDetail() override {}
    Statement writeStatement() override;
};
