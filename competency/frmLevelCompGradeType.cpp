/*
 * An edit dialog for one competency grading, keyed by organisation, level type, unit, job level
 * and sub competency. Choosing an organisation resets the dialog and refills the level, competency
 * and type lists. Choosing a key part looks the grading up with sp_kv_selCompGrading and sets
 * EditMode and the buttons for update or add. Update validates through sp_kv_chkLevelCompGrade and
 * then writes through sp_kv_insUpdDelCompGradeType inside a transaction. picture_ holds the key
 * and the row as they were read, so an update of a grading changed since then is refused. Delete
 * is routed through the Update handler, and a successful save resets the dialog.
 */
#include "competency/frmLevelCompGradeType.h"

#include "competency/gradingunits.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "report/report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLevelCompGradeType::frmLevelCompGradeType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLevelCompGradeType"));
    setWindowTitle(QStringLiteral("Competency Grading Type"));
    lblOrganName = NamedLabel(this, "lblOrganName", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    cboOrgan->setMinimumWidth(320);
    lblType = NamedLabel(this, "lblType", "Type");
    cboType = NamedCombo(this, "cboType");
    cboDesc = NamedCombo(this, "cboDesc");
    lblLevel = NamedLabel(this, "lblLevel", "Level");
    cboLevel = NamedCombo(this, "cboLevel");
    lblCompetency = NamedLabel(this, "lblCompetency", "Competency");
    cboCompetency = NamedCombo(this, "cboCompetency");
    for (QLabel* l : {lblOrganName, lblType, lblLevel, lblCompetency})
        l->setFrameShape(QFrame::Panel);
    fraDetail = NamedControl<QGroupBox>(this, "fraDetail");
    fraDetail->setTitle(QStringLiteral("Grading Description"));
    txtGrade = NamedControl<QPlainTextEdit>(fraDetail, "txtGrade");
    auto* detail = new QVBoxLayout(fraDetail);
    detail->addWidget(txtGrade);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrganName, 0, 0);
    keys->addWidget(cboOrgan, 0, 1);
    keys->addWidget(lblType, 1, 0, 2, 1);   // one caption beside the type and its unit
    keys->addWidget(cboType, 1, 1);
    keys->addWidget(cboDesc, 2, 1);
    keys->addWidget(lblLevel, 3, 0);
    keys->addWidget(cboLevel, 3, 1);
    keys->addWidget(lblCompetency, 4, 0);
    keys->addWidget(cboCompetency, 4, 1);
    keys->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(fraDetail, 1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));

    connect(cmdAdd, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLevelCompGradeType::cmdExit_Click);
    // An organisation choice reruns Initialize, which drops the loaded grading and refills the
    // dependent lists. Each of the other key combos starts a fresh lookup.
    OnChoose(cboOrgan, this, &frmLevelCompGradeType::Initialize);
    OnChoose(cboType, this, &frmLevelCompGradeType::typeChosen);
    OnChoose(cboDesc, this, &frmLevelCompGradeType::keyChosen);
    OnChoose(cboLevel, this, &frmLevelCompGradeType::keyChosen);
    OnChoose(cboCompetency, this, &frmLevelCompGradeType::keyChosen);

    resize(560, 440);
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan);
    // Without an organisation to choose the lists are filled here.
    if (cboOrgan->currentIndex() < 0)
        FillGradingLists();
}

void frmLevelCompGradeType::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    labels.screenCaption(1, this).caption(2, lblOrganName).caption(3, lblType).caption(4, lblLevel)
        .caption(5, lblCompetency).caption(6, fraDetail).tooltip(7, cmdAdd).tooltip(8, cmdUpdate)
        .tooltip(9, cmdDelete).tooltip(10, cmdPrint).tooltip(11, cmdCancel).tooltip(12, cmdExit);
    labels.apply(objectName());
}

QStringList frmLevelCompGradeType::key() const
{
    // The five parts are in the order every procedure here takes them: organisation, type, unit,
    // level, competency. The last four are cut from the combo texts with CodeRight at width 10.
    return {OrganisationCode(cboOrgan), CodeRight(cboType->currentText(), 10), CodeRight(cboDesc->currentText(), 10),
            CodeRight(cboLevel->currentText(), 10), CodeRight(cboCompetency->currentText(), 10)};
}

void frmLevelCompGradeType::FillGradingLists()
{
    const QString org = OrganisationCode(cboOrgan);
    // Each list is cleared before its query, so a failed query leaves it empty instead of holding
    // the previous organisation's items.
    cboLevel->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selJobLevel"), {org, QString(), QStringLiteral("IDDESC")})))
        FillCombo(cboLevel, true);
    cboCompetency->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCompStructure"), {org, QString(), QStringLiteral("IDDESC")})))
        FillCombo(cboCompetency, true);
    FillLevelTypes(cboType);
}

void frmLevelCompGradeType::Initialize()
{
    // EditMode and picture_ are cleared, so a later Update cannot act on a grading read before the
    // reset.
    EditMode.clear();
    picture_.clear();
    cboLevel->clear();
    cboCompetency->clear();
    txtGrade->clear();
    cmdAdd->setEnabled(true);
    // Update and Delete stay disabled until a lookup finds a grading or Add is pressed.
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    FillGradingLists();
}

void frmLevelCompGradeType::textDisabled() { txtGrade->setEnabled(false); }
void frmLevelCompGradeType::textEnabled() { txtGrade->setEnabled(true); }

void frmLevelCompGradeType::RetrieveGrading()
{
    // begin records the write procedure and the key before the read. SaveData later writes under
    // this key, even if the combos have moved since.
    picture_.begin(QStringLiteral("sp_kv_insUpdDelCompGradeType"), key());
    // The same five key parts are sent with ID as the mode.
    const bool ran = picture_.read(Proc(QStringLiteral("sp_kv_selCompGrading"), key() << QStringLiteral("ID")));
    bool found = false;
    if (ran) {
        FetchRow();
        found = gFound;
    }
    if (found) {
        txtGrade->setPlainText(gData[3]);
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(true);
        cmdUpdate->setEnabled(true);
        textEnabled();
        return;
    }
    // Not found: picture_ is dropped, so SaveData falls back to the key from the combos.
    picture_.clear();
    txtGrade->clear();
    textDisabled();
    cmdDelete->setEnabled(false);
    cmdUpdate->setEnabled(false);
    // A grading that could not be looked up is neither shown nor offered to be added: choosing
    // it again looks it up.
    EditMode = ran ? QStringLiteral("ADD") : QString();
    cmdAdd->setEnabled(ran);
}

void frmLevelCompGradeType::keyChosen()
{
    // UPD is set before the lookup. RetrieveGrading keeps it only when a grading is found;
    // otherwise it replaces it with ADD or blank.
    EditMode = QStringLiteral("UPD");
    RetrieveGrading();
}

void frmLevelCompGradeType::typeChosen()
{
    EditMode = QStringLiteral("UPD");
    ListUnits(OrganisationCode(cboOrgan), cboType, cboDesc);
    // A chosen unit has looked its grading up already.
    if (cboDesc->currentIndex() < 0)
        RetrieveGrading();
}

void frmLevelCompGradeType::cmdAdd_Click()
{
    // Neither the keys nor the text are cleared. picture_ is left as it is, but in ADD mode
    // SaveData ignores it and writes under the combos' key.
    ShowStatusLabel(HintAdding);
    EditMode = QStringLiteral("ADD");
    cboType->setFocus();
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    textEnabled();
}

bool frmLevelCompGradeType::ValidateData()
{
    // Fields are checked in screen order, stopping at the first blank one and focusing it. A blank
    // unit is reported with the type's caption because that one label spans both combos.
    if (IsBlank(cboType->currentText()))
        return Refuse(cboType, MsgRequiredField, lblType->text());
    if (IsBlank(cboDesc->currentText()))
        return Refuse(cboDesc, MsgRequiredField, lblType->text());
    if (IsBlank(cboLevel->currentText()))
        return Refuse(cboLevel, MsgRequiredField, lblLevel->text());
    if (IsBlank(cboCompetency->currentText()))
        return Refuse(cboCompetency, MsgRequiredField, lblCompetency->text());
    if (IsBlank(txtGrade->toPlainText()))
        return Refuse(txtGrade, MsgRequiredField, fraDetail->title());
    // A check that cannot run refuses: its failure has been shown and nothing is written.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkLevelCompGrade"), key() << EditMode)))
        return false;
    FetchRow();
    // No row back from the check means no conflict.
    if (!gFound)
        return true;
    // A row back always refuses. In ADD or UPD mode, "-999" in gData[1] gives the duplicate
    // message and any other value the record-exists message. In any other mode, the grading is
    // reported as in use.
    const bool keep = EditMode == QLatin1String("ADD") || EditMode == QLatin1String("UPD");
    return Refuse(cboType, !keep ? MsgInUse : gData[1] == QLatin1String("-999") ? MsgDuplicateEntry : MsgRecordExists);
}

bool frmLevelCompGradeType::SaveData()
{
    // An update or delete acts for the grading looked up; an update only while it is stored as
    // it was, compared and written in one transaction.
    const bool loadedKey = EditMode != QLatin1String("ADD") && picture_.loaded();
    const QStringList k = loadedKey ? picture_.key() : key();
    {
        // Every early return leaves this block before commit is reached.
        Transaction tx;
        // Only UPD is compared with the stored row; every other mode goes straight to the write.
        if (EditMode == QLatin1String("UPD") && !picture_.stillStored())
            return false;
        // The description goes as typed, blanks and line breaks included.
        if (!ExecSQLQuiet(Proc(QStringLiteral("sp_kv_insUpdDelCompGradeType"), QStringList(k) << txtGrade->toPlainText() << EditMode))) {
            // ExecSQLQuiet leaves reporting to the caller, so the failure is shown here.
            ShowFailure();
            return false;
        }
        // A failed commit returns false without showing the saved hint.
        if (!tx.commit())
            return false;
    }
    ShowStatusLabel(HintSaved);
    return true;
}

void frmLevelCompGradeType::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is created before both validation and saving, so a changed-elsewhere condition met
    // in either one is seen afterwards.
    const ChangedElsewhereWatch changed;
    if (!ValidateData() || !SaveData()) {
        if (changed.met())   // "914": the grading read again shows what is stored
            RetrieveGrading();
        return;
    }
    // On success the whole dialog resets, keys and text included.
    Initialize();
}

void frmLevelCompGradeType::cmdDelete_Click()
{
    // Delete has no write of its own. The only action it is given is cmdUpdate_Click, together
    // with the current EditMode.
    DeleteThroughUpdate(EditMode, [this] { cmdUpdate_Click(); });
}

void frmLevelCompGradeType::cmdCancel_Click()
{
    // Resets the dialog as a successful save does, and also clears the status hint.
    Initialize();
    cboType->setFocus();
    ShowStatusLabel(QString());
}

void frmLevelCompGradeType::cmdPrint_Click()
{
    // Key parts 3 and 4 (level and competency) go to parameters 4 and 5, after the fixed 2 in
    // parameter 3.
    const QStringList k = key();
    rpt.ResetReport();
    rpt.ReportProcParam(0) = k[0];
    rpt.ReportProcParam(1) = k[1];
    rpt.ReportProcParam(2) = k[2];
    rpt.ReportProcParam(3) = QStringLiteral("2");
    rpt.ReportProcParam(4) = k[3];
    rpt.ReportProcParam(5) = k[4];
    rpt.ReportProcParam(6) = gLanguage;   // the level type's name in the user's language
    PrintReport(QStringLiteral("levelcompgrade.rpt"), QString(), QStringLiteral("Competency Grading Listing"));
}

void frmLevelCompGradeType::cmdExit_Click()
{
    ShowStatusLabel(QString());
    close();
}
