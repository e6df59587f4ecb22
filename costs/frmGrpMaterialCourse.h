#pragma once
// The materials of one course run: a course found among those that have runs, one of its
// runs picked by start date, and the run's materials chosen from the organisation's.
#include "core/ui/assignscreen.h"

class frmGrpMaterialCourse : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpMaterialCourse(QWidget* parent = nullptr);

    QLabel* lblDateStart;
    QComboBox* cboDateStart;

protected:
    Statement keySearchStatement(bool byId, const QString& typed) const override;
    bool loadKey(bool byId, const QString& key) override;
    Statement listStatement(const QString& mode) const override;
    Statement writeStatement(const QString& code, int position, const QString& mode) const override;
    // The run's turn: the organisation, the course and the run's start.
    QStringList turnKey() const override;
    bool validateMore() override;
    void clearKey() override;

private:
    bool listsLoaded_ = false;
};
