#pragma once
// The competency grouping report: the items of a report type (main or sub competencies, the
// organisation, its divisions, departments or sections) chosen into a list and written as
// work rows; the report's data function gets the variant of the type.
#include "reports/criteriascreen.h"

class frmRptCompetency : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptCompetency();

    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    ListPair* items = nullptr;

    void cmdPrint_Click() override;

protected:
    void Initialize() override;
    void organisationChosen() override;

private:
    void typeChosen();
    QString typeCode() const;

    // The list captions of each type, from the screen's labels: available, selected.
    QMap<QString, QPair<QString, QString>> captions_;
};
