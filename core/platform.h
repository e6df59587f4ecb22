#pragma once
// The seams between the program and its platform: message boxes, modal screens, the end
// of the program, printers, the display, the clock and the busy pointer.  The program runs
// on DesktopPlatform; tests install a scripted one (core/testing/scriptedplatform.h).
#include <QDateTime>
#include <QString>

class QDialog;

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Question, Exclamation, Critical, Information };

// Answers of a message box, with the values the screens compare with.
enum BoxAnswer { AnswerNone = 0, AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

struct BoxRequest {
    QString text;
    QString title;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    bool defaultNo = false;     // Yes/No with No as the default button
    bool systemModal = false;
    QString msgId;              // the database message id, when the text came from one
};

struct DisplayInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// The keyboard's lock keys, as its indicators show them.
struct KeyLocks {
    bool capsLock = false;
    bool numLock = false;
};

// Thrown by a scripted platform's endProgram so a test can see the program end.
struct ProgramEnded {
    int code;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual int showBox(const BoxRequest& box) = 0;         // returns a BoxAnswer
    // Shows a screen modally and returns its result.  Not in the rest of an action that met a
    // lost connection (core/querylayer.h): the screen's load sent nothing, and the box told the
    // user to do it again, so no empty screen waits for the user; it counts as closed at once
    // (QDialog::Rejected).
    int execModal(QDialog* screen);
    // Ends the program at once through exitProgram; should that ever come back, the
    // program aborts: no caller goes on after the end of the program.
    [[noreturn]] void endProgram(int code);
    virtual int printerCount() = 0;
    virtual DisplayInfo display() = 0;
    virtual bool changeDisplayMode(int width, int height, int bitsPerPixel) = 0;
    virtual QDateTime systemNow() = 0;                       // the workstation's clock
    // The hourglass on (one more level) or off (the level of the matching "on" only).
    virtual void setBusy(bool busy) = 0;
    // Caps Lock and Num Lock; both off where the platform cannot tell.
    virtual KeyLocks keyLocks() { return {}; }

protected:
    virtual void exitProgram(int code) = 0;
    virtual int runModal(QDialog* screen) = 0;
};

Platform& platform();
// Installs another platform (tests); nullptr restores the desktop one.
void setPlatform(Platform* p);

// The application clock: the workstation clock moved by the offset that the last
// server-date read measured.  The workstation clock itself is never changed.
QDateTime AppNow();
void SetAppClock(const QDateTime& serverNow);

// Shows the hourglass for its lifetime; at its end the pointer is what it was before (the
// arrow, or the hourglass of an enclosing scope).
class BusyScope {
public:
    BusyScope() { platform().setBusy(true); }
    ~BusyScope() { platform().setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
