#pragma once
// The grouping of sub competencies under a main competency for one organisation level and unit.
#include "competency/levelassign.h"

class frmGrpCompetency : public LevelAssignScreen {
    Q_OBJECT
public:
    explicit frmGrpCompetency(QWidget* parent = nullptr);

protected:
    // A unit chosen loads its lists (and switches Update on) whether or not a main
    // competency is loaded.
    void unitChosen() override { LoadLists(); }
};
