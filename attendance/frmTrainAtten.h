#pragma once
// Attendance by employee: the days of the batch in which an employee takes part in one
// course run, each marked present or absent with a remark, and one overall remark; Update
// writes the employee's days of the batch anew.
#include "core/loadedpicture.h"

#include <QString>
#include <QWidget>

class AttendanceMarks;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmTrainAtten : public QWidget {
    Q_OBJECT
public:
    explicit frmTrainAtten(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblEmpID;
    QComboBox* cboEmpID;
    QToolButton* cmdEmpIDSearch;
    QLabel* lblEmpName;
    QComboBox* cboEmpName;
    QToolButton* cmdEmpNameSearch;
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QLabel* lblPeriod;
    QComboBox* cboPeriod;
    QLabel* lblBatchID;
    QLineEdit* txtBatchID;
    Grid* grdTrainAtten;
    QLabel* lblRemark;
    QPlainTextEdit* txtRemark;
    QPushButton* cmdAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // "UPD" once an employee was chosen, "" after ClearForm.
    QString EditMode;
    bool GridTouched() const;

    void RetrieveLabel();
    void cmdEmpIDSearch_Click();
    void cmdEmpNameSearch_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

private:
    QString GetOrganisationCode() const;
    QString courseId() const;
    QString startDate() const;
    void cboEmpID_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void RetrieveEmpCourse(const QString& empId);
    void RetrieveEmpBatch();
    void RetrieveEmpDetail();
    bool ValidateData();
    bool SaveData();
    void ClearForm();

    AttendanceMarks* marks_;
    // The employee's days of the batch and overall remark as read, under the batch's key
    // (organisation, course, run start, batch) and the employee: Update writes that
    // employee's days, and only while they are still stored as read.
    LoadedPicture picture_;
    QString loadedEmp_;
};
