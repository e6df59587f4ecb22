/*
 * Stands in for the program's platform during a test. The constructor installs the object and the
 * destructor clears it, so one lives per test. Tests queue expected boxes and modal handlers
 * through chained calls. showBox and runModal take those queues from the front, check what arrives
 * and return the queued answer. verify reports whatever was queued but never taken. A box or
 * screen shown while a transaction is open, or with nothing queued for it, adds a failure instead
 * of blocking.
 */
#include "core/testing/scriptedplatform.h"

#include "core/boxup.h"
#include "core/querylayer.h"

#include <gtest/gtest.h>

ScriptedPlatform::ScriptedPlatform() { setPlatform(this); }

ScriptedPlatform::~ScriptedPlatform() { setPlatform(nullptr); }

ScriptedPlatform& ScriptedPlatform::expectBox(const QString& text, int answer)
{
    // An empty msgId marks the entry as matched by text; showBox checks msgId first to pick the
    // comparison.
    boxes_.push_back({text, QString(), answer, {}});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectMessage(const QString& msgId, int answer)
{
    boxes_.push_back({QString(), msgId, answer, {}});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::whileShown(std::function<void()> action)
{
    // Attaches to the box announced last, so the call must follow expectBox or expectMessage in
    // the chain; otherwise the test fails and the action is dropped.
    if (boxes_.empty())
        ADD_FAILURE() << "whileShown without an announced box";
    else
        boxes_.back().whileShown = std::move(action);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectModal(std::function<int(QDialog*)> handler)
{
    modals_.push_back(std::move(handler));
    return *this;
}

void ScriptedPlatform::verify()
{
    for (const ExpectedBox& b : boxes_)
        ADD_FAILURE() << "expected box did not appear: "
                      << qPrintable(b.msgId.isEmpty() ? b.text : "message " + b.msgId);
    for (size_t i = 0; i < modals_.size(); ++i)
        ADD_FAILURE() << "an expected modal screen was not shown";
    // Clearing both queues reports a missing box or screen only once, even if verify runs again.
    boxes_.clear();
    modals_.clear();
}

int ScriptedPlatform::showBox(const BoxRequest& box)
{
    const BoxUpScope up;
    // Recorded before any check, so shown also holds unexpected boxes and boxes shown during an
    // open transaction.
    shown.append(box);
    if (TransactionOpen())
        ADD_FAILURE() << "a box waits for its user while a transaction is open: " << qPrintable(box.text);
    if (boxes_.empty()) {
        ADD_FAILURE() << "unexpected box" << (box.msgId.isEmpty() ? "" : " (message " + box.msgId.toStdString() + ")")
                      << ": " << qPrintable(box.text);
        // An unannounced box still gets an answer so the code under test goes on: No for a yes/no
        // box, Ok for any other.
        return box.buttons == BoxButtons::YesNo ? AnswerNo : AnswerOk;
    }
    // Copied before pop_front so the whileShown action outlives the removed entry.
    const ExpectedBox e = boxes_.front();
    boxes_.pop_front();
    // A message expectation needs the exact id; a text expectation only needs the shown text to
    // contain the announced text.
    if (!e.msgId.isEmpty())
        EXPECT_EQ(box.msgId.toStdString(), e.msgId.toStdString()) << "box text: " << qPrintable(box.text);
    else
        EXPECT_TRUE(box.text.contains(e.text)) << "expected a box with \"" << qPrintable(e.text)
                                               << "\", got \"" << qPrintable(box.text) << "\"";
    if (e.whileShown)
        e.whileShown();
    return e.answer;
}

int ScriptedPlatform::runModal(QDialog* screen)
{
    if (TransactionOpen())
        ADD_FAILURE() << "modal screen " << qPrintable(screen->objectName()) << " shown while a transaction is open";
    if (modals_.empty()) {
        ADD_FAILURE() << "unexpected modal screen " << qPrintable(screen->objectName());
        return QDialog::Rejected;
    }
    // Moved out and popped before being called, so a handler that opens another modal screen meets
    // the next queued handler rather than itself.
    auto handler = std::move(modals_.front());
    modals_.pop_front();
    return handler(screen);
}

// Throwing unwinds the code under test without ending the test process; DbTest::SetUp catches it
// while connecting.
void ScriptedPlatform::exitProgram(int code) { throw ProgramEnded{code}; }

bool ScriptedPlatform::changeDisplayMode(int width, int height, int bitsPerPixel)
{
    modeChanges.append({width, height, bitsPerPixel});
    return acceptModeChange;
}

// A valid now freezes the clock at that moment for the test.
QDateTime ScriptedPlatform::systemNow() { return now.isValid() ? now : QDateTime::currentDateTime(); }
