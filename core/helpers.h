#pragma once
// Small shared routines for typing, choosing and placing: the blank test, the numeric key
// filter, the typing limit of editable combo boxes, the choice of a combo item by the code
// inside its text, the four movers of the available/selected list screens, and centring.
// None of them touches the database.
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QObject;
class QToolBar;
class QWidget;

// Key codes of the key filters: the typed character's code, 8 for Backspace, 0 to drop.
inline constexpr int KeyBackspace = 8;

// True when text without leading and trailing blanks is empty.
bool IsBlank(const QString& text);
// True when text, without surrounding blanks, is a plain number as the database takes an
// amount: digits with at most one decimal point, no sign, no exponent, no separators.
bool IsPlainNumber(const QString& text);

// Key filter of numeric fields: answers the key code to use, 0 to drop the key.
// Backspace and digits pass.  With allowDecimal one "." passes while currentText holds none;
// a "-" passes only when allowNegative (in integer mode only in front of a number, in
// decimal mode while currentText holds no "-"); every other key is dropped.
int NumericKeyPress(const QString& currentText, int keyAscii, bool allowDecimal,
                    bool allowNegative = false);
int NumericKeyPress(const QLineEdit* control, int keyAscii, bool allowDecimal,
                    bool allowNegative = false);

// True when the key must be dropped: a printable key (32..126) while the combo box's text,
// without the part of it the key would replace (its selection), holds maxLen characters or
// more.  Control keys always pass.
bool LimitComboLength(const QComboBox* cbo, int maxLen, int keyAscii);

// One-line installation of the key filter on a control (Qt has no key code to rewrite); the
// typing limit of combo boxes is part of HandleTypedCombo (core/ui/editcombo.h).
// Only typed keys are filtered: a pasted or dropped text stays whole in the box, and the
// save refuses it unless it reads as the box's number (HoldsUnreadableNumber).
void InstallNumericFilter(QLineEdit* edit, bool allowDecimal, bool allowNegative = false);

// Whether text, without surrounding blanks, is a number as a number box shows it: ASCII
// digits, with one "." where decimals are allowed and a leading "-" where negatives are.
// Anything else ("1,234.50", "RM 500", "12abc", "1e3", "+5", full-width digits) is not read
// from its start but refused whole: the box would show one number and store another.
bool ReadsAsNumber(const QString& text, bool allowDecimal, bool allowNegative);
// Whether `box` is a number box (InstallNumericFilter).
bool IsNumberBox(const QLineEdit* box);
// Whether `box` is a number box (InstallNumericFilter) holding a text that is neither blank
// nor a number it takes (ReadsAsNumber).  A blank box is the screen's own to refuse.
bool HoldsUnreadableNumber(const QLineEdit* box);

// An amount as the database keeps it: a plain number (IsPlainNumber) with at most intDigits
// digits before its point and `decimals` after it.
bool AmountFits(const QString& text, int intDigits = 12, int decimals = 2);
// An amount box: the numeric key filter with a point, and room for no more characters than
// such an amount has (the digits, the point, the decimals).
void InstallAmountBox(QLineEdit* edit, int intDigits = 12, int decimals = 2);

// Cuts the code from an item text: the last `length` characters (side "R") or the first
// `length` characters (any other side), trimmed.
QString ItemCode(const QString& itemText, int length, const QString& side);
inline QString CodeRight(const QString& itemText, int length) { return ItemCode(itemText, length, QStringLiteral("R")); }
inline QString CodeLeft(const QString& itemText, int length) { return ItemCode(itemText, length, QStringLiteral("L")); }

// Selects the first item whose code part (ItemCode) equals text exactly, as if the user had
// chosen it: the combo's choice handlers run once.  No match (or no items): nothing changes.
// Answers whether an item was selected.
bool LocateComboItem(QComboBox* cbo, const QString& text, int length, const QString& side);

// The movers of the two-list screens.  Every screen passes its two lists in the same order
// to all four: the Add movers move from the first list to the second, the Del movers back.
// Only item texts move; a sorted target list puts each at its sorted place, else at its end.
void ListAddOne(QListWidget* lstFrom, QListWidget* lstTo);   // the selected items, in order
void ListAddAll(QListWidget* lstFrom, QListWidget* lstTo);   // every item
void ListDelOne(QListWidget* lstLeft, QListWidget* lstRight);  // selected items of lstRight back
void ListDelAll(QListWidget* lstLeft, QListWidget* lstRight);  // every item of lstRight back

// True when no item of the list begins with text (letter case ignored).
bool IsNotInList(const QListWidget* lst, const QString& text);

// Moves the screen to the centre of its area: the main window's client (MDI) area for a
// child window of it, else the available desktop area.  The size does not change.
void CenterForm(QWidget* screen);

// Gives a toolbar the flat look: its buttons raise only under the mouse and it draws no
// background of its own.
void FlatToolbar(QToolBar* toolbar);
