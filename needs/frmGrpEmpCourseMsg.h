#pragma once
// The conflict list of a manual assignment: the employees the assignment check reported for a
// batch (the work rows of this connection's process number), each with a tick; Delete takes
// the ticked employees out of the batch.
#include <QDialog>

class Grid;
class QLabel;
class QPushButton;

class frmGrpEmpCourseMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmGrpEmpCourseMsg(QWidget* parent = nullptr);

    Grid* grdEmpID;
    QLabel* lblMsg;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

    // What the manual assignment screen hands over before it shows the list.
    QString ProcessID;   // the connection's process number
    QString Organ;       // organisation code
    QString CourseID;
    QString DateStart;   // the run's start date as the period item shows it
    QString Batch;

    void RetrieveLabel();
    void txtProcessID_Click();   // loads the list
    void cmdDelete_Click();
};
