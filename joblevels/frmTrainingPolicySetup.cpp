/*
 * Provides a dialog that edits one training policy per job level, or the all-levels policy.
 * Choosing an organisation runs Initialize, which refills the levels from sp_kv_selPolicy.
 * Choosing a level loads its stored policy into picture_ and the fields, and a budget type of P
 * shows Based On. EditMode carries the state: empty, ADD, UPD or DEL. Update and delete both pass
 * through SaveData, which for UPD or DEL first asks picture_ whether the loaded policy is still
 * stored, in the same transaction as the write.
 */
#include "joblevels/frmTrainingPolicySetup.h"

#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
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

// This is the message number shown when a percentage value is over 100.
const QString MsgPercentOver100 = QStringLiteral("213");

QLabel* caption(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QComboBox* pickList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(280);
    return c;
}

// A number box as the policy's column keeps it (training hours 7 digits, the value 12).
QLineEdit* numberBox(QWidget* parent, const char* name, int intDigits)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(140);
    // Two decimals follow the integer digits given.
    InstallAmountBox(e, intDigits, 2);
    return e;
}

} // namespace

frmTrainingPolicySetup::frmTrainingPolicySetup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrainingPolicySetup"));
    setWindowTitle(QStringLiteral("Training Policy"));

    lblOrgan = caption(this, "lblOrgan", "Organisation");
    cboOrgan = pickList(this, "cboOrgan");
    lblLevel = caption(this, "lblLevel", "Job level");
    cboLevelID = pickList(this, "cboLevelID");
    lblTrainingHour = caption(this, "lblTrainingHour", "Training Hour");
    txtTrainingHour = numberBox(this, "txtTrainingHour", 7);
    lblBudgetType = caption(this, "lblBudgetType", "Budget Type");
    cboBudgetType = pickList(this, "cboBudgetType");
    lblBasedOn = caption(this, "lblBasedOn", "Based On");
    cboBasedOn = pickList(this, "cboBasedOn");
    lblAmount = caption(this, "lblAmount", "Value (RM / %)");
    txtAmount = numberBox(this, "txtAmount", 12);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdPrint->hide();   // in the layout without an action
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* form = new QFormLayout;
    form->addRow(lblOrgan, cboOrgan);
    form->addRow(lblLevel, cboLevelID);
    form->addRow(lblTrainingHour, txtTrainingHour);
    form->addRow(lblBudgetType, cboBudgetType);
    form->addRow(lblBasedOn, cboBasedOn);
    form->addRow(lblAmount, txtAmount);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));
    resize(520, 300);

    OnChoose(cboOrgan, this, &frmTrainingPolicySetup::organisationChosen);
    OnChoose(cboLevelID, this, &frmTrainingPolicySetup::levelChosen);
    OnChoose(cboBudgetType, this, &frmTrainingPolicySetup::budgetTypeChosen);
    connect(cmdAdd, &QPushButton::clicked, this, &frmTrainingPolicySetup::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainingPolicySetup::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrainingPolicySetup::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainingPolicySetup::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    // Label 6 captions the value and label 7 captions Based On, the reverse of their order in the
    // form.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblLevel).caption(4, lblTrainingHour)
        .caption(5, lblBudgetType).caption(6, lblAmount).caption(7, lblBasedOn)
        .tooltip(8, cmdAdd).tooltip(9, cmdUpdate).tooltip(10, cmdDelete).tooltip(11, cmdCancel)
        .tooltip(12, cmdExit);

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation();
}

void frmTrainingPolicySetup::RetrieveLabel()
{
    // The busy indicator covers the whole label lookup.
    BusyScope busy;
    labels.apply(objectName());
}

void frmTrainingPolicySetup::FillOrganisation()
{
    ::FillOrganisation(cboOrgan, true);
}

QString frmTrainingPolicySetup::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmTrainingPolicySetup::levelCode() const
{
    // The level key is the code CodeRight takes from the level text; the all-levels item is keyed
    // the same way.
    return CodeRight(cboLevelID->currentText(), 10);
}

void frmTrainingPolicySetup::organisationChosen()
{
    // Initialize refills the level list for the new organisation. Budget types are only loaded
    // when that organisation has a level.
    Initialize();
    if (cboLevelID->count() > 0)
        FillReferenceCombo(QStringLiteral("BUDGETTYPE"), cboBudgetType, QStringLiteral("1"), true);
}

// The hours, the value and the budget type on or off; "Based On" hidden with them.
void frmTrainingPolicySetup::setFields(bool on)
{
    txtTrainingHour->setEnabled(on);
    txtAmount->setEnabled(on);
    cboBudgetType->setEnabled(on);
    // Turning the fields on does not show Based On again; only budgetTypeChosen with P does that.
    if (!on) {
        lblBasedOn->hide();
        cboBasedOn->hide();
    }
}

void frmTrainingPolicySetup::Initialize()
{
    // Initialize forgets the loaded policy, so a later save keys on the screen's organisation and
    // level and not on a stale picture.
    EditMode.clear();
    picture_.clear();
    txtTrainingHour->clear();
    txtAmount->clear();
    setFields(false);
    cboLevelID->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selPolicy"),
                     {organisationCode(), QString(), QString(), QString(), QStringLiteral("JOBLEVEL")})))
        FillCombo(cboLevelID, false);
    // The budget type goes back to its first entry for the next policy.
    if (cboBudgetType->count() > 0)
        Choose(cboBudgetType, 0);
    cmdAdd->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    // Initialize leaves EditMode at UPD with update and delete disabled, so a save only comes
    // after a level is chosen or Add is pressed.
    EditMode = QStringLiteral("UPD");
}

void frmTrainingPolicySetup::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    txtTrainingHour->clear();
    txtAmount->clear();
    setFields(false);
    // ADD is set before the level list changes, and levelChosen returns at once in ADD, so no
    // stored policy is loaded while adding.
    EditMode = QStringLiteral("ADD");
    if (cboLevelID->count() > 0) {
        QString all;
        // The all-levels item's text is row 1 of reference ALLJOBLEVEL. If that read fails, an
        // empty item is inserted at the top instead.
        if (ExecSQL(Proc(QStringLiteral("sp_ox_selReference"),
                         {QStringLiteral("ALLJOBLEVEL"), QStringLiteral("1"), gLanguage}))) {
            FetchRow();
            all = gData[1];
        }
        cboLevelID->insertItem(0, all);
    }
    // setFields(false) just above hid Based On, so it stays hidden until a budget type of P is
    // chosen.
    setFields(true);
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    cboLevelID->setFocus();   // the new policy's level is chosen first
}

void frmTrainingPolicySetup::levelChosen()
{
    // While adding, a level choice only picks the new policy's level.
    if (EditMode == QLatin1String("ADD"))
        return;
    bool found = false;
    // The picture is keyed by organisation and level. It records what the detail read returns, so
    // SaveData can compare that with the stored row before writing.
    picture_.begin(QStringLiteral("sp_kv_insUpdDelTrainingPolicy"), {organisationCode(), levelCode()});
    if (picture_.read(Proc(QStringLiteral("sp_kv_selTrainingPolicy"),
                           {organisationCode(), levelCode(), gLanguage, QStringLiteral("DETAIL")}))) {
        FetchRow();
        found = gFound;
    }
    // With no stored policy for the level, the screen offers only Add, and EditMode is emptied.
    if (!found) {
        picture_.clear();
        txtTrainingHour->clear();
        txtAmount->clear();
        setFields(false);
        cmdAdd->setEnabled(true);
        cmdUpdate->setEnabled(false);
        cmdDelete->setEnabled(false);
        EditMode.clear();
        return;
    }
    const RowData row = gData;
    setFields(true);
    // Row fields 1 to 4 are hours, budget type code, value and Based On code, and the codes are
    // located by their right-hand part. Based On is only filled by budgetTypeChosen for P.
    txtTrainingHour->setText(row[1]);
    LocateComboItem(cboBudgetType, row[2], 10, QStringLiteral("R"));
    txtAmount->setText(row[3]);
    LocateComboItem(cboBasedOn, row[4], 10, QStringLiteral("R"));
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    EditMode = QStringLiteral("UPD");
}

void frmTrainingPolicySetup::OpenLevel(const QString& item)
{
    const QString code = CodeRight(item, 10);
    // The all-levels policy's item is offered only while adding: it joins the list to be opened.
    if (!LocateComboItem(cboLevelID, code, 10, QStringLiteral("R")) && !IsBlank(code)) {
        cboLevelID->insertItem(0, item);
        LocateComboItem(cboLevelID, code, 10, QStringLiteral("R"));
    }
}

void frmTrainingPolicySetup::budgetTypeChosen()
{
    const QString code = CodeRight(cboBudgetType->currentText(), 10);
    // P shows Based On and fills it from BUDGETBASEDON, while F clears and hides it. Any other
    // code leaves Based On as it was.
    if (code == QLatin1String("P")) {
        lblBasedOn->show();
        cboBasedOn->show();
        FillReferenceCombo(QStringLiteral("BUDGETBASEDON"), cboBasedOn, QStringLiteral("1"), true);
    } else if (code == QLatin1String("F")) {
        cboBasedOn->clear();
        lblBasedOn->hide();
        cboBasedOn->hide();
    }
}

bool frmTrainingPolicySetup::ValidateData()
{
    // The message gets the field's caption after a space, or nothing when no label is given. Focus
    // then moves to the offending field.
    auto refuse = [](QWidget* focus, const QString& msg, const QLabel* label) {
        ShowMessage(msg, label ? u' ' + label->text() : QString(), QString(), MsgTypeExclamation);
        focus->setFocus();
        return false;
    };
    // Required fields are checked in screen order. Based On is required only while it is visible,
    // that is after P was chosen.
    if (IsBlank(cboLevelID->currentText()))
        return refuse(cboLevelID, MsgRequiredField, lblLevel);
    if (IsBlank(txtTrainingHour->text()))
        return refuse(txtTrainingHour, MsgRequiredField, lblTrainingHour);
    if (IsBlank(cboBudgetType->currentText()))
        return refuse(cboBudgetType, MsgRequiredField, lblBudgetType);
    if (IsBlank(txtAmount->text()))
        return refuse(txtAmount, MsgRequiredField, lblAmount);
    if (!cboBasedOn->isHidden() && IsBlank(cboBasedOn->currentText()))
        return refuse(cboBasedOn, MsgRequiredField, lblBasedOn);
    // The key filter lets only digits and one point through, but a paste passes it.
    if (!RefuseUnstorableText(this))
        return false;
    if (!IsPlainNumber(txtTrainingHour->text()))
        return refuse(txtTrainingHour, MsgNotNumeric, lblTrainingHour);
    if (!IsPlainNumber(txtAmount->text()))
        return refuse(txtAmount, MsgNotNumeric, lblAmount);
    // Hours are capped at 7 integer digits and 2 decimals. The value uses AmountFits's default
    // limits.
    if (!AmountFits(txtTrainingHour->text(), 7, 2))
        return refuse(txtTrainingHour, MsgTooManyDigits, lblTrainingHour);
    if (!AmountFits(txtAmount->text()))
        return refuse(txtAmount, MsgTooManyDigits, lblAmount);
    // A percentage budget may be exactly 100 but not more, so 100.5 is refused.
    if (CodeRight(cboBudgetType->currentText(), 10) == QLatin1String("P")
        && txtAmount->text().trimmed().toDouble() > 100)
        return refuse(txtAmount, MsgPercentOver100, lblAmount);
    // A failing check call stops the save with no message from this method.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkTrainingPolicy"), {organisationCode(), levelCode()})))
        return false;
    FetchRow();
    // A stored policy for the level refuses an ADD. For an update, finding one is expected and
    // lets the save go on.
    if (EditMode == QLatin1String("ADD") && gFound)
        return refuse(cboLevelID, MsgRecordExists, nullptr);
    return true;
}

// The write with the screen's key (an update's or a delete's: the level that was loaded), the
// given hours, codes and value, and EditMode.  An update or a delete first compares the loaded
// policy with what is stored, in the same transaction.
bool frmTrainingPolicySetup::SaveData(const QStringList& values)
{
    const bool update = EditMode == QLatin1String("UPD") || EditMode == QLatin1String("DEL");
    // Example: after level L1 is loaded, an update keys on L1 from the picture even if the level
    // box now shows another level. After Initialize, with no picture loaded, the screen's current
    // organisation and level are used.
    const QStringList key = update && picture_.loaded() ? picture_.key() : QStringList{organisationCode(), levelCode()};
    {
        Transaction tx;
        // A mismatch returns before commit, so the write is never sent and no failure message is
        // shown here.
        if (update && !picture_.stillStored())
            return false;
        if (!ExecSQLQuiet(Proc(QStringLiteral("sp_kv_insUpdDelTrainingPolicy"), key + values + QStringList{EditMode}))) {
            ShowFailure();
            return false;
        }
        if (!tx.commit())
            return false;
    }
    // The saved hint is shown only after the transaction's scope has closed with a successful
    // commit.
    ShowStatusLabel(HintSaved);
    return true;
}

void frmTrainingPolicySetup::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    if (!ValidateData())
        return;
    const ChangedElsewhereWatch changed;
    // When the budget type is F, Based On was cleared, so its code goes as empty.
    if (!SaveData({txtTrainingHour->text().trimmed(), CodeRight(cboBudgetType->currentText(), 10),
                   CodeRight(cboBasedOn->currentText(), 10), txtAmount->text().trimmed()})) {
        // When the failure came from a change made elsewhere, the policy is read again. In ADD,
        // levelChosen returns at once and nothing is reloaded.
        if (changed.met())
            levelChosen();   // "914": the policy read again shows what is stored
        return;
    }
    // A successful save resets the whole screen, including the level list.
    Initialize();
}

void frmTrainingPolicySetup::cmdDelete_Click()
{
    const QString before = EditMode;
    // DEL is set before the question and given back on No or on failure, so SaveData treats the
    // delete as an update keyed by the loaded policy.
    EditMode = QStringLiteral("DEL");
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        ShowStatusLabel(HintDeleteCancelled);
        EditMode = before;
        return;
    }
    // The key alone decides what goes: the boxes may be empty or hold anything.
    const ChangedElsewhereWatch changed;
    // Zeros and blanks stand in for the values; the key alone picks the row.
    if (!SaveData({QStringLiteral("0"), QString(), QString(), QStringLiteral("0")})) {
        EditMode = before;
        if (changed.met())
            levelChosen();   // "914": the policy read again shows what is stored
        return;
    }
    // After a delete the organisation is chosen again, which reinitialises the screen and reloads
    // the budget types.
    organisationChosen();
}

void frmTrainingPolicySetup::cmdCancel_Click()
{
    // Cancel drops any half-made add or loaded policy by resetting the screen.
    Initialize();
}
