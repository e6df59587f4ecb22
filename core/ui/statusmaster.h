#pragma once
// The pair of screens of a small master list with an id, a description and an active /
// inactive status: course categories, certificate types and the document titles share it and
// differ only in names and in the few switches of StatusMasterNames.  A pair whose label
// numbers differ from the course categories' gives its own label tables, and a list that
// prints gives its print.
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class StatusMasterEdit;
class StatusMasterList;

struct StatusMasterNames {
    QString listForm;       // frmSkillType1
    QString editForm;       // frmSkillType2
    QString title;          // design caption of both screens
    QString gridName;       // grdSkill
    QString idName;         // cboSkillID
    QString idCaptionName;  // lblSkillID
    QString idCaption;      // "SkillID"
    QString selectProc, checkProc, writeProc;
    QString idSearchName = QStringLiteral("cmdSrcID");
    int searchTooltipLabel = 14;   // label number of both search buttons' tooltip
    QList<int> widths = {8, 12, 40, 12};   // list grid columns, in characters
    // The label tables, when not those of the course categories.
    std::function<void(StatusMasterEdit&, LabelTable&)> editLabels = {};
    std::function<void(StatusMasterList&, LabelTable&)> listLabels = {};
    bool editPrint = false;   // the edit screen has a Print button, laid out hidden
    bool listPrint = false;   // the list screen has a Print button, running `print`
    bool listPrintHidden = false;   // the list's Print button is laid out hidden
    bool updateCloses = false;   // the list's Update closes it, with or without a row to open
    bool clearHintOnExit = false;   // Exit on either screen also empties the status-bar hint
    std::function<void(const QString& organisationCode)> print = {};
    // A hidden "Type" list (lblType / cboType) that nothing fills: the load skips the type
    // (the row's status follows it, in column 4), the writes send it, always empty, before
    // the status, and in the default labels its caption takes label 5, moving every later
    // label of the edit screen on by one.
    bool typeField = false;
    bool searchTabStops = false;   // the edit screen's search buttons are tab stops
};

class StatusMasterEdit : public MasterEdit {
    Q_OBJECT
public:
    explicit StatusMasterEdit(const StatusMasterNames& names, QWidget* parent = nullptr);

    QGroupBox* fraStatus;
    QRadioButton* optActive;
    QRadioButton* optInActive;
    QLabel* lblType = nullptr;       // only with typeField
    QComboBox* cboType = nullptr;

    void Initialize() override;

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
    void cmdPrint_Click() override;

private:
    const StatusMasterNames names_;
    std::function<MasterEdit*()> editor_;
};
