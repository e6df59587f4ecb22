/*
 * Implements Grid, a table widget addressed by 1-based column and row, with row 0 standing for the
 * header, as a QTableView over a GridModel that keeps every cell in one row-after-row vector, one
 * background per row and one GCol of settings per column. GridDelegate builds the cell editors,
 * paints check-box and button cells, and sends committed edits through GridModel::setData to
 * Grid::userSetText, which emits changed. GridView reshapes Tab, Enter and row moves, above all
 * for list grids. A Batch wraps bulk changes in one model reset, during which per-cell and insert
 * or remove notifications are left out. After fills and resizes, fitColumns runs once, queued, to
 * hand spare viewport width to columns whose texts are cut.
 */
#include "core/ui/grid.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/textentry.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One cell: its text (check-box cells hold "1" or "0"), its own type, which Inherit leaves to the
// column, its own list, held by pointer so a cell without one carries only an empty pointer, and
// its own lock.
struct GCell {
    QString text;
    Grid::CellType type = Grid::CellType::Inherit;
    std::shared_ptr<QStringList> combo;     // the cell's own list, when it has one
    // Locks this cell alone; GridModel::editable also checks the grid's and the column's locks.
    bool locked = false;
};


// Per-column settings; typeOf, comboList and editable fall back to these where the cell sets
// nothing of its own, and the editor the delegate builds takes its limits from here.
struct GCol {
    QString header;
    Grid::CellType type = Grid::CellType::Edit;
    Grid::Format format = Grid::Format::Text;
    QStringList combo;
    bool locked = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // 0 means no limit: typeCell and firstTooLongCell apply the limit only when it is above 0.
    int maxLength = 0;
    bool numeric = false;
    bool allowDecimal = false;
    bool allowNegative = false;
    // Lets firstUnreadableNumberCell accept a decimal number even when allowDecimal is off; the
    // cell editor's numeric filter is not told of it.
    bool roundsDecimals = false;
    // Set by setColumnTime: the editor takes only time characters, committed and typed text is
    // normalized by showTypedTime, and Delete or Backspace on the cell empties it.
    bool time = false;
    // A wrapped column draws its text top-aligned on several lines, keeps its width in fitColumns
    // and shows no tooltip for a cut text.
    bool wrap = false;
    int designWidth = 0;   // the width the screen gave the column (fitColumns starts from it)
};

// The width a column needs to show its caption whole: its widest line, in the bold the header
// draws the caption of a column that holds a selected cell in (a selected row holds one in
// every column), within the section's margins.  0 for no caption.
int captionRoom(const QHeaderView* header, const QString& caption)
{
    // The header draws a selected column's caption in bold, so measuring in bold keeps the caption
    // whole in either state.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = 0;
    // Each line of a multi-line caption such as "Start\nDate" is measured on its own, and the
    // widest decides.
    for (const QString& line : caption.trimmed().split(u'\n'))
        widest = qMax(widest, fm.horizontalAdvance(line));
    // For example, a widest line of 60 px in a style whose header margin is 4 px needs 68 px.
    return widest > 0 ? widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) : 0;
}

// The keys a time-of-day cell takes.
bool isTimeKey(QChar ch)
{
    // Digits, the colon, the space and the letters of AM/PM in either case; typeCell drops any
    // other key in a time column.
    return ch.isDigit() || ch == u':' || ch == u' ' || QStringLiteral("AaPpMm").contains(ch);
}

// A typed time of day in the grid's time layout; any other text as typed.
QString showTypedTime(const QString& typed)
{
    // ReadTimeOfDay yields an empty optional for text it cannot read; a read time goes to ShowTime
    // in 24-hour HH:mm:ss form, and unread text comes back unchanged.
    const auto t = ReadTimeOfDay(typed);
    return t ? ShowTime(t->toString(QStringLiteral("HH:mm:ss"))) : typed;
}

const QColor kGridLines(0xC0, 0xC0, 0xC0);

} // namespace

// ---------------------------------------------------------------------------------------
class GridModel : public QAbstractTableModel {
public:
    // Owned by the Grid as its Qt child; Grid calls the begin/end notifications exposed below
    // around its row and column changes, except during a batch.
    explicit GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::endRemoveColumns;

    // Every cell in one block, row after row (cols.size() to a row), and each row's
    // background: a fill or a refill of many rows costs no allocation per row.
    std::vector<GCell> cells;
    // One colour per row, so its size is the row count; an invalid colour shows as white.
    std::vector<QColor> backgrounds;
    int rowTotal() const { return int(backgrounds.size()); }
    // Position of a 1-based cell in cells: with 3 columns, column 2 of row 4 is (4 - 1) * 3 + (2 -
    // 1) = 10.
    size_t at(int col, int row) const { return size_t(row - 1) * cols.size() + size_t(col - 1); }
    // Its size is the column count that at() strides by, so it changes only through
    // Grid::setMaxCols, which re-lays the cells to match.
    std::vector<GCol> cols;
    // The whole grid's lock: no cell is editable while it is set.
    bool locked = false;
    // Depth of nested Grid::Batch scopes; above 0 the model is inside one reset, so per-cell
    // change signals and row or column insert and remove notifications are left out.
    int batch = 0;

    bool valid(int col, int row) const
    {
        return col >= 1 && col <= int(cols.size()) && row >= 1 && row <= rowTotal();
    }
    GCell* cell(int col, int row) { return valid(col, row) ? &cells[at(col, row)] : nullptr; }
    const GCell* cell(int col, int row) const
    {
        return valid(col, row) ? &cells[at(col, row)] : nullptr;
    }
    Grid::CellType typeOf(int col, int row) const
    {
        const GCell* c = cell(col, row);
        if (c && c->type != Grid::CellType::Inherit)
            return c->type;
        // A column out of range gets Edit; a cell out of range in a valid column gets the column's
        // type.
        return (col >= 1 && col <= int(cols.size())) ? cols[col - 1].type : Grid::CellType::Edit;
    }
    bool editable(int col, int row) const
    {
        const Grid::CellType t = typeOf(col, row);
        const GCell* c = cell(col, row);
        // cols[col - 1] is read without a range check, so callers pass a valid column. Check-box
        // and button cells are never editable: check boxes change through userToggle instead.
        return !locked && !cols[col - 1].locked && !(c && c->locked)
            && (t == Grid::CellType::Edit || t == Grid::CellType::Combo);
    }
    void touched(int col, int row)
    {
        // Inside a batch the closing reset repaints everything, so the single-cell signal is
        // skipped.
        if (batch == 0) {
            const QModelIndex i = index(row - 1, col - 1);
            emit dataChanged(i, i);
        }
    }
    void touchedRow(int row)
    {
        if (batch == 0 && !cols.empty())
            emit dataChanged(index(row - 1, 0), index(row - 1, int(cols.size()) - 1));
    }
    void insertBlankRow(int row)   // before `row` (1..rowTotal()+1)
    {
        // Inserts one row's worth of default cells where row `row` begins; for row = rowTotal() +
        // 1 that is the end of cells, which appends.
        cells.insert(cells.begin() + std::ptrdiff_t(at(1, row)), cols.size(), GCell());
        backgrounds.insert(backgrounds.begin() + (row - 1), QColor());
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rowTotal(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cols.size()); }

    QVariant data(const QModelIndex& idx, int role) const override
    {
        const int col = idx.column() + 1, row = idx.row() + 1;
        const GCell* c = cell(col, row);
        if (!c)
            return {};
        const Grid::CellType t = typeOf(col, row);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A check-box cell shows no text; its stored text reaches the view only as a check
            // state, "1" being checked.
            return t == Grid::CellType::CheckBox ? QVariant() : QVariant(c->text);
        case Qt::CheckStateRole:
            if (t == Grid::CellType::CheckBox)
                return c->text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole: {
            const QColor& bg = backgrounds[size_t(row - 1)];
            return bg.isValid() ? bg : QColor(Qt::white);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cols[col - 1].alignment);
        case Qt::ToolTipRole:
            // A text its column cuts is shown whole when the mouse rests on it.
            if (t == Grid::CellType::CheckBox || cols[col - 1].wrap || !cuts(grid_->view(), idx.column(), c->text))
                return {};
            return c->text;
        default:
            return {};
        }
    }

    // Whether the column (0-based) of `view` is too narrow for `text` in the view's font.
    static bool cuts(const QAbstractItemView* view, int column, const QString& text)
    {
        // Leading and trailing spaces do not count, and a blank text is never cut.
        const QString shown = text.trimmed();
        if (shown.isEmpty())
            return false;
        const auto* table = qobject_cast<const QTableView*>(view);
        const int room = table ? table->columnWidth(column) : view->viewport()->width();
        // The text margin on each side, as fitColumns and widthForChars also reckon it: the
        // focus-frame margin plus one.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // For example, a text 90 px wide with a margin of 6 px is cut by a 95 px column.
        return view->fontMetrics().horizontalAdvance(shown) + margin > room;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The caption's tooltip appears only when the section is narrower than the caption needs
        // in bold.
        if (role == Qt::ToolTipRole && o == Qt::Horizontal && section < int(cols.size())) {
            const QHeaderView* header = grid_->view()->horizontalHeader();
            if (captionRoom(header, cols[section].header) > header->sectionSize(section))
                return cols[section].header;
            return {};
        }
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return section < int(cols.size()) ? QVariant(cols[section].header) : QVariant();
        return section + 1;
    }

    Qt::ItemFlags flags(const QModelIndex& idx) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable(idx.column() + 1, idx.row() + 1))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& idx, const QVariant& value, int role) override
    {
        // Editability is checked again at commit, so a cell locked while its editor was open is
        // not written.
        if (role != Qt::EditRole || !editable(idx.column() + 1, idx.row() + 1))
            return false;
        // Every committed edit goes through userSetText, which also emits changed.
        grid_->userSetText(idx.column() + 1, idx.row() + 1, value.toString());
        return true;
    }

    void beginBatch()
    {
        // Only the outermost Batch starts the reset; nested ones only count.
        if (batch++ == 0)
            beginResetModel();
    }
    void endBatch()
    {
        // The reset ends with the outermost Batch, so the view and the column fit see one change
        // for the whole fill.
        if (--batch == 0)
            endResetModel();
    }

private:
    Grid* grid_;
};

// ---------------------------------------------------------------------------------------
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid* grid, GridModel* model) : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

    // Combo cells get a combo box of the cell's or the column's list; every other editable cell
    // gets a line edit limited by its column's length, numeric and time settings.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& idx) const override
    {
        const int col = idx.column() + 1, row = idx.row() + 1;
        const GCol& c = model_->cols[col - 1];
        if (model_->typeOf(col, row) == Grid::CellType::Combo) {
            auto* cbo = new QComboBox(parent);
            cbo->addItems(grid_->comboList(col, row));
            // An item chosen in the list (a click, or Enter in it) is the cell's at once: what
            // runs on the Enter or the cell change after it finds the choice already made.
            auto* self = const_cast<GridDelegate*>(this);
            // createEditor is const but the signals are not, hence the cast back to the delegate.
            connect(cbo, &QComboBox::activated, self, [self, cbo] {
                emit self->commitData(cbo);
                emit self->closeEditor(cbo, QAbstractItemDelegate::NoHint);
            });
            return cbo;
        }
        auto* edit = new QLineEdit(parent);
        // While it is open, the cell's text is what the editor holds, and its key releases
        // are the grid's.
        editor_ = edit;
        editorCol_ = col;
        editorRow_ = row;
        // Grid::eventFilter is installed on the view and on each editor; this property tells an
        // editor's key releases apart.
        edit->setProperty("gridEditor", true);
        edit->installEventFilter(grid_);
        if (!c.time)
            MakeOneLine(edit);
        LimitTyping(edit, c.maxLength);
        if (c.numeric)
            InstallNumericFilter(edit, c.allowDecimal, c.allowNegative);
        if (c.time) {
            // A time such as "12:34:56 PM" is 11 characters.
            edit->setMaxLength(11);
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9: AaPpMm]*")), edit));
        }
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& idx) const override
    {
        const QString text = idx.data(Qt::EditRole).toString();
        // A text missing from the list gives index -1, so the combo shows no item chosen.
        if (auto* cbo = qobject_cast<QComboBox*>(editor))
            cbo->setCurrentIndex(cbo->findText(text));
        else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && edit->text() != text)
            edit->setText(text);   // a text set from code while the cell is edited
    }

    // Enter commits the cell and closes its editor at once, before the key goes on to the grid,
    // whose handlers may move the active cell.  (Qt's own Enter commits later, queued: a move
    // of the cell in between has already closed the editor, and the late commit then reaches
    // an editor the view no longer has.)  A text its validator cannot accept stays open.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter on a text the validator rejects first lets the validator's fixup try to
                // correct it.
                if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !edit->hasAcceptableInput()) {
                    if (const QValidator* v = edit->validator()) {
                        QString text = edit->text();
                        v->fixup(text);
                        edit->setText(text);
                    }
                    // Still unacceptable: Enter is swallowed and the editor stays open on the
                    // text.
                    if (!edit->hasAcceptableInput())
                        return true;
                }
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                // false lets Enter go on to the grid's own handling after the commit.
                return false;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& idx) const override
    {
        // Forgets the tracked editor, so editingText stops answering for its cell.
        if (editor == editor_)
            editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, idx);
    }

    // The text of the editor open on the cell, if one is.
    bool editingText(int col, int row, QString* text) const
    {
        // Only the line edit opened last is tracked; combo editors are not, so Grid::text reads a
        // combo cell's stored text.
        if (!editor_ || col != editorCol_ || row != editorRow_)
            return false;
        *text = editor_->text();
        return true;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override
    {
        QString text;
        if (auto* cbo = qobject_cast<QComboBox*>(editor))
            text = cbo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        // A time is normalized before the comparison, so a text that normalizes to the stored one
        // changes nothing.
        if (model_->cols[idx.column()].time)
            text = showTypedTime(text);
        // Only a real change reaches setData, so closing an editor unchanged emits no changed
        // signal.
        if (text != idx.data(Qt::EditRole).toString())
            model->setData(idx, text, Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& idx) const override
    {
        const int col = idx.column() + 1, row = idx.row() + 1;
        const Grid::CellType t = model_->typeOf(col, row);
        // A button cell is drawn as a raised push button with the cell's text, over the row's
        // background.
        if (t == Grid::CellType::Button) {
            painter->fillRect(option.rect, idx.data(Qt::BackgroundRole).value<QColor>());
            QStyleOptionButton b;
            b.rect = option.rect.adjusted(1, 1, -1, -1);
            b.text = idx.data(Qt::DisplayRole).toString();
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = option.palette;
            b.fontMetrics = option.fontMetrics;
            QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
            return;
        }
        if (t == Grid::CellType::CheckBox) {
            QStyleOptionViewItem o = option;
            initStyleOption(&o, idx);
            painter->fillRect(option.rect, idx.data(Qt::BackgroundRole).value<QColor>());
            // A selected check-box cell gets a light tint of the highlight colour, so the box
            // itself stays readable.
            if (o.state & QStyle::State_Selected)
                painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
            QStyleOptionButton b;
            const QSize box = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &b, option.widget).size();
            // The indicator is centred in the cell at the style's own check-box size.
            b.rect = QRect(option.rect.center() - QPoint(box.width() / 2, box.height() / 2), box);
            b.state = QStyle::State_Enabled
                | (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, painter, option.widget);
            return;
        }
        QStyledItemDelegate::paint(painter, option, idx);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& idx) const override
    {
        if (!model_->cols[idx.column()].wrap)
            return QStyledItemDelegate::sizeHint(option, idx);
        // A wrapped cell is as tall as its text laid out in the column's width.
        QStyleOptionViewItem o = option;
        // Only the width matters: the base size hint wraps the text to the column's width and
        // reports the height that takes.
        o.rect = QRect(0, 0, grid_->view()->columnWidth(idx.column()), 1);
        return QStyledItemDelegate::sizeHint(o, idx);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& idx) const override
    {
        QStyledItemDelegate::initStyleOption(option, idx);
        if (model_->cols[idx.column()].wrap) {
            option->features |= QStyleOptionViewItem::WrapText;
            // Keeps the column's horizontal alignment but sets the text at the top of a taller
            // row.
            option->displayAlignment = (option->displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        }
    }

public:
    // Check boxes are ticked by the grid itself, on a click anywhere in the cell.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        // Returning false keeps the base delegate from toggling check states itself;
        // Grid::onPressed does that on a click.
        return false;
    }

private:
    Grid* grid_;
    GridModel* model_;
    // A QPointer turns null once the editor is deleted, which editingText tests before reading.
    mutable QPointer<QLineEdit> editor_;
    mutable int editorCol_ = 0;
    mutable int editorRow_ = 0;
};

// ---------------------------------------------------------------------------------------
// The grid's view: Tab walks the cells and leaves after the last (Shift+Tab before the
// first); a list grid's Tab, and a locked grid's, leaves at once.  In a list grid a keyboard
// move to another row is the click on it, and Enter on a row is its double-click.
class GridView : public QTableView {
public:
    explicit GridView(Grid* grid) : QTableView(grid), grid_(grid) {}

    bool list = false;

protected:
    // Whether Tab (Shift+Tab) from the current cell would wrap round to the other end.
    bool atEnd(bool next)
    {
        const QModelIndex now = currentIndex();
        if (!now.isValid())
            return true;
        // moveCursor tells where Tab would go without moving. From the last cell of a 3-column,
        // 2-row grid, MoveNext gives row 1 column 1 or the same cell, neither after the current
        // one, so Tab is at the end.
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        if (!to.isValid() || to == now)
            return true;
        const bool after = to.row() > now.row() || (to.row() == now.row() && to.column() > now.column());
        return next ? !after : after;
    }

    bool focusNextPrevChild(bool next) override
    {
        // QAbstractScrollArea's version moves focus to the next widget, skipping QTableView's walk
        // from cell to cell; during editing the editor's Tab comes through closeEditor instead.
        if (list || grid_->isLocked() || (state() != EditingState && atEnd(next)))
            return QAbstractScrollArea::focusNextPrevChild(next);
        return QTableView::focusNextPrevChild(next);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        // Tab in an open editor arrives as an EditNextItem or EditPreviousItem hint; at the grid's
        // end the editor closes without opening another, and the focus leaves the grid.
        if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && atEnd(next)) {
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            QAbstractScrollArea::focusNextPrevChild(next);
            return;
        }
        QTableView::closeEditor(editor, hint);
    }

    // A list grid entered with no row current keeps none: the first Down loads the first row,
    // and no row looks current that is not loaded.
    void focusInEvent(QFocusEvent* event) override
    {
        const bool had = currentIndex().isValid();
        QTableView::focusInEvent(event);
        if (list && !had && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!list || state() == EditingState) {
            QTableView::keyPressEvent(event);
            return;
        }
        const QModelIndex before = currentIndex();
        // Enter stands for a double-click only when something listens to doubleClicked; otherwise
        // the view handles it normally.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && before.isValid()
            && grid_->isSignalConnected(QMetaMethod::fromSignal(&Grid::doubleClicked))) {
            emit grid_->doubleClicked(before.column() + 1, before.row() + 1);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
        const QModelIndex now = currentIndex();
        // Only a move to another row counts as a pick, so Left and Right along the same row do not
        // report the row again.
        if (now.isValid() && (!before.isValid() || now.row() != before.row()))
            grid_->keyboardPicked(now.column() + 1, now.row() + 1);
    }

private:
    Grid* grid_;
};

namespace {

// The rows whose texts fitColumns measures: a grid longer than this is read by scrolling.
constexpr int kFitRows = 2000;

// Columns give the width the grid leaves unused to the texts they cut.  Every shown column
// starts from the width the screen gave it (a stretched last column from what its caption
// and texts need: it takes what is left anyway); then each column whose texts that width
// cuts takes, in column order, what its widest text lacks, while unused width is left.  A
// wrapped column keeps its width; check-box and button cells are not text.
void fitColumns(QTableView* view, GridModel* m)
{
    const int n = int(m->cols.size());
    const QFontMetrics fm = view->fontMetrics();
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // Rows past kFitRows are not measured; their texts may stay cut.
    const int rows = qMin(m->rowTotal(), kFitRows);
    // The room the widest text of a column needs.
    const auto need = [&](int c) {
        int widest = 0;
        for (int r = 1; r <= rows; ++r) {
            const Grid::CellType t = m->typeOf(c + 1, r);
            if (t == Grid::CellType::CheckBox || t == Grid::CellType::Button)
                continue;
            QString text = m->cell(c + 1, r)->text;
            // Trailing spaces are not measured; leading ones are, as they take room before the
            // text.
            while (text.endsWith(u' '))
                text.chop(1);
            if (!text.trimmed().isEmpty())
                widest = qMax(widest, fm.horizontalAdvance(text) + margin);
        }
        return widest;
    };
    QHeaderView* header = view->horizontalHeader();
    const bool stretch = header->stretchLastSection();
    int lastShown = -1;
    for (int c = 0; c < n; ++c) {
        if (!view->isColumnHidden(c))
            lastShown = c;
    }
    std::vector<int> width(size_t(n), 0);
    int used = 0;
    for (int c = 0; c < n; ++c) {
        if (view->isColumnHidden(c))
            continue;
        GCol& col = m->cols[size_t(c)];
        // The first fit records the column's current width as its design width; later fits start
        // again from it, so a column widened for long texts narrows back when they are gone.
        if (col.designWidth <= 0)
            col.designWidth = view->columnWidth(c);
        width[size_t(c)] = col.designWidth;
        if (stretch && c == lastShown)   // its caption as the header draws it, and its texts
            width[size_t(c)] = std::max({need(c), header->sectionSizeHint(c), header->minimumSectionSize()});
        used += width[size_t(c)];
    }
    // For example, a 600 px viewport with columns of 100, 200 and 150 px leaves 150 px; a first
    // column whose widest text needs 180 px takes 80, leaving 70 for the next.
    int spare = view->viewport()->width() - used;
    for (int c = 0; c < n && spare > 0; ++c) {
        if (view->isColumnHidden(c) || m->cols[size_t(c)].wrap || (stretch && c == lastShown))
            continue;
        // A column whose texts fit gets 0 here, and none takes more than is left.
        const int give = qBound(0, need(c) - width[size_t(c)], spare);
        width[size_t(c)] += give;
        spare -= give;
    }
    for (int c = 0; c < n; ++c) {
        // The stretched last column is left to the header; a width already right is not set again.
        if (!view->isColumnHidden(c) && !(stretch && c == lastShown) && view->columnWidth(c) != width[size_t(c)])
            view->setColumnWidth(c, width[size_t(c)]);
    }
}

// Runs `fit` after a resize of the watched widget.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> fit) : QObject(parent), fit_(std::move(fit)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit_();
        return false;
    }

private:
    std::function<void()> fit_;
};

} // namespace

struct Grid::Private {
    GridModel* model = nullptr;
    GridView* view = nullptr;
    // Set while a fit is queued, so many triggers in one pass of the event loop cause one fit.
    bool fitPending = false;

    // fitColumns once, when the events of the moment are done (a fill of many cells, a
    // resize) and the grid still exists.
    void scheduleFit(QObject* grid)
    {
        if (fitPending)
            return;
        fitPending = true;
        // The grid is the call's context: if it is destroyed before the queued call runs, Qt drops
        // the call, so the captured Private is not used after it is gone.
        QMetaObject::invokeMethod(grid, [this] {
            fitPending = false;
            fitColumns(view, model);
        }, Qt::QueuedConnection);
    }
};

Grid::Grid(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->model = new GridModel(this);
    d->view = new GridView(this);
    d->view->setObjectName(QStringLiteral("gridView"));
    d->view->setModel(d->model);
    d->view->setItemDelegate(new GridDelegate(this, d->model));
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing in a cell opens its editor at once, as does a double-click or the platform's edit
    // key.
    d->view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    d->view->setWordWrap(false);
    // Fixed row height of the font's height plus 6 px; setColumnWrap switches rows to fit their
    // contents instead.
    d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 6);
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->view->setStyleSheet(QStringLiteral("QTableView { gridline-color: #C0C0C0; background-color: #C0C0C0; }"));
    // The style hint lets font matching fall back to a sans-serif face where this family is not
    // installed.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    d->view->setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    // The focus given to the grid goes to its cells, where keys and typing work.
    setFocusProxy(d->view);

    // Key presses and releases on the view reach Grid::eventFilter before the view handles them.
    d->view->installEventFilter(this);
    // A click on a cell becomes onPressed, which toggles check boxes, presses buttons and emits
    // clicked.
    connect(d->view, &QTableView::clicked, this, [this](const QModelIndex& i) { onPressed(i.column() + 1, i.row() + 1); });
    connect(d->view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit doubleClicked(i.column() + 1, i.row() + 1); });
    connect(d->view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit clicked(section + 1, 0); });
    // Texts and room change: the columns fit again.
    const auto fit = [this] { d->scheduleFit(this); };
    connect(d->model, &QAbstractItemModel::modelReset, this, fit);
    connect(d->model, &QAbstractItemModel::rowsInserted, this, fit);
    connect(d->model, &QAbstractItemModel::rowsRemoved, this, fit);
    connect(d->model, &QAbstractItemModel::columnsInserted, this, fit);
    // Outside a batch each changed cell signals; scheduleFit folds them into one fit.
    connect(d->model, &QAbstractItemModel::dataChanged, this, fit);
    d->view->viewport()->installEventFilter(new ResizeWatch(this, fit));
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // The first current cell has no cell before it, so leaveCell is not emitted for
                // it.
                if (before.isValid())
                    emit leaveCell(before.column() + 1, before.row() + 1, now.column() + 1, now.row() + 1);
            });
}

Grid::~Grid() = default;

QTableView* Grid::view() const { return d->view; }

// --- size --------------------------------------------------------------------------------
int Grid::maxRows() const { return d->model->rowTotal(); }
int Grid::maxCols() const { return int(d->model->cols.size()); }

void Grid::setMaxRows(int rows)
{
    GridModel* m = d->model;
    // Negative counts are taken as 0.
    rows = qMax(0, rows);
    const int now = maxRows();
    if (rows == now)
        return;
    // Outside a batch the view is told the exact rows; in a batch the reset covers them. Growing
    // from 3 to 5 rows inserts rows 3 to 4 (0-based); shrinking to 1 removes 1 to 2.
    if (m->batch == 0) {
        if (rows > now)
            m->beginInsertRows({}, now, rows - 1);
        else
            m->beginRemoveRows({}, rows, now - 1);
    }
    if (rows == 0) {
        // An emptied grid gives its blocks back, so a refill allocates them afresh as a
        // first fill does (and the allocator tidies the freed cells there, not in a paint).
        std::vector<GCell>().swap(m->cells);
        std::vector<QColor>().swap(m->backgrounds);
    } else {
        // Cells lie row after row, so resizing the block adds or drops whole rows at the end, and
        // the other rows keep their cells.
        m->cells.resize(size_t(rows) * m->cols.size());
        m->backgrounds.resize(size_t(rows));
    }
    if (m->batch == 0) {
        if (rows > now)
            m->endInsertRows();
        else
            m->endRemoveRows();
    }
}

void Grid::setMaxCols(int cols)
{
    GridModel* m = d->model;
    cols = qMax(0, cols);
    const int now = maxCols();
    if (cols == now)
        return;
    if (m->batch == 0) {
        if (cols > now)
            m->beginInsertColumns({}, now, cols - 1);
        else
            m->beginRemoveColumns({}, cols, now - 1);
    }
    // at() strides by the column count, so every row is copied into a new block at the new stride.
    // Going from 3 columns to 2, cell 3 (row 2, column 1) moves to 2, the third column is dropped,
    // and added columns start as default cells.
    const size_t before = m->cols.size();
    std::vector<GCell> moved(size_t(m->rowTotal()) * size_t(cols));
    for (int r = 0; r < m->rowTotal(); ++r)
        for (size_t c = 0; c < std::min(before, size_t(cols)); ++c)
            moved[size_t(r) * size_t(cols) + c] = std::move(m->cells[size_t(r) * before + c]);
    m->cells = std::move(moved);
    m->cols.resize(cols);
    if (m->batch == 0) {
        if (cols > now)
            m->endInsertColumns();
        else
            m->endRemoveColumns();
    }
}

int Grid::dataRowCount() const
{
    const GridModel* m = d->model;
    // Scans from the last row up for one with content: a non-empty text, or a ticked check box (an
    // unticked one holds "0"). Rows 4 and 5 blank and a ticked box in row 3 give 3; an empty grid
    // gives 0.
    for (int r = maxRows(); r >= 1; --r) {
        for (int c = 1; c <= maxCols(); ++c) {
            const QString& t = m->cells[m->at(c, r)].text;
            if (m->typeOf(c, r) == CellType::CheckBox ? t == QLatin1String("1") : !t.isEmpty())
                return r;
        }
    }
    return 0;
}

int Grid::appendRow()
{
    setMaxRows(maxRows() + 1);
    return maxRows();
}

void Grid::insertRow(int row)
{
    GridModel* m = d->model;
    if (row < 1 || row > maxRows() + 1)
        return;
    if (m->batch == 0)
        m->beginInsertRows({}, row - 1, row - 1);
    m->insertBlankRow(row);
    if (m->batch == 0)
        m->endInsertRows();
}

void Grid::deleteRow(int row)
{
    GridModel* m = d->model;
    if (row < 1 || row > maxRows())
        return;
    if (m->batch == 0)
        m->beginRemoveRows({}, row - 1, row - 1);
    // A row's cells are the block from its first cell to the next row's first cell.
    m->cells.erase(m->cells.begin() + std::ptrdiff_t(m->at(1, row)),
                   m->cells.begin() + std::ptrdiff_t(m->at(1, row + 1)));
    m->backgrounds.erase(m->backgrounds.begin() + (row - 1));
    if (m->batch == 0)
        m->endRemoveRows();
}

void Grid::clearRows() { setMaxRows(0); }

// --- cells -------------------------------------------------------------------------------
QString Grid::text(int col, int row) const
{
    // Row 0 is the header: its caption, or an empty text out of range.
    if (row == 0)
        return (col >= 1 && col <= maxCols()) ? d->model->cols[col - 1].header : QString();
    const GCell* c = d->model->cell(col, row);
    if (!c)
        return {};
    if (d->model->typeOf(col, row) == CellType::CheckBox)
        return c->text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    QString editing;
    // While the cell's line editor is open, its uncommitted text is the cell's text, so keyUp
    // handlers read what is being typed.
    if (static_cast<const GridDelegate*>(d->view->itemDelegate())->editingText(col, row, &editing))
        return editing;
    return c->text;
}

void Grid::setText(int col, int row, const QString& text)
{
    GridModel* m = d->model;
    if (row == 0) {
        if (col >= 1 && col <= maxCols()) {
            m->cols[col - 1].header = text;
            if (m->batch == 0)
                emit m->headerDataChanged(Qt::Horizontal, col - 1, col - 1);
            const int design = m->cols[col - 1].designWidth;
            // The caption may need more room: setColumnWidth widens the column to it, starting
            // from the design width when one is set.
            if (const int width = design > 0 ? design : columnWidth(col); width > 0)
                setColumnWidth(col, width);     // as wide as the new caption at least
        }
        return;
    }
    GCell* c = m->cell(col, row);
    if (!c)
        return;
    if (m->typeOf(col, row) == CellType::CheckBox)
        c->text = text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    else
        c->text = text;
    // Text set from code repaints the cell but emits no changed; only userSetText and userToggle
    // do.
    m->touched(col, row);
}

QString Grid::value(int col, int row) const { return text(col, row); }

void Grid::setValue(int col, int row, const QString& value) { setText(col, row, value); }

// Reads the stored text whatever the cell's type: only "1" counts as checked.
bool Grid::isChecked(int col, int row) const
{
    const GCell* c = d->model->cell(col, row);
    return c && c->text == QLatin1String("1");
}

void Grid::setChecked(int col, int row, bool checked)
{
    GCell* c = d->model->cell(col, row);
    if (!c)
        return;
    c->text = checked ? QStringLiteral("1") : QStringLiteral("0");
    d->model->touched(col, row);
}

void Grid::setColumnType(int col, CellType type)
{
    // A column cannot inherit, so Inherit is refused; a cell of type Inherit takes the column's
    // type.
    if (col < 1 || col > maxCols() || type == CellType::Inherit)
        return;
    GridModel* m = d->model;
    m->cols[col - 1].type = type;
    if (m->batch == 0 && maxRows() > 0)
        emit m->dataChanged(m->index(0, col - 1), m->index(maxRows() - 1, col - 1));
}

void Grid::setCellType(int col, int row, CellType type)
{
    GCell* c = d->model->cell(col, row);
    if (!c)
        return;
    c->type = type;
    d->model->touched(col, row);
}

Grid::CellType Grid::cellType(int col, int row) const { return d->model->typeOf(col, row); }

void Grid::setColumnComboList(int col, const QStringList& items)
{
    if (col >= 1 && col <= maxCols())
        d->model->cols[col - 1].combo = items;
}

void Grid::setComboList(int col, int row, const QStringList& items)
{
    // The cell keeps its own copy of the list, which overrides the column's.
    if (GCell* c = d->model->cell(col, row))
        c->combo = std::make_shared<QStringList>(items);
}

QStringList Grid::comboList(int col, int row) const
{
    if (const GCell* c = d->model->cell(col, row); c && c->combo)
        return *c->combo;
    return (col >= 1 && col <= maxCols()) ? d->model->cols[col - 1].combo : QStringList();
}

QStringList Grid::splitComboList(const QString& tabbed)
{
    // For example, "A\tB\t" gives A and B, as a closing tab ends the list; "A\t\t" gives A and an
    // empty item, and an empty text gives no items.
    QStringList items = tabbed.split(u'\t');
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

// --- columns -----------------------------------------------------------------------------
void Grid::setColumnFormat(int col, Format format)
{
    if (col >= 1 && col <= maxCols())
        d->model->cols[col - 1].format = format;
}

Grid::Format Grid::columnFormat(int col) const
{
    return (col >= 1 && col <= maxCols()) ? d->model->cols[col - 1].format : Format::Text;
}

void Grid::setColumnHidden(int col, bool hidden)
{
    if (col >= 1 && col <= maxCols())
        d->view->setColumnHidden(col - 1, hidden);
    d->scheduleFit(this);
}

bool Grid::isColumnHidden(int col) const
{
    return col >= 1 && col <= maxCols() && d->view->isColumnHidden(col - 1);
}

void Grid::setColumnWidth(int col, int pixels)
{
    if (col < 1 || col > maxCols())
        return;
    // A shown column is never narrower than its caption: every header is read whole, selected
    // or not.
    if (pixels > 0)
        pixels = qMax(pixels, captionRoom(d->view->horizontalHeader(), d->model->cols[col - 1].header));
    // A width of 0 or less skips the caption minimum; the stored design width is where every later
    // fitColumns starts.
    d->model->cols[col - 1].designWidth = pixels;
    d->view->setColumnWidth(col - 1, pixels);
    d->scheduleFit(this);
}

int Grid::columnWidth(int col) const
{
    return (col >= 1 && col <= maxCols()) ? d->view->columnWidth(col - 1) : 0;
}

void Grid::setColumnLocked(int col, bool locked)
{
    if (col >= 1 && col <= maxCols())
        d->model->cols[col - 1].locked = locked;
}

bool Grid::isColumnLocked(int col) const
{
    return col >= 1 && col <= maxCols() && d->model->cols[col - 1].locked;
}

void Grid::setColumnWrap(int col, bool wrap)
{
    if (col < 1 || col > maxCols())
        return;
    d->model->cols[col - 1].wrap = wrap;
    // Rows follow their wrapped cells; a grid without such a column keeps its one-line rows.
    const bool any = std::any_of(d->model->cols.begin(), d->model->cols.end(), [](const GCol& c) { return c.wrap; });
    // ResizeToContents lets a row grow to its wrapped text through the delegate's sizeHint.
    d->view->verticalHeader()->setSectionResizeMode(any ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
}

bool Grid::isColumnWrapped(int col) const
{
    return col >= 1 && col <= maxCols() && d->model->cols[col - 1].wrap;
}

void Grid::setLastColumnStretch(bool stretch)
{
    d->view->horizontalHeader()->setStretchLastSection(stretch);
    d->scheduleFit(this);
}

int Grid::widthForChars(int chars) const
{
    // Codes and dates are capitals and digits: their average width, the text's margins on
    // both sides and the grid line.
    static const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const double average = d->view->fontMetrics().horizontalAdvance(sample) / double(sample.size());
    const int margin = d->view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d->view) + 1;
    // A negative count is taken as 0. If the 36-character sample measures 252 px (7 px each) and
    // the focus-frame margin is 2, 10 characters need 70 + 2 * 3 + 1 = 77 px.
    return int(std::ceil(average * qMax(0, chars))) + 2 * margin + 1;
}

void Grid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 1 || col > maxCols())
        return;
    GridModel* m = d->model;
    m->cols[col - 1].alignment = alignment;
    if (m->batch == 0 && maxRows() > 0)
        emit m->dataChanged(m->index(0, col - 1), m->index(maxRows() - 1, col - 1));
}

void Grid::setColumnMaxLength(int col, int maxLength)
{
    if (col >= 1 && col <= maxCols())
        d->model->cols[col - 1].maxLength = maxLength;
}

int Grid::columnMaxLength(int col) const
{
    return (col >= 1 && col <= maxCols()) ? d->model->cols[col - 1].maxLength : 0;
}

bool Grid::firstTooLongCell(int* col, int* row) const
{
    // Rows first, then columns: the first shown, editable Edit cell whose text, an open editor's
    // included, is longer than its column's limit; combo and locked cells are not checked.
    for (int r = 1; r <= maxRows(); ++r) {
        for (int c = 1; c <= maxCols(); ++c) {
            const int limit = columnMaxLength(c);
            if (limit > 0 && !isColumnHidden(c) && cellType(c, r) == CellType::Edit && d->model->editable(c, r)
                && text(c, r).size() > limit) {
                *col = c;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

bool Grid::firstUnreadableNumberCell(int* col, int* row) const
{
    for (int r = 1; r <= maxRows(); ++r) {
        for (int c = 1; c <= maxCols(); ++c) {
            const GCol& column = d->model->cols[c - 1];
            // Blank texts pass; roundsDecimals lets a decimal read even where allowDecimal is off.
            if (column.numeric && !isColumnHidden(c) && cellType(c, r) == CellType::Edit && d->model->editable(c, r)
                && !IsBlank(text(c, r))
                && !ReadsAsNumber(text(c, r), column.allowDecimal || column.roundsDecimals, column.allowNegative)) {
                *col = c;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

void Grid::setColumnNumeric(int col, bool allowDecimal, bool allowNegative)
{
    if (col < 1 || col > maxCols())
        return;
    GCol& c = d->model->cols[col - 1];
    // Only switches numeric on; the filter goes to editors created afterwards.
    c.numeric = true;
    c.allowDecimal = allowDecimal;
    c.allowNegative = allowNegative;
}

bool Grid::isColumnNumeric(int col) const
{
    return col >= 1 && col <= maxCols() && d->model->cols[col - 1].numeric;
}

void Grid::setColumnRoundsDecimals(int col)
{
    if (col >= 1 && col <= maxCols())
        d->model->cols[col - 1].roundsDecimals = true;
}

void Grid::setColumnTime(int col)
{
    if (col < 1 || col > maxCols())
        return;
    d->model->cols[col - 1].time = true;
    setColumnFormat(col, Format::Time);
}

bool Grid::isTimeColumn(int col) const
{
    return col >= 1 && col <= maxCols() && d->model->cols[col - 1].time;
}

void Grid::setCellLocked(int col, int row, bool locked)
{
    if (GCell* c = d->model->cell(col, row))
        c->locked = locked;
}

bool Grid::isCellLocked(int col, int row) const
{
    const GCell* c = d->model->cell(col, row);
    return c && c->locked;
}

void Grid::setLocked(bool locked) { d->model->locked = locked; }
bool Grid::isLocked() const { return d->model->locked; }

void Grid::setList(bool list)
{
    d->view->list = list;
    // With tab navigation off, Tab in a list grid leaves the grid instead of moving between cells.
    d->view->setTabKeyNavigation(!list);
    // The row reached is highlighted whole, as the record it loads.
    d->view->setSelectionBehavior(list ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

bool Grid::isList() const { return d->view->list; }

void Grid::keyboardPicked(int col, int row)
{
    // The click on the row's text: a check-box or button cell under the cursor is passed over
    // for the row's first shown text cell, so the move ticks nothing and presses nothing.
    const auto plain = [this, row](int c) {
        const CellType t = cellType(c, row);
        return !isColumnHidden(c) && t != CellType::CheckBox && t != CellType::Button;
    };
    // A move onto a check box in column 1 of a row whose column 2 is text reports column 2; when
    // no column qualifies, the column moved to is kept.
    if (!plain(col)) {
        for (int c = 1; c <= maxCols(); ++c) {
            if (plain(c)) {
                col = c;
                break;
            }
        }
    }
    emit clicked(col, row);
}

void Grid::setRowBackground(int row, const QColor& color)
{
    if (row < 1 || row > maxRows())
        return;
    d->model->backgrounds[size_t(row - 1)] = color;
    d->model->touchedRow(row);
}

QColor Grid::rowBackground(int row) const
{
    if (row < 1 || row > maxRows())
        return {};
    const QColor& c = d->model->backgrounds[size_t(row - 1)];
    return c.isValid() ? c : QColor(Qt::white);
}

// --- active cell and selection ---------------------------------------------------------------
int Grid::activeCol() const
{
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

int Grid::activeRow() const
{
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void Grid::setActiveCell(int col, int row)
{
    if (!d->model->valid(col, row))
        return;
    // NoUpdate moves the current cell without touching the selection; the view's currentChanged
    // then emits leaveCell if a cell was current.
    d->view->selectionModel()->setCurrentIndex(d->model->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
}

void Grid::selectBlock(int col1, int row1, int col2, int row2)
{
    if (maxRows() == 0 || maxCols() == 0)
        return;
    // Corners may come in any order and out of range; both are clamped. On a 3-column, 10-row
    // grid, selectBlock(5, 0, 2, 99) selects columns 2 to 3 of rows 1 to 10.
    col1 = qBound(1, col1, maxCols());
    col2 = qBound(1, col2, maxCols());
    row1 = qBound(1, row1, maxRows());
    row2 = qBound(1, row2, maxRows());
    const QItemSelection sel(d->model->index(qMin(row1, row2) - 1, qMin(col1, col2) - 1),
                             d->model->index(qMax(row1, row2) - 1, qMax(col1, col2) - 1));
    d->view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void Grid::selectRow(int row) { selectBlock(1, row, maxCols(), row); }

void Grid::clearSelection() { d->view->selectionModel()->clearSelection(); }

QList<int> Grid::selectedRows() const
{
    QList<int> rows;
    // Each row with a selected cell is listed once, in ascending order.
    for (const QModelIndex& i : d->view->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row() + 1))
            rows.append(i.row() + 1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// --- batch -------------------------------------------------------------------------------
Grid::Batch::Batch(Grid* grid) : grid_(grid) { grid_->d->model->beginBatch(); }
// Batches nest: the reset the first one began ends with the last one destroyed.
Grid::Batch::~Batch() { grid_->d->model->endBatch(); }

// --- what the user does ----------------------------------------------------------------------
void Grid::userSetText(int col, int row, const QString& text)
{
    // The common end of every user edit: it stores the text as given, even in a check-box cell,
    // without checking editability, which callers have done, and emits changed.
    GCell* c = d->model->cell(col, row);
    if (!c)
        return;
    c->text = text;
    d->model->touched(col, row);
    emit changed(col, row);
}

void Grid::userToggle(int col, int row)
{
    GCell* c = d->model->cell(col, row);
    if (!c || c->locked || isColumnLocked(col))   // a locked column's or cell's ticks only show
        return;
    c->text = c->text == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    d->model->touched(col, row);
    // buttonClicked comes before changed, for a tick as for a button.
    emit buttonClicked(col, row);
    emit changed(col, row);
}

void Grid::onPressed(int col, int row)
{
    // clicked is emitted for every cell type, after the toggle or the button press.
    const CellType t = cellType(col, row);
    if (t == CellType::CheckBox)
        userToggle(col, row);
    else if (t == CellType::Button)
        emit buttonClicked(col, row);
    emit clicked(col, row);
}

void Grid::clickCell(int col, int row)
{
    if (row == 0) {
        emit clicked(col, 0);
        return;
    }
    if (!d->model->valid(col, row))
        return;
    // The clicked cell becomes current and the whole selection, as a real click leaves it.
    d->view->selectionModel()->setCurrentIndex(d->model->index(row - 1, col - 1),
                                               QItemSelectionModel::ClearAndSelect);
    onPressed(col, row);
}

void Grid::doubleClickCell(int col, int row)
{
    if (!d->model->valid(col, row))
        return;
    d->view->selectionModel()->setCurrentIndex(d->model->index(row - 1, col - 1),
                                               QItemSelectionModel::ClearAndSelect);
    emit doubleClicked(col, row);
}

bool Grid::typeCell(int col, int row, const QString& typed)
{
    // Only an editable Edit cell can be typed into; combo cells are chosen with chooseComboCell.
    if (!d->model->valid(col, row) || cellType(col, row) != CellType::Edit || !d->model->editable(col, row))
        return false;
    const GCol& c = d->model->cols[col - 1];
    setActiveCell(col, row);
    // Each key shows in the cell and is released (keyUp) before the next; a keyUp handler
    // may change the cell, and the next key goes on from what it left.
    QString text;
    for (const QChar ch : typed) {
        int key = ch.unicode();
        // NumericKeyPress decides from the text so far what the key becomes; 0 drops it.
        if (c.numeric)
            key = NumericKeyPress(text, key, c.allowDecimal, c.allowNegative);
        // A time cell drops any key but its time characters and Backspace.
        if (c.time && key != KeyBackspace && !isTimeKey(ch))
            key = 0;
        // Backspace removes the last character; any other key is appended unless the column's
        // limit is reached.
        if (key == KeyBackspace)
            text.chop(1);
        else if (key != 0 && !(c.maxLength > 0 && text.size() >= c.maxLength))
            text.append(QChar(key));
        // The cell holds the text after each key, so keyUp handlers read it through text().
        if (GCell* cell = d->model->cell(col, row); cell && cell->text != text) {
            cell->text = text;
            d->model->touched(col, row);
        }
        // keyUp gets Qt's code for the key: Backspace, or the character's upper case, as Qt's
        // letter key codes are the capitals' codes; typing "a" reports 65, Qt::Key_A.
        emit keyUp(key == KeyBackspace ? int(Qt::Key_Backspace) : int(ch.toUpper().unicode()), Qt::NoModifier);
        // Read back, so a change made by a keyUp handler is what the next key extends.
        text = this->text(col, row);
    }
    // The whole text is committed once, normalized for a time column, so changed is emitted once
    // per typeCell.
    userSetText(col, row, c.time ? showTypedTime(text) : text);
    return true;
}

bool Grid::chooseComboCell(int col, int row, int index)
{
    if (!d->model->valid(col, row) || cellType(col, row) != CellType::Combo || !d->model->editable(col, row))
        return false;
    const QStringList items = comboList(col, row);
    // index counts from 0 in the cell's list, or the column's when the cell has none.
    if (index < 0 || index >= items.size())
        return false;
    setActiveCell(col, row);
    userSetText(col, row, items[index]);
    return true;
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // Key releases in an open cell editor are reported as keyUp and taken here.
    if (event->type() == QEvent::KeyRelease && watched != d->view && watched->property("gridEditor").toBool()) {
        auto* k = static_cast<QKeyEvent*>(event);
        emit keyUp(k->key(), k->modifiers());
        return true;   // taken here, so it does not reach the view as well
    }
    if (watched == d->view && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            emit keyUp(k->key(), k->modifiers());
            return false;
        }
        // keyDown, and keyPress for a printable character, come before the view handles the key.
        emit keyDown(k->key(), k->modifiers());
        if (!k->text().isEmpty() && k->text()[0].isPrint())
            emit keyPress(k->text()[0]);
        const int col = activeCol(), row = activeRow();
        // Delete or Backspace on a time cell, outside its editor, empties the cell at once rather
        // than opening an editor.
        if ((k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) && d->model->valid(col, row)
            && isTimeColumn(col) && cellType(col, row) == CellType::Edit && d->model->editable(col, row)) {
            userSetText(col, row, QString());
            return true;
        }
        // Space ticks a check-box cell or presses a button cell, instead of opening an editor.
        if (k->key() == Qt::Key_Space && d->model->valid(col, row)) {
            const CellType t = cellType(col, row);
            if (t == CellType::CheckBox) {
                userToggle(col, row);
                return true;
            }
            if (t == CellType::Button) {
                emit buttonClicked(col, row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
