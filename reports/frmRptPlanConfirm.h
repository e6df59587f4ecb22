#pragma once
// The schedule of one batch of a course run: its venue, days, trainers and participants,
// chosen through the organisation, course, run and batch lists.  The plan and confirm report
// shows the participants of one status; the course schedule report shows every participant
// and chooses no run of a course by itself.
#include "reports/criteriascreen.h"

class RunCascade;

class CourseScheduleScreen : public CriteriaScreen {
    Q_OBJECT
public:
    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblBatch = nullptr;
    QComboBox* cboBatch = nullptr;
    QLabel* SSPanel2 = nullptr;        // "Status", only with a status list
    QComboBox* cboStatus = nullptr;

    void cmdPrint_Click() override;

protected:
    // withStatus: the status list, the first run and batch chosen, kv_coursedetail2.rpt.
    CourseScheduleScreen(const QString& screenName, const QString& title, bool withStatus);
    void organisationChosen() override;

private:
    bool ValidateData();
    RunCascade* cascade_ = nullptr;
};

class frmRptPlanConfirm : public CourseScheduleScreen {
    Q_OBJECT
public:
    frmRptPlanConfirm();
};

class frmRptCourseScheduleDetail : public CourseScheduleScreen {
    Q_OBJECT
public:
    frmRptCourseScheduleDetail();
};
