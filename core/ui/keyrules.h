#pragma once
// The keyboard rules every window of the program shares, kept by one watcher of the whole
// application (installed once, by the main window):
//   - Enter (Return or the keypad's Enter) on a focused push or tool button presses it, in a
//     screen inside the main window as in a separate dialog;
//   - a screen or dialog that opens with the focus nowhere in it, on a button or on a page's
//     tab puts the focus in its first field that Tab reaches and that takes typing or a
//     choice (else its first field of any kind, FocusFirstField); a message box keeps its
//     own default button;
//   - Tab leaves every multi-line text box for the next field, as it leaves a one-line one;
//   - Enter in a field presses no button: a screen's push buttons are no dialog's automatic
//     default (a default a screen sets stays);
//   - after a screen's save, delete or cancel (its cmdUpdate, cmdSave, cmdDelete or cmdCancel
//     pressed and handled), a focus left on a command button, or nowhere in the screen, goes to
//     its first field as in the second rule, never staying on a button that Enter would press.
//     A button with the property "keepsFocus" set leaves the focus where its handler left it.
//     A save refused by a field's or a cell's check puts the focus there (FocusRefused), and
//     this rule leaves it there: a grid counts as a field.
class QWidget;

void InstallKeyboardRules();
// The second rule for one shown screen, at once.
void FocusOnOpen(QWidget* screen);
// The focus of a refusal: `field` is brought up (the tab pages that hold it) and takes the
// focus; a grid takes it on its active cell, which is then the cell highlighted and in view.
void FocusRefused(QWidget* field);
