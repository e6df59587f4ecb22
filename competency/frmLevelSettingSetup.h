#pragma once
// The edit screen of one score level: id, description and its two flags.  Every refusal of
// an add or an update says the record exists ("202").
#include "core/ui/masteredit.h"

class QCheckBox;

class frmLevelSettingSetup : public MasterEdit {
    Q_OBJECT
public:
    explicit frmLevelSettingSetup(QWidget* parent = nullptr);
    void Initialize() override;

    QCheckBox* chkTraining;
    QCheckBox* chkPerformanceMgt;

protected:
    void showDetail() override;
    Statement writeStatement() override;
    // A level's turn is its scale's: every write of the organisation's levels takes that one.
    QStringList turnKey(const QString&) const override { return {organisationCode()}; }
};
