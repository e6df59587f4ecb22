#include "core/ui/masterlist.h"

#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

MasterList::MasterList(const Setup& setup, QWidget* parent)
    : QWidget(parent), setup_(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.title);
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = new QLabel(QStringLiteral("Organisation"), this);
    lblOrgan->setObjectName(QStringLiteral("lblOrgan"));
    lblOrgan->setFrameShape(QFrame::Panel);
    cboOrgan = new QComboBox(this);
    cboOrgan->setObjectName(QStringLiteral("cboOrgan"));
    cboOrgan->setMinimumWidth(320);

    fraDetails = new QGroupBox(this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    grid = new Grid(fraDetails);
    grid->setObjectName(setup.gridName);
    grid->setMaxCols(setup.columns);
    grid->setColumnType(1, Grid::CellType::CheckBox);
    grid->setLocked(true);
    grid->setList(true);
    const int charWidth = fontMetrics().averageCharWidth() + 1;
    for (int c = 0; c < setup.widths.size(); ++c)
        grid->setColumnWidth(c + 1, setup.widths[c] * charWidth);
    auto* frameLayout = new QVBoxLayout(fraDetails);
    frameLayout->addWidget(grid);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    if (setup.printButton)
        cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    filters = new QVBoxLayout;
    auto* orgRow = new QHBoxLayout;
    orgRow->addWidget(lblOrgan);
    orgRow->addWidget(cboOrgan, 1);
    filters->addLayout(orgRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdExit}));
    resize(640, 480);

    connect(cmdAdd, &QPushButton::clicked, this, &MasterList::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &MasterList::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &MasterList::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &MasterList::cmdExit_Click);
    if (cmdPrint)
        connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(grid, &Grid::clicked, this, [this](int, int row) {
        if (row >= 1)
            grid->selectRow(row);
    });
    connect(grid, &Grid::doubleClicked, this, [this](int, int row) { openRow(row); });
    OnChooseCall(cboOrgan, this, [this] {
        // The rows of another organisation never stay under this one's name, whatever the
        // screen's own choice reads (and if its read fails).
        if (organisationCode() != rowsOrganisation_) {
            grid->clearRows();
            readRows_.clear();
            shownSelect_.clear();
            rowsOrganisation_.clear();
        }
        organisationChosen();
    });
}

MasterList::~MasterList() = default;

namespace {

// The widgets of a layout and of the layouts in it, in their order.
void LayoutWidgets(QLayout* layout, QList<QWidget*>* out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            out->append(w);
        else if (QLayout* inner = item->layout())
            LayoutWidgets(inner, out);
    }
}

} // namespace

void MasterList::finishSetup()
{
    // The grid is read after the filters above it (a screen adds them after the grid was made).
    QList<QWidget*> above;
    LayoutWidgets(filters, &above);
    QWidget* lastFilter = nullptr;
    for (QWidget* w : above) {
        if (w->focusPolicy() & Qt::TabFocus)
            lastFilter = w;
    }
    if (lastFilter)
        QWidget::setTabOrder(lastFilter, grid->view());
    TabOrderLast(this, {cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdExit});
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan);
}

void MasterList::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(setup_.formName);
}

QString MasterList::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

void MasterList::reloadGrid()
{
    const Statement select = gridStatement();
    const QStringList selectKey = QStringList{select.text} + select.args;
    if (ExecSQL(select)) {
        readRows_ = ResultRows();
        shownStatement_ = select;
        FillGrid(grid);
        shownSelect_ = selectKey;
        rowsOrganisation_ = organisationCode();
        return;
    }
    // The rows of another select (another organisation or filter) are never left showing.
    if (!IsConnectionLost(gLastState) || selectKey != shownSelect_) {
        grid->clearRows();
        readRows_.clear();
        shownSelect_.clear();
        rowsOrganisation_.clear();
    }
}

void MasterList::openEditor(int row)
{
    // The editor is made ready unseen and shown once, modally: showing and hiding it first
    // races the window manager, which may leave the modal window unmapped.
    MasterEdit* editor = createEditor();
    SelectOrganisation(editor->cboOrgan, organisationCode());
    if (row == 0) {
        editor->startAdd([this, editor] { addStarted(editor); });
    } else {
        handOver(editor, row);
    }
    // A row whose record is found gone ("201") opens no edit screen on it: the grid, read
    // again, no longer lists it.
    if (row == 0 || !editor->recordFoundGone())
        platform().execModal(editor);
    delete editor;
    editorDone();
}

void MasterList::editorDone()
{
    if (!ActionStopped())
        editorClosed();
}

void MasterList::handOver(MasterEdit* editor, int row)
{
    editor->cboID->addItem(grid->text(2, row));
    Choose(editor->cboID, editor->cboID->count() - 1);
}

// Opening the edit screen is a load: a lost connection it meets before the screen shows is
// told as an opening cut short.
void MasterList::cmdAdd_Click()
{
    const LoadWatch opening;
    openEditor(0);
}

void MasterList::openRow(int row)
{
    if (row < 1 || row > grid->maxRows())
        return;
    const LoadWatch opening;
    openEditor(row);
}

void MasterList::cmdUpdate_Click()
{
    const int row = grid->activeRow();
    const bool opens = row >= 1 && row <= grid->maxRows();
    openRow(row);
    if (setup_.closeAfterUpdate && (opens || setup_.closeWithoutRow))
        close();
}

QString MasterList::DeletedBeforeText(const QStringList& deleted)
{
    if (deleted.isEmpty())
        return QString();
    return QStringLiteral("\n\nThese ticked records had been deleted before:\n") + deleted.join(u'\n');
}

QVector<int> MasterList::tickedRows() const
{
    QVector<int> rows;
    for (int row = 1; row <= grid->maxRows(); ++row) {
        if (grid->value(1, row) == QLatin1String("1"))
            rows.append(row);
    }
    return rows;
}

bool MasterList::rowsStillStored(const QVector<int>& rows, bool withTurns, const QString& changedText)
{
    QVector<LoadedPicture::Turn> turns;
    QVector<QStringList> asRead;
    for (int row : rows) {
        // A grid whose read failed has no rows as read: "913".
        asRead.append(readRows_.value(row - 1));
        if (withTurns && setup_.turnKeyParts > 0) {
            const Statement remove = deleteStatement(row);
            turns.append({remove.name, remove.args.mid(0, setup_.turnKeyParts)});
        }
    }
    return LoadedPicture::RowsStillStored(turns, shownStatement_, asRead, changedText);
}

void MasterList::cmdDelete_Click()
{
    EditMode = QStringLiteral("DEL");
    if (setup_.deleteHints)
        ShowStatusLabel(HintDeleting);
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        if (setup_.deleteHints)
            ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // The rows a check or a key refused, listed once in "210".  Any other failure is shown
    // once, after the delete's transaction has ended (no other workstation waits while the box
    // is up), naming the ticked records that were not deleted and those that were; its row is
    // not called "in use".  A lost connection, told where it happened, ends the loop (the rows
    // after it would only fail again), and so does a record another workstation holds: the
    // delete waits one lock limit in all, not one per held record, and the records it already
    // deleted are not kept locked against everyone while it waits on the next.  The ticked
    // records after the stop are not reached: they are named as not deleted.
    const QVector<int> ticked = tickedRows();
    QString refused;
    QStringList deletedNames, failedNames, tickedNames;
    QVector<int> deletedRows;
    for (int row : ticked)
        tickedNames << refusedText(row);
    QString failState, failError, failRow;
    auto failed = [&] {
        if (failState.isEmpty() && !IsConnectionLost(gLastState)) {
            failState = gLastState;
            failError = gLastError;
            failRow = gFailedRow;
        }
    };
    bool committed = false;   // the last transaction that ran committed
    bool lost = false;        // a lost connection stopped the delete
    bool compared = true;     // every ticked row was still stored as read when its turn came
    // More rows than one transaction holds turns of: each must still be as read before any goes.
    if (ticked.size() > TurnsPerTransaction && !rowsStillStored(ticked, false)) {
        compared = false;
        lost = IsConnectionLost(gLastState);
    }
    qsizetype stop = compared ? ticked.size() : 0;   // the first ticked row not reached
    for (qsizetype first = 0; compared && first < ticked.size(); first += TurnsPerTransaction) {
        const QVector<int> chunk = ticked.mid(first, TurnsPerTransaction);
        QStringList chunkDeleted;
        QString chunkRefused;
        QVector<int> chunkRows;
        bool stopped = false;
        {
            Transaction all;
            if (!rowsStillStored(chunk, true, DeletedBeforeText(deletedNames))) {
                compared = false;
                lost = IsConnectionLost(gLastState);
                stop = first;
                break;
            }
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                const int row = chunk[i];
                const QString& name = tickedNames[first + i];
                if (stopped) {
                    failedNames << name;
                    continue;
                }
                Transaction one;
                // No check, or a check that answers no row, lets the delete go ahead.
                const Statement check = checkStatement(row);
                bool free = true, ran = true;
                if (!check.text.isEmpty()) {
                    ran = ExecSQLQuiet(check);
                    if (ran) {
                        FetchRow();
                        free = !gFound;
                    }
                }
                if (ran && free) {
                    ran = ExecSQLQuiet(deleteStatement(row));
                    // A reference the keys refuse is listed like the check's refusals.
                    if (!ran && MeaningOfFailure(gLastState, gLastError).msgId == MsgInUse) {
                        ran = true;
                        free = false;
                    }
                }
                if (!ran) {
                    failed();   // the row stays
                    failedNames << name;
                    lost = IsConnectionLost(gLastState);
                    stopped = lost || gLastState == QLatin1String("55P03");
                } else if (free) {
                    one.commit();
                    chunkDeleted << name;
                    chunkRows << row;
                    if (setup_.savedHintPerDelete)
                        ShowStatusLabel(HintSaved);
                } else {
                    chunkRefused += u'\r' + name;
                }
            }
            // A commit that fails is told below, with the records it kept.
            committed = all.commit(false);
        }
        if (!committed) {
            if (failState.isEmpty())
                failed();
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                if (!failedNames.contains(tickedNames[first + i]))
                    failedNames << tickedNames[first + i];
            }
            stop = first + chunk.size();
            break;
        }
        deletedNames << chunkDeleted;
        deletedRows << chunkRows;
        refused += chunkRefused;
        if (stopped) {
            stop = first + chunk.size();
            break;
        }
    }
    // The ticked records never reached are not deleted.
    for (qsizetype i = stop; i < ticked.size(); ++i) {
        if (!failedNames.contains(tickedNames[i]))
            failedNames << tickedNames[i];
    }
    if (!failState.isEmpty()) {
        const QString outcome = QStringLiteral("\n\nNot deleted:\n") + failedNames.join(u'\n')
            + (deletedNames.isEmpty() ? QStringLiteral("\n\nNothing was deleted.")
                                      : QStringLiteral("\n\nDeleted:\n") + deletedNames.join(u'\n'));
        gLastState = failState;
        gLastError = failError;
        gFailedRow = failRow;
        ShowFailure({}, outcome);
        ShowStatusLabel(QString());   // only the box tells what was stored, never "Saved."
    } else if (!compared) {
        ShowStatusLabel(QString());   // its box told what was deleted, if anything
    } else if (setup_.deleteHints && committed && !deletedNames.isEmpty()) {
        ShowStatusLabel(HintSaved);   // the status bar tells how the delete ended
    } else {
        EndProgressHint();
    }
    // After a lost connection the delete stored nothing more, and the grid shows what is stored:
    // it stays as it was, its ticks too, for the delete to be done again (less the rows that an
    // earlier transaction did delete).  Its reload would be part of the stopped action and send
    // nothing, leaving the grid empty.
    if (lost) {
        std::sort(deletedRows.begin(), deletedRows.end(), std::greater<int>());
        for (int row : deletedRows) {
            grid->deleteRow(row);
            readRows_.remove(row - 1);
        }
    } else {
        afterDelete();
    }
    // A commit that failed kept every row of its transaction and has said so: none of them is
    // named "in use" either.
    if (compared && !refused.isEmpty())
        ShowMessage(MsgInUse, u'\r' + refused, QString(), MsgTypeExclamation);
}

void MasterList::cmdExit_Click()
{
    if (setup_.clearHintOnExit)
        ShowStatusLabel(QString());
    close();
}

void MasterList::labelCodeList(const QString& detailsTitle, const QString& idHeader)
{
    fraDetails->setTitle(detailsTitle);
    grid->setText(1, 0, QStringLiteral("Delete"));
    grid->setText(2, 0, idHeader);
    grid->setText(3, 0, QStringLiteral("Description"));
    labels.caption(1, lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3)
        .tooltip(4, cmdAdd).tooltip(5, cmdUpdate).tooltip(6, cmdPrint).tooltip(7, cmdExit)
        .custom(8, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .screenCaption(9, this).caption(10, fraDetails);
}
