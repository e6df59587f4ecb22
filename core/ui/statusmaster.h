#pragma once
// The pair of screens of a small master list with an id, a description and an active /
// inactive status: course categories and certificate types share it and differ only in names.
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

class QGroupBox;
class QRadioButton;

struct StatusMasterNames {
    QString listForm;       // frmSkillType1
    QString editForm;       // frmSkillType2
    QString title;          // design caption of both screens
    QString gridName;       // grdSkill
    QString idName;         // cboSkillID
    QString idCaptionName;  // lblSkillID
    QString idCaption;      // "SkillID"
    QString selectProc, checkProc, writeProc;
};

class StatusMasterEdit : public MasterEdit {
    Q_OBJECT
public:
    explicit StatusMasterEdit(const StatusMasterNames& names, QWidget* parent = nullptr);

    QGroupBox* fraStatus;
    QRadioButton* optActive;
    QRadioButton* optInActive;

protected:
    void showDetail() override;
    Statement writeStatement() override;

private:
    const StatusMasterNames names_;
};

class StatusMasterList : public MasterList {
    Q_OBJECT
public:
    StatusMasterList(const StatusMasterNames& names, std::function<MasterEdit*()> editor,
                     QWidget* parent = nullptr);

protected:
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override { return editor_(); }

private:
    const StatusMasterNames names_;
    std::function<MasterEdit*()> editor_;
};
