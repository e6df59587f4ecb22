#pragma once
// The day list: every entry of one day of the month calendar (the day of gTaskDate).  A click
// on an entry (or a choice by the arrow keys) opens its participant detail modally.
//
// One instance, a separate window.  It keeps the organisation it was filled for, so a calendar
// closed or switched meanwhile cannot make it read another organisation.
#include <QDialog>
#include <QPointer>

class QListWidget;
class QPushButton;

class frmTaskList : public QDialog {
    Q_OBJECT
public:
    // Shows the day list of gTaskDate for the organisation: fills the open instance again and
    // brings it to the front, or opens one.
    static frmTaskList* ShowFor(const QString& organisationCode);
    static frmTaskList* Instance();

    QListWidget* lstTask;
    QPushButton* cmdClose;
    QString organisation() const { return organisation_; }

    // Opens the detail of the current entry (what a click or an arrow key runs).
    void lstTask_Click();
    void cmdClose_Click();

private:
    frmTaskList();
    void Fill(const QString& organisationCode);
    void queueOpen();

    QString organisation_;
    bool openQueued_ = false;
    static QPointer<frmTaskList> instance_;
};
