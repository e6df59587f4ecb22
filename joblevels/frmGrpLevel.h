#pragma once
// Which personnel job grades, or job titles, are grouped into a job level: the group-by list
// chooses grades (JG) or titles (JT), and the two list captions follow it.
#include "core/ui/assignscreen.h"

class frmGrpLevel : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpLevel(QWidget* parent = nullptr);

    // The texts of labels 6 to 9, kept for the list captions of each group-by code.
    QString GradeAvailableCaption, GradeSelectedCaption, TitleAvailableCaption, TitleSelectedCaption;

protected:
    void groupByChosen() override;
};
