#pragma once
// The job levels a course is meant for, edited from the course's side.
#include "core/ui/assignscreen.h"

class frmGrpCourseLevel : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpCourseLevel(QWidget* parent = nullptr);
};
