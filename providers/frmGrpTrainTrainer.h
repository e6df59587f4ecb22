#pragma once
// Which trainers belong to a training provider: available and selected trainers, sorted.
#include "core/ui/assignscreen.h"

class frmGrpTrainTrainer : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpTrainTrainer(QWidget* parent = nullptr);
};
