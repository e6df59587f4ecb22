#pragma once
// The objective appraisal of one employee for one revision period: per key result area of
// the year a target date, a weightage, the level reached (which gives the score) and a
// remark; a double-click on a key result area or objective shows its description.
#include "appraisal/appraisalscreen.h"

class QLabel;
class QPushButton;

class frmEmpObjective : public AppraisalScreen {
    Q_OBJECT
public:
    explicit frmEmpObjective(QWidget* parent = nullptr);

    // Shows the description of the key result area of a data row (columns 1 and 2 only).
    void ShowDescription(int col, int row);

    QLabel* lblExplain;
    QPushButton* cmdAdd;      // never shown
    QPushButton* cmdDelete;   // never shown

protected:
    void loadRows() override;
    void showScore(int row) override;
    bool ValidateData() override;
    Statement deleteStatement() override;
    Statement rowStatement(int row) override;
    Statement maxStatement() override;

private:
    Statement select(const QString& item, const QString& mode) const;
};

// Whether a text has the shape of the date mask: "#" a digit, every other character itself,
// and the date separator among them.
bool IsDateShaped(const QString& text);
