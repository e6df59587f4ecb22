#pragma once
// The courses of an organisation as the cost side sees them: Add enters the cost lines of a
// run, a double-click opens the course, Delete removes the ticked courses that nothing uses.
#include "core/ui/masterlist.h"

class frmCourseCost : public MasterList {
    Q_OBJECT
public:
    explicit frmCourseCost(QWidget* parent = nullptr);

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    void openEditor(int row) override;
};
