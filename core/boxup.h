#pragma once
// Whether a box waits for the user's answer, for what must not run while one is up.
#include <functional>

// A box waits for the user's answer for the lifetime of a BoxUpScope: each platform's showBox
// holds one while its box is up, and so does a dialog box of the program's (the print dialog).
// A modal screen the user works in is no box.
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
