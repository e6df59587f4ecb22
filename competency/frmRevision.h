#pragma once
// The revision periods of an organisation, newest year first.  Add, Update and a double-click
// open the period's edit screen (a period opened from the list keeps its year); Update then
// closes the list.  Delete removes the ticked periods that nothing refers to.
#include "core/ui/masterlist.h"

class frmRevision : public MasterList {
    Q_OBJECT
public:
    explicit frmRevision(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
    void handOver(MasterEdit* editor, int row) override;
};
