#pragma once
// The runs of one course of an organisation: add or open a run in the run edit screen,
// delete the ticked runs, open the batch scheduling of the course.
#include "core/ui/masterlist.h"

class frmSchedule : public MasterList {
    Q_OBJECT
public:
    explicit frmSchedule(QWidget* parent = nullptr);

    QComboBox* cboCourse;
    QLabel* lblCourse;
    QPushButton* cmdBatch;

    void cmdBatch_Click();

protected:
    void organisationChosen() override;
    void editorClosed() override { organisationChosen(); }
    void afterDelete() override { reloadGrid(); }
    void openEditor(int row) override;
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;

private:
    QString courseId() const;
    QString startDMY(int row) const;
};
