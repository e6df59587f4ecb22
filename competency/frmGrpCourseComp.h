#pragma once
// The courses linked to a sub competency for one organisation level and unit.
#include "competency/levelassign.h"

class frmGrpCourseComp : public LevelAssignScreen {
    Q_OBJECT
public:
    explicit frmGrpCourseComp(QWidget* parent = nullptr);
};
