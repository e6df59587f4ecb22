#pragma once
// Batch scheduling: for a run (period) of a course, one batch's maximum participants, venue,
// start and end time on each date of the run, and its trainers.  It creates no runs and no
// batch numbers: both come from the server.
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QDialog>
#include <optional>

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmScheduleBatchDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmScheduleBatchDetail(QWidget* parent = nullptr);

    void RetrieveLabel();

    QComboBox* cboOrgan;
    QComboBox* cboCourse;
    QComboBox* cboPeriod;
    QComboBox* cboBatch;
    QLineEdit* txtMax;
    QLineEdit* txtVenue;
    Grid* grdDate;
    QCheckBox* chkStartTime;
    QCheckBox* chkEndTime;
    QListWidget* lstATrainer;
    QListWidget* lstSTrainer;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QLabel *lblOrgan, *lblCourse, *lblPeriod, *lblBatch, *lblMax, *lblVenue, *lblTrainer;

    QString EditMode;

    // The actions, public so openers and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

private:
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void cboBatch_Click();
    void chkStartTime_Click();
    void chkEndTime_Click();
    void ClearForm();
    void LoadBatchTrainers();
    void LoadDailyTimes();
    void CopySelectedTrainers();
    bool ValidateData();
    bool SaveData();
    bool SaveBatchTrainers();
    bool DeleteBatch();
    // The batch's participants as its delete check counts them ("0" for none); nothing when
    // the check failed (its failure shown).
    std::optional<QString> ParticipantsNow();
    bool batchChosen();
    bool timesInOrder();
    void copyFirstRow(int col);
    QStringList batchKey() const;   // organisation, course, start (day/month/year), batch
    bool refuse(QWidget* focus, const QString& msgId, const QString& extra);

    LabelTable labels;
    // The batch as read (its maximum and venue, trainers and daily times), under its key
    // (batchKey()): Update writes that batch, under one turn for both its sets, and only while
    // it is still stored as read; Delete deletes that batch, likewise only while it is stored
    // as read.
    LoadedPicture picture_;
};
