#pragma once
// A trainer's profile: the education background and the working experience, one row at a
// time, for a trainer chosen by organisation and provider.
#include <QStringList>
#include <QWidget>

class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmTrainerProfile : public QWidget {
    Q_OBJECT
public:
    explicit frmTrainerProfile(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QComboBox* cboProvider;
    QComboBox* cboTrainerID;
    QTabWidget* tabEduExp;
    Grid* grdEduBackground;
    QLineEdit* txtSchoolName;
    QLineEdit* txtQualification;
    QLineEdit* txtMajor;
    DateBox* mskEduPeriodStart;
    DateBox* mskEduPeriodEnd;
    Grid* grdWorkingExperiences;
    DateBox* mskExpPeriodStart;
    DateBox* mskExpPeriodEnd;
    QLineEdit* txtPosition;
    QPlainTextEdit* txtResponsibilities;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

    // The actions, as the buttons and a click on a grid row run them.
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void PickRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool educationTab() const;
    QString organisationCode() const;
    QString trainerId() const;
    void FillProviders();
    void providerChosen();
    void trainerChosen();
    void RetrieveProfileGrid();
    void ClearProfileFields();
    void EnableProfileFields() { setProfileFieldsEnabled(true); }
    void DisableProfileFields() { setProfileFieldsEnabled(false); }
    void DisableAllProfileFields();
    void setProfileFieldsEnabled(bool on);
    void noTrainer();
    bool validateDates(DateBox* start, QLabel* startCaption, DateBox* end, QLabel* endCaption);
    bool ValidateEducation();
    bool ValidateExperience();
    bool existsElsewhere(const QStringList& values, const QStringList& picked);
    bool write(const QStringList& args);
    void closeEdit();

    QLabel* lblSchoolName;
    QLabel* lblQualification;
    QLabel* lblMajor;
    QLabel* lblEduPeriodStart;
    QLabel* lblEduPeriodEnd;
    QLabel* lblExpPeriodStart;
    QLabel* lblExpPeriodEnd;
    QLabel* lblPosition;
    QLabel* lblResponsibilities;
    QStringList PickedEduRow;   // school, qualification, major, start, end (as the grid shows them)
    QStringList PickedExpRow;   // start, end, position, responsibilities
};
