#pragma once
// The sub competencies (structures) a position requires, chosen on an assignment screen whose
// items carry each structure's required score, and the required scores set on a grid.
#include "core/ui/assignscreen.h"

#include <optional>

class Grid;

// The required score an item of the structure lists carries: the leading number of the 10
// characters before its code, rounded; a blank or non-numeric part counts as 0.
double ItemScore(const QString& item);

class frmGrpPositionComp : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpPositionComp(QWidget* parent = nullptr);

protected:
    bool validateMore() override;
};

class frmPositionCompScore : public AssignScreen {
    Q_OBJECT
public:
    explicit frmPositionCompScore(QWidget* parent = nullptr);

    Grid* grdComp;

protected:
    bool LoadLists() override;
    bool validateMore() override;
    bool writeLinks() override;
    void clearKey() override;

private:
    // The score of a row as a whole number from 0 to 100; otherwise the row's refusal has
    // been shown and nothing is answered.
    std::optional<int> rowScore(int row);
};
