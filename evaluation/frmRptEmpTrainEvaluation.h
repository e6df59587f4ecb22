#pragma once
// Training evaluation entry: one employee's answers to the questions of one question group,
// for the batch of a course run the employee attended.  The keys are picked in a chain
// (organisation, employee, course, period, with the employee's batch found by the screen),
// the group's questions fill the grid with the answers stored, a question's answer cell offers
// the answers of the question's type (or takes a typed answer when it has none), and Update
// writes the answers of the grid anew as one save.  It prints nothing.
#include "core/loadedpicture.h"

#include <QString>
#include <QWidget>

class EmployeeChoice;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The number an answer carries: the number its last 10 characters begin with, blanks
// ignored, rounded to a whole number; 0 when they begin with none or the number lies outside
// -32768..32767.
int AnswerNumber(const QString& answer);

class frmRptEmpTrainEvaluation : public QWidget {
    Q_OBJECT
public:
    explicit frmRptEmpTrainEvaluation(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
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
    QLabel* lblQuestionGroup;
    QComboBox* cboQuestionGroup;
    Grid* grdEvaluation;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // "UPD" from the choice of an employee until the next reset, "" after it.
    const QString& EditMode() const;

    void RetrieveLabel();
    void cmdEmpIDSearch_Click();
    void cmdEmpNameSearch_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    // A click on a question row gives its answer cell the question's answers.
    void grdEvaluation_Click(int col, int row);
    void ClearForm();

private:
    QString GetOrganisationCode() const;
    QString courseId() const;
    QString startDate() const;
    QString groupNumber() const;
    void cboOrgan_Click();
    void RetrieveEmpCourse();
    void cboCourse_Click();
    void cboPeriod_Click();
    void RetrieveEmpBatch();
    void RetrieveEmpDetail();
    bool ValidateData();
    bool SaveData();
    // Empties the grid: no answers are loaded.
    void emptyAnswers();

    // The answers as read, under their key (organisation, employee, course, run start, batch,
    // group number): Update writes that key's answers, and only while they are still stored
    // as read.
    LoadedPicture picture_;
};
