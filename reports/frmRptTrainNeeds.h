#pragma once
// The training needs of one organisation and training-needs year, for the whole organisation
// or grouped by the sectors, divisions or departments chosen on the current tab.
#include "reports/criteriascreen.h"

class QCheckBox;
class QTabWidget;

class frmRptTrainNeeds : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptTrainNeeds();

    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;
    QCheckBox* chkGroupBy = nullptr;
    QWidget* PanGroup = nullptr;
    QTabWidget* tabGroup = nullptr;
    ListPair* sectors = nullptr;       // tab 0
    ListPair* divisions = nullptr;     // tab 1
    ListPair* departments = nullptr;   // tab 2

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void organisationChosen() override;

private:
    // Back to the starting state: nothing chosen, grouping off, tab "Sector" in front, every
    // unit of the organisation available.
    void reset();

    ListPair* pairs_[3] = {};
};
