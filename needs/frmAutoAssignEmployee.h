#pragma once
// Participants of a course run's batches.  The manual tab moves employees between the
// candidates of one batch (by eligibility or by training needs) and the batch's list; the
// automatic tab asks the server for a proposal over all batches of the run.  Update replaces
// the batch's or the run's participants in one transaction; employees already decided on keep
// their decision, new ones get the organisation's starting status.  A save writes the batch or
// the run that was loaded, and only while what it replaces is stored as it was loaded (the
// batch's participants, the proposal; needs/participants.h).
#include "core/loadedpicture.h"

#include <QWidget>

class Grid;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmAutoAssignEmployee : public QWidget {
    Q_OBJECT
public:
    explicit frmAutoAssignEmployee(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QLabel* lblPeriod;
    QComboBox* cboPeriod;
    QLabel* lblBatch;
    QComboBox* cboBatch;
    QTabWidget* SSTab1;
    QRadioButton* optEligibility;
    QRadioButton* optJobLevel;
    QListWidget* lstAEmp;
    QListWidget* lstSEmp;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdAutoAssign;
    Grid* grdAutoEmp;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void cboBatch_Click();
    void LoadCandidates();        // a click of either option
    void SSTab1_Click(int tab);
    void cmdAutoAssign_Click();
    void cmdUpdate_Click();

private:
    // Empties what the run and batch chosen before loaded (with `periods`, the run list too).
    void letRunGo(bool periods);
    QString org() const;
    QString course() const;
    QString start() const;        // the run's start date, day/month/year
    bool ValidateData();
    void SaveManualAssignment();
    void SaveAutoAssignment();
    QString proposalRun_;         // the run whose proposal the grid shows ("" before any)
    LoadedPicture batchPicture_;  // the run of the listed batch, with the batch's participants
    QString loadedBatch_;
    LoadedPicture proposalPicture_;   // the run of the proposal, with the participants it replaces
};
