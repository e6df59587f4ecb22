#pragma once
// The organisation's evaluation questionnaire, one question group at a time: the group is
// chosen from the list or typed as a new group, and its questions are added, removed, edited,
// given an answer type and moved in a grid.  Update stores the whole group in one transaction;
// every question keeps its number (given when it was added, carried along by moves), so the
// answers given to it stay with it.
#include "core/loadedpicture.h"
#include "core/texts.h"
#include "core/ui/rowmove.h"

#include <QString>
#include <QWidget>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Statement;

class frmQuestionType1 : public QWidget {
    Q_OBJECT
public:
    explicit frmQuestionType1(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblGrpDesc;
    QComboBox* cboGroup;
    QLineEdit* txtGroup;     // a new group's text, shown in place of cboGroup
    QLineEdit* txtGroupID;   // never shown: the current group's number
    QPushButton* cmdAddGroup;
    QGroupBox* fraDetails;
    Grid* grdQuestion;
    QPushButton* cmdAddQuestion;
    QPushButton* cmdDelQuestion;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // "ADD" (a new group, or one without questions), "UPD" (a group with questions), "DEL"
    // while a group delete runs.
    QString EditMode;
    RowMoveState moves;
    // The answer type text of the row last clicked, put back when a change is refused.
    QString PreviousAnswer;

    void RetrieveLabel();

    void cmdAddGroup_Click();
    void cmdAddQuestion_Click();
    void cmdDelQuestion_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void grdQuestion_Click(int col, int row);
    void grdQuestion_KeyDown(int key);
    void grdQuestion_Change(int col, int row);

private:
    QString organisationCode() const;
    // The text of txtGroup when it is shown, else that of cboGroup, without surrounding blanks.
    QString groupText() const;
    void ClearForm();
    void cboOrgan_Click();
    void cboGroup_Click();
    void fillGroups(bool chooseFirst);
    // The group chosen is loaded whole: its number and its questions were read.
    bool groupLoaded() const;
    // A stored group that its choice did not load is neither saved nor deleted: "913".
    bool refuseUnloaded();
    // The answer type list of column 4 of a data row.
    void fillAnswerList(int row);
    void loadAnswerTypes();
    bool ValidateData();
    bool SaveData();
    bool refuse(QWidget* focus, const QString& msgId, const QString& caption = QString());

    LabelTable labels;
    // The chosen group as read (its number by its text, and its questions): a save of a stored
    // group writes only over it as it is still stored.
    LoadedPicture picture_;
};
