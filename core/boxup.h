#pragma once
// Whether a box waits for the user's answer, for what must not run while one is up.
#include <functional>

class QDialog;

// A box waits for the user's answer for the lifetime of a BoxUpScope: each platform's showBox
// holds one while its box is up, and ExecDialogBox while a dialog box of the program's is (the
// print, page set-up and file dialogs).  A modal screen the user works in is no box.
class BoxUpScope {
public:
    BoxUpScope();
    ~BoxUpScope();
    BoxUpScope(const BoxUpScope&) = delete;
    BoxUpScope& operator=(const BoxUpScope&) = delete;
};
// Whether a box waits for the user's answer now.
bool BoxUp();
// While a box is up: `action` is kept to run once from the event loop after the last box has
// closed (a later call replaces it), and the answer is true; false when no box is up.
bool DeferWhileBoxUp(std::function<void()> action);
// Shows a dialog box of the program's modally, as the platform shows a modal screen, and as a
// box that waits for the user's answer while it is up; the dialog's result.
int ExecDialogBox(QDialog* dialog);
