#pragma once
// The trainers of an organisation: all of them, or the external or internal trainers of one
// provider (or of every provider); add, open, delete the ticked ones, print.
#include "core/ui/masterlist.h"

class QRadioButton;

class frmTrainer : public MasterList {
    Q_OBJECT
public:
    explicit frmTrainer(QWidget* parent = nullptr);

    void optAll_Click();
    void optKind_Click(bool internal);
    void cboProvider_Click();
    void cmdPrint_Click() override;

    QRadioButton* optAll;
    QRadioButton* optExternal;
    QRadioButton* optInternal;
    QLabel* lblProvider;
    QComboBox* cboProvider;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
    void organisationChosen() override;
    void editorClosed() override { organisationChosen(); }

private:
    void deleteTicked();
    void refreshAfterDelete();
    QString providerId() const;
    bool deleting_ = false;
    bool refreshed_ = false;
};
