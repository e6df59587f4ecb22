#pragma once
// The edit screen of one course run: add a run of a course, change or delete a run chosen
// from the course's periods, and open the batch scheduling of the loaded run.
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QDialog>

class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmScheduleDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmScheduleDetail(QWidget* parent = nullptr);

    void cmdAdd_Click();
    void RetrieveLabel();

    QComboBox* cboOrgan;
    QComboBox* cboCourse;
    QComboBox* cboPeriod;
    DateBox* mskSDate;
    DateBox* mskEDate;
    QComboBox* cboTrainType;
    QComboBox* cboProviderID;
    QLineEdit* txtTrainHour;
    QLineEdit* txtCostPerson;
    DateBox* mskRegisDate;
    DateBox* mskExpiryDate;
    QLineEdit* txtMin;
    QLineEdit* txtMax;
    QComboBox* cboDPayroll;
    QComboBox* cboCert;
    QComboBox* cboScheme;
    QLineEdit* txtBatchID;
    QLineEdit* txtTotTrainer;
    QLineEdit* txtreferenceid;
    QComboBox* cboStatus;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdBatch;
    QLabel *lblOrgan, *lblCourse, *lblPeriod, *lblStart, *lblEnd, *lblTrainType, *lblProviderID,
        *lblTrainHour, *lblCostPerson, *lblRegisDate, *lblExpiryDate, *lblMin, *lblMax,
        *lblDirectPayroll, *lblCert, *lblScheme, *lblBatchID, *lblTotTrain, *lblreferenceid, *SSPanel1;

    QString EditMode;

    // The actions, public so openers and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdBatch_Click();

private:
    void DisableRunFields();
    void EnableRunFields();
    void FillRunLists();
    void ClearForm();
    bool SaveData();
    void RetrieveDetail(const QString& courseId, const QString& startDate, const QString& kind);
    void RunNotLoaded();
    bool ValidateData();
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void showRunBoxes(bool dates);
    QString organisationCode() const;
    QString courseId() const;
    QString startDate() const;   // the user-layout start date the save and checks use
    bool refuse(QWidget* focus, const QString& msgId, const QString& caption = QString());
    bool refuseUnlessPositive(QLineEdit* box, QLabel* caption);
    bool refuseUnlessDate(DateBox* box, QLabel* caption);

    LabelTable labels;
    // The run as read, under its key (organisation, course, start): Update writes that run, and
    // only while it is still stored as read; Delete deletes that run.
    LoadedPicture picture_;
};
