#include "core/ui/textentry.h"

#include "core/helpers.h"
#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/keyrules.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

bool IsBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Turns the line breaks as the text enters the box; the cursor stays after what it followed.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (std::none_of(input.cbegin(), input.cend(), IsBreak))
            return Acceptable;
        QString out;
        out.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
                if (i + 1 < pos)
                    --newPos;   // CR LF: two characters before the cursor become one
                continue;
            }
            out += IsBreak(c) ? QChar(u' ') : c;
        }
        input = out;
        pos = qBound(0, newPos, int(input.size()));
        return Acceptable;
    }
};

// The events through which text can first reach a line edit the user works in: its first
// showing, or the user's own entry.
bool ReachesBox(QEvent::Type type)
{
    return type == QEvent::Polish || type == QEvent::Show || EntersText(type);
}

class OneLineWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (ReachesBox(event->type())) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                MakeOneLine(box);
        }
        return QObject::eventFilter(watched, event);
    }
};

const char* const kLimitProperty = "typingLimit";

int LimitOf(const QObject* box)
{
    return box ? box->property(kLimitProperty).toInt() : 0;
}

// Stops a printable key that would make the text longer than the box's limit.
class TypingLimiter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int limit = LimitOf(watched);
        if (limit <= 0 || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        qsizetype length = 0, selected = 0;
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            watched = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            length = line->text().size();
            selected = line->selectedText().size();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
            length = plain->toPlainText().size();
            selected = plain->textCursor().selectedText().size();
        }
        return length - selected + typed.size() > limit;
    }
};

// The caption of a box: the label naming it as its buddy, else its form row's label (or that
// of the nearest row above it with one), else the label left of it in a grid layout or before
// it in a row or column of widgets, else the title of the group box it sits in.
QString CaptionOf(QWidget* box, const QWidget* screen)
{
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label->text();
    }
    const auto labelText = [](QLayoutItem* item) {
        const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
        return label ? label->text().trimmed() : QString();
    };
    for (QFormLayout* form : screen->findChildren<QFormLayout*>()) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(box, &row, &role);
        for (; row >= 0; --row) {
            if (const QString t = labelText(form->itemAt(row, QFormLayout::LabelRole)); !t.isEmpty())
                return t;
        }
    }
    for (QGridLayout* grid : screen->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(box);
        if (index < 0)
            continue;
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        for (int c = col - 1; c >= 0; --c) {
            if (const QString t = labelText(grid->itemAtPosition(row, c)); !t.isEmpty())
                return t;
        }
    }
    for (QBoxLayout* line : screen->findChildren<QBoxLayout*>()) {
        for (int i = line->indexOf(box) - 1; i >= 0; --i) {
            if (const QString t = labelText(line->itemAt(i)); !t.isEmpty())
                return t;
        }
    }
    for (QWidget* w = box->parentWidget(); w && w != screen; w = w->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty())
            return group->title();
    }
    return box->objectName();
}

// Whether the user can reach `w` on `screen`: nothing between them is hidden, but for the pages
// of tabs (or other stacks) that are not up.
bool Reachable(const QWidget* w, const QWidget* screen)
{
    for (; w && w != screen; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

// Whether `w` sits on a tab page (or another stack's page) that is not up: a screen may keep
// what it does not show disabled until its page comes up.
bool OnPageNotUp(const QWidget* w, const QWidget* screen)
{
    for (; w && w != screen; w = w->parentWidget()) {
        if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return true;
    }
    return false;
}

} // namespace

bool EntersText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

QString OneLine(const QString& text)
{
    QString out = text;
    int pos = 0;
    OneLineValidator().validate(out, pos);
    return out;
}

void MakeOneLine(QLineEdit* box)
{
    if (!box || box->validator() || !box->inputMask().isEmpty())
        return;
    box->setValidator(new OneLineValidator(box));
    const QString now = box->text();
    if (std::any_of(now.cbegin(), now.cend(), IsBreak))
        box->setText(OneLine(now));
}

void InstallOneLineFields()
{
    static QPointer<OneLineWatcher> watcher;
    if (!watcher && qApp) {
        watcher = new OneLineWatcher(qApp);
        qApp->installEventFilter(watcher);
    }
}

void LimitTyping(QWidget* box, int maxLength)
{
    if (!box)
        return;
    const bool watched = box->property(kLimitProperty).isValid();
    if (!watched && maxLength <= 0)
        return;
    box->setProperty(kLimitProperty, qMax(0, maxLength));
    if (!watched)
        box->installEventFilter(new TypingLimiter(box));
}

int TypingLimit(const QWidget* box)
{
    return LimitOf(box);
}

bool RefuseUnstorableText(QWidget* screen)
{
    const auto refuse = [](const QString& msgId, const QString& caption) {
        ShowMessage(msgId, u' ' + caption, QString(), MsgTypeExclamation);
    };
    // In the order the screen made them, which is the order they are seen in.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!Reachable(w, screen) || (!w->isEnabled() && !OnPageNotUp(w, screen)))
            continue;
        if (auto* grid = qobject_cast<Grid*>(w)) {
            int col = 0, row = 0;
            const bool tooLong = grid->firstTooLongCell(&col, &row);
            int numberCol = 0, numberRow = 0;
            const bool unreadable = grid->firstUnreadableNumberCell(&numberCol, &numberRow);
            if (!tooLong && !unreadable)
                continue;
            // The first of the two, row by row; a cell that is both is told it takes a number.
            const bool number = unreadable && (!tooLong || std::pair(numberRow, numberCol) <= std::pair(row, col));
            if (number) {
                col = numberCol;
                row = numberRow;
            }
            // What the message names is up and under the cursor while the message is read.
            grid->setActiveCell(col, row);
            FocusRefused(grid);
            const QString header = grid->text(col, 0).trimmed();
            if (number)
                refuse(MsgNotNumeric, header);
            else
                refuse(MsgTooLong, TooLongCaption(header, grid->columnMaxLength(col)));
            return false;
        }
        if (w->property("gridEditor").toBool())
            continue;   // a grid's cell editor: its cell is the grid's to check
        auto* line = qobject_cast<QLineEdit*>(w);
        const int limit = TypingLimit(w);
        qsizetype length = 0;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            length = combo->isEditable() ? combo->currentText().size() : 0;
        else if (line)
            length = line->text().size();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            length = plain->toPlainText().size();
        const bool number = HoldsUnreadableNumber(line);
        if (!number && (limit <= 0 || length <= limit))
            continue;
        FocusRefused(w);
        // A box whose text is no number is told it takes one, however long the text.
        if (number)
            refuse(MsgNotNumeric, CaptionOf(w, screen));
        else
            refuse(MsgTooLong, TooLongCaption(CaptionOf(w, screen), limit));
        return false;
    }
    return true;
}
