#pragma once
// The position master: the list screen frmPosition1 and its modal edit screen frmPosition2,
// the status pair of the small master lists with a remark of up to 20 characters.
#include "core/ui/statusmaster.h"

class QLabel;
class QLineEdit;

class frmPosition2 : public StatusMasterEdit {
    Q_OBJECT
public:
    explicit frmPosition2(QWidget* parent = nullptr);

    void Initialize() override;

    QLabel* lblRemark;
    QLineEdit* txtRemark;

protected:
    void showDetail() override;
    Statement writeStatement() override;
    void addStarted() override;
};

class frmPosition1 : public StatusMasterList {
    Q_OBJECT
public:
    explicit frmPosition1(QWidget* parent = nullptr);

protected:
    Statement deleteStatement(int row) override;
};
