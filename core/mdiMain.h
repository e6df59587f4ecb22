#pragma once
// The main window: a frame in which the screens open as child windows, the menu tree with
// the user's task rights, the toolbar and the five-panel status bar with its clock.
#include "core/menu.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// Shared status-bar hint codes.
inline const QString HintAdding = QStringLiteral("008");
inline const QString HintDeleting = QStringLiteral("009");
inline const QString HintDeleteCancelled = QStringLiteral("010");
inline const QString HintSaving = QStringLiteral("011");
inline const QString HintSaved = QStringLiteral("012");
// Entries left unstored by leaving a screen: kept for the record, for the next Add, and
// shown again.
inline const QString HintEntriesKept = QStringLiteral("142");
inline const QString HintNewEntriesKept = QStringLiteral("143");
inline const QString HintEntriesShownAgain = QStringLiteral("144");
inline const QString HintNewRowKept = QStringLiteral("145");   // a screen that is always adding
// The same user logged in again after the login ended with screens open: what they held is kept.
inline const QString HintEntriesKeptFromLogin = QStringLiteral("146");
// Entries kept from before dropped, not shown again: the record (named) changed since they
// were typed, or what a new record's were typed over did.
inline const QString HintEntriesDropped = QStringLiteral("147");
inline const QString HintNewEntriesDropped = QStringLiteral("148");

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    // The load: background, caption, the task query and RetrieveTask.
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // Switches on the menu items of the task codes in the open result of the task query.
    void RetrieveTask();

    // Whether the item of this control name can be chosen now (its own switches and those
    // of every item above it are on).
    bool canChoose(const QString& itemName) const;
    QAction* menuAction(const QString& itemName) const;
    // What a click on the item does: shows its screen, or ends the program for Exit.
    void chooseItem(const QString& itemName);
    // The clock tick: sizes panel 1 on the first tick, then shows the date and the time.
    void timStatus_Timer();

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;
    QLabel* sbrPanels[5];    // sbrMain panels 1 to 5
    QTimer* timStatus;
    // Every two minutes while the window is open: the program's sign of life to the server
    // (KeepLoginSeen), so that its login may be taken over after a lost connection however
    // long the user types without a call.
    QTimer* timSeen;

    // Leaves the screen for the login screen (the login has ended): hidden and deleted once
    // control is back in the event loop, without closing its child screens one by one; the
    // connection stays.
    void leaveForLogin();

    // Shows a hint in panel 1 as the hint of the current child window (of the frame when
    // none is open): each child window keeps its own, shown again when it becomes current;
    // when the current one closes, its last hint stays and is the next current window's.
    void showHint(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void applySwitches();
    // The lock panels, the date and the time as they are now.
    void showClockAndLocks();

    MenuRights rights_;
    QHash<QString, QAction*> actions_;   // control name -> the item's action
    short panelSizing_ = 1;
    // Whether the child window whose hint panel 1 shows has closed (or is closing).
    bool hintOwnerClosed() const;

    QPointer<QObject> hintOwner_;    // whose hint panel 1 shows
};

// The main window, or nullptr while there is none.
mdiMain* MainWindow();
// The frame's child-window area (report previews and screens open in it), or nullptr.
QMdiArea* MainMdiArea();

// Shows the hint of a code in the first panel of the main window's status bar: three blanks
// and the hint's text, or nothing when the code has no text (the empty code clears it).  A
// hint that names a record ("%1" in its text) is shown with `name` in its place (cut to 12
// characters).
void ShowStatusLabel(const QString& labelID, const QString& name = QString());
// The first panel's text ("" without a main window).
QString StatusLabelText();
// Ends the hint of an action under way ("Saving...", "Deleting..."): a box that tells why the
// action stopped clears it, so the status bar never tells of a save or delete that is over.
// Any other hint stays.
void EndProgressHint();
// A box tells that the action under way was refused or failed (a check's refusal, "913",
// "914", the server's refusal, a lost connection): its hint ends (EndProgressHint), and so does
// a "Saved." that an earlier action showed, which would outlive what happened.  One that the
// action itself showed stays: part of it was stored (some of the ticked rows deleted).
void EndRefusedActionHints();
// A choice in one of a screen's lists begins (core/ui/choice.h): a "Saved." that an earlier
// action of the user showed no longer tells of what the screen shows, and goes.  One shown by
// the action under way (a save that then chooses from code) stays, and so does one while a
// screen or record is being opened (the opening's own choices are not the user's).
void EndEarlierSavedHint();
