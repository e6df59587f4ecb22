#pragma once
// The cost lines of one course run, one amount per cost type: a course found among those
// that have runs, one run picked by its start date, the run's lines in a grid and the line
// being entered or changed under it.
//
// The mode word also tells that a course was chosen: "UPD" after a course or a line was
// picked, "ADD" while a new line is entered (also when its course is chosen after Add).  Once
// a course's runs are listed, typing in the course id is blocked until Cancel.
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QDialog>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmCostType : public QDialog {
    Q_OBJECT
public:
    explicit frmCostType(QWidget* parent = nullptr);

    void RetrieveLabel();
    void cmdAdd_Click();
    void textDisabled();
    void textEnabled();
    void Initialize();
    void Initialize2();

    QString EditMode;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblCourseID;
    QComboBox* cboCourseID;
    QToolButton* cmdSrcCourseID;
    QLabel* lblDesc;
    QComboBox* cboDescription;
    QToolButton* cmdSrcDesc;
    QLabel* lblDateStart;
    QComboBox* cboDateStart;
    Grid* grdCostType;
    QLabel* lblCostType;
    QComboBox* cboCostType;
    QLabel* lblAmount;
    QLineEdit* txtAmount;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // The actions, public so openers and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdExit_Click();
    void Search(bool byId);

private:
    QString organisationCode() const;
    void FillCostTypes();
    void CourseChosen(bool byId);
    void ShowScheduleCosts();
    void GridClicked(int row);
    void setButtons(bool add, bool update, bool remove);
    bool ValidateCost();
    bool SaveCost();
    void LetPickedLineGo();
    // The key a check or write sends: the picked line's own in "UPD" and "DEL", else the
    // organisation, course, run and cost type shown.
    QStringList LineKey() const;

    LabelTable labels;
    // The line a grid click loaded (organisation, course, run, cost type); empty when none.
    // Another organisation, course or run lets it go, so Update and Delete write only it.
    QStringList pickedLine_;
    // The run's lines as the grid read them: an Update of a picked line is written only while
    // they are still stored so.
    LoadedPicture lines_;
};
