#pragma once
// One training record for many employees of a course at once: the user loads a course, moves
// the employees concerned into the selected list, enters the provider, the dates, the
// reference no and a remark once, and Update writes one record per selected employee, after
// testing that none of them has a record of that course with that start date yet.
// frmtrainingbyccdept is the same screen searching course ids with the department's kind.
#include <QString>
#include <QWidget>

class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmtrainingbycc : public QWidget {
    Q_OBJECT
public:
    explicit frmtrainingbycc(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblEmpID;          // "Course ID"
    QComboBox* cboCourseID;
    QToolButton* cmdSrcCourseID;
    QLabel* lblEmpName;        // "Course Name"
    QComboBox* cboDescription;
    QToolButton* cmdSrcDesc;
    QLabel* lblAEmp;
    QListWidget* lstAEmp;
    QLabel* lblSEmp;
    QListWidget* lstSEmp;
    QPushButton* cmdAddAll;
    QPushButton* cmdAdd1;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QLabel* lblTrainingProvider;
    QComboBox* cboTrainingProvider;
    QLabel* lblreferenceid;
    QLineEdit* txtreferenceid;
    QLabel* lblDateStart;
    DateBox* mskDateStart;
    QLabel* lblDateEnd;
    DateBox* mskDateEnd;
    QLabel* lblRemark;
    QPlainTextEdit* txtRemark;
    QPushButton* cmdPrint;
    QPushButton* cmdDelete;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // The user's actions, as the buttons and the keys run them.
    void Search(bool byId);
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();

protected:
    frmtrainingbycc(const QString& idKind, QWidget* parent);

private:
    QString GetOrganisationCode() const;
    QString courseId() const;
    void LoadCourse(bool byId);
    bool RetrieveDetail(const QString& key, const QString& kind);
    void LoadCourseCandidates();
    void LoadCourseProviders();
    void setEntryFieldsEnabled(bool on);
    bool ValidateData(const QStringList& employees);
    bool SaveData(const QStringList& employees);
    void ClearForm();
    QStringList selectedEmployees() const;

    const QString idKind_;     // the course id search: "ID", or "IDDEPT" on the department screen
    // The course of the last successful course load and its organisation: the only course
    // a save may write for.
    QString loadedCourse_;
    QString loadedOrg_;
};

class frmtrainingbyccdept : public frmtrainingbycc {
    Q_OBJECT
public:
    explicit frmtrainingbyccdept(QWidget* parent = nullptr);
};
