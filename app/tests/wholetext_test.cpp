// Every text whole: on the demo data, every registered screen (and the edit screen that a
// list screen opens on its first row), in a main window of 800 x 600 and of 1280 x 1024, shows
// each label, button, check box, radio button, grid header (selected or not) and combo box's
// current item whole:
// the text's width in the control's font fits the room the control gives it (an assignment
// screen with its first key loaded).  Every cut text
// is listed with its screen, control, text and the pixels it lacks.
//
// List items and grid cells are measured too.  One whose text is cut although it could have
// fitted fails as a label does: a cell whose column lacks what the grid leaves unused beside
// its columns, an item whose list lacks what the screen could still grow by in the main
// window.  One that could not have fitted must be reachable whole: a grid cell shows its text
// in its tooltip (as the grid does for every cut cell), a list scrolls across to its end.
#include "app/tests/demofixture.h"
#include "core/ui/assignscreen.h"
#include "core/ui/grid.h"
#include "core/ui/masterlist.h"
#include "core/ui/screenfit.h"
#include "scheduling/calendarcell.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

namespace {

class WholeText : public DemoDataTest {};

// A caption as it is drawn: "&&" is one ampersand, a single "&" marks the mnemonic.
QString Drawn(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The widest line of a text in a font.
int TextWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A text as an item view draws it: the trailing blanks take no room.
QString Shown(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The room an item view's cell leaves around its text (as the grid measures a cut cell).
int CellMargin(const QAbstractItemView* view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// The room the widest text of a grid column needs (check-box cells are no text).
int ColumnNeed(Grid* g, int col)
{
    QTableView* view = g->view();
    int need = 0;
    for (int row = 1; row <= g->maxRows(); ++row) {
        const QString text = Shown(g->text(col, row));
        if (!text.trimmed().isEmpty() && g->cellType(col, row) != Grid::CellType::CheckBox)
            need = qMax(need, view->fontMetrics().horizontalAdvance(text) + CellMargin(view));
    }
    return need;
}

// The cut cells of a grid (see the top).  A stretched last column takes the width the others
// leave: what it holds beyond its caption and its texts is unused too.
void CutCells(Grid* g, QStringList& cut)
{
    QTableView* view = g->view();
    const QFontMetrics fm = view->fontMetrics();
    int used = 0;
    int last = 0;
    for (int col = 1; col <= g->maxCols(); ++col) {
        used += view->isColumnHidden(col - 1) ? 0 : view->columnWidth(col - 1);
        last = view->isColumnHidden(col - 1) ? last : col;
    }
    int unused = qMax(0, view->viewport()->width() - used);
    if (QHeaderView* header = view->horizontalHeader(); last > 0 && header->stretchLastSection()) {
        const int caption = qMax(header->sectionSizeHint(last - 1), header->minimumSectionSize());
        unused += qMax(0, view->columnWidth(last - 1) - qMax(caption, ColumnNeed(g, last)));
    }
    for (int col = 1; col <= g->maxCols(); ++col) {
        const int room = view->columnWidth(col - 1);
        if (view->isColumnHidden(col - 1) || room == 0 || g->isColumnWrapped(col))
            continue;
        for (int row = 1; row <= g->maxRows(); ++row) {
            const QString text = Shown(g->text(col, row));
            if (text.trimmed().isEmpty() || g->cellType(col, row) == Grid::CellType::CheckBox)
                continue;
            const int need = fm.horizontalAdvance(text) + CellMargin(view);
            if (need <= room)
                continue;
            const QString what = QStringLiteral("%1 cell %2,%3 \"%4\"").arg(Name(g)).arg(col).arg(row).arg(text);
            if (need - room <= unused)
                cut << QStringLiteral("%1 lacks %2 px beside %3 unused").arg(what).arg(need - room).arg(unused);
            else if (view->model()->index(row - 1, col - 1).data(Qt::ToolTipRole).toString() != g->text(col, row))
                cut << QStringLiteral("%1 cut without its tooltip").arg(what);
        }
    }
}

// The cut items of the lists of a screen (see the top); `room` is the width the screen
// could still grow by, shared by the lists side by side.
void CutItems(QWidget* root, QStringList& cut)
{
    QList<QListView*> lists;
    for (QListView* l : root->findChildren<QListView*>()) {
        if (l->isVisibleTo(root) && l->width() > 0)
            lists << l;
    }
    if (lists.isEmpty())
        return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(root->parentWidget()) ? root->parentWidget() : root->window();
    const QRect place = ScreenPlace(frame);
    const int grow = place.isEmpty() ? 0 : qMax(0, place.width() - frame->width()) / int(lists.size());
    for (QListView* l : std::as_const(lists)) {
        const int room = l->viewport()->width();
        QAbstractItemModel* m = l->model();
        for (int row = 0; row < m->rowCount(l->rootIndex()); ++row) {
            const QString text = Shown(m->index(row, l->modelColumn(), l->rootIndex()).data().toString());
            if (text.trimmed().isEmpty())
                continue;
            const int need = l->fontMetrics().horizontalAdvance(text) + CellMargin(l);
            if (need <= room)
                continue;
            const QString what = QStringLiteral("%1 item %2 \"%3\"").arg(Name(l)).arg(row + 1).arg(text);
            if (need - room <= grow)
                cut << QStringLiteral("%1 lacks %2 px where the screen could grow by %3").arg(what).arg(need - room).arg(grow);
            else if (l->horizontalScrollBar()->maximum() < need - room)
                cut << QStringLiteral("%1 lacks %2 px and the list does not scroll to its end").arg(what).arg(need - room);
        }
    }
}

// "control "text" lacks N px" for every text that the room of its control cuts.
QStringList CutTexts(QWidget* root)
{
    QStringList cut;
    const auto check = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            cut << QStringLiteral("%1 \"%2\" lacks %3 px").arg(Name(w), text).arg(need - room);
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        // The month calendar's task lines wrap within their day: whole where the line's room
        // holds the entry's wrapped rows, else cut with a mark and the whole entry in the tooltip.
        if (auto* line = qobject_cast<CalendarTaskLine*>(w)) {
            const QString text = line->text();
            const QStringList rows = line->shownRows();
            const QRect room = line->contentsRect();
            const QFontMetrics fm = line->fontMetrics();
            // Every row drawn lies within the line, across and down.
            bool drawnWithin = rows.size() <= qMax(1, room.height() / fm.lineSpacing());
            for (const QString& row : rows)
                drawnWithin = drawnWithin && fm.horizontalAdvance(row.trimmed()) <= room.width();
            if (!drawnWithin)
                cut << QStringLiteral("%1 \"%2\" drawn past its edge").arg(Name(line), text);
            if (text.isEmpty() || rows.join(QString()) == text)
                continue;
            const QRect wrapped = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
            const int rowsNeeded = qRound(double(wrapped.height()) / fm.lineSpacing());
            if (wrapped.width() <= room.width() && rowsNeeded <= room.height() / fm.lineSpacing())
                cut << QStringLiteral("%1 \"%2\" cut though its room holds it").arg(Name(line), text);
            else if (!rows.last().endsWith(QChar(0x2026)) || line->toolTip() != text)
                cut << QStringLiteral("%1 \"%2\" cut without a mark or its tooltip").arg(Name(line), text);
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            if (text.trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            if (l->wordWrap())
                check(l, text, l->heightForWidth(l->width()), l->height());
            else
                check(l, text, TextWidth(l->fontMetrics(), l->buddy() ? Drawn(text) : text),
                      l->contentsRect().width() - 2 * qMax(0, l->margin()) - qMax(0, l->indent()));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString text = Drawn(b->text());
            if (text.trimmed().isEmpty())
                continue;
            const int need = TextWidth(b->fontMetrics(), text);
            if (auto* p = qobject_cast<QPushButton*>(b)) {
                QStyleOptionButton opt;
                opt.initFrom(p);
                const int icon = p->icon().isNull() ? 0 : p->iconSize().width() + 4;
                check(p, text, need + icon, p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p).width());
            } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                QStyleOptionButton opt;
                opt.initFrom(b);
                const bool box = qobject_cast<QCheckBox*>(b) != nullptr;
                opt.text = b->text();
                const QRect contents =
                    b->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
                check(b, text, need, contents.width());
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QString text = c->currentText();
            while (text.endsWith(u' '))
                text.chop(1);
            if (text.trimmed().isEmpty())
                continue;
            int room;
            if (QLineEdit* edit = c->lineEdit()) {
                const QMargins m = edit->textMargins();
                room = edit->width() - m.left() - m.right() - 4;   // the edit's own frame and margin
            } else {
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                opt.editable = false;
                room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            }
            check(c, text, c->fontMetrics().horizontalAdvance(text), room);
        } else if (auto* g = qobject_cast<Grid*>(w)) {
            QHeaderView* header = g->view()->horizontalHeader();
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // The header draws the caption of a column that holds a selected cell bold (a
            // selected row holds one in every column): whole in that font, it is whole selected
            // or not.
            QFont drawn = header->font();
            drawn.setBold(header->highlightSections());
            CutCells(g, cut);
            for (int col = 1; col <= g->maxCols(); ++col) {
                const QString text = g->text(col, 0).trimmed();
                if (text.isEmpty() || g->isColumnHidden(col) || header->sectionSize(col - 1) == 0)
                    continue;
                const QString what = QStringLiteral("%1 header %2").arg(Name(g)).arg(col);
                const int need = TextWidth(QFontMetrics(drawn), text) + margin;
                if (need > header->sectionSize(col - 1))
                    cut << QStringLiteral("%1 \"%2\" lacks %3 px").arg(what, text).arg(need - header->sectionSize(col - 1));
            }
        }
    }
    CutItems(root, cut);
    return cut;
}

} // namespace

TEST_F(WholeText, EveryScreenShowsEveryTextWholeAt800By600AndAt1280By1024)
{
    ASSERT_TRUE(LogInAsAdmin());
    mdiMain* main = MainWindow();
    QStringList cut;
    for (const QSize size : {QSize(800, 600), QSize(1280, 1024)}) {
        main->showNormal();
        main->resize(size - (main->frameGeometry().size() - main->size()));
        main->move(0, 0);
        settle();
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (const QString& name : RegisteredScreens()) {
            QWidget* screen = ShowScreen(name);
            settle();
            if (!screen)
                continue;
            // An assignment screen with its first key's lists.
            if (auto* assign = qobject_cast<AssignScreen*>(screen)) {
                assign->Search(true);
                settle();
            }
            for (const QString& c : CutTexts(screen))
                cut << QStringLiteral("%1 %2: %3").arg(at, name, c);
            // A list shows its columns across without scrolling: its captions, whole in bold,
            // and its columns fit the view.  The course cost list's own widths (8, 50, 10, 50
            // and 10 characters) are wider than the smallest display: it scrolls across.
            if (auto* list = qobject_cast<MasterList*>(screen); list && name != QLatin1String("frmcoursecost")) {
                QTableView* view = list->grid->view();
                const int over = view->horizontalHeader()->length() - view->viewport()->width();
                if (over > 0 || view->horizontalScrollBar()->maximum() > 0)
                    cut << QStringLiteral("%1 %2: %3 is %4 px wider than its view")
                               .arg(at, name, Name(list->grid))
                               .arg(over);
            }
            if (auto* list = qobject_cast<MasterList*>(screen); list && list->grid->maxRows() > 0) {
                ui->expectModal([&](QDialog* edit) {
                    edit->show();     // as running it modally does
                    settle();
                    for (const QString& c : CutTexts(edit))
                        cut << QStringLiteral("%1 %2 (edit): %3").arg(at, name, c);
                    edit->hide();
                    return int(QDialog::Rejected);
                });
                list->openRow(1);
            }
            screen->close();
            settle();
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut texts:\n" << qPrintable(cut.join(u'\n'));
}
