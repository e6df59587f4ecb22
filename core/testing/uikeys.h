#pragma once
// Keys as the user presses them, for screen tests: each goes to the widget that has the focus
// in its window, so Tab moves the focus as it does on the screen.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace testui {

// Presses `key` (with its text) in the focus widget of `screen`'s window.
inline void press(QWidget* screen, int key, const QString& text = QString())
{
    QWidget* target = screen->window()->focusWidget();
    if (!target)
        target = screen;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// Types the characters of `text` one key at a time.
inline void type(QWidget* screen, const QString& text)
{
    for (const QChar c : text)
        press(screen, c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
}

// The objectNames of the widgets that Tab reaches from the current focus, up to `count`
// presses; a widget without a name of its own is named by its nearest named parent.
inline QStringList tabChain(QWidget* screen, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        press(screen, Qt::Key_Tab);
        QWidget* w = screen->window()->focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        names << (w ? w->objectName() : QString());
    }
    return names;
}

// Pastes `text` with Ctrl+V over the whole text of a line edit or a plain text box, as the user
// does; answers the box's text afterwards.
inline QString paste(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    auto* line = qobject_cast<QLineEdit*>(box);
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    if (line)
        line->selectAll();
    else if (plain)
        plain->selectAll();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &up);
    return line ? line->text() : plain ? plain->toPlainText() : QString();
}

// Puts `text` over the whole text of an editable combo box in each way a user can without
// typing it: a drop, Ctrl+V and Shift+Insert, and Paste in the box's context menu, each with
// the box's text selected first.  Answers the box's text afterwards.
inline QString pasteInto(QComboBox* cbo, const QString& text)
{
    QLineEdit* edit = cbo->lineEdit();
    if (!edit)
        return cbo->currentText();
    const QPoint at = edit->rect().center();
    {
        edit->selectAll();
        auto* mime = new QMimeData;
        mime->setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        delete mime;
    }
    QApplication::clipboard()->setText(text);
    for (const auto& [key, modifiers] : {std::pair{int(Qt::Key_V), Qt::ControlModifier},
                                         std::pair{int(Qt::Key_Insert), Qt::ShiftModifier}}) {
        edit->selectAll();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(edit, &down);
    }
    edit->selectAll();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &menuEvent);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String("edit-paste") && a->isEnabled())
                a->trigger();
        }
        menu->close();
    }
    return cbo->currentText();
}

} // namespace testui

