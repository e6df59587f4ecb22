/*
 * Edits one development policy, the objective and competency weightage percentages for an
 * organisation, a group-by kind, a unit of that kind and a job level. Choices cascade from
 * organisation to group-by, unit and level, and in "UPD" mode the level step reads the policy
 * through picture_; Add switches EditMode to "ADD" and puts an all-levels entry at the top of the
 * level list. Update and Delete go through SaveData, which calls one write procedure with the key,
 * the weightages and EditMode in a transaction. Initialize empties EditMode while it makes its
 * choices, so the choice handlers it triggers do nothing.
 */
#include "appraisal/frmDevPolicy.h"

#include "appraisal/scoremath.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A level code equal to this never has a policy read for it.
const QString AllLevels = QStringLiteral("~~ALL~~");
// The group-by code that has no units: the unit list is hidden and left empty.
const QString Org = QStringLiteral("ORG");
// One procedure adds, updates and deletes, with EditMode as its last argument; its name also keys
// picture_.
const QString WritePolicy = QStringLiteral("sp_kv_insUpdDelPolicyType");

// Percentage boxes, 120 pixels at most, with a numeric key filter.
QLineEdit* percentBox(QWidget* parent, const char* name)
{
    auto* e = NamedTextBox(parent, name);
    e->setMaximumWidth(120);
    InstallNumericFilter(e, true, false);
    return e;
}

// Argument order is organisation, group-by, unit, level, mode; the mode picks the answer
// (JOBLEVEL, IDDETAIL, or a group-by code for its unit list).
Statement policySelect(const QString& org, const QString& groupBy, const QString& unit, const QString& level,
                       const QString& mode)
{
    return Proc(QStringLiteral("sp_kv_selPolicy"), {org, groupBy, unit, level, mode});
}

} // namespace

frmDevPolicy::frmDevPolicy(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDevPolicy"));
    setWindowTitle(QStringLiteral("Development Policy"));
    // Indices 0 to 2 match DIV, DEPT and SEC in groupByChosen; labels 4 to 6 may replace them.
    unitCaptions[0] = QStringLiteral("Division");
    unitCaptions[1] = QStringLiteral("Department");
    unitCaptions[2] = QStringLiteral("Section");

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblGroupBy = NamedLabel(this, "lblGroupBy", "Group By");
    cboGroupBy = NamedCombo(this, "cboGroupBy");
    lblGroupID = NamedLabel(this, "lblGroupID", "GroupID");
    cboGroupID = NamedCombo(this, "cboGroupID");
    lblLevel = NamedLabel(this, "lblLevel", "Job level");
    cboLevelID = NamedCombo(this, "cboLevelID");
    lblObjective = NamedLabel(this, "lblObjective", "Objective Weightage (%)");
    txtOW = percentBox(this, "txtOW");
    lblCompetency = NamedLabel(this, "lblCompetency", "Competency Weightage (%)");
    txtCW = percentBox(this, "txtCW");
    for (QComboBox* c : {cboOrgan, cboGroupBy, cboGroupID, cboLevelID})
        c->setMinimumWidth(300);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdPrint->hide();   // in the layout without an action
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* form = new QFormLayout;
    form->addRow(lblOrgan, cboOrgan);
    form->addRow(lblGroupBy, cboGroupBy);
    form->addRow(lblGroupID, cboGroupID);
    form->addRow(lblLevel, cboLevelID);
    form->addRow(lblObjective, txtOW);
    form->addRow(lblCompetency, txtCW);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));
    resize(560, 300);

    OnChoose(cboOrgan, this, &frmDevPolicy::organisationChosen);
    OnChoose(cboGroupBy, this, &frmDevPolicy::groupByChosen);
    OnChoose(cboGroupID, this, &frmDevPolicy::unitChosen);
    OnChoose(cboLevelID, this, &frmDevPolicy::levelChosen);
    connect(cmdAdd, &QPushButton::clicked, this, &frmDevPolicy::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDevPolicy::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDevPolicy::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDevPolicy::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDevPolicy::cmdExit_Click);

    // Labels 4 to 6 are stored rather than put on a widget, since lblGroupID shows whichever one
    // the chosen group-by needs.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblGroupBy)
        .custom(4, [this](const QString& t) { unitCaptions[0] = t; })
        .custom(5, [this](const QString& t) { unitCaptions[1] = t; })
        .custom(6, [this](const QString& t) { unitCaptions[2] = t; })
        .caption(7, lblLevel).caption(8, lblObjective).caption(9, lblCompetency)
        .tooltip(10, cmdAdd).tooltip(11, cmdUpdate).tooltip(12, cmdDelete).tooltip(13, cmdPrint)
        .tooltip(14, cmdCancel).tooltip(15, cmdExit);

    CenterForm(this);
    RetrieveLabel();
    Initialize();
    FillOrganisation(cboOrgan, true);
    // The group-by kinds come from the GRPCOMPETENCY reference list.
    FillReferenceCombo(QStringLiteral("GRPCOMPETENCY"), cboGroupBy, QStringLiteral("1"), true);
}

void frmDevPolicy::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmDevPolicy::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmDevPolicy::groupByCode() const
{
    return CodeRight(cboGroupBy->currentText(), 10);
}

QString frmDevPolicy::groupCode() const
{
    return CodeRight(cboGroupID->currentText(), 10);
}

QString frmDevPolicy::levelCode() const
{
    return CodeRight(cboLevelID->currentText(), 10);
}

void frmDevPolicy::setBoxes(bool on)
{
    txtOW->setEnabled(on);
    txtCW->setEnabled(on);
}

// Add alone, or Update and Delete without Add.
void frmDevPolicy::setButtons(bool add)
{
    cmdAdd->setEnabled(add);
    cmdUpdate->setEnabled(!add);
    cmdDelete->setEnabled(!add);
}

void frmDevPolicy::fillLevels(bool selectFirst)
{
    cboLevelID->clear();
    // The level list is read with the current codes in JOBLEVEL mode; on failure it stays empty.
    if (ExecSQL(policySelect(organisationCode(), groupByCode(), groupCode(), levelCode(), QStringLiteral("JOBLEVEL"))))
        FillCombo(cboLevelID, selectFirst);
}

void frmDevPolicy::Initialize()
{
    // With EditMode empty, the choices below trigger handlers that return at once, so no policy is
    // read before the reset finishes.
    EditMode.clear();
    picture_.clear();
    txtOW->clear();
    txtCW->clear();
    setBoxes(false);
    fillLevels(false);
    if (cboGroupID->count() > 0)
        Choose(cboGroupID, 0);
    setButtons(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    // Only now do choices read a policy again.
    EditMode = QStringLiteral("UPD");
}

// Drops the level and the policy read, leaving only Add available.
void frmDevPolicy::ShowNoLevel()
{
    picture_.clear();
    cboLevelID->setCurrentIndex(-1);
    txtOW->clear();
    txtCW->clear();
    setBoxes(false);
    setButtons(true);
}

void frmDevPolicy::organisationChosen()
{
    // Initialize fills the level list without a selection, so it is filled again with the first
    // level chosen.
    Initialize();
    fillLevels(true);
}

// A policy loaded under the group-by or unit chosen before is let go: until this choice has
// read one, there is nothing to change or delete.
void frmDevPolicy::letPolicyGo()
{
    // In "ADD" mode a changed choice keeps the entry being built and its enabled boxes.
    if (EditMode != QLatin1String("UPD"))
        return;
    picture_.clear();
    setBoxes(false);
    setButtons(true);
}

void frmDevPolicy::groupByChosen()
{
    letPolicyGo();
    const QString code = groupByCode();
    // E.g. code "DEPT" gives index 1 and the caption unitCaptions[1]; any other code keeps the
    // current caption.
    const int unit = QStringList{QStringLiteral("DIV"), QStringLiteral("DEPT"), QStringLiteral("SEC")}.indexOf(code);
    if (unit >= 0)
        lblGroupID->setText(unitCaptions[unit]);
    txtOW->clear();
    txtCW->clear();
    // With no unit level the hidden, empty list is skipped by ValidateData, and in "UPD" mode the
    // policy is read at once.
    if (code == Org) {
        lblGroupID->hide();
        cboGroupID->hide();
        cboGroupID->clear();
        if (EditMode == QLatin1String("UPD"))
            levelChosen();
        return;
    }
    lblGroupID->show();
    cboGroupID->show();
    // The statement is built before the list is cleared, so it still carries the unit shown until
    // now; the group-by code is its mode.
    const Statement units = policySelect(organisationCode(), code, groupCode(), levelCode(), code);
    cboGroupID->clear();
    if (ExecSQL(units))
        FillCombo(cboGroupID, true);
}

void frmDevPolicy::unitChosen()
{
    letPolicyGo();
    txtOW->clear();
    txtCW->clear();
    levelChosen();
}

void frmDevPolicy::levelChosen()
{
    if (EditMode != QLatin1String("UPD"))
        return;
    txtOW->clear();
    txtCW->clear();
    RetrieveDetail();
}

void frmDevPolicy::RetrieveDetail()
{
    bool found = false;
    picture_.clear();
    // A policy is read only for a specific level under a chosen group-by; otherwise the boxes stay
    // off and only Add is on.
    if (levelCode() != AllLevels && !IsBlank(levelCode()) && !IsBlank(groupByCode())) {
        // The picture is begun with the key before the read, so a later update compares against
        // exactly this read.
        picture_.begin(WritePolicy, {organisationCode(), groupByCode(), groupCode(), levelCode()});
        if (picture_.read(policySelect(organisationCode(), groupByCode(), groupCode(), levelCode(),
                                       QStringLiteral("IDDETAIL")))) {
            FetchRow();
            found = gFound;
        }
    }
    // gData[1] and gData[2] hold the objective and competency weightages.
    if (found) {
        txtOW->setText(gData[1]);
        txtCW->setText(gData[2]);
    }
    // A found policy enables the boxes with Update and Delete; none found leaves only Add.
    setBoxes(found);
    setButtons(!found);
}

void frmDevPolicy::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    Initialize();
    EditMode = QStringLiteral("ADD");
    fillLevels(false);
    QString all;
    // The all-levels caption comes from the ALLJOBLEVEL reference in the current language; it is
    // inserted even when empty.
    if (ExecSQL(Proc(QStringLiteral("sp_ox_selReference"), {QStringLiteral("ALLJOBLEVEL"), QStringLiteral("1"), gLanguage}))) {
        FetchRow();
        if (gFound)
            all = gData[1];
    }
    cboLevelID->insertItem(0, all);
    // No level is selected, so the user must choose one.
    cboLevelID->setCurrentIndex(-1);
    setBoxes(true);
    setButtons(false);
    cboLevelID->setFocus();   // the new policy's level is chosen first
}

bool frmDevPolicy::ValidateData()
{
    const auto refuse = [](QWidget* focus, const QString& msg, const QLabel* caption) {
        // The message carries a space and the label's text; a null label gives no caption and a
        // null focus moves no focus.
        ShowMessage(msg, caption ? u' ' + caption->text() : QString(), QString(), MsgTypeExclamation);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (IsBlank(cboGroupBy->currentText()))
        return refuse(cboGroupBy, MsgRequiredField, lblGroupBy);
    if (!cboGroupID->isHidden() && IsBlank(cboGroupID->currentText()))
        return refuse(cboGroupID, MsgRequiredField, lblGroupID);
    if (IsBlank(cboLevelID->currentText()))
        return refuse(cboLevelID, MsgRequiredField, lblLevel);
    if (IsBlank(txtOW->text()))
        return refuse(txtOW, MsgRequiredField, lblObjective);
    if (IsBlank(txtCW->text()))
        return refuse(txtCW, MsgRequiredField, lblCompetency);
    // The key filter lets only digits and one point through, but a paste passes it.
    if (!RefuseUnstorableText(this))
        return false;
    if (!IsPlainNumber(txtOW->text()))
        return refuse(txtOW, MsgNotNumeric, lblObjective);
    if (!IsPlainNumber(txtCW->text()))
        return refuse(txtCW, MsgNotNumeric, lblCompetency);
    // The two percentages are checked together by scoremath; a refusal shows MsgWeightageNot100
    // without a caption and moves no focus.
    if (!scoremath::PercentagesTotal100(txtCW->text(), txtOW->text())) {
        ShowMessage(MsgWeightageNot100, QStringLiteral(" "), QString(), MsgTypeExclamation);
        return false;
    }
    // A failed check returns false without a message of its own; a policy found for the key
    // refuses an add, while an update expects one.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkPolicyType"), {organisationCode(), groupByCode(), groupCode(), levelCode()})))
        return false;
    FetchRow();
    if (EditMode == QLatin1String("ADD") && gFound)
        return refuse(nullptr, MsgRecordExists, nullptr);
    return true;
}

// The write with the given weightages and EditMode: an update writes the policy that was read,
// while it is stored as it was read, a delete deletes it, and an add writes the screen's key.
bool frmDevPolicy::SaveData(const QString& objective, const QString& competency)
{
    const bool update = EditMode == QLatin1String("UPD");
    // A change and a delete act for the policy read; an add for the screen's key.
    const bool adding = EditMode == QLatin1String("ADD");
    // A change or delete needs a policy read whole; otherwise nothing is written.
    if (!adding && !picture_.loaded()) {
        LoadedPicture::ShowNotReadWhole();
        return false;
    }
    // Update and delete write the key the policy was read with, even if the lists have changed
    // since; an add writes the lists' key.
    const QStringList key =
        !adding ? picture_.key() : QStringList{organisationCode(), groupByCode(), groupCode(), levelCode()};
    Transaction tx;
    // Only an update checks that the stored policy is still as read.
    if (update && !picture_.stillStored())
        return false;   // shown; the weightages stay
    if (!ExecSQLQuiet(Proc(WritePolicy, key + QStringList{objective, competency, EditMode}))) {
        ShowFailure();
        return false;
    }
    // A failed commit returns false without ShowFailure here.
    if (!tx.commit())
        return false;
    ShowStatusLabel(HintSaved);
    return true;
}

void frmDevPolicy::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    if (!ValidateData())
        return;
    // The watch starts after validation, so only the save's own refusals can set it.
    const ChangedElsewhereWatch changed;
    if (!SaveData(txtOW->text().trimmed(), txtCW->text().trimmed())) {
        if (changed.met())
            levelChosen();   // "914": the policy read again shows what is stored
        return;
    }
    // A successful save returns the screen to its Add state.
    Initialize();
}

void frmDevPolicy::cmdDelete_Click()
{
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // EditMode is restored when the delete fails, so the screen stays on the policy it showed.
    const QString before = EditMode;
    EditMode = QStringLiteral("DEL");
    // The key alone decides what goes; an empty weightage travels as 0.
    const auto orZero = [](const QLineEdit* box) {
        return IsBlank(box->text()) ? QStringLiteral("0") : box->text().trimmed();
    };
    if (!SaveData(orZero(txtOW), orZero(txtCW))) {
        EditMode = before;
        return;
    }
    // After a delete the screen is reset and the level list refilled with its first level chosen.
    organisationChosen();
}

void frmDevPolicy::cmdCancel_Click()
{
    // Cancel keeps the organisation and group-by but reselects the first unit and clears the level
    // and weightages.
    Initialize();
}

void frmDevPolicy::cmdExit_Click()
{
    ShowStatusLabel(QString());
    // The status line is cleared before closing so no hint outlives the dialog.
    close();
}
