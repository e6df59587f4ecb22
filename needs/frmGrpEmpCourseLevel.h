#pragma once
// Assignment of one batch by job level: a scheduled course found by a prefix of its id or of
// its description, a run by its start date and a batch (the first of each chosen at once), the
// eligible employees not yet in the run and the batch's participants.  Update replaces the
// batch's participants in one transaction: the batch that was loaded, and only while its
// participants are stored as they were loaded (needs/participants.h).
#include "core/loadedpicture.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class frmGrpEmpCourseLevel : public QWidget {
    Q_OBJECT
public:
    explicit frmGrpEmpCourseLevel(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QLabel* lblCourseID;
    QComboBox* cboGrpCourseID;
    QToolButton* cmdGrpSearch1;
    QLabel* lblDesc;
    QComboBox* cboGrpDesc;
    QToolButton* cmdGrpSearch2;
    QLabel* lblDateStart;
    QComboBox* cboDateStart;
    QLabel* lblBatchID;
    QComboBox* cboBatchID;
    QListWidget* lstAEmp;
    QListWidget* lstSEmp;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QString EditMode;

    void Initialize();
    void RetrieveLabel() {}   // the screen keeps its design captions

    // The user's actions, as the controls run them.
    void Search(bool byId);
    void cboGrpCourseID_Click();
    void cboGrpDesc_Click();
    void cboDateStart_Click();
    void cboBatchID_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

private:
    QString org() const;
    QString courseId() const;
    QString start() const;   // the chosen start date, day/month/year
    void RetrieveCourse(const QString& key, const QString& kind);
    void LoadStartDates(const QString& key, const QString& kind);
    bool ValidateData();
    void ClearLoaded();   // no batch loaded: both lists empty, Update off

    LoadedPicture picture_;   // the run of the loaded batch, with the batch's participants
    QString loadedBatch_;
};
