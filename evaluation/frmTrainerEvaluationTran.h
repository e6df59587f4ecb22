#pragma once
// Trainer evaluation: how one trainee rates one trainer of the batch the trainee attended.
// The keys are picked in a chain (organisation, employee, course, run start, batch, trainer)
// that ends in the stored ratings of that employee and trainer: one row per evaluation item,
// each with a level of the SCORE list and a remark, saved, deleted or printed as a whole.
#include "core/loadedpicture.h"

#include <QString>
#include <QStringList>
#include <QWidget>

struct Statement;

class Grid;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
struct Statement;

class frmTrainerEvaluationTran : public QWidget {
    Q_OBJECT
public:
    explicit frmTrainerEvaluationTran(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblEmpID;
    QComboBox* cboEmpID;
    QToolButton* cmdEmpIDSearch;
    QLabel* lblEmpName;
    QComboBox* cboEmpName;
    QToolButton* cmdEmpNameSearch;
    QLabel* lblCourseID;
    QComboBox* cboCourseID;
    QLabel* lblDateStart;
    QComboBox* cboDateStart;
    QLabel* lblBatchID;
    QComboBox* cboBatchID;
    QLabel* lblTrainerID;
    QComboBox* cboTrainerID;
    Grid* grdTrainerEvaluation;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QFrame* panGrpJobGrade;
    QFrame* SSPanel4;
    QFrame* SSPanel6;

    // "UPD" from the choice of an employee until the next reset, "" after it.
    QString EditMode;

    // The employee search (modes "EmpID" and "EmpName1"), as SearchEmployee does it.
    void Retrieveemp(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo, const QString& mode,
                     const QString& searchText, int showMsg);

    void cmdEmpIDSearch_Click();
    void cmdEmpNameSearch_Click();
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdExit_Click();
    // A click on a data row gives its item and level cells fresh lists.
    void grdTrainerEvaluation_Click(int col, int row);
    // Insert adds a row at the end, Delete removes the active row; a key in the item or level
    // column gives that cell a fresh list.
    void grdTrainerEvaluation_KeyDown(int key);
    void ClearForm();

private:
    QString GetOrganisationCode() const;
    QString courseId() const;
    QString trainerId() const;
    // Organisation, course, start, batch, employee and trainer, as the statements take them.
    QStringList evaluationKey() const;

    void cboEmpID_Click();
    void cboCourseID_Click();
    void cboDateStart_Click();
    void cboBatchID_Click();
    void cboTrainerID_Click();
    // Fills the next list of the chain from the statement, choosing its first entry.
    void fillStep(QComboBox* cbo, const Statement& st);
    void showStored(bool stored);   // Add, or Update and Delete with the grid, for stored results
    // The active cell becomes a drop-down of the evaluation items (column 1) or the levels
    // (column 2), read afresh.
    void fillActiveCell();
    Statement listStatement(int col) const;   // the item or level list
    void loadLists();
    bool ValidateData();

    // The trainer's ratings as read, under their key (evaluationKey()): Update writes that
    // key's ratings, and only while they are still stored as read; Delete deletes that key's.
    LoadedPicture picture_;
};
