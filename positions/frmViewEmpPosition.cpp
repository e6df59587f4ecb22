/*
 * Shows every position record of one employee, current or target by the chosen side, in a grid,
 * and deletes the ticked ones in one transaction. Choosing an organisation clears the screen. An
 * employee admitted by EmployeeChoice triggers LoadRecords, which remembers the key, the select
 * statement and the rows it read. cmdDelete_Click checks inside the transaction that the ticked
 * rows are still stored as read before deleting. It then reruns the id search so the grid shows
 * what remains, or rereads the list when a record was changed elsewhere.
 */
#include "positions/frmViewEmpPosition.h"

#include "core/dates.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Both name sets are function-local statics, so the returned reference outlives every dialog;
// names_ keeps it as a reference.
const PositionSideNames& SideNames(PositionSide side)
{
    static const PositionSideNames current{.screen = QStringLiteral("frmGrpEmpPosition"),
                                           .history = QStringLiteral("frmViewEmpPosition"),
                                           .title = QStringLiteral("Employee Position"),
                                           .historyTitle = QStringLiteral("View Employee Position History"),
                                           .select = QStringLiteral("sp_kv_selEmpPosition"),
                                           .check = QStringLiteral("sp_kv_chkEmpPosition"),
                                           .write = QStringLiteral("sp_kv_insUpdDelEmpPosition")};
    static const PositionSideNames target{.screen = QStringLiteral("frmGrpEmpTargetPosition"),
                                          .history = QStringLiteral("frmViewEmpTargetPosition"),
                                          .title = QStringLiteral("Employee Target Position"),
                                          .historyTitle = QStringLiteral("View Employee Target Position History"),
                                          .select = QStringLiteral("sp_kv_selTargetPosition"),
                                          .check = QStringLiteral("sp_kv_chkTargetPosition"),
                                          .write = QStringLiteral("sp_kv_insUpdDelTargetPosition")};
    return side == PositionSide::Current ? current : target;
}

frmViewEmpPosition::frmViewEmpPosition(PositionSide side, QWidget* parent)
    : QDialog(parent), names_(SideNames(side))
{
    setObjectName(names_.history);
    setWindowTitle(names_.historyTitle);
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] { ClearForm(); }, .admitted = [this] { LoadRecords(); }});
    fraDetail = NamedControl<QGroupBox>(this, "fraDetail");
    fraDetail->setTitle(QStringLiteral("History"));
    // The widths differ by side, with a wider Current column on the target side.
    grdPosition = NamedGrid(fraDetail, "grdPosition", {QStringLiteral("Delete"), QStringLiteral("Position"),
                                                       QStringLiteral("Current"), QStringLiteral("Start Date"),
                                                       QStringLiteral("Remark")},
                            side == PositionSide::Current ? std::initializer_list<int>{7, 26, 13, 12, 19}
                                                          : std::initializer_list<int>{8, 26, 19, 12, 17});
    grdPosition->setColumnType(Mark, Grid::CellType::CheckBox);
    grdPosition->setColumnType(Current, Grid::CellType::CheckBox);
    grdPosition->setColumnFormat(StartDate, Grid::Format::Date);
    // Only the Mark column stays editable, so ticking is the one change the grid takes.
    for (int col : {Position, Current, StartDate, Remark})
        grdPosition->setColumnLocked(col, true);
    grdPosition->setLastColumnStretch(true);
    auto* inner = new QVBoxLayout(fraDetail);
    inner->addWidget(grdPosition);
    cmdDelete = CaptionedButton(this, "cmdDelete", ButtonPicture::Delete);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(EmployeeFields(lblOrgan, cboOrgan, emp));
    layout->addWidget(fraDetail, 1);
    layout->addLayout(ButtonRow({cmdDelete, cmdExit}));
    resize(640, 400);

    // Changing the organisation drops the employee and the rows read for the previous one.
    OnChooseCall(cboOrgan, this, [this] { ClearForm(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmViewEmpPosition::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    // Caption numbers index the screen's label table. Numbers 9 and 11 each feed two widgets, so
    // they go through custom setters: 9 heads the tick column and is the delete tooltip, and 11 is
    // the tooltip of both employee searches.
    labels_.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, fraDetail).gridHeader(6, grdPosition, Position).gridHeader(7, grdPosition, Current)
        .gridHeader(8, grdPosition, StartDate)
        .custom(9, [this](const QString& t) {
            grdPosition->setText(Mark, 0, t);
            cmdDelete->setToolTip(t);
        })
        .tooltip(10, cmdExit)
        .custom(11, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .gridHeader(12, grdPosition, Remark);

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    // Starting cleared leaves no rows and no loaded key, so Delete returns at once until an
    // employee is admitted.
    ClearForm();
}

void frmViewEmpPosition::RetrieveLabel()
{
    labels_.apply(objectName());
}

void frmViewEmpPosition::ClearForm()
{
    emp->reset();
    // The key and rows are cleared with the grid so a later delete never compares against rows
    // read for another employee.
    grdPosition->setMaxRows(0);
    loadedKey_.clear();
    loadedRows_.clear();
}

void frmViewEmpPosition::cmdEmpIDSearch_Click()
{
    // When the search admits the employee, the admitted callback set in the constructor runs
    // LoadRecords.
    emp->searchById();
}

void frmViewEmpPosition::cmdEmpNameSearch_Click()
{
    emp->searchByName();
}

void frmViewEmpPosition::LoadRecords()
{
    grdPosition->setMaxRows(0);
    // The key is organisation then employee id, and every delete call starts with it. The select
    // adds an empty position and ALL, so it asks for every record of the employee.
    loadedKey_ = {OrganisationCode(cboOrgan), emp->admittedId()};
    loadedSelect_ = Proc(names_.select, QStringList(loadedKey_) << QString() << QStringLiteral("ALL"));
    // The rows are cleared before the read, so a failed read leaves none. cmdDelete_Click pairs
    // grid row r with entry r - 1.
    loadedRows_.clear();
    if (ExecSQL(loadedSelect_)) {
        loadedRows_ = ResultRows();
        FillGrid(grdPosition);
    }
}

// The ticked records go together or not at all, each only as the grid read it (the employee's
// turn taken, in one transaction with the deletes); the list is read again afterwards, so it
// shows what is left.  A refused delete keeps the ticks, unless another workstation changed a
// ticked record ("914"): the list then shows what is stored.
void frmViewEmpPosition::cmdDelete_Click()
{
    // An empty grid asks nothing, and a refused confirmation stops before anything is read or
    // written.
    if (grdPosition->maxRows() < 1 || !ConfirmDelete())
        return;
    QVector<int> ticked;
    QVector<QStringList> asRead;
    // Grid rows are 1-based; value(row - 1) yields an empty list for a row without a read entry.
    for (int row = 1; row <= grdPosition->maxRows(); ++row) {
        if (grdPosition->isChecked(Mark, row)) {
            ticked << row;
            asRead << loadedRows_.value(row - 1);
        }
    }
    // Set up before the transaction so that met() afterwards decides between keeping the ticks and
    // rereading the list.
    const ChangedElsewhereWatch changed;
    const auto remove = [&] {
        Transaction tx;
        // With nothing ticked the check is skipped and the empty transaction commits, so the only
        // effect is the reload.
        if (!ticked.isEmpty() && !LoadedPicture::RowsStillStored(names_.write, loadedKey_, loadedSelect_, asRead))
            return false;
        for (int row : ticked) {
            // The shown date is converted to day/month/year whatever the display format:
            // 06/01/2020 under MM/DD/YYYY becomes 01/06/2020. An unconvertible date is sent empty.
            const QString start = ConvertToDMY(grdPosition->text(StartDate, row).trimmed()).value_or(QString());
            // Each delete names the record by key, the position code cut from the grid text by
            // CodeRight, and the start date. 01/01/1900 and the empty strings fill the remaining
            // slots.
            if (!ExecSQLQuiet(Proc(names_.write, QStringList(loadedKey_) << CodeRight(grdPosition->text(Position, row), 10)
                                                 << QString() << QStringLiteral("01/01/1900") << start << QString()
                                                 << QStringLiteral("DEL")))) {
                // Rolling back undoes the deletes already run for earlier rows before the failure
                // is shown.
                tx.rollback();
                ShowFailure();
                return false;
            }
        }
        // A failed commit is reported and treated like a failed delete.
        if (!tx.commit()) {
            ShowFailure();
            return false;
        }
        return true;
    };
    // Success reruns the id search, which reloads the same employee. Otherwise the list is reread
    // only when met(), else the ticks stay for another try.
    if (remove())
        cmdEmpIDSearch_Click();
    else if (changed.met())
        LoadRecords();
}
