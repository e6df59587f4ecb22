#pragma once
// The courses meant for a job level, edited from the level's side.
#include "core/ui/assignscreen.h"

class frmGrpLevelCourse : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpLevelCourse(QWidget* parent = nullptr);
};
