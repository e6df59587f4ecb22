#pragma once
// Edit screen of one training provider: id, name, type, contact, address, state and country
// (lists that grow with every save), telephone, fax, distance and status; prints the provider.
#include "core/ui/masteredit.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

class frmTrainProviderType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmTrainProviderType(QWidget* parent = nullptr);

    void Initialize() override;
    void textDisabled() { setTextEnabled(false); }
    void textEnabled() { setTextEnabled(true); }
    void cmdPrint_Click() override;

    QGroupBox* fraType;
    QRadioButton* optInternal;
    QRadioButton* optExternal;
    QLineEdit* txtContact;
    QLineEdit* txtAdd1;
    QLineEdit* txtAdd2;
    QLineEdit* txtPostCode;
    QLineEdit* txtCity;
    QComboBox* cboState;
    QComboBox* cboCountry;
    QLineEdit* txtTel;
    QLineEdit* txtFax;
    QLineEdit* txtDistance;
    QGroupBox* fraStatus;
    QRadioButton* optActive;
    QRadioButton* optInActive;

protected:
    void showDetail() override;
    Statement writeStatement() override;
    bool validateMore() override;
    void addStarted() override;

private:
    void FillStateCountry();
    void setTextEnabled(bool on);
    QLabel* lblDistance = nullptr;
};
