#pragma once
// A platform for tests: every message box must have been announced with expectBox or
// expectMessage (an unexpected one fails the test), modal screens are answered by the
// handlers the test queues, and the end of the program throws ProgramEnded.  A box or modal
// screen shown while a transaction is open fails the test: nobody waits on a user's answer.
#include "core/platform.h"

#include <QDialog>
#include <QVector>
#include <deque>
#include <functional>

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;   // restores the previous platform

    // The next box's text must contain `text`; it is answered with `answer`.
    ScriptedPlatform& expectBox(const QString& text, int answer = AnswerOk);
    // The next box must show database message `msgId`; it is answered with `answer`.
    ScriptedPlatform& expectMessage(const QString& msgId, int answer = AnswerOk);
    // Runs `action` while the box announced last is up, before it is answered: what another
    // workstation does while this one's box waits for its user.
    ScriptedPlatform& whileShown(std::function<void()> action);
    // The next modal screen is handed to `handler`, whose result is the screen's result.
    ScriptedPlatform& expectModal(std::function<int(QDialog*)> handler);
    // Fails the current test when an announced box or modal screen did not come.
    void verify();

    QVector<BoxRequest> shown;            // every box shown, in order
    DisplayInfo displayInfo{1280, 1024, 32};
    bool acceptModeChange = false;
    QVector<DisplayInfo> modeChanges;
    int printers = 1;
    QDateTime now;                         // invalid: the real clock
    int busyCalls = 0;
    KeyLocks locks;                        // what keyLocks() answers

    int showBox(const BoxRequest& box) override;
    int runModal(QDialog* screen) override;
    void exitProgram(int code) override;
    int printerCount() override { return printers; }
    DisplayInfo display() override { return displayInfo; }
    bool changeDisplayMode(int width, int height, int bitsPerPixel) override;
    QDateTime systemNow() override;
    void setBusy(bool) override { ++busyCalls; }
    KeyLocks keyLocks() override { return locks; }

private:
    struct ExpectedBox {
        QString text;
        QString msgId;
        int answer;
        std::function<void()> whileShown;
    };
    std::deque<ExpectedBox> boxes_;
    std::deque<std::function<int(QDialog*)>> modals_;
};
