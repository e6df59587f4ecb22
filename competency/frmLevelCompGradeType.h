#pragma once
// The edit screen of one competency grading: the description of what a sub competency
// demands at a job level, for the whole organisation or one unit of a level type.  Every
// combo is picked, never typed; each choice of a key field looks its grading up, leaving the
// screen Existing (the description shown, Update and Delete on) or Missing (no description,
// only Add on).  Only the grading list opens it.  An update or delete acts for the grading
// that was looked up, and an update is saved only while that grading is stored as it was
// looked up ("914" else).
#include <QDialog>
#include <QString>

#include "core/loadedpicture.h"
#include "core/querylayer.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmLevelCompGradeType : public QDialog {
    Q_OBJECT
public:
    explicit frmLevelCompGradeType(QWidget* parent = nullptr);

    void RetrieveLabel();
    void cmdAdd_Click();
    void textDisabled();
    void textEnabled();
    // The reset: mode empty, job level and competency lists emptied, description emptied,
    // then every list filled again for the organisation shown, first items chosen.
    void Initialize();

    // The actions, public so the list and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    QLabel* lblOrganName;
    QComboBox* cboOrgan;
    QLabel* lblType;
    QComboBox* cboType;
    QComboBox* cboDesc;
    QLabel* lblLevel;
    QComboBox* cboLevel;
    QLabel* lblCompetency;
    QComboBox* cboCompetency;
    QGroupBox* fraDetail;
    QPlainTextEdit* txtGrade;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

private:
    void FillGradingLists();
    void RetrieveGrading();
    void typeChosen();
    void keyChosen();
    bool ValidateData();
    bool SaveData();
    QStringList key() const;   // organisation, level type, unit, job level, sub competency

    LoadedPicture picture_;   // the grading looked up: its key and its description
};
