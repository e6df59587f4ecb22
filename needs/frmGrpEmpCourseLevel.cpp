/*
 * Assigns employees to a batch of a course run that is found by typing a course id or a
 * description. Enter or a search button lists the matching courses. Choosing one fills the other
 * field and the start dates, a start date fills the batch ids, and a batch id loads the available
 * and selected lists with the job-level flag fixed at "Y". EditMode "UPD" is the lock test of both
 * typed boxes once a course is chosen, and Initialize clears it. Update replaces the stored
 * participants of loadedBatch_ from lstSEmp against picture_, then empties the form.
 */
#include "needs/frmGrpEmpCourseLevel.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/editcombo.h"
#include "core/ui/pickers.h"
#include "needs/participants.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One procedure serves searching, filling the other field and listing start dates; its fourth
// argument ("IDDISTINCT", "NAMEDISTINCT", "IDDATE" or "NAMEDATE") picks which, and gLanguage is
// always passed last.
const QString kSchedule = QStringLiteral("sp_kv_selSchedule");

} // namespace

frmGrpEmpCourseLevel::frmGrpEmpCourseLevel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrpEmpCourseLevel"));
    setWindowTitle(QStringLiteral("Assign Employee to Course Schedule by Level"));
    auto* lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblCourseID = NamedLabel(this, "lblCourseID", "Course ID");
    cboGrpCourseID = NamedCombo(this, "cboGrpCourseID");
    MakeTypingCombo(cboGrpCourseID);
    cmdGrpSearch1 = SearchButton(this, QStringLiteral("cmdGrpSearch1"));
    lblDesc = NamedLabel(this, "lblDesc", "Description");
    cboGrpDesc = NamedCombo(this, "cboGrpDesc");
    MakeTypingCombo(cboGrpDesc);
    cmdGrpSearch2 = SearchButton(this, QStringLiteral("cmdGrpSearch2"));
    lblDateStart = NamedLabel(this, "lblDateStart", "Date Start");
    cboDateStart = NamedCombo(this, "cboDateStart");
    lblBatchID = NamedLabel(this, "lblBatchID", "Batch ID");
    cboBatchID = NamedCombo(this, "cboBatchID");
    auto* lblAEmp = NamedLabel(this, "lblAEmp", "Available Employee");
    auto* lblSEmp = NamedLabel(this, "lblSEmp", "Selected Employee");
    lstAEmp = EmployeeList(this, "lstAEmp");
    lstSEmp = EmployeeList(this, "lstSEmp");
    cmdAdd1 = MoverButton(this, "cmdAdd1", ">");
    cmdAddAll = MoverButton(this, "cmdAddAll", ">>");
    cmdRemove1 = MoverButton(this, "cmdRemove1", "<");
    cmdRemoveAll = MoverButton(this, "cmdRemoveAll", "<<");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdPrint = CaptionedButton(this, "cmdPrint", ButtonPicture::Print);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1, 1, 4);
    keys->addWidget(lblCourseID, 1, 0);
    keys->addWidget(cboGrpCourseID, 1, 1);
    keys->addWidget(cmdGrpSearch1, 1, 2);
    keys->addWidget(lblDesc, 2, 0);
    keys->addWidget(cboGrpDesc, 2, 1, 1, 3);
    keys->addWidget(cmdGrpSearch2, 2, 4);
    keys->addWidget(lblDateStart, 3, 0);
    keys->addWidget(cboDateStart, 3, 1);
    keys->addWidget(lblBatchID, 3, 2);
    keys->addWidget(cboBatchID, 3, 3, 1, 2);
    keys->setColumnStretch(1, 2);
    keys->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addLayout(MoverLists(lblAEmp, lstAEmp, lblSEmp, lstSEmp, {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll}), 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdPrint, cmdCancel, cmdExit}));

    // The typed boxes count as locked while EditMode is "UPD", which is from the moment a course
    // or batch key is chosen until Initialize or a failed validation.
    auto locked = [this] { return EditMode == QLatin1String("UPD"); };
    // Ids are limited to 10 characters and descriptions to 50; Enter searches the box typed in,
    // and Escape cancels.
    HandleTypedCombo(cboGrpCourseID, {.maxLength = 10,
                                      .onEnter = [this] { Search(true); },
                                      .onEscape = [this] { cmdCancel_Click(); },
                                      .locked = locked});
    HandleTypedCombo(cboGrpDesc, {.maxLength = 50,
                                  .onEnter = [this] { Search(false); },
                                  .onEscape = [this] { cmdCancel_Click(); },
                                  .locked = locked});
    // Choosing an organisation only empties the form. Courses come from a search, never from this
    // choice alone.
    OnChoose(cboOrgan, this, &frmGrpEmpCourseLevel::Initialize);
    OnChoose(cboGrpCourseID, this, &frmGrpEmpCourseLevel::cboGrpCourseID_Click);
    OnChoose(cboGrpDesc, this, &frmGrpEmpCourseLevel::cboGrpDesc_Click);
    OnChoose(cboDateStart, this, &frmGrpEmpCourseLevel::cboDateStart_Click);
    OnChoose(cboBatchID, this, &frmGrpEmpCourseLevel::cboBatchID_Click);
    connect(cmdGrpSearch1, &QToolButton::clicked, this, [this] { Search(true); });
    connect(cmdGrpSearch2, &QToolButton::clicked, this, [this] { Search(false); });
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstAEmp, lstSEmp); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstAEmp, lstSEmp); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstAEmp, lstSEmp); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstAEmp, lstSEmp); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGrpEmpCourseLevel::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrpEmpCourseLevel::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ShowStatusLabel(QString());
        close();
    });

    resize(700, 520);
    CenterForm(this);
    Initialize();
    FillOrganisation(cboOrgan);
}

QString frmGrpEmpCourseLevel::org() const { return OrganisationCode(cboOrgan); }
// The typed or chosen text trimmed, used as the course id without further cutting.
QString frmGrpEmpCourseLevel::courseId() const { return cboGrpCourseID->currentText().trimmed(); }
// Falls back to the text as shown when ConvertToDMY gives no value.
QString frmGrpEmpCourseLevel::start() const
{
    const QString shown = cboDateStart->currentText().trimmed();
    return ConvertToDMY(shown).value_or(shown);
}

void frmGrpEmpCourseLevel::ClearLoaded()
{
    lstAEmp->clear();
    lstSEmp->clear();
    picture_.clear();
    loadedBatch_.clear();
    cmdUpdate->setEnabled(false);
}

void frmGrpEmpCourseLevel::Initialize()
{
    EditMode.clear();
    // Both the items and the edit text of all four boxes are emptied.
    for (QComboBox* c : {cboGrpCourseID, cboGrpDesc, cboDateStart, cboBatchID}) {
        c->clear();
        c->setEditText(QString());
    }
    ClearLoaded();
}

void frmGrpEmpCourseLevel::Search(bool byId)
{
    QComboBox* box = byId ? cboGrpCourseID : cboGrpDesc;
    const QString typed = box->currentText();
    box->clear();
    // The typed text becomes a prefix pattern: typing "AB" searches for "AB%".
    const bool ran = ExecSQL(Proc(kSchedule, {org(), typed + '%', QString(),
                                              byId ? QStringLiteral("IDDISTINCT") : QStringLiteral("NAMEDISTINCT"),
                                              gLanguage}));
    if (ran)
        FillCombo(box, true);
    if (box->count() == 0) {
        // Nothing found, or the search failed (its failure has been shown): nothing is loaded,
        // and the typing stays to search again.
        if (ran)
            ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        // Initialize empties this box too, so the typed text is put back only after it.
        Initialize();
        box->setEditText(typed);
    } else if (byId) {
        ShowStatusLabel(QString());
    }
    box->setFocus();
}

// "IDDATE" takes a course id and fills the description box from column 2 of the first row, while
// "NAMEDATE" fills the id box. No row leaves the target empty, and a failed query leaves it
// unchanged.
void frmGrpEmpCourseLevel::RetrieveCourse(const QString& key, const QString& kind)
{
    if (!ExecSQL(Proc(kSchedule, {org(), key, QString(), kind, gLanguage})))
        return;
    FetchRow();
    const QString other = gFound ? gData[2] : QString();
    QComboBox* target = kind == QLatin1String("IDDATE") ? cboGrpDesc : cboGrpCourseID;
    target->clear();
    target->setEditText(other);
}

void frmGrpEmpCourseLevel::LoadStartDates(const QString& key, const QString& kind)
{
    if (ExecSQL(Proc(kSchedule, {org(), key, QString(), kind, gLanguage})))
        FillCombo(cboDateStart, true);
}

void frmGrpEmpCourseLevel::cboGrpCourseID_Click()
{
    ClearLoaded();
    // EditMode is set before the reads, so typing in the boxes is locked even if they fail.
    EditMode = QStringLiteral("UPD");
    const QString key = courseId();
    RetrieveCourse(key, QStringLiteral("IDDATE"));
    LoadStartDates(key, QStringLiteral("IDDATE"));
    cboGrpCourseID->setFocus();
    cmdUpdate->setEnabled(picture_.loaded());
}

void frmGrpEmpCourseLevel::cboGrpDesc_Click()
{
    ClearLoaded();
    EditMode = QStringLiteral("UPD");
    const QString key = cboGrpDesc->currentText().trimmed();
    RetrieveCourse(key, QStringLiteral("NAMEDATE"));
    LoadStartDates(key, QStringLiteral("NAMEDATE"));
    cboGrpDesc->setFocus();
    cmdUpdate->setEnabled(picture_.loaded());
}

void frmGrpEmpCourseLevel::cboDateStart_Click()
{
    ClearLoaded();
    // The batch ids come from the detail procedure with kind "BATCHID", for the course id as
    // typed.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selDetailSchedule"), {org(), courseId(), start(),
                                                                  QStringLiteral("0"), QStringLiteral("BATCHID")})))
        FillCombo(cboBatchID, true);
}

void frmGrpEmpCourseLevel::cboBatchID_Click()
{
    ClearLoaded();
    const RunKey run{org(), courseId(), start()};
    const QString batch = cboBatchID->currentText().trimmed();
    const QStringList key{run.org, run.course, run.start, batch};
    const QString proc = QStringLiteral("sp_kv_SelGrpEmpCourse");
    // The batch's participants are what a save replaces: lists whose read failed are not saved.
    loadedBatch_ = batch;
    // A failure while beginning the picture or reading either list clears both lists and the
    // picture, and Update stays off.
    if (!BeginRunPicture(picture_, run, batch)
        || !ExecSQL(Proc(proc, QStringList(key) << QStringLiteral("A") << QStringLiteral("Y")))) {
        ClearLoaded();
        return;
    }
    FillList(lstAEmp);
    if (!ExecSQL(Proc(proc, QStringList(key) << QStringLiteral("S") << QStringLiteral("Y")))) {
        ClearLoaded();
        return;
    }
    FillList(lstSEmp);
    // Update turns on only after both reads have succeeded.
    cmdUpdate->setEnabled(true);
}

bool frmGrpEmpCourseLevel::ValidateData()
{
    // All four boxes must be chosen. Otherwise EditMode is cleared, which unlocks typing in the
    // course boxes.
    if (ChoicesMade({{cboGrpCourseID, lblCourseID}, {cboGrpDesc, lblDesc}, {cboDateStart, lblDateStart},
                     {cboBatchID, lblBatchID}}))
        return true;
    EditMode.clear();
    return false;
}

void frmGrpEmpCourseLevel::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // Set before validation; a failed validation clears it again.
    EditMode = QStringLiteral("UPD");
    if (!ValidateData())
        return;
    // The batch that was loaded, its course id trimmed; a refused save keeps the old set and
    // the lists, but for one refused as changed on another workstation ("914"): the batch's
    // lists are read again.
    const ChangedElsewhereWatch changed;
    if (!ReplaceParticipants(PictureRun(picture_), loadedBatch_, QStringLiteral("DEL"),
                             BatchRows(loadedBatch_, lstSEmp), QString(), &picture_)) {
        ShowStatusLabel(QString());
        if (changed.met())
            cboBatchID_Click();
        return;
    }
    // A successful save empties the whole form, so the next batch is found by searching again.
    cmdCancel_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

void frmGrpEmpCourseLevel::cmdCancel_Click()
{
    // Initialize already turns Update off through ClearLoaded, and the line below does it once
    // more.
    Initialize();
    cmdUpdate->setEnabled(false);
    cboGrpCourseID->setFocus();
    ShowStatusLabel(QString());
}
