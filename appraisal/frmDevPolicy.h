#pragma once
// The edit screen of one development policy: an organisation unit (the whole organisation, a
// division, a department or a section), a job level or, while adding, all levels, and the
// objective and competency weightages in percent, which make 100 together.
//
// An update changes only what its user changed: the policy shown is kept as it was read
// (core/loadedpicture.h), and the update, in its transaction, takes the policy's turn and reads
// it again before it writes that policy: when another workstation has changed or removed it
// since, nothing is stored ("914").
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDevPolicy : public QDialog {
    Q_OBJECT
public:
    explicit frmDevPolicy(QWidget* parent = nullptr);

    void cmdAdd_Click();
    void Initialize();
    void RetrieveLabel();
    // Shows no job level: empty and locked weightages, only Add (a list row whose level the
    // level list does not hold opens so, never on another level's policy).
    void ShowNoLevel();

    // The actions, public so the list screen and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    QString organisationCode() const;
    QString groupByCode() const;
    QString groupCode() const;
    QString levelCode() const;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblGroupBy;
    QComboBox* cboGroupBy;
    QLabel* lblGroupID;
    QComboBox* cboGroupID;
    QLabel* lblLevel;
    QComboBox* cboLevelID;
    QLabel* lblObjective;
    QLineEdit* txtOW;
    QLabel* lblCompetency;
    QLineEdit* txtCW;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

private:
    void organisationChosen();
    void letPolicyGo();
    void groupByChosen();
    void unitChosen();
    void levelChosen();
    void RetrieveDetail();
    void fillLevels(bool selectFirst);
    void setBoxes(bool on);
    void setButtons(bool add);
    bool ValidateData();
    bool SaveData(const QString& objective, const QString& competency);

    QString unitCaptions[3];   // label 4, 5, 6: the unit caption of DIV, DEPT, SEC
    LabelTable labels;
    LoadedPicture picture_;    // the policy shown, as read
};
