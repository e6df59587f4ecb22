#pragma once
// The competency gradings of an organisation, level type and unit, one row per job level and
// sub competency.  Add, Update and a double-click open the grading's edit screen (Update then
// closes the list); Delete removes the ticked gradings; Print lists the unit's gradings.
#include "core/ui/masterlist.h"

class frmLevelCompGrade : public MasterList {
    Q_OBJECT
public:
    explicit frmLevelCompGrade(QWidget* parent = nullptr);
    void cmdPrint_Click() override;

    QLabel* lblType;
    QComboBox* cboType;
    QComboBox* cboDesc;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    void openEditor(int row) override;
    void organisationChosen() override;
    void afterDelete() override { reloadGrid(); }

private:
    void typeChosen();
    QString typeCode() const;
    QString unitCode() const;
};
