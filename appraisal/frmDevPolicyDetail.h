#pragma once
// The development policies of one organisation unit, one row per job level (the all-levels
// policy first).  Its delete sends no check and removes the ticked rows, as the grid read them,
// all together or not at all (more than one transaction may hold turns of: that many at a
// time); its edit screen is frmDevPolicy.
#include "core/ui/masterlist.h"

class frmDevPolicyDetail : public MasterList {
    Q_OBJECT
public:
    explicit frmDevPolicyDetail(QWidget* parent = nullptr);

    // Deletes every ticked row after one question.
    void cmdDelete_Click();
    void LoadPolicyGrid();

    QString groupByCode() const;
    QString groupCode() const;

    QLabel* lblGroupBy;
    QComboBox* cboGroupBy;
    QComboBox* cboGroupID;

protected:
    Statement gridStatement() override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    void openEditor(int row) override;
    void organisationChosen() override;
    void editorClosed() override { LoadPolicyGrid(); }

private:
    void groupByChosen();
};
