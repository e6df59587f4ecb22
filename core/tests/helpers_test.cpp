// Typing, choosing and moving helpers, driven through real Qt controls.
#include "core/helpers.h"
#include "core/testing/scriptedplatform.h"
#include "core/ui/choice.h"
#include "core/ui/editcombo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
// Types keys into a widget as the keyboard would (through its event filters).
void typeKeys(QWidget* w, const QString& keys)
{
    for (const QChar c : keys) {
        // Qt key codes for letters are the upper-case values, so each character is upper-cased for
        // the key code, while '\b' stands for Backspace.
        const int key = c == u'\b' ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        // The event text keeps the original character, so a lower-case 'a' arrives as key A with
        // text "a", as a real keyboard sends it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and passes through any event filters installed on the widget,
        // which is where the helpers under test act.
        QApplication::sendEvent(w, &press);
        // A matching release follows each press, so filters that watch releases see a whole
        // keystroke.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
} // namespace

// A null string and a run of spaces count as blank, but any other character, even "0", does not.
TEST(IsBlankTest, OnlyBlanksAreBlank)
{
    EXPECT_TRUE(IsBlank(QString()));
    EXPECT_TRUE(IsBlank(QStringLiteral("    ")));
    EXPECT_FALSE(IsBlank(QStringLiteral("  x ")));
    EXPECT_FALSE(IsBlank(QStringLiteral("0")));
}

// NumericKeyPress returns the key to let through ('5', '.', '-'), KeyBackspace for Backspace, or 0
// when the key is dropped, judged from the text already typed and the decimal and negative flags.
TEST(NumericKeyPressTest, KeyTable)
{
    struct Case {
        const char* text;
        char key;
        bool decimal;
        bool negative;
        int expected;
    } cases[] = {
        {"", '5', false, false, '5'},
        {"12", '\b', false, false, KeyBackspace},
        {"12", '.', false, false, 0},          // integer mode never takes "."
        {"12", '/', false, false, 0},
        {"12", 'a', false, false, 0},
        {"", '-', false, false, 0},
        {"", '-', false, true, '-'},           // a minus in front of a number
        {"12", '-', false, true, 0},           // not after digits
        {"-1", '-', false, true, 0},
        {"", '.', false, true, 0},
        {"", 'e', false, true, 0},
        {"12", '.', true, false, '.'},
        {"1.2", '.', true, false, 0},          // a second decimal point
        {".", '.', true, false, 0},
        {"", '-', true, false, 0},             // decimal mode: the minus key is dropped...
        {"abc", '-', true, false, 0},          // ...never turned into a Backspace
        {"12", '-', true, false, 0},
        {"12", '-', true, true, '-'},
        {"-12", '-', true, true, 0},
        {"1.5", 'x', true, false, 0},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with its text and key, since the table runs in one test.
        SCOPED_TRACE(std::string(c.text) + " key " + c.key);
        EXPECT_EQ(NumericKeyPress(QString::fromLatin1(c.text), c.key, c.decimal, c.negative), c.expected);
    }
}

TEST(KeyFilters, NumericFilterOnALineEditDropsKeysButNotPaste)
{
    QLineEdit edit;
    InstallNumericFilter(&edit, true);
    // Traced: '1' kept, 'a' dropped, '2' kept, the first '.' kept, '3' kept, the second '.'
    // dropped, '-' dropped because negatives are off, '4' kept, '/' dropped, giving "12.34".
    typeKeys(&edit, QStringLiteral("1a2.3.-4/"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.34"));
    // Backspace always passes the filter and removes the last character.
    typeKeys(&edit, QStringLiteral("\b"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.3"));
    edit.insert(QStringLiteral("xy"));   // pasted text is left to the screen's own check
    EXPECT_EQ(edit.text(), QStringLiteral("12.3xy"));
}

// An amount fits when the database keeps it as typed: 12 digits before the point, 2 after.
TEST(AmountFitsTest, DigitsBeforeAndAfterThePoint)
{
    // Blanks around the text are allowed, extra decimals fit only when they are zeros ("12.500"
    // yes, "12.505" no), leading zeros do not count against the 12 digits, and signs, exponents
    // and commas never fit.
    const QList<std::pair<const char*, bool>> cases = {
        {"0", true}, {"12.5", true}, {"12.50", true}, {"12.500", true}, {"12.505", false},
        {".05", true}, {"999999999999.99", true}, {"1000000000000", false}, {"000999999999999", true},
        {" 7.10 ", true}, {"", false}, {".", false}, {"-1", false}, {"1e3", false}, {"12,50", false},
    };
    for (const auto& [text, fits] : cases)
        EXPECT_EQ(AmountFits(QString::fromLatin1(text)), fits) << text;
    // The digit counts can be given: 7 before and 2 after the point makes "9999999.99" the largest
    // fit.
    EXPECT_TRUE(AmountFits(QStringLiteral("9999999.99"), 7, 2));
    // Eight digits before the point is one too many for a precision of 7.
    EXPECT_FALSE(AmountFits(QStringLiteral("10000000"), 7, 2));

    // The box holds no more characters than the longest amount.
    QLineEdit box;
    InstallAmountBox(&box);
    // Nineteen digits go in and fifteen stay: 12 digits, the point and 2 decimals make 15
    // characters, the longest amount.
    typeKeys(&box, QStringLiteral("1234567890123456789"));
    EXPECT_EQ(box.text(), QStringLiteral("123456789012345"));
}

TEST(KeyFilters, ComboLengthLimitStopsPrintableKeysAtTheLimit)
{
    QComboBox cbo;
    cbo.setEditable(true);
    // LimitComboLength returns true when the key must be stopped; an empty box is below the limit,
    // so nothing is stopped.
    EXPECT_FALSE(LimitComboLength(&cbo, 3, 'a'));
    // The typed-combo handler enforces the same three-character limit on keys reaching the line
    // edit.
    HandleTypedCombo(&cbo, {.maxLength = 3});
    typeKeys(cbo.lineEdit(), QStringLiteral("abcdef"));
    EXPECT_EQ(cbo.currentText(), QStringLiteral("abc"));
    // At the limit every printable key from space (32) to '~' (126) is stopped, while DEL (127)
    // and Backspace still pass, so the user can always shorten the text.
    EXPECT_TRUE(LimitComboLength(&cbo, 3, 'z'));
    EXPECT_TRUE(LimitComboLength(&cbo, 3, ' '));
    EXPECT_TRUE(LimitComboLength(&cbo, 3, 126));
    EXPECT_FALSE(LimitComboLength(&cbo, 3, 127));
    EXPECT_FALSE(LimitComboLength(&cbo, 3, KeyBackspace));
    typeKeys(cbo.lineEdit(), QStringLiteral("\b"));
    EXPECT_EQ(cbo.currentText(), QStringLiteral("ab"));
    cbo.lineEdit()->insert(QStringLiteral("XYZ"));   // pasted text passes
    EXPECT_EQ(cbo.currentText(), QStringLiteral("abXYZ"));
}

namespace {
// Records how often the choose handler ran and with which index, so the test can tell a match from
// no match.
struct Counter : QObject {
    int calls = 0;
    int lastIndex = -1;
    void onChoose(int i) { ++calls; lastIndex = i; }
};
} // namespace

// The code part of an item is its left or right `length` characters, trimmed, and the searched
// text must equal it exactly; each match selects the item and runs the choose handler once.
TEST(LocateComboItemTest, MatchesTheTrimmedCodePartExactly)
{
    QComboBox cbo;
    cbo.addItems({QStringLiteral("Alpha Sdn Bhd                   ORG1"),
                  QStringLiteral("Beta Bhd                        ORG2"),
                  QStringLiteral("E001      Ahmad"),
                  QStringLiteral("E002      Mei Ling")});
    Counter counter;
    // Connects the combo's choice to Counter::onChoose; the calls column below counts these runs.
    OnChoose(&cbo, &counter, &Counter::onChoose);

    struct Case {
        const char* text;
        int length;
        const char* side;
        int selected;   // expected current index afterwards
        int calls;      // handler runs so far
    } cases[] = {
        {"ORG2", 20, "R", 1, 1},
        {"org2", 20, "R", 1, 1},        // case-sensitive: no match, selection stays
        {" ORG1", 20, "R", 1, 1},       // blanks around the text match nothing
        {"E002", 10, "L", 3, 2},
        {"E001", 10, "X", 2, 3},        // any side but "R" is the left part
        {"ORG1", 20, "R", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // For "ORG2" the right 20 characters of the second item are blanks then "ORG2", which trim
        // to the code; for "E002" the left 10 are "E002" and six blanks.
        LocateComboItem(&cbo, QString::fromLatin1(c.text), c.length, QString::fromLatin1(c.side));
        EXPECT_EQ(cbo.currentIndex(), c.selected);
        EXPECT_EQ(counter.calls, c.calls);
    }
    QComboBox empty;
    // With no items there is nothing to match, so the call reports false.
    EXPECT_FALSE(LocateComboItem(&empty, QStringLiteral("X"), 10, QStringLiteral("R")));
}

namespace {
QStringList items(const QListWidget& l)
{
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out;
}
} // namespace

TEST(ListMovers, SelectedItemsMoveInOrderAndAllItemsMoveBack)
{
    // The movers report busy through the platform; busyCalls is checked at the end.
    ScriptedPlatform ui;
    QListWidget left, right;
    left.setSelectionMode(QAbstractItemView::MultiSelection);
    right.setSelectionMode(QAbstractItemView::MultiSelection);
    left.addItems({"A", "B", "C", "D"});
    right.addItems({"C"});
    left.item(0)->setSelected(true);
    left.item(2)->setSelected(true);

    // Selected items A and C leave the left list in their order and are appended to the right
    // list, even though C is already there.
    ListAddOne(&left, &right);
    EXPECT_EQ(items(left), QStringList({"B", "D"}));
    EXPECT_EQ(items(right), QStringList({"C", "A", "C"}));   // duplicates are not looked for

    right.item(1)->setSelected(true);
    // ListDelOne moves the right list's selected items back, appending them to the end of the left
    // list.
    ListDelOne(&left, &right);
    EXPECT_EQ(items(left), QStringList({"B", "D", "A"}));
    EXPECT_EQ(items(right), QStringList({"C", "C"}));

    // ListAddAll empties the left list and appends every item in order, selected or not.
    ListAddAll(&left, &right);
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(items(right), QStringList({"C", "C", "B", "D", "A"}));
    ListDelAll(&left, &right);
    EXPECT_EQ(items(left), QStringList({"C", "C", "B", "D", "A"}));
    EXPECT_EQ(right.count(), 0);
    EXPECT_GT(ui.busyCalls, 0);
}

TEST(ListMovers, SortedTargetTakesItemsInSortedPlace)
{
    ScriptedPlatform ui;
    QListWidget left, right;
    // With sorting on, the target places moved items by sort order rather than at the end.
    right.setSortingEnabled(true);
    right.addItems({"B", "D"});
    left.addItems({"C", "A"});
    ListAddAll(&left, &right);
    EXPECT_EQ(items(right), QStringList({"A", "B", "C", "D"}));
}

TEST(IsNotInListTest, CaseInsensitivePrefix)
{
    QListWidget l;
    l.addItems({"Management Skills", "Safety"});
    // A match is a case-insensitive prefix of any item, so "manage" is found in "Management
    // Skills".
    EXPECT_FALSE(IsNotInList(&l, QStringLiteral("manage")));
    EXPECT_FALSE(IsNotInList(&l, QStringLiteral("SAFETY")));
    // "Skills" appears only inside an item, not at its start, so it counts as not in the list.
    EXPECT_TRUE(IsNotInList(&l, QStringLiteral("Skills")));
    EXPECT_TRUE(IsNotInList(&l, QStringLiteral("Safety first")));
}

TEST(CenterFormTest, CentresInTheAvailableAreaOrTheMdiArea)
{
    QWidget top;
    top.resize(300, 200);
    CenterForm(&top);
    // A top-level widget is centred in the primary screen's available area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Both centres are halved so a one-pixel rounding difference still compares equal.
    EXPECT_EQ(top.frameGeometry().center().x() / 2, area.center().x() / 2);
    EXPECT_EQ(top.frameGeometry().center().y() / 2, area.center().y() / 2);

    QMainWindow main;
    auto* mdi = new QMdiArea;
    main.setCentralWidget(mdi);
    main.resize(700, 500);
    main.show();
    auto* child = new QWidget;
    child->resize(200, 100);
    QMdiSubWindow* sub = mdi->addSubWindow(child);
    sub->show();
    // The child widget is passed, not its subwindow; the subwindow is what moves to the middle of
    // the MDI viewport.
    CenterForm(child);
    const QRect client(QPoint(0, 0), mdi->viewport()->size());
    EXPECT_NEAR(sub->geometry().center().x(), client.center().x(), 1);
    EXPECT_NEAR(sub->geometry().center().y(), client.center().y(), 1);
}

TEST(FlatToolbarTest, ButtonsRaiseOnlyUnderTheMouse)
{
    QToolBar bar;
    bar.addAction(QStringLiteral("Open"));
    bar.addAction(QStringLiteral("Close"));
    // Auto-raise is cleared first so the test shows FlatToolbar sets it and not the toolbar's
    // defaults.
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        b->setAutoRaise(false);
    FlatToolbar(&bar);
    const auto buttons = bar.findChildren<QToolButton*>();
    // Without buttons the loop below would pass vacuously.
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* b : buttons)
        EXPECT_TRUE(b->autoRaise());
    EXPECT_FALSE(bar.autoFillBackground());
}

// The keys of a typed combo, sent to the box as the user's keys arrive and to its line edit.
TEST(KeyFilters, TypedComboKeysActInTheirOrder)
{
    struct Case {
        const char* name;
        bool locked;
        Qt::Key key;
        QString text;
        int enters, escapes;
        QString result;   // the box's text after the key, starting from "ab"
    };
    const QList<Case> cases = {
        {"Enter runs the search", false, Qt::Key_Return, "\r", 1, 0, "ab"},
        {"Esc runs the reset", false, Qt::Key_Escape, "\x1b", 0, 1, "ab"},
        {"a letter is typed", false, Qt::Key_C, "c", 0, 0, "abc"},
        {"past the limit nothing is typed", false, Qt::Key_D, "d", 0, 0, "abc"},
        {"a locked box takes no letter", true, Qt::Key_C, "c", 0, 0, "ab"},
        {"a locked box takes no Enter", true, Qt::Key_Enter, "\r", 0, 0, "ab"},
        {"a locked box still resets on Esc", true, Qt::Key_Escape, "\x1b", 0, 1, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs twice, once with the key sent to the combo and once to its line edit,
        // and both must act alike.
        for (bool toLineEdit : {false, true}) {
            QComboBox cbo;
            MakeTypingCombo(&cbo);
            int enters = 0, escapes = 0;
            // The locked callback reads the case's flag at key time; a locked box takes no letters
            // or Enter, but Esc still runs the reset.
            HandleTypedCombo(&cbo, {.maxLength = 3,
                                    .onEnter = [&] { ++enters; },
                                    .onEscape = [&] { ++escapes; },
                                    .locked = [&] { return c.locked; }});
            // Only the past-the-limit case starts from "abc", so its 'd' meets the three-character
            // limit; all others start from "ab".
            cbo.setEditText(QString::fromLatin1(c.result == "abc" && c.text == "d" ? "abc" : "ab"));
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
            // The cast gives both branches of the conditional the common type QWidget*.
            QApplication::sendEvent(toLineEdit ? static_cast<QWidget*>(cbo.lineEdit()) : &cbo, &press);
            EXPECT_EQ(enters, c.enters);
            EXPECT_EQ(escapes, c.escapes);
            EXPECT_EQ(cbo.currentText(), c.result);
        }
    }
}
