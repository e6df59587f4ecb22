#pragma once
// Text entered into the fields of the screens, in one place.
//
// A one-line field holds what it shows: every line break that reaches it (CR LF, LF or CR,
// also the Unicode line and paragraph separators) becomes one space as it enters, whether it
// is typed, pasted, dropped or set from code.  The program's watcher (InstallOneLineFields,
// once, by the main window) makes every text box, editable combo box and grid cell editor a
// one-line field before the user can reach it; the kit's makers of text boxes make theirs
// one at once, so text set from code before the screen is shown is single-line too.  A box
// with an input mask (a date box) or a validator of its own keeps those.
//
// A field's length limit stops typing, never a paste or a drop: a longer text stays whole in
// the field, and the save refuses it with "211" naming the field (TooLongCaption), so that
// nothing the user entered is cut without a word.  A number box stores the number it shows or
// refuses the whole text at the save, in the same way.
#include <QEvent>
#include <QString>

class QLineEdit;
class QWidget;

// Whether an event of `type` is one through which the user can put text into a line edit
// (a key, a paste by menu or mouse, a drop, the input method, the focus).
bool EntersText(QEvent::Type type);

// `text` with each of its line breaks turned into one space.
QString OneLine(const QString& text);

// Makes `box` a one-line field (see above) and turns the breaks of its present text.
void MakeOneLine(QLineEdit* box);

// Every text box of the program becomes a one-line field (idempotent).
void InstallOneLineFields();

// Typing into `box` (a QLineEdit, a QPlainTextEdit or an editable QComboBox) stops at
// `maxLength` characters; a paste or a drop is taken whole, for the save to refuse.  0 takes
// the limit away.
void LimitTyping(QWidget* box, int maxLength);
// The limit LimitTyping gave `box` (0: none).
int TypingLimit(const QWidget* box);

// The save's test of what the fields of `screen` hold, in the order the screen made them:
// - a limited text box or editable combo box (LimitTyping, and HandleTypedCombo's maxLength)
//   or grid column (setColumnMaxLength) whose text is longer than its limit is refused with
//   "211", its caption and the limit (TooLongCaption);
// - a number box (InstallNumericFilter) or numeric grid column (setColumnNumeric) whose text
//   is neither blank nor a number it takes (ReadsAsNumber) is refused with "206" and its
//   caption: a pasted "1,234.50" is never stored as 1.
// The first field refused takes the focus (a cell becomes its grid's active cell) before the
// message shows, and keeps its text; answers false then, else true.  A box's caption is the
// label whose buddy it is, or its label in a form layout (a row without a caption of its own:
// the row's above) or left of it in a grid layout; a cell's is its column's.  Hidden or
// disabled boxes and grids are left out, but for those on a tab page that is not up: the page
// is brought up.
bool RefuseUnstorableText(QWidget* screen);
