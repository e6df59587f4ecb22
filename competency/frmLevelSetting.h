#pragma once
// The score levels of an organisation, lowest score first.  Add, Update and a double-click
// open the edit screen, Sort Score the order screen; the list stays open and is refilled
// when either closes.
#include "core/ui/masterlist.h"

class QLabel;

class frmLevelSetting : public MasterList {
    Q_OBJECT
public:
    explicit frmLevelSetting(QWidget* parent = nullptr);

    void cmdChangeSort_Click();

    QLabel* lblExplanation;
    QPushButton* cmdChangeSort;

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
};
