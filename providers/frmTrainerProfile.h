#pragma once
// A trainer's profile: the education background and the working experience, one row at a
// time, for a trainer chosen by organisation and provider.
#include "core/querylayer.h"

#include <QStringList>
#include <QWidget>

class DateBox;
class Grid;
class GridDetail;
class QCloseEvent;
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
    // Exit and the window's close: the screen closes at once and stores nothing; a row typed
    // and not stored is kept for the trainer's next opening, and said so.
    void closeEvent(QCloseEvent* event) override;

private:
    bool educationTab() const;
    GridDetail* rows() const;
    QString organisationCode() const;
    QString trainerId() const;
    void FillProviders();
    void providerChosen();
    void trainerChosen();
    void noTrainer();
    Statement checkStatement(const QStringList& education, const QStringList& experience) const;
    Statement writeEducation(const QString& mode) const;
    Statement writeExperience(const QString& mode) const;

    GridDetail* education_;
    GridDetail* experience_;
};
