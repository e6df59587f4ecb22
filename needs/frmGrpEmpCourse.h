#pragma once
// Manual assignment of one batch: the employees available for the batch (every active one not
// yet in the run, or by job level) and the batch's participants, moved with four movers that
// never list an employee twice.  Update replaces the batch's participants, then asks which of
// them are also in another batch or an overlapping run and shows those in the conflict list.
// Update writes the batch that was loaded, and only while its participants are stored as they
// were loaded (needs/participants.h).
#include "core/loadedpicture.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmGrpEmpCourse : public QWidget {
    Q_OBJECT
public:
    explicit frmGrpEmpCourse(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QLabel* lblPeriod;
    QComboBox* cboPeriod;
    QLabel* lblBatch;
    QComboBox* cboBatch;
    QCheckBox* chkJobLevel;
    QLabel* lblAEmp;
    QListWidget* lstAEmp;
    QLabel* lblSEmp;
    QListWidget* lstSEmp;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // The movers: an item moves to the other list unless that list already holds its
    // employee; it leaves its own list either way.
    void ListAddAllEmp(QListWidget* from, QListWidget* to);
    void ListAddOneEmp(QListWidget* from, QListWidget* to);
    void ListDelAllEmp(QListWidget* available, QListWidget* selected);
    void ListDelOneEmp(QListWidget* available, QListWidget* selected);
    void RetrieveLabel();

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void cboBatch_Click();
    void chkJobLevel_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

private:
    QString org() const;
    QString course() const;
    QString start() const;   // day/month/year
    bool keyComplete() const;
    void LoadEmployeeLists(bool withSelected);
    void CheckAssignmentConflicts();
    void ResetSelection();
    bool ValidateData();
    bool SaveData();
    void ClearLoaded();   // no batch loaded: both lists empty, Update off

    LoadedPicture picture_;   // the run of the loaded batch, with the batch's participants
    QString loadedBatch_;
};
