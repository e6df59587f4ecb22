#pragma once
// The main window's menu tree as one table: one row per item, in menu order, with its
// nesting level, control name, caption, the screen it shows, the task code that switches it
// on and its two switches.  The main window builds its menus from this table, and the
// task rights are worked out on it (MenuRights), so both can be checked without a window.
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// Switches that are off when the menu loads.
enum MenuSwitch : unsigned {
    SwitchesOn = 0,
    TaskOff = 1,    // off until a task code of the user switches it on
    FixedOff = 2,   // off for good
};

// Where an item's screen opens.
enum class ScreenWindow { Child, TopLevel };

struct MenuEntry {
    int level;              // 1 the menu bar, 2-5 nested submenus
    const char* name;       // control name
    const char* caption;    // "&" marks the access key, "&&" shows one "&"
    const char* screen;     // the screen a leaf shows; "" for a submenu and for Exit
    const char* task;       // task code that switches the item on; "" for none
    unsigned switches;      // MenuSwitch flags off at load
    ScreenWindow window = ScreenWindow::Child;

    bool isSubmenu() const;  // the next row is nested under it
};

inline const QString MenuExitName = QStringLiteral("mnuExit");

// The tree, in menu order.
std::span<const MenuEntry> MenuTree();
// Task codes that are recognised but switch on nothing.
const QStringList& SilentTaskCodes();
// Row of the item with this control name, or -1.
int MenuIndex(const QString& name);
// Row of the item's parent, or -1 on the menu bar.
int MenuParent(int index);

// The switches of every item, starting from their load values.  Task codes only ever turn
// switches on; a code is compared exactly (case and blanks count).
class MenuRights {
public:
    MenuRights();
    // Switches on the item of this task code; true when the code named an item.
    bool grant(const QString& taskCode);
    bool taskOn(int index) const { return taskOn_[size_t(index)]; }
    bool fixedOn(int index) const;
    // The item's own two switches and those of every item above it are on.
    bool canChoose(int index) const;
    // Control names of the leaf items (Exit included) that can be chosen, in menu order.
    QStringList choosableLeaves() const;

private:
    std::vector<bool> taskOn_;
};
