#pragma once
// The participant detail of one calendar entry: the course, the run's period, its batches and,
// for the chosen batch, its time, venue and participants.  It only reads.
//
// There is one instance, a separate window.  Every opening loads it afresh through Load, with
// the organisation of the screen that opens it (any open instance is closed first); the opener
// then sets txtDateStart and calls RetrieveData (or fills cboBatch itself) and shows it:
// modeless from the month calendar, modal (ShowModal) from the day list and the grid calendar.
#include <QDialog>
#include <QPointer>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTrainingCalendarDetail : public QDialog {
    Q_OBJECT
public:
    // Closes any open instance and loads a new one for the organisation: the course of
    // gCalendarCourse is read into txtCourse.
    static frmTrainingCalendarDetail* Load(const QString& organisationCode);
    // The open instance, or nullptr.
    static frmTrainingCalendarDetail* Instance();
    // Shows the instance modally and unloads it when it is closed.
    static void ShowModal(frmTrainingCalendarDetail* detail);

    // Fills the period and the batch list of the course in txtCourse and the run in txtDateStart.
    void RetrieveData();
    // Appends the rows of the open answer to grd as locked, light yellow rows (the grid keeps
    // the rows it has).
    void RetrieveFillGrid2(Grid* grd);

    QLineEdit* txtRegisNo;
    QLineEdit* txtDateStart;
    QLineEdit* txtCourse;
    QLineEdit* txtPeriod;
    QComboBox* cboBatch;
    QLineEdit* txtTime;
    QLineEdit* txtVenue;
    Grid* grdDetail;
    QPushButton* cmdContent;
    QPushButton* cmdExit;
    QLabel *lblCourse, *lblPeriod, *lblBatch, *lblTime, *lblVenue;

    void cmdContent_Click();
    void cmdExit_Click();

private:
    explicit frmTrainingCalendarDetail(const QString& organisationCode);
    void cboBatch_Click();
    QString courseId() const;
    QString runStart() const;

    static QPointer<frmTrainingCalendarDetail> instance_;
};
