#pragma once
// The training department's decision on the participants of a batch: the batch's pending
// participants with an Approve and a Reject tick each (the two exclude each other), Approve
// All, and Update, which approves, rejects or leaves pending each listed participant.
#include <QStringList>
#include <QWidget>

class Grid;
class QComboBox;
class QPushButton;

class frmApprove : public QWidget {
    Q_OBJECT
public:
    explicit frmApprove(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QComboBox* cboCourse;
    QComboBox* cboPeriod;
    QComboBox* cboBatch;
    Grid* grdPending;
    QPushButton* cmdAll;
    QPushButton* cmdCancel;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void cboBatch_Click();
    void grdPending_ButtonClicked(int col, int row);
    void cmdAll_Click();
    void cmdCancel_Click();
    void cmdUpdate_Click();

private:
    QString org() const;
    QString course() const;
    QString period() const;   // the run's whole period, both dates day/month/year
    void SetupApprovalGrid();
    void LoadPendingParticipants();
    // Empties the lists below `list`, the participants, and the key they were read for.
    void clearFrom(QComboBox* list);
    QStringList loadedKey_;   // organisation, course, period and batch of the participants shown
};
