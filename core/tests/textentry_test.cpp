// One-line fields: line breaks entering any kind of them become spaces; a length limit stops
// typing but never cuts a paste.
#include "core/ui/textentry.h"

#include "core/helpers.h"
#include "core/testing/uikeys.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/named.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

void sendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

// A drop of `text` onto `edit`, its whole text selected.
void drop(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    const QPoint at = edit->rect().center();
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &dropped);
}

// The box `make` puts on `window`, shown and focused (nullptr when none was made).
template <typename Box>
Box* showFocused(QWidget& window, const std::function<Box*(QWidget*)>& make)
{
    window.resize(400, 200);
    Box* box = make(&window);
    if (box) {
        window.show();
        box->setFocus();
    }
    return box;
}

// One kind of one-line field on a window: the line edit the user types into, and what the
// field holds (for a grid cell: the cell's text once its editor has closed).
struct Kind {
    const char* name;
    std::function<QLineEdit*(QWidget* window)> make;
    std::function<QString(QLineEdit*)> held;
};

QString lineText(QLineEdit* e) { return e->text(); }

QVector<Kind> kinds()
{
    const auto comboText = [](QLineEdit* e) { return static_cast<QComboBox*>(e->parentWidget())->currentText(); };
    return {
        {"kit text box", [](QWidget* w) { return NamedTextBox(w, "txtKit", 100); }, lineText},
        {"plain line edit", [](QWidget* w) { return new QLineEdit(w); }, lineText},
        {"typing combo",
         [](QWidget* w) {
             auto* c = new QComboBox(w);
             MakeTypingCombo(c);
             return c->lineEdit();
         },
         comboText},
        {"plain editable combo",
         [](QWidget* w) {
             auto* c = new QComboBox(w);
             c->setEditable(true);
             return c->lineEdit();
         },
         comboText},
        {"grid text cell",
         [](QWidget* w) {
             auto* g = new Grid(w);
             g->setObjectName(QStringLiteral("grid"));
             g->setMaxCols(2);
             g->setMaxRows(1);
             g->setColumnMaxLength(2, 100);
             g->show();
             g->setActiveCell(2, 1);
             g->view()->edit(g->view()->currentIndex());
             return g->view()->findChild<QLineEdit*>();
         },
         [](QLineEdit* e) {
             auto* g = e->window()->findChild<Grid*>(QStringLiteral("grid"));
             sendKey(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             QApplication::processEvents();
             return g->text(2, 1);
         }},
    };
}

} // namespace

TEST(OneLineFields, EachLineBreakEnteringAnyKindOfFieldIsOneSpace)
{
    InstallOneLineFields();
    struct Case { QString entered, held; };
    const QVector<Case> cases = {
        {"Run effective meetings\r\nand keep minutes\r\nline three", "Run effective meetings and keep minutes line three"},
        {"Line A\nLine B", "Line A Line B"},
        {"Line A\rLine B", "Line A Line B"},
        {"A\r\n\r\nB\n\nC\r\rD", "A  B  C  D"},
        {QStringLiteral("A\u2028B\u2029C"), "A B C"},
        {"no break", "no break"},
    };
    using Way = std::pair<const char*, std::function<void(QLineEdit*, const QString&)>>;
    const QVector<Way> ways = {
        {"Ctrl+V", [](QLineEdit* e, const QString& t) { testui::paste(e, t); }},
        {"drop", drop},
        {"from code", [](QLineEdit* e, const QString& t) { e->setText(t); }},
    };
    for (const Kind& kind : kinds()) {
        for (const auto& [way, enter] : ways) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(kind.name) + " / " + way + " / " + c.entered.toStdString());
                QWidget window;
                QLineEdit* edit = showFocused<QLineEdit>(window, kind.make);
                ASSERT_NE(edit, nullptr);
                enter(edit, c.entered);
                EXPECT_EQ(edit->text(), c.held);
                EXPECT_EQ(edit->displayText(), c.held);   // shown as held
                EXPECT_EQ(kind.held(edit), c.held);
            }
        }
    }
}

TEST(OneLineFields, TextSetBeforeTheWatcherReachesABoxIsTurnedWhenItDoes)
{
    InstallOneLineFields();
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setText(QStringLiteral("set\r\nbefore"));
    window.show();   // the box is polished: the program's watcher makes it one-line
    EXPECT_EQ(edit->text(), "set before");
}

TEST(OneLineFields, ALimitStopsTypingButAPasteStaysWhole)
{
    InstallOneLineFields();
    QWidget window;
    QLineEdit* edit = NamedTextBox(&window, "txtLimited", 5);
    window.show();
    edit->setFocus();
    for (const QChar ch : QStringLiteral("abcdefg"))
        sendKey(edit, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    EXPECT_EQ(edit->text(), "abcde");
    edit->setSelection(1, 2);   // typing over a selection stays within the limit
    sendKey(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), "axde");
    sendKey(edit, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(edit->text(), "ade");

    testui::paste(edit, QString(150, u'p'));
    EXPECT_EQ(edit->text(), QString(150, u'p'));   // nothing is cut: the save refuses it
    EXPECT_EQ(TypingLimit(edit), 5);
}

// Every kind of box with a length limit, holding a text at its limit or over it (as a paste
// leaves it): a key typed over a selection, or a paste over it, is taken when the text that
// results fits; a key that would leave the text over the limit is refused.
TEST(OneLineFields, TypingOverASelectionIsTakenWhenTheResultFits)
{
    InstallOneLineFields();
    constexpr int limit = 10;
    // A kind of box: made on a window, answering the widget the keys go to.
    struct LimitedKind {
        const char* name;
        std::function<QWidget*(QWidget* window)> make;
    };
    const QVector<LimitedKind> kinds = {
        {"text box", [](QWidget* w) -> QWidget* { return NamedTextBox(w, "txtLimited", limit); }},
        {"editable combo",
         [](QWidget* w) -> QWidget* {
             auto* c = new QComboBox(w);
             MakeTypingCombo(c);
             HandleTypedCombo(c, {.maxLength = limit});
             return c;
         }},
        {"grid cell editor",
         [](QWidget* w) -> QWidget* {
             auto* g = new Grid(w);
             g->setMaxCols(2);
             g->setMaxRows(1);
             g->setColumnMaxLength(2, limit);
             g->show();
             g->setActiveCell(2, 1);
             g->view()->edit(g->view()->currentIndex());
             return g->view()->findChild<QLineEdit*>();
         }},
        {"multi-line box",
         [](QWidget* w) -> QWidget* {
             auto* t = new QPlainTextEdit(w);
             LimitTyping(t, limit);
             return t;
         }},
    };
    // The line edit or multi-line box that holds a box's text.
    const auto editOf = [](QWidget* box) -> QWidget* {
        if (auto* c = qobject_cast<QComboBox*>(box))
            return c->lineEdit();
        return box;
    };
    const auto setSelected = [&](QWidget* box, const QString& text, int start, int length) {
        if (auto* line = qobject_cast<QLineEdit*>(editOf(box))) {
            line->setText(text);
            line->setSelection(start, length);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            plain->setPlainText(text);
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
        }
    };
    const auto textOf = [&](QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(editOf(box)))
            return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
    };
    const QString at = QStringLiteral("ABCDEFGHIJ");     // the limit's length
    const QString over = QStringLiteral("ABCDEFGHIJKL"); // two more, as a paste leaves it
    struct Case {
        QString text;
        int start, length;   // the selection
        bool paste;          // Ctrl+V, else the key typed
        QString entered, held;
    };
    const QVector<Case> cases = {
        {at, 10, 0, false, "x", at},                 // nothing selected: refused at the limit
        {at, 0, 10, false, "P", "P"},                // all selected (Ctrl+A) and typed over
        {at, 2, 1, false, "x", "ABxDEFGHIJ"},        // one character replaced: still the limit
        {over, 0, 12, false, "P", "P"},
        {over, 0, 3, false, "x", "xDEFGHIJKL"},      // the result is at the limit
        {over, 0, 2, false, "x", over},              // the result would still be over it
        {at.left(9), 9, 0, false, "x", at.left(9) + u'x'},
        {at, 0, 10, true, "Penang", "Penang"},
        {over, 2, 5, true, "xy", "ABxyHIJKL"},
    };
    for (const LimitedKind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " / \"" + c.text.toStdString() + "\" selection "
                         + std::to_string(c.start) + "+" + std::to_string(c.length) + (c.paste ? " paste " : " type ")
                         + c.entered.toStdString());
            QWidget window;
            QWidget* box = showFocused<QWidget>(window, kind.make);
            ASSERT_NE(box, nullptr);
            setSelected(box, c.text, c.start, c.length);
            if (c.paste) {
                QApplication::clipboard()->setText(c.entered);
                sendKey(editOf(box), Qt::Key_V, Qt::ControlModifier);
            } else {
                sendKey(box, c.entered.at(0).toUpper().unicode(), Qt::NoModifier, c.entered);
            }
            EXPECT_EQ(textOf(box), c.held);
        }
    }
}

// An amount box stops typing at the characters its amount can have, but a longer paste stays
// whole for the save's amount check to refuse: cut, "1234567.891" would pass it as 1234567.89.
TEST(OneLineFields, AnAmountBoxTakesAPasteWholeForItsSaveToRefuse)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    InstallAmountBox(edit, 7, 2);
    window.show();
    edit->setFocus();
    for (const QChar ch : QStringLiteral("123456789012"))
        sendKey(edit, ch.unicode(), Qt::NoModifier, QString(ch));
    EXPECT_EQ(edit->text(), "1234567890");
    EXPECT_EQ(testui::paste(edit, QStringLiteral("1234567.891")), "1234567.891");
    EXPECT_FALSE(AmountFits(edit->text(), 7, 2));
}
