#pragma once
// The default grouping of sub competencies under a main competency.
#include "core/ui/assignscreen.h"

class frmGrpCompMainSub : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpCompMainSub(QWidget* parent = nullptr);
};
