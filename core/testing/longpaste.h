#pragma once
// A table test of the fields a paste can make longer than they may be: the paste stays whole,
// the save refuses it with "211" naming the field and its limit, the field keeps the text and
// takes the focus, and nothing is stored.
#include "core/testing/scriptedplatform.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/grid.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testui {

// Pastes `text` into the cell's editor as the user does: the cell becomes the active one, its
// editor opens, Ctrl+V.  Answers the cell's text afterwards.
inline QString pasteIntoCell(Grid* grid, int col, int row, const QString& text)
{
    grid->setActiveCell(col, row);
    grid->view()->edit(grid->view()->currentIndex());
    for (QLineEdit* editor : grid->view()->findChildren<QLineEdit*>()) {
        if (editor->property("gridEditor").toBool() && !editor->isHidden())   // not one closing
            paste(editor, text);
    }
    return grid->text(col, row);
}

// One field of a screen.  `open` answers the screen ready to save but for the field; `paste`
// puts a text into the field and `held` answers what the field holds; `save` presses the save;
// `focused` tells whether the field (for a cell: its grid's active cell) has the screen's focus.
struct LongPaste {
    const char* field;
    QString caption;
    int limit;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(QWidget*, const QString&)> paste;
    std::function<QString(QWidget*)> held;
    std::function<void(QWidget*)> save;
    std::function<bool(QWidget*)> focused;
    bool number = false;   // a number field: the paste is a number too long for it
};

using OpenScreen = std::function<std::unique_ptr<QWidget>()>;
using SaveScreen = std::function<void(QWidget*)>;

// The text box (a QLineEdit or a QPlainTextEdit) named `box` of the screen.
inline LongPaste BoxField(const char* field, const QString& caption, int limit, OpenScreen open, SaveScreen save, const char* box)
{
    const auto find = [name = QString::fromLatin1(box)](QWidget* s) {
        QWidget* w = s->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    };
    const auto text = [find](QWidget* s) {
        QWidget* w = find(s);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        return plain ? plain->toPlainText() : QString();
    };
    return {field, caption, limit, std::move(open), [find](QWidget* s, const QString& t) { paste(find(s), t); },
            text, std::move(save), [find](QWidget* s) { return s->focusWidget() == find(s); }};
}

// The cell (col, row) of the grid named `grid` of the screen.
inline LongPaste CellField(const char* field, const QString& caption, int limit, OpenScreen open, SaveScreen save, const char* grid,
                           int col, int row = 1)
{
    const auto find = [name = QString::fromLatin1(grid)](QWidget* s) {
        Grid* g = s->findChild<Grid*>(name);
        EXPECT_NE(g, nullptr) << qPrintable(name);
        return g;
    };
    return {field, caption, limit, std::move(open),
            [=](QWidget* s, const QString& t) { pasteIntoCell(find(s), col, row, t); },
            [=](QWidget* s) { return find(s)->text(col, row); }, std::move(save),
            [=](QWidget* s) {
                Grid* g = find(s);
                return g->activeCol() == col && g->activeRow() == row && g->isAncestorOf(s->focusWidget());
            }};
}

// The field as a number field (see LongPaste::number).
inline LongPaste AsNumber(LongPaste f)
{
    f.number = true;
    return f;
}

// Each field in turn, on a screen of its own: a paste two characters longer than the field
// stays whole and the save is refused as said above; `stored` answers what the database holds.
inline void ExpectLongPastesRefused(ScriptedPlatform& ui, const QVector<LongPaste>& fields,
                                    const std::function<QStringList()>& stored)
{
    for (const LongPaste& f : fields) {
        SCOPED_TRACE(f.field);
        const QStringList before = stored();
        const std::unique_ptr<QWidget> screen = f.open();
        // A number field refuses a text that is no number with "206" first, however long.
        const QString pasted = f.number ? QString(f.limit + 2, u'9') : QString(f.limit, u'x') + QStringLiteral("yz");
        f.paste(screen.get(), pasted);
        EXPECT_EQ(f.held(screen.get()), pasted);   // nothing is cut at the paste
        ui.expectMessage(MsgTooLong);
        const qsizetype shown = ui.shown.size();
        f.save(screen.get());
        ui.verify();
        ASSERT_EQ(ui.shown.size(), shown + 1);
        EXPECT_TRUE(ui.shown.last().text.endsWith(QStringLiteral(": %1 (at most %2 characters)").arg(f.caption).arg(f.limit)))
            << ui.shown.last().text.toStdString();
        EXPECT_EQ(f.held(screen.get()), pasted);
        EXPECT_TRUE(f.focused(screen.get()));
        EXPECT_EQ(stored(), before);
    }
}

} // namespace testui
