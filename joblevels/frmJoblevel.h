#pragma once
// The list of an organisation's job levels.  Its delete sends no check: the keys refuse a
// level in use, which is listed in the one "210".  Update closes the list once the edit
// screen has closed.
#include "core/ui/masterlist.h"

class frmJoblevel : public MasterList {
    Q_OBJECT
public:
    explicit frmJoblevel(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    Statement gridStatement() override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
};
