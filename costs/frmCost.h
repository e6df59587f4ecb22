#pragma once
// The cost breakdown of the course that the open course edit screen shows: four amounts per
// day and three per person.  Organisation and course are read from that screen each time the
// amounts are loaded or written; without it (or without a course on it) Update and Delete
// are off.
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCost : public QDialog {
    Q_OBJECT
public:
    explicit frmCost(QWidget* parent = nullptr);

    void Initialize();
    void FillData();
    void RetrieveLabel();

    QString EditMode;

    QGroupBox* fraPD;
    QGroupBox* fraPP;
    QLineEdit* txtDaily;
    QLineEdit* txtEconomy;
    QLineEdit* txtSalary;
    QLineEdit* txtFee;
    QLineEdit* txtMeal;
    QLineEdit* txtHotel;
    QLineEdit* txtOvTrainer;
    QLabel* lblDaily;
    QLabel* lblEconomy;
    QLabel* lblSalary;
    QLabel* lblFee;
    QLabel* lblMeal;
    QLabel* lblHotel;
    QLabel* lblOvTrainer;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdPrint;

    // The actions, public so tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

private:
    // The organisation and course of the open course edit screen; false without one.
    bool courseKey(QString* org, QString* course) const;
    bool ValidateCostBreakdown();
    bool SaveCostBreakdown();

    // The seven boxes and their captions in the order the database reads and writes them.
    QList<QLineEdit*> boxes_;
    QList<QLabel*> captions_;
    LabelTable labels;
    // The breakdown as it was read, with the course it belongs to (its key): Update writes
    // that course's, and only while it is still stored as read; Delete deletes that course's.
    LoadedPicture picture_;
};
