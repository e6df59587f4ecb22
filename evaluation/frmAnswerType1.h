#pragma once
// The list of an organisation's answer types, the way into their edit screen.  Delete refuses
// a type that questions name and lists the refused types by their descriptions.
#include "core/ui/masterlist.h"

class frmAnswerType1 : public MasterList {
    Q_OBJECT
public:
    explicit frmAnswerType1(QWidget* parent = nullptr);

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
};
