#pragma once
// The edit screen of one training policy: a job level (or, while adding, all levels), the
// training hours, and a budget that is a fixed amount (F) or a percentage (P) of a base.  An
// update is written for the level that was loaded, and only while its policy is stored as it
// was loaded ("914" else).
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTrainingPolicySetup : public QDialog {
    Q_OBJECT
public:
    explicit frmTrainingPolicySetup(QWidget* parent = nullptr);

    void cmdAdd_Click();
    // Chooses the level of a list row (its item, the level id in the last 10 characters).
    void OpenLevel(const QString& item);
    void Initialize();
    void RetrieveLabel();

    // The actions, public so the list screen and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();

    QString organisationCode() const;
    QString levelCode() const;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblLevel;
    QComboBox* cboLevelID;
    QLabel* lblTrainingHour;
    QLineEdit* txtTrainingHour;
    QLabel* lblBudgetType;
    QComboBox* cboBudgetType;
    QLabel* lblBasedOn;
    QComboBox* cboBasedOn;
    QLabel* lblAmount;
    QLineEdit* txtAmount;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

private:
    void FillOrganisation();
    void organisationChosen();
    void levelChosen();
    void budgetTypeChosen();
    void setFields(bool on);
    bool ValidateData();
    bool SaveData(const QStringList& values);

    LabelTable labels;
    LoadedPicture picture_;   // the level's policy as it was loaded
};
