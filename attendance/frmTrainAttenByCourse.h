#pragma once
// Attendance by course run: every participant of one batch on one day of a course run,
// marked present or absent with a remark, and one overall remark; Update writes each
// participant's record of that day anew.
#include "core/loadedpicture.h"

#include <QString>
#include <QWidget>

class AttendanceMarks;
class Grid;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmTrainAttenByCourse : public QWidget {
    Q_OBJECT
public:
    explicit frmTrainAttenByCourse(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblCourseID;
    QComboBox* cboCourseID;
    QToolButton* cmdCourseIDSearch;
    QLabel* lblCourseName;
    QComboBox* cboCourseName;
    QToolButton* cmdCourseNameSearch;
    QLabel* lblPeriod;
    QComboBox* cboPeriod;
    QLabel* lblBatchID;
    QComboBox* cboBatchID;
    QLabel* lblDate;
    QComboBox* cboDate;
    Grid* grdTrainAtten;
    QLabel* lblRemark;
    QPlainTextEdit* txtRemark;
    QPushButton* cmdAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // "UPD" once a course was chosen, "" after ClearForm.
    QString EditMode;
    bool GridTouched() const;

    void RetrieveLabel();
    void cmdCourseIDSearch_Click();
    void cmdCourseNameSearch_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

private:
    QString GetOrganisationCode() const;
    QString startDate() const;
    void searchCourse(QComboBox* cbo, const QString& kind);
    bool RetrieveDetail(const QString& key, const QString& kind);
    void cboCourseID_Click();
    void cboCourseName_Click();
    void emptyRun();
    void emptyBatch();
    void emptyDay();
    void RetrieveCoursePeriod(const QString& courseId);
    void RetrieveCourseBatch();
    void RetrieveAttDate();
    void cboDate_Click();
    bool ValidateData();
    bool SaveData();
    void ClearForm();

    AttendanceMarks* marks_;
    // The participants' marks of the day as read, under the batch's key (organisation, course,
    // run start, batch): Update writes that day of that batch, and only while it is still
    // stored as read.
    LoadedPicture picture_;
    QString loadedDay_;
};
