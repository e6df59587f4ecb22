/*
 * This screen keeps, for each organisation and position, minimum-score limits on competency
 * structures, each limit with a training flag and a performance-management flag. Choosing an
 * organisation fills the positions. Choosing a position fills the structures and the grid through
 * one select procedure, and the screen remembers the key and rows it read. Clicking a row loads
 * that limit into the panel in UPD mode; Add opens the panel in ADD mode with an extra item at the
 * top. Update validates through the check procedure, then writes in one transaction after
 * confirming the loaded row is still stored as read. Delete writes every ticked limit, plus the
 * loaded one, with mode DEL. When either step meets a change made elsewhere, reloadStored reads
 * the grid again and restores the ticks and the loaded row.
 */
#include "positions/frmCompMinScore.h"

#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"
#include "positions/scoretext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The last argument of kSelect chooses what it answers: POSITION, COMP or DETAIL.
const QString kSelect = QStringLiteral("sp_kv_selCompScore");
const QString kCheck = QStringLiteral("sp_kv_chkCompScore");
const QString kWrite = QStringLiteral("sp_kv_InsUpdDelCompScore");

// Check boxes are sent to the procedures as the text "1" or "0".
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

frmCompMinScore::frmCompMinScore(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCompMinScore"));
    setWindowTitle(QStringLiteral("Competency Structure Score"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblPosition = NamedLabel(this, "lblPosition", "position");
    cboPosition = NamedCombo(this, "cboPosition");

    fraDetails = NamedControl<QGroupBox>(this, "fraDetails");
    fraDetails->setTitle(QStringLiteral("details"));
    grdScore = NamedGrid(fraDetails, "grdScore", {QStringLiteral("delete"), QStringLiteral("competency structure"),
                                                  QStringLiteral("score less than"), QStringLiteral("training"),
                                                  QStringLiteral("performance management")},
                         {7, 24, 14, 9, 24});
    // Only Mark stays unlocked, so the delete tick is the one cell a user can change in the grid.
    for (int col : {Mark, Training, Performance})
        grdScore->setColumnType(col, Grid::CellType::CheckBox);
    for (int col : {Comp, Score, Training, Performance})
        grdScore->setColumnLocked(col, true);
    grdScore->setColumnAlignment(Score, Qt::AlignRight | Qt::AlignVCenter);
    grdScore->setList(true);
    auto* frame = new QVBoxLayout(fraDetails);
    frame->addWidget(grdScore);

    panSetup = NamedControl<QWidget>(this, "panSetup");
    lblComp = NamedLabel(panSetup, "lblComp", "competency structure");
    cboComp = NamedCombo(panSetup, "cboComp");
    lblScore = NamedLabel(panSetup, "lblScore", "Score less than");
    txtScore = NamedTextBox(panSetup, "txtScore", 3);
    InstallNumericFilter(txtScore, false, false);
    // The box is made wide enough for four zeros plus a margin.
    txtScore->setMaximumWidth(txtScore->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    chkTraining = NamedControl<QCheckBox>(panSetup, "chkTraining");
    chkTraining->setText(QStringLiteral("training"));
    chkPerformanceMgt = NamedControl<QCheckBox>(panSetup, "chkPerformanceMgt");
    chkPerformanceMgt->setText(QStringLiteral("performance management"));
    auto* panel = new QGridLayout(panSetup);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(lblComp, 0, 0);
    panel->addWidget(cboComp, 0, 1, 1, 4);
    panel->addWidget(lblScore, 1, 0);
    panel->addWidget(txtScore, 1, 1);
    panel->addWidget(chkTraining, 1, 2);
    panel->addWidget(chkPerformanceMgt, 1, 3);
    panel->setColumnStretch(4, 1);

    cmdAdd = CaptionedButton(this, "cmdAdd", ButtonPicture::Add);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdDelete = CaptionedButton(this, "cmdDelete", ButtonPicture::Delete);
    cmdPrint = CaptionedButton(this, "cmdPrint", ButtonPicture::Print);
    cmdPrint->hide();   // in the layout without an action
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* top = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1);
    top->addWidget(lblPosition, 1, 0);
    top->addWidget(cboPosition, 1, 1);
    top->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraDetails, 1);
    layout->addWidget(panSetup);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));
    resize(630, 440);   // the grid's columns whole, their captions bold as a selected row shows them

    OnChoose(cboOrgan, this, &frmCompMinScore::organisationChosen);
    OnChoose(cboPosition, this, &frmCompMinScore::positionChosen);
    connect(grdScore, &Grid::clicked, this, &frmCompMinScore::grdScore_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCompMinScore::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCompMinScore::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCompMinScore::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCompMinScore::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // One text goes both to the grid header cell (row 0) and to the matching panel caption, so the
    // two always read the same.
    const auto both = [](QWidget* caption, Grid* grid, int col) {
        return [caption, grid, col](const QString& t) {
            grid->setText(col, 0, t);
            if (auto* l = qobject_cast<QLabel*>(caption))
                l->setText(t);
            else if (auto* b = qobject_cast<QAbstractButton*>(caption))
                b->setText(t);
        };
    };
    labels_.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblPosition).caption(4, fraDetails)
        .custom(5, both(lblComp, grdScore, Comp)).custom(6, both(lblScore, grdScore, Score))
        .custom(7, both(chkTraining, grdScore, Training)).custom(8, both(chkPerformanceMgt, grdScore, Performance))
        .tooltip(9, cmdAdd).tooltip(10, cmdUpdate)
        .custom(11, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grdScore->setText(Mark, 0, t);
        })
        .tooltip(12, cmdPrint).tooltip(13, cmdCancel).tooltip(14, cmdExit);

    // ValidateData and SaveData send this as the limit's previous score, so it must never be
    // blank.
    LoadedScore = QStringLiteral("0");
    CenterForm(this);
    RetrieveLabel();
    // The form is cleared before the organisations are filled, so the panel and buttons start in
    // their idle state.
    ClearForm();
    FillOrganisation(cboOrgan, true);
}

void frmCompMinScore::RetrieveLabel()
{
    labels_.apply(objectName());
}

QString frmCompMinScore::positionId() const
{
    // The position code is read from the item text by CodeRight; the result is empty while no
    // position is chosen.
    return cboPosition->currentIndex() >= 0 ? CodeRight(cboPosition->currentText(), 10) : QString();
}

// A loaded limit keeps its own sub competency; a new one takes the chosen item's.
QString frmCompMinScore::compCode() const
{
    if (!LoadedComp.isEmpty())
        return LoadedComp;
    return cboComp->currentIndex() >= 0 ? CodeRight(cboComp->currentText(), 10) : QString();
}

QStringList frmCompMinScore::limitArgs(const QString& comp, const QString& loadedScore, const QString& score,
                                       const QString& training, const QString& performance, const QString& mode) const
{
    // Check, write and delete all use one argument order: organisation, position, structure,
    // previous score, new score, training, performance, mode.
    return {OrganisationCode(cboOrgan), positionId(), comp, loadedScore, score, training, performance, mode};
}

void frmCompMinScore::ClearForm()
{
    EditMode.clear();
    // With LoadedComp empty, compCode falls back to the combo. With loadedRow_ empty, Delete adds
    // no panel limit.
    LoadedComp.clear();
    loadedRow_.clear();
    panSetup->setEnabled(false);
    // The index is reset only when there are items.
    if (cboComp->count() > 0)
        cboComp->setCurrentIndex(-1);
    txtScore->clear();
    chkTraining->setChecked(false);
    chkPerformanceMgt->setChecked(false);
    cmdAdd->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// Another organisation shows nothing of the previous one's limits, also when it has no positions.
void frmCompMinScore::organisationChosen()
{
    ClearForm();
    cboComp->clear();
    // The grid is emptied here so another organisation never shows the previous one's limits, even
    // when the position read fails.
    grdScore->setMaxRows(0);
    cboPosition->clear();
    if (ExecSQL(Proc(kSelect, {OrganisationCode(cboOrgan), QString(), QStringLiteral("POSITION")})))
        FillCombo(cboPosition, true);
}

void frmCompMinScore::positionChosen()
{
    ClearForm();
    FillComp();
    LoadScoreGrid();
}

void frmCompMinScore::FillComp()
{
    cboComp->clear();
    if (ExecSQL(Proc(kSelect, {OrganisationCode(cboOrgan), positionId(), QStringLiteral("COMP")})))
        FillCombo(cboComp, false);
}

void frmCompMinScore::LoadScoreGrid()
{
    grdScore->setMaxRows(0);
    readRows_.clear();
    // readKey_ records which organisation and position the grid was read for. It is cleared when
    // the read fails, so limitsStillStored then refuses every write.
    readKey_ = {OrganisationCode(cboOrgan), positionId()};
    if (!ExecSQL(Proc(kSelect, readKey_ + QStringList{QStringLiteral("DETAIL")}))) {
        readKey_.clear();
        return;
    }
    // Delete takes readRows_[row - 1] as the read form of grid row row.
    readRows_ = ResultRows();
    FillGrid(grdScore);
}

bool frmCompMinScore::loadedLimitStillStored()
{
    return limitsStillStored({loadedRow_});
}

bool frmCompMinScore::limitsStillStored(const QVector<QStringList>& limits)
{
    // A grid read for another organisation or position, or one whose read failed, cannot stand for
    // the stored limits, so the write is refused.
    if (readKey_ != QStringList{OrganisationCode(cboOrgan), positionId()}) {
        LoadedPicture::ShowNotReadWhole();
        return false;
    }
    // The comparison itself is left to RowsStillStored, which is given the write procedure, the
    // key, the same DETAIL query and the rows as read.
    return LoadedPicture::RowsStillStored(kWrite, readKey_, Proc(kSelect, readKey_ + QStringList{QStringLiteral("DETAIL")}),
                                          limits);
}

void frmCompMinScore::grdScore_Click(int col, int row)
{
    // Header row 0 and rows past the end are ignored.
    if (row < 1 || row > grdScore->maxRows())
        return;
    // A click in the delete column only enables Delete; the panel stays as it is.
    if (col == Mark) {
        cmdDelete->setEnabled(true);
        return;
    }
    grdScore->selectRow(row);
    const QString item = grdScore->text(Comp, row).trimmed();
    const QString code = CodeRight(item, 10);
    // A limit for every structure, or for one the position no longer requires, is not among
    // the position's structures: its own item is shown.
    if (!LocateComboItem(cboComp, code, 10, QStringLiteral("R"))) {
        cboComp->insertItem(0, item);
        cboComp->setCurrentIndex(0);
    }
    LoadedScore = grdScore->text(Score, row).trimmed();
    LoadedComp = code;
    // The limit as the grid's read answered it.
    loadedRow_.clear();
    // A read row holds each grid column one place to the left. It matches on the code (ignoring
    // case) and the trimmed score, and the first match wins. With no match, loadedRow_ stays
    // empty.
    for (const QStringList& r : std::as_const(readRows_)) {
        if (CodeRight(r.value(Comp - 1), 10).compare(code, Qt::CaseInsensitive) == 0
            && r.value(Score - 1).trimmed() == LoadedScore) {
            loadedRow_ = r;
            break;
        }
    }
    txtScore->setText(LoadedScore);
    chkTraining->setChecked(grdScore->isChecked(Training, row));
    chkPerformanceMgt->setChecked(grdScore->isChecked(Performance, row));
    panSetup->setEnabled(true);
    // In UPD mode the structure is locked, because it names the limit together with its score;
    // compCode returns LoadedComp anyway.
    cboComp->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    EditMode = QStringLiteral("UPD");
}

void frmCompMinScore::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    ClearForm();
    grdScore->clearSelection();
    EditMode = QStringLiteral("ADD");
    cboComp->setEnabled(true);
    FillComp();
    // When the position has any structures, an item read from reference ALLCOMPETENCY in the
    // current language goes on top. Its text is empty if the reference is not found. Index -1
    // leaves nothing preselected.
    if (cboComp->count() > 0) {
        QString all;
        if (ExecSQL(Proc(QStringLiteral("sp_ox_selReference"), {QStringLiteral("ALLCOMPETENCY"), QStringLiteral("1"), gLanguage}))) {
            FetchRow();
            if (gFound)
                all = gData[1];
        }
        cboComp->insertItem(0, all);
        cboComp->setCurrentIndex(-1);
    }
    panSetup->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdUpdate->setEnabled(true);
    FocusFirstField(panSetup);
}

// Every test comes before the first statement: a score the database cannot keep is refused
// here, never sent as another number.
bool frmCompMinScore::ValidateData()
{
    // Each refusal returns at once, so the check query runs only on a complete form.
    if (IsBlank(cboPosition->currentText()))
        return Refuse(cboPosition, MsgRequiredField, lblPosition->text());
    if (IsBlank(cboComp->currentText()) || compCode().isEmpty())
        return Refuse(cboComp, MsgRequiredField, lblComp->text());
    const TypedScore typed = ReadScore(txtScore->text());
    if (!typed.refusal.isEmpty())
        return Refuse(txtScore, typed.refusal, typed.refusal == MsgScoreOver100 ? QString() : lblScore->text());
    // A new limit has no previous score, so "0" is sent.
    if (IsBlank(LoadedScore))
        LoadedScore = QStringLiteral("0");
    if (!ExecSQL(Proc(kCheck, limitArgs(compCode(), LoadedScore.trimmed(), QString::number(typed.score),
                                        Flag(chkTraining->isChecked()), Flag(chkPerformanceMgt->isChecked()), EditMode))))
        return false;
    FetchRow();
    // Any row answered by the check means the structure and score already name a limit.
    if (gFound)
        return Refuse(txtScore, MsgRecordExists);   // the limit is named by its score
    return true;
}

bool frmCompMinScore::SaveData()
{
    const TypedScore typed = ReadScore(txtScore->text());
    // The staleness check and the write share one transaction, which is committed only after both
    // succeed.
    Transaction tx;
    // Only UPD has a loaded row to check; ADD writes without it.
    if (EditMode == QLatin1String("UPD") && !loadedLimitStillStored())
        return false;   // shown; the panel keeps what was typed
    if (!ExecSQL(Proc(kWrite, limitArgs(compCode(), LoadedScore.trimmed(), QString::number(typed.score),
                                        Flag(chkTraining->isChecked()), Flag(chkPerformanceMgt->isChecked()), EditMode))))
        return false;   // shown; the panel keeps what was typed
    if (!tx.commit())
        return false;
    ShowStatusLabel(HintSaved);
    // The grid is read again after the commit, so readKey_ and readRows_ describe what is stored
    // now.
    LoadScoreGrid();
    return true;
}

void frmCompMinScore::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is started before validation, so a change reported during either step triggers
    // reloadStored.
    const ChangedElsewhereWatch changed;
    if (!ValidateData() || !SaveData()) {
        if (changed.met())
            reloadStored();
        return;
    }
    // On success the grid was already read again in SaveData; only the panel is cleared here.
    ClearForm();
}

// After "914": the grid read again shows what is stored; the limits ticked and the one loaded
// into the panel, where they are still stored under their sub competency and score, are ticked
// and loaded again as they are stored now.
void frmCompMinScore::reloadStored()
{
    const auto keyOf = [this](int row) {
        // A row's key is the lowercased code, character 31, then the trimmed score. For example,
        // code ABC with score " 50" gives "abc", char 31, "50".
        return CodeRight(grdScore->text(Comp, row), 10).toLower() + QChar(31) + grdScore->text(Score, row).trimmed();
    };
    const QString loaded = LoadedComp.isEmpty() ? QString() : LoadedComp.toLower() + QChar(31) + LoadedScore.trimmed();
    QStringList ticked;
    for (int row = 1; row <= grdScore->maxRows(); ++row) {
        if (grdScore->isChecked(Mark, row))
            ticked << keyOf(row);
    }
    // The form is cleared and the grid read again. Ticks come back only on rows whose key still
    // matches, so a limit removed elsewhere, or given a new score, loses its tick.
    ClearForm();
    LoadScoreGrid();
    int reload = 0;
    for (int row = 1; row <= grdScore->maxRows(); ++row) {
        if (ticked.contains(keyOf(row))) {
            grdScore->setChecked(Mark, row, true);
            cmdDelete->setEnabled(true);
        }
        if (!loaded.isEmpty() && keyOf(row) == loaded)
            reload = row;
    }
    // The click reloads the panel in UPD mode from the fresh row and the fresh readRows_.
    if (reload > 0)
        grdScore_Click(Comp, reload);
}

// The ticked limits and the one loaded in the panel (unless it is ticked too) go together or
// not at all.  The panel's limit is the row as loaded: typed values cannot name another.  Each
// of them must still be stored as the grid read it: when another workstation has changed or
// removed any since, nothing is deleted, "914" says so and the grid is read again.
void frmCompMinScore::cmdDelete_Click()
{
    if (!ConfirmDelete())
        return;
    // The previous mode is kept so a failed delete can restore it.
    const QString before = EditMode;
    EditMode = QStringLiteral("DEL");
    // Previous score and both flags are sent as "0": only the structure and the score name the
    // limit to delete.
    const QString zero = QStringLiteral("0");
    struct Limit {
        QString comp, score;
    };
    QVector<Limit> limits;
    QVector<QStringList> asRead;
    bool loadedTicked = false;
    for (int row = 1; row <= grdScore->maxRows(); ++row) {
        if (!grdScore->isChecked(Mark, row))
            continue;
        const QString comp = CodeRight(grdScore->text(Comp, row), 10);
        const QString score = grdScore->text(Score, row).trimmed();
        // loadedTicked stops the panel's limit from being sent twice when its row is also ticked.
        loadedTicked = loadedTicked
            || (comp.compare(LoadedComp, Qt::CaseInsensitive) == 0 && score == LoadedScore.trimmed());
        limits.append({comp, score});
        asRead.append(readRows_.value(row - 1));
    }
    // Example: with rows A/50 and B/70 ticked and C/60 loaded, three limits are deleted; with B/70
    // loaded instead, two are.
    if (!LoadedComp.isEmpty() && !loadedTicked) {
        limits.append({LoadedComp, LoadedScore.trimmed()});
        asRead.append(loadedRow_);
    }
    const ChangedElsewhereWatch changed;
    bool ok = true;
    {
        Transaction tx;
        // With no limits, the check is skipped, the loop writes nothing and the empty transaction
        // is committed.
        if (!limits.isEmpty() && !limitsStillStored(asRead)) {
            ok = false;   // shown
        } else {
            // The loop stops at the first failed write. The failure is reported once, through
            // ShowFailure below, and the transaction is rolled back.
            for (qsizetype i = 0; ok && i < limits.size(); ++i)
                ok = ExecSQLQuiet(Proc(kWrite, limitArgs(limits[i].comp, zero, limits[i].score, zero, zero, EditMode)));
            if (!ok)
                tx.rollback();
            if (!ok || !tx.commit()) {
                ShowFailure();
                ok = false;
            }
        }
    }
    if (!ok) {
        // Restoring the mode lets the panel keep its UPD or ADD state after the refusal.
        EditMode = before;
        if (changed.met())
            reloadStored();
        return;
    }
    ClearForm();
    LoadScoreGrid();
}

void frmCompMinScore::cmdCancel_Click()
{
    ClearForm();
    // Cancel also clears the status hint left by Add or Update.
    ShowStatusLabel(QString());
}
