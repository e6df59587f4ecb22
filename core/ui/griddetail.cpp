/*
 * Runs a grid of records with an editor for one row under it. Picking a row copies its grid
 * columns into the fields. Add, Update, Delete and Cancel change the screen's shared edit-mode
 * string and the buttons that mode allows. A save runs the field tests, the screen's own tests,
 * the check procedure and then the write in one transaction, and afterwards reads the grid again
 * and resets. Entries typed but not stored are handed to KeptEntries under a key built from the
 * screen, the rows' owner, the mode and the picked row, and are shown again when the same row is
 * begun. A screen builds the object, then optionally calls connectButtons(), then calls reload()
 * and reset().
 */
#include "core/ui/griddetail.h"

#include "core/config.h"
#include "core/dates.h"
#include "core/dberrors.h"
#include "core/loadedpicture.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/keyrules.h"
#include "core/ui/masteredit.h"
#include "core/ui/textentry.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Always answers false, so any check can end with `return Refuse(...)`.
bool Refuse(QWidget* focus, const QString& msgId, const QString& caption)
{
    // Up and under the cursor while the message is read, and again once it is closed, where
    // the closing box may have given the focus back to the pressed button.
    FocusRefused(focus);
    // An empty caption passes a null extra text, so no lone blank is shown.
    ShowMessage(msgId, caption.isEmpty() ? QString() : u' ' + caption, QString(), MsgTypeExclamation);
    FocusRefused(focus);
    return false;
}

bool RefuseCell(Grid* grid, int col, int row, const QString& msgId, const QString& caption)
{
    // The cell is made active first, so the focus that Refuse gives the grid lands on that cell.
    grid->setActiveCell(col, row);
    return Refuse(grid, msgId, caption);
}

bool ConfirmDelete()
{
    // Any answer other than Yes counts as No.
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) == AnswerYes)
        return true;
    ShowStatusLabel(HintDeleteCancelled);
    return false;
}

void DeleteThroughUpdate(QString& editMode, const std::function<void()>& update)
{
    if (!ConfirmDelete())
        return;
    editMode = QStringLiteral("DEL");
    update();
    // A successful update that resets has already moved the mode away from "DEL". A mode still at
    // "DEL" means the delete was refused or failed, so it goes back to "UPD".
    if (editMode == QLatin1String("DEL"))
        editMode = QStringLiteral("UPD");
}

namespace {

QString captionOf(const GridDetail::Field& f)
{
    // A field without a caption label is refused with the bare message.
    return f.caption ? f.caption->text() : QString();
}

// A value as the database compares it: dates as day/month/year, texts without surrounding
// blanks and in any case.
QString comparable(const QWidget* box, const QString& text)
{
    // A date that cannot be converted is compared as typed.
    if (qobject_cast<const DateBox*>(box))
        return ConvertToDMY(text).value_or(text);
    // For example, " abc " and "ABC" compare as equal.
    return text.trimmed().toCaseFolded();
}

} // namespace

GridDetail::GridDetail(QObject* parent, Setup setup)
    : QObject(parent), setup_(std::move(setup))
{
    // grid, editMode and write are used without further tests; every other setup member is
    // optional.
    Q_ASSERT(setup_.grid && setup_.editMode && setup_.write);
    for (const Field& f : setup_.fields) {
        // Typing stops at the limit; a longer paste stays whole for validate() to refuse.
        if (auto* line = qobject_cast<QLineEdit*>(f.box); line && !qobject_cast<DateBox*>(f.box))
            MakeOneLine(line);
        // Date boxes get neither the one-line setup nor the typing limit.
        if (!qobject_cast<DateBox*>(f.box))
            LimitTyping(f.box, f.maxLength);
        // The upper-casing in eventFilter() only ever sees fields that set upperCase.
        if (f.upperCase)
            f.box->installEventFilter(this);
    }
    // The rows are records to pick, with the mouse or the keyboard.
    setup_.grid->setList(true);
    // The click's column is ignored; only the row counts.
    connect(setup_.grid, &Grid::clicked, this, [this](int, int row) { pick(row); });
}

void GridDetail::connectButtons()
{
    // Missing buttons are skipped. Each call adds another connection, so it should be called once.
    const Buttons& b = setup_.buttons;
    if (b.add)
        connect(b.add, &QPushButton::clicked, this, &GridDetail::add);
    if (b.update)
        connect(b.update, &QPushButton::clicked, this, &GridDetail::update);
    if (b.remove)
        connect(b.remove, &QPushButton::clicked, this, &GridDetail::remove);
    if (b.cancel)
        connect(b.cancel, &QPushButton::clicked, this, &GridDetail::cancel);
}

QString GridDetail::text(const QWidget* box)
{
    if (auto* d = qobject_cast<const DateBox*>(box))
        return d->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(box))
        return p->toPlainText();
    if (auto* l = qobject_cast<const QLineEdit*>(box))
        return l->text();
    // A widget of any other kind reads as empty.
    return QString();
}

void GridDetail::setText(QWidget* box, const QString& text)
{
    if (auto* d = qobject_cast<DateBox*>(box)) {
        // An empty text clears the date instead of being set as text.
        if (text.isEmpty())
            d->clearDate();
        else
            d->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(box)) {
        p->setPlainText(text);
    } else if (auto* l = qobject_cast<QLineEdit*>(box)) {
        l->setText(text);
    }
}

bool GridDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* box = static_cast<QWidget*>(watched);
        const QString now = text(box);
        const QString up = ConvertUcaseKey(now);
        // The box is rewritten only when the conversion changes something.
        if (up != now)
            setText(box, up);
    }
    // The event is passed on, so the box still handles its own focus-out.
    return QObject::eventFilter(watched, event);
}

void GridDetail::setMode(const QString& mode)
{
    *setup_.editMode = mode;
}

void GridDetail::setButtons(bool add, bool update, bool remove)
{
    // An inactive editor leaves the shared buttons to the active one. Cancel is always enabled.
    if (!active_)
        return;
    const Buttons& b = setup_.buttons;
    if (b.add)
        b.add->setEnabled(add);
    if (b.update)
        b.update->setEnabled(update);
    if (b.remove)
        b.remove->setEnabled(remove);
    if (b.cancel)
        b.cancel->setEnabled(true);
}

void GridDetail::setFieldsEnabled(bool on)
{
    for (const Field& f : setup_.fields)
        f.box->setEnabled(on);
}

QWidget* GridDetail::firstField() const
{
    return setup_.fields.isEmpty() ? nullptr : setup_.fields.first().box;
}

void GridDetail::setActive(bool active)
{
    active_ = active;
    if (!active_)
        return;
    // The buttons follow the shared mode: "UPD" enables Update and Delete, "ADD" enables Update
    // only, and anything else enables Add only while ready() allows it.
    const QString& m = mode();
    if (m == QLatin1String("UPD"))
        setButtons(false, true, true);
    else if (m == QLatin1String("ADD"))
        setButtons(false, true, false);
    else
        setButtons(!setup_.ready || setup_.ready(), false, false);
}

void GridDetail::reload()
{
    setup_.grid->clearRows();
    loadedRows_.clear();
    // Without a select there is nothing to read, so the rows count as loaded. With one, a failed
    // select leaves the grid empty and rowsLoaded_ false.
    rowsLoaded_ = !setup_.select;
    if (setup_.select && ExecSQL(setup_.select())) {
        // The result rows are copied before FillGrid, to serve as the as-read picture of each row.
        loadedRows_ = ResultRows();
        rowsLoaded_ = true;
        FillGrid(setup_.grid);
    }
}

void GridDetail::reset()
{
    for (const Field& f : setup_.fields)
        setText(f.box, f.resetText);
    picked_.clear();
    pickedRow_.clear();
    // With tracking off, keepUnstored() keeps nothing until a row is begun again.
    tracking_ = false;
    if (setup_.alwaysAdding) {
        setMode(QStringLiteral("ADD"));
        setFieldsEnabled(true);
        setButtons(false, true, false);
        entriesStarted();
    } else {
        setMode(QString());
        setFieldsEnabled(false);
        setButtons(!setup_.ready || setup_.ready(), false, false);
    }
}

void GridDetail::add()
{
    // Add does nothing while ready() refuses.
    if (setup_.ready && !setup_.ready())
        return;
    setMode(QStringLiteral("ADD"));
    picked_.clear();
    setButtons(false, true, false);
    setFieldsEnabled(true);
    entriesStarted();
    // Typing starts in the new row's first field, not on the button that was pressed.
    if (active_ && firstField())
        firstField()->setFocus();
}

void GridDetail::pick(int row)
{
    Grid* grid = setup_.grid;
    // Row 0 is the header row.
    if (row == 0 && setup_.alwaysAdding) {
        setMode(QStringLiteral("ADD"));
        picked_.clear();
        tracking_ = false;   // the fields keep what they show: nothing new begins
        if (active_) {
            setButtons(false, false, false);
        }
        return;
    }
    // The header row without alwaysAdding, and rows outside the grid, are ignored.
    if (row < 1 || row > grid->maxRows())
        return;
    picked_.clear();
    // picked_[c] holds column c; index 0 is an empty placeholder, so a grid with 5 columns gives 6
    // entries.
    for (int c = 0; c <= grid->maxCols(); ++c)
        picked_ << (c == 0 ? QString() : grid->text(c, row));
    // The row as it was read: found by its key where the rows have one, else by its place.
    pickedRow_ = loadedRows_.value(row - 1);
    if (setup_.keyColumn > 0) {
        pickedRow_.clear();
        for (const QStringList& r : loadedRows_) {
            // loadedRows_ rows start at column 1, hence keyColumn - 1. When no row's key matches,
            // pickedRow_ stays empty.
            if (r.value(setup_.keyColumn - 1).trimmed() == picked_.value(setup_.keyColumn).trimmed()) {
                pickedRow_ = r;
                break;
            }
        }
    }
    for (const Field& f : setup_.fields) {
        // Fields with column 0 keep what they hold.
        if (f.column > 0)
            setText(f.box, picked(f.column));
    }
    setFieldsEnabled(true);
    setButtons(false, true, true);
    setMode(QStringLiteral("UPD"));
    // Called after the mode is set to "UPD", so the kept-entries key records the update of this
    // row.
    entriesStarted();
}

QStringList GridDetail::entries() const
{
    QStringList values;
    for (const Field& f : setup_.fields)
        values << text(f.box);
    return values;
}

void GridDetail::entriesStarted()
{
    const Statement owner = setup_.select ? setup_.select() : Statement{};
    const bool adding = mode() == QLatin1String("ADD");
    // Parts are joined with tabs and list items with 0x1F. The last part is empty while adding,
    // otherwise it is the key column's text, or the whole row when there is no key column.
    keptKey_ = QStringList{setup_.grid->window()->objectName(), setup_.grid->objectName(), owner.text,
                           owner.args.join(u'\x1f'), adding ? QStringLiteral("ADD") : QStringLiteral("UPD"),
                           adding ? QString() : setup_.keyColumn > 0 ? pickedKey() : picked_.join(u'\x1f')}
                   .join(u'\t');
    // The snapshot is taken before any kept entries are written back. Restored entries therefore
    // differ from it and are kept again on leaving.
    started_ = entries();
    tracking_ = true;
    const auto kept = KeptEntries::find(keptKey_, started_, adding ? QString() : rowName());
    if (!kept)
        return;
    // When fewer values were kept than there are fields, the remaining fields keep what they were
    // loaded with.
    for (int i = 0; i < setup_.fields.size() && i < kept->size(); ++i)
        setText(setup_.fields[i].box, kept->at(i));
    ShowStatusLabel(HintEntriesShownAgain);
}

void GridDetail::keepUnstored()
{
    const bool adding = mode() == QLatin1String("ADD");
    // Nothing is kept while idle, while deleting, or after a reset.
    if (!tracking_ || (!adding && mode() != QLatin1String("UPD")))
        return;
    const QStringList now = entries();
    bool typed = false;
    for (int i = 0; i < setup_.fields.size(); ++i) {
        const QWidget* box = setup_.fields[i].box;
        // A change the database would not see, such as only the letter case, does not count as
        // typed. A missing start value compares as empty.
        typed = typed || comparable(box, now[i]) != comparable(box, started_.value(i));
    }
    if (!typed)
        return;
    KeptEntries::keep(keptKey_, started_, now);
    ShowStatusLabel(!adding ? HintEntriesKept : setup_.alwaysAdding ? HintNewRowKept : HintNewEntriesKept, rowName());
}

QString GridDetail::rowName() const
{
    // The picked row's first field as the grid shows it.
    for (const Field& f : setup_.fields) {
        // Only the first field that has a grid column names the row; simplified() collapses its
        // inner blanks.
        if (f.column > 0)
            return picked(f.column).simplified();
    }
    return QString();
}

QString GridDetail::picked(int column) const
{
    // While adding, picked_ is empty, so every column reads empty.
    return column > 0 && column < picked_.size() ? picked_[column] : QString();
}

bool GridDetail::validate()
{
    // The first failing test, in field order, refuses. The screen's own validate runs only after
    // every field has passed.
    for (const Field& f : setup_.fields) {
        const QString t = text(f.box);
        const auto* date = qobject_cast<const DateBox*>(f.box);
        // A date box's blankness comes from its own isBlank(), not from its text.
        if (f.required && (date ? date->isBlank() : IsBlank(t)))
            return Refuse(f.box, MsgRequiredField, captionOf(f));
        if (date && !date->isBlank() && !IsValidDate(t))
            return Refuse(f.box, MsgInvalidDate, captionOf(f));
        if (f.maxLength > 0 && t.size() > f.maxLength)
            return Refuse(f.box, MsgTooLong, TooLongCaption(captionOf(f), f.maxLength));
        if (f.notBefore) {
            const QString start = text(f.notBefore);
            // Compared only when both dates are valid. For example, a start of 10 May and t of 9
            // May give a difference of -1, which is refused.
            if (IsValidDate(start) && IsValidDate(t) && GetDateDiff(QStringLiteral("Day"), start, t) < 0)
                return Refuse(f.box, f.notBeforeMsg);
        }
    }
    return !setup_.validate || setup_.validate();
}

bool GridDetail::sameAsPicked() const
{
    // While adding there is no picked row to match.
    if (picked_.isEmpty())
        return false;
    for (const Field& f : setup_.fields) {
        if (f.column > 0 && comparable(f.box, text(f.box)) != comparable(f.box, picked(f.column)))
            return false;
    }
    return true;
}

bool GridDetail::checkAllows()
{
    if (!setup_.check)
        return true;
    // A check that cannot run refuses: the server's message is shown and nothing is written.
    if (!ExecSQL(setup_.check(mode())))
        return false;
    // The check's answer is read through gFound and gData.
    FetchRow();
    if (!gFound)
        return true;
    const bool del = mode() == QLatin1String("DEL");
    QString msg;
    // Under Master, a found row refuses in every mode. Under Elsewhere it refuses an ADD, or an
    // UPD whose fields no longer match the picked row; a DEL passes.
    if (setup_.checkRule == CheckRule::Master)
        msg = del ? MsgInUse : gData[1] == QLatin1String("-999") ? MsgDuplicateEntry : MsgRecordExists;
    else if (mode() == QLatin1String("ADD") || (mode() == QLatin1String("UPD") && !sameAsPicked()))
        msg = MsgRecordExists;
    if (msg.isEmpty())
        return true;
    return Refuse(setup_.checkFocus, msg);
}

bool GridDetail::pickedStillStored()
{
    // write() calls this only when a select is set.
    const Statement select = setup_.select();
    // The owner defaults to the name of the write for the current mode, and the turn key defaults
    // to the select's arguments. After a failed read, an empty row is passed.
    return LoadedPicture::RowStillStored(setup_.owner.isEmpty() ? setup_.write(mode()).name : setup_.owner,
                                         setup_.turnKey ? setup_.turnKey() : select.args, select,
                                         rowsLoaded_ ? pickedRow_ : QStringList());
}

bool GridDetail::write()
{
    // An Update or a Delete compares the picked row with what is stored and writes in one
    // transaction: a row changed elsewhere since it was read is neither written over nor deleted.
    Transaction tx;
    const bool picked = mode() == QLatin1String("UPD") || mode() == QLatin1String("DEL");
    if (picked && setup_.select && !pickedStillStored())
        return false;
    // Run quietly so that exactly one message explains the failure.
    if (!ExecSQLQuiet(setup_.write(mode()))) {
        if (gLastState == QLatin1String("P0002"))
            ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        else
            ShowFailure(setup_.refusals);
        return false;
    }
    // Whether the commit succeeds is the result of the save.
    return tx.commit();
}

void GridDetail::reloadStored()
{
    // Read before pick() below rebuilds picked_. With no key column the search is skipped and the
    // editor resets.
    const QString key = setup_.keyColumn > 0 ? pickedKey() : QString();
    reload();
    for (int row = 1; !key.isEmpty() && row <= setup_.grid->maxRows(); ++row) {
        if (setup_.grid->text(setup_.keyColumn, row).trimmed() == key.trimmed()) {
            setup_.grid->selectRow(row);
            pick(row);
            return;
        }
    }
    reset();
}

bool GridDetail::save()
{
    // Set up before the write, so a changed-elsewhere refusal during the write is seen by met()
    // afterwards.
    const ChangedElsewhereWatch changed;
    if (!write()) {
        // Changed or removed on another workstation ("914"): the grid is read again and shows
        // what is stored; the row, still there by its key, is picked again as it is stored now.
        if (changed.met())
            reloadStored();
        return false;
    }
    if (setup_.hints)
        ShowStatusLabel(HintSaved);
    // A stored save discards the copy kept for this row before the editor is reset.
    KeptEntries::drop(keptKey_);
    reload();
    reset();
    if (setup_.alwaysAdding && firstField())
        firstField()->setFocus();
    return true;
}

void GridDetail::update()
{
    // Update does nothing while idle.
    if (mode().isEmpty() || (setup_.ready && !setup_.ready()))
        return;
    if (setup_.hints)
        ShowStatusLabel(HintSaving);
    if (!validate() || !checkAllows())
        return;
    save();
}

void GridDetail::remove()
{
    // Delete needs a picked row.
    if (picked_.isEmpty())
        return;
    setMode(QStringLiteral("DEL"));
    bool deleted = false;
    if (ConfirmDelete()) {
        if (setup_.validateDelete) {
            update();
            // A successful delete ends in reset(), which changes the mode away from "DEL". A
            // refusal leaves it at "DEL".
            deleted = mode() != QLatin1String("DEL");
        } else {
            deleted = save();
        }
    }
    // Declined, refused or failed: the row stays picked (unless a "914" read the rows again
    // and the row is no longer there, which leaves nothing picked).
    if (!deleted && !picked_.isEmpty())
        setMode(QStringLiteral("UPD"));
}

void GridDetail::cancel()
{
    // Lives for the whole cancel, including the reload and the reset.
    const CancelWatch cancelling;
    // Only a row that was begun has a key whose copy is dropped.
    if (tracking_)
        KeptEntries::drop(keptKey_);
    if (setup_.reloadOnCancel)
        reload();
    reset();
    if (setup_.alwaysAdding && firstField())
        firstField()->setFocus();
    if (setup_.hints)
        ShowStatusLabel(QString());
}
