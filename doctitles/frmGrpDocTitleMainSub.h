#pragma once
// Which sub document titles are grouped under a main document title: available and
// selected sub titles, sorted by description.
#include "core/ui/assignscreen.h"

class frmGrpDocTitleMainSub : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpDocTitleMainSub(QWidget* parent = nullptr);
};
