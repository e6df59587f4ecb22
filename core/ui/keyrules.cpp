#include "core/ui/keyrules.h"

#include "core/ui/grid.h"
#include "core/ui/masteredit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

bool IsCommandButton(const QWidget* w)
{
    return (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        && !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w);
}

// A field that takes typing or a choice from a list (a grid or a list is looked at first).
bool IsInput(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly() || qobject_cast<const QComboBox*>(line->parentWidget());
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// A screen: a window of the program's own (not a message box, a menu or a tip, nor the main
// window), or the screen inside a child window of the main window.
bool IsScreen(const QWidget* w)
{
    if (qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        return true;
    if (!w->isWindow() || qobject_cast<const QMainWindow*>(w) || qobject_cast<const QMessageBox*>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button && IsCommandButton(button)
                && button->window()->focusWidget() == button && button->isEnabled() && button->isVisible()) {
                button->click();
                return true;
            }
        } else if (event->type() == QEvent::Polish) {
            // Tab moves on from a multi-line box as from every other field (Shift+Tab back):
            // no box takes a typed tab character.
            if (auto* text = qobject_cast<QTextEdit*>(watched))
                text->setTabChangesFocus(true);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
                plain->setTabChangesFocus(true);
            else if (auto* button = qobject_cast<QPushButton*>(watched); button && IsScreenButton(button))
                WatchScreenButton(button);
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (IsScreen(w)) {
                // Once the window has been given the focus it gets as it opens.
                QTimer::singleShot(0, w, [screen = QPointer<QWidget>(w)] {
                    if (screen)
                        FocusOnOpen(screen);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A push button of one of the program's screens (not of a message box or of a standard
    // dialog's button box, which keep their own default buttons).
    static bool IsScreenButton(const QPushButton* button)
    {
        return !qobject_cast<const QMessageBox*>(button->window())
            && !qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    }

    static void WatchScreenButton(QPushButton* button)
    {
        // Enter in a field presses no button: a dialog would otherwise make its first button
        // (or the last one that had the focus) the default that Enter presses.  A default a
        // screen sets stays; Enter on a focused button presses it (the first rule).
        if (!button->isDefault())
            button->setAutoDefault(false);
        // After the save, the delete or the cancel, run as the button's own handlers finish.
        static const QStringList settling = {QStringLiteral("cmdUpdate"), QStringLiteral("cmdSave"),
                                             QStringLiteral("cmdDelete"), QStringLiteral("cmdCancel")};
        if (settling.contains(button->objectName()))
            connect(button, &QPushButton::clicked, button, [button] { RestFocusAfter(button); });
    }

    // The focus after a save, a delete or a cancel: where it rests on a command button (the
    // pressed one, or the next one when the press disabled it), or nowhere in the screen, it
    // goes to the field where the screen's typing starts, so that Enter presses nothing.  A
    // field the screen put it in keeps it; a button marked "keepsFocus" leaves it alone.
    static void RestFocusAfter(QPushButton* button)
    {
        if (button->property("keepsFocus").toBool())
            return;
        QWidget* screen = button;
        while (screen && !IsScreen(screen))
            screen = screen->parentWidget();
        if (!screen || !screen->isVisible())
            return;
        QWidget* focus = screen->window()->focusWidget();
        if (!focus || !screen->isAncestorOf(focus) || IsCommandButton(focus))
            FocusOnOpen(screen);
    }
};

} // namespace

void InstallKeyboardRules()
{
    static QPointer<KeyboardRules> rules;
    if (!rules && qApp) {
        rules = new KeyboardRules(qApp);
        qApp->installEventFilter(rules);
    }
}

void FocusOnOpen(QWidget* screen)
{
    if (!screen || !screen->isVisible())
        return;
    // Only the screen the user is on: a focus given inside another child window of the main
    // window activates that window, and in a maximised frame its activation shows it again,
    // which would ask for its focus once more, back and forth without end.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        if (QMdiArea* area = sub->mdiArea(); area && area->currentSubWindow() != sub)
            return;
    // A focus the screen put somewhere stays; one the window gave its first tab stop (a
    // button, a page's tab) moves to where typing starts.
    QWidget* focus = screen->window()->focusWidget();
    const bool inside = focus && (focus == screen || screen->isAncestorOf(focus));
    if (inside && focus != screen && !IsCommandButton(focus) && !qobject_cast<QTabBar*>(focus) && focus->isEnabled())
        return;
    const QWidget* window = screen->window();
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (IsInput(w) && screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(window)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (FocusFirstField(screen))
        return;
    // A screen with no field at all (the About box): its default button, as a dialog's, so
    // that Enter presses it rather than the first button in the tab order.
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isEnabled() && b->isVisibleTo(window)) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void FocusRefused(QWidget* field)
{
    if (!field)
        return;
    for (QWidget* page = field; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        // A tab widget's own change, so that the screen hears of it (and enables the page).
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    if (auto* grid = qobject_cast<Grid*>(field)) {
        const int col = grid->activeCol(), row = grid->activeRow();
        if (row >= 1 && col >= 1) {
            if (grid->isList())
                grid->selectRow(row);
            else
                grid->selectBlock(col, row, col, row);
            grid->view()->scrollTo(grid->view()->currentIndex());
        }
        field = grid->view();
    }
    field->setFocus(Qt::OtherFocusReason);
}
