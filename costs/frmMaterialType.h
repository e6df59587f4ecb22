#pragma once
// The edit screen of one course material: id, description, price and remark, with the
// material's print.
#include "core/ui/masteredit.h"

class QLineEdit;

class frmMaterialType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmMaterialType(QWidget* parent = nullptr);

    void textDisabled();
    void textEnabled();
    void Initialize() override;
    void cmdPrint_Click() override;

    QLineEdit* txtPrice;
    QLineEdit* txtRemark;
    QLabel* lblPrice;
    QLabel* lblRemark;

protected:
    void showDetail() override;
    void addStarted() override { textEnabled(); }
    bool validateMore() override;
    Statement writeStatement() override;
};
