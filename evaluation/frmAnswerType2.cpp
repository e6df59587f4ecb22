/*
 * The answer-type edit screen builds on MasterEdit by adding a frame that holds the choice grid,
 * the Add and Delete item buttons and the up and down movers. Initialize and detailNotFound
 * disable the frame; addStarted and showDetail enable it, and showDetail refills the grid from the
 * ANSWERDESC read. Each choice keeps a hidden number in column 3, given when it is added. The
 * movers share one RowMoveState, which a grid click resets. A save first checks that every choice
 * has text, then writeRecord deletes the stored type and adds each choice again in one
 * transaction.
 */
#include "evaluation/frmAnswerType2.h"

#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same procedure deletes the whole type and adds each choice; the last argument, "DEL" or
// "ADD", picks the action.
const QString kWrite = QStringLiteral("sp_kv_insUpdDelAnswerType");
// Grid columns: 1 holds the delete tick, 2 the choice text and 3 the choice's number, which is
// hidden.
constexpr int kTickCol = 1;
constexpr int kTextCol = 2;
constexpr int kNumberCol = 3;

} // namespace

frmAnswerType2::frmAnswerType2(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmAnswerType2"),
                  .title = QStringLiteral("Type Of Answer"),
                  .selectProc = QStringLiteral("sp_kv_selAnswerType"),
                  .checkProc = QStringLiteral("sp_kv_chkAnswerType"),
                  .idName = QStringLiteral("cboAnswerID"),
                  .idSearchName = QStringLiteral("cmdSrcID"),
                  .idCaptionName = QStringLiteral("lblAnswerID"),
                  .idCaption = QStringLiteral("AnswerID"),
                  .searchTooltipLabel = 16,
                  .deleteShowsSaving = false},
                 parent)
{
    fraAnswer = NamedControl<QGroupBox>(this, "fraAnswer");
    // The number column is given zero width here, and below it is also hidden and locked.
    grdAnswer = NamedGrid(fraAnswer, "grdAnswer", {QStringLiteral("delete"), QStringLiteral("answer type"), QString()},
                          {7, 41, 0});
    grdAnswer->setColumnType(kTickCol, Grid::CellType::CheckBox);
    grdAnswer->setColumnHidden(kNumberCol, true);
    grdAnswer->setColumnLocked(kNumberCol, true);
    grdAnswer->setLastColumnStretch(true);
    cmdAddItem = NamedControl<QPushButton>(fraAnswer, "cmdAddItem");
    cmdAddItem->setText(QStringLiteral("Add"));
    cmdDelItem = NamedControl<QPushButton>(fraAnswer, "cmdDelItem");
    cmdDelItem->setText(QStringLiteral("Delete"));
    cmdUp = PictureButton(fraAnswer, QStringLiteral("cmdUp"), ButtonPicture::Up);
    cmdDown = PictureButton(fraAnswer, QStringLiteral("cmdDown"), ButtonPicture::Down);

    auto* movers = new QVBoxLayout;
    movers->addStretch(1);
    movers->addWidget(cmdUp);
    movers->addWidget(cmdDown);
    movers->addStretch(1);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(grdAnswer, 1);
    gridRow->addLayout(movers);
    auto* frame = new QVBoxLayout(fraAnswer);
    frame->addLayout(gridRow, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(cmdAddItem);
    itemButtons->addWidget(cmdDelItem);
    itemButtons->addStretch(1);
    frame->addLayout(itemButtons);
    fields->addRow(fraAnswer);

    connect(cmdAddItem, &QPushButton::clicked, this, &frmAnswerType2::cmdAddItem_Click);
    connect(cmdDelItem, &QPushButton::clicked, this, &frmAnswerType2::cmdDelItem_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmAnswerType2::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmAnswerType2::cmdDown_Click);
    // Any click clears the pending move state. Row 0 is the header, so only rows from 1 up are
    // selected.
    connect(grdAnswer, &Grid::clicked, this, [this](int, int row) {
        moves.clear();
        if (row >= 1)
            grdAnswer->selectRow(row);
    });

    labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
        .gridHeader(5, grdAnswer, kTextCol).tooltip(6, cmdAddItem).tooltip(7, cmdDelItem).tooltip(8, cmdUp)
        .tooltip(9, cmdDown).tooltip(10, cmdAdd).tooltip(11, cmdUpdate)
        .custom(12, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grdAnswer->setText(kTickCol, 0, t);
        })
        .tooltip(14, cmdCancel).tooltip(15, cmdExit);
    resize(540, 440);
    finishSetup();
}

void frmAnswerType2::Initialize()
{
    // The base reset runs first; then the frame is disabled and the rows cleared, so no choices
    // from the previous type remain.
    MasterEdit::Initialize();
    fraAnswer->setEnabled(false);
    grdAnswer->clearRows();
}

void frmAnswerType2::addStarted()
{
    fraAnswer->setEnabled(true);
}

void frmAnswerType2::detailNotFound()
{
    fraAnswer->setEnabled(false);
}

void frmAnswerType2::showDetail()
{
    fraAnswer->setEnabled(true);
    grdAnswer->clearRows();
    // The choices are written with the type: they belong to what its Update compares.
    if (picture().read(Proc(setup_.selectProc, {organisationCode(), recordId(), QStringLiteral("ANSWERDESC")})))
        FillGrid(grdAnswer);
}

void frmAnswerType2::cmdAddItem_Click()
{
    // With no rows the last row is the header row, whose caption is never blank.
    if (grdAnswer->text(kTextCol, grdAnswer->maxRows()).trimmed().isEmpty())
        return;
    // The number is written only when the row is added. Moving a row later changes its position
    // but never this value.
    const int row = AppendOrderedRow(grdAnswer, kTextCol);
    grdAnswer->setText(kNumberCol, row, QString::number(NextRowNumber(grdAnswer, kNumberCol)));
}

void frmAnswerType2::cmdDelItem_Click()
{
    // A check that cannot run keeps the choice, as a refusal does.
    const QString refused = RemoveTickedRows(
        grdAnswer, kTickCol,
        [this](int row) {
            if (!ExecSQL(Proc(setup_.checkProc, {organisationCode(), recordId().trimmed(),
                                                 grdAnswer->text(kNumberCol, row).trimmed(), QStringLiteral("DELTYPE")})))
                return true;
            FetchRow();
            return gFound;
        },
        [this](int row) { return grdAnswer->text(kTextCol, row).trimmed(); });
    // The refused texts follow a carriage return in the in-use message; if every ticked row was
    // removed, nothing is shown.
    if (!refused.isEmpty())
        ShowMessage(MsgInUse, u'\r' + refused, QString(), MsgTypeExclamation);
}

void frmAnswerType2::cmdUp_Click()
{
    PressUp(grdAnswer, moves);
}

void frmAnswerType2::cmdDown_Click()
{
    PressDown(grdAnswer, moves);
}

bool frmAnswerType2::validateMore()
{
    // An empty grid counts as blank, and the loop stops at the first blank text. For example, with
    // rows "Yes", "" and "No" it stops at row 2, and the refusal names the text column's header.
    bool blank = grdAnswer->maxRows() == 0;
    for (int row = 1; row <= grdAnswer->maxRows() && !blank; ++row)
        blank = IsBlank(grdAnswer->text(kTextCol, row));
    return blank ? refuse(nullptr, MsgRequiredField, grdAnswer->text(kTextCol, 0)) : true;
}

Statement frmAnswerType2::writeStatement()
{
    // This is the delete of the stored type. writeRecord runs it first in every mode, before any
    // choice is added again.
    return Proc(kWrite, {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                         QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("DEL")});
}

// The type is written whole: the delete of the stored type, then one add per choice in grid
// order with its number.  A failure rolls everything back and keeps the screen as it is.  An
// Update runs inside the transaction of its comparison, whose commit still tests the choices
// that answers carry: it says "Saved." itself once that commit has gone through.
bool frmAnswerType2::writeRecord()
{
    // In DEL mode only the delete runs and no choices are added.
    const bool keep = EditMode != QLatin1String("DEL");
    {
        Transaction tx;
        bool ok = ExecSQLQuiet(writeStatement());
        for (int row = 1; keep && ok && row <= grdAnswer->maxRows(); ++row) {
            // Each choice sends both its kept number and its row. A choice numbered 5 that was
            // moved to row 1 is written with number 5 and order 1. A number that is not numeric is
            // sent as 0.
            ok = ExecSQLQuiet(Proc(kWrite, {organisationCode(), recordId().trimmed(),
                                            cboDescription->currentText().trimmed(),
                                            QString::number(grdAnswer->text(kNumberCol, row).trimmed().toInt()),
                                            grdAnswer->text(kTextCol, row).trimmed(), QString::number(row),
                                            QStringLiteral("ADD")}));
        }
        if (!ok) {
            tx.rollback();
            // Every statement ran quietly, so the only message for a failed step is the one
            // ShowFailure picks from setup_.refusals, after the rollback.
            ShowFailure(setup_.refusals);
            return false;
        }
        // A failed commit also returns false, but ShowFailure is not called for it.
        if (!tx.commit())
            return false;
    }
    // The transaction has closed by this point. Only ADD shows "Saved." here; DEL shows nothing.
    if (EditMode == QLatin1String("ADD"))
        ShowStatusLabel(HintSaved);
    return true;
}
