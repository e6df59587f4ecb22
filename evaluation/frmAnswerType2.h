#pragma once
// The edit screen of one answer type: its id, its description and its ordered choices.  A
// choice keeps the number it was given when it was added, wherever it is moved; a save writes
// the type with all its choices in grid order, in one transaction.
#include "core/ui/masteredit.h"
#include "core/ui/rowmove.h"

class Grid;
class QGroupBox;

class frmAnswerType2 : public MasterEdit {
    Q_OBJECT
public:
    explicit frmAnswerType2(QWidget* parent = nullptr);

    void Initialize() override;

    QGroupBox* fraAnswer;
    Grid* grdAnswer;
    QPushButton* cmdAddItem;
    QPushButton* cmdDelItem;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    RowMoveState moves;

    // Adds a choice row below the last one, when that one has a text.
    void cmdAddItem_Click();
    // Removes the ticked choices from the grid, except those that answers carry.
    void cmdDelItem_Click();
    void cmdUp_Click();
    void cmdDown_Click();

protected:
    void showDetail() override;
    Statement writeStatement() override;
    bool validateMore() override;
    bool writeRecord() override;
    void detailNotFound() override;
    void addStarted() override;
};
