#pragma once
// The edit screen of one job level: id and description, with the level's print.
#include "core/ui/masteredit.h"

class frmJobLevelType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmJobLevelType(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    void showDetail() override {}
    Statement writeStatement() override;
};
