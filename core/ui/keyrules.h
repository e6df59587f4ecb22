#pragma once
// The keyboard rules every window of the program shares, kept by one watcher of the whole
// application (installed once, by the main window):
//   - Enter (Return or the keypad's Enter) on a focused push or tool button presses it, in a
//     screen inside the main window as in a separate dialog;
//   - a screen or dialog that opens with the focus nowhere in it, on a button or on a page's
//     tab puts the focus in its first field that Tab reaches and that takes typing or a
//     choice (else its first field of any kind, FocusFirstField); a message box keeps its
//     own default button;
//   - Tab leaves every multi-line text box for the next field, as it leaves a one-line one.
class QWidget;

void InstallKeyboardRules();
// The second rule for one shown screen, at once.
void FocusOnOpen(QWidget* screen);
