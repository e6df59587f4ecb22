/*
 * Implements the shared typing, choosing and placing routines. InstallNumericFilter attaches a
 * NumericFilter that runs each typed key through NumericKeyPress. It also records the box's flags
 * in a widget property, which IsNumberBox and HoldsUnreadableNumber read back, so text that
 * bypassed the filter is caught at save. Combo lookups go through ItemCode, and the four list
 * movers share two helpers.
 */
#include "core/helpers.h"

#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Decimals allowed, negatives refused: "12.50" passes, "-3" does not.
bool IsPlainNumber(const QString& text) { return ReadsAsNumber(text, true, false); }

namespace {

bool isDigitKey(int key) { return key >= '0' && key <= '9'; }

// A plain number: optional sign, digits, optional decimal part.
bool readsAsNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    return number.match(text.trimmed()).hasMatch();
}

} // namespace

int NumericKeyPress(const QString& currentText, int keyAscii, bool allowDecimal, bool allowNegative)
{
    if (keyAscii == KeyBackspace || isDigitKey(keyAscii))
        return keyAscii;
    if (allowDecimal) {
        if (keyAscii == '.')
            return currentText.contains(u'.') ? 0 : keyAscii;
        // The minus key never turns into a Backspace: it passes only where negatives are
        // allowed and the text holds no sign yet.
        if (keyAscii == '-')
            return allowNegative && !currentText.contains(u'-') ? keyAscii : 0;
        return 0;
    }
    if (!allowNegative)
        return 0;
    if (keyAscii == '-' && currentText.contains(u'-'))
        return 0;
    if (keyAscii == '.')
        return 0;
    // Integer mode with negatives: a trailing digit is appended to test whether the text could
    // still continue as a number. With "" a "-" gives "-0", which matches; with "12" it gives
    // "12-0", which does not. So a minus is taken only while the text is empty or
    // signless-leading.
    return readsAsNumber(currentText + QChar(keyAscii) + u'0') ? keyAscii : 0;
}

int NumericKeyPress(const QLineEdit* control, int keyAscii, bool allowDecimal, bool allowNegative)
{
    return NumericKeyPress(control ? control->text() : QString(), keyAscii, allowDecimal, allowNegative);
}

bool LimitComboLength(const QComboBox* cbo, int maxLen, int keyAscii)
{
    if (keyAscii < 32 || keyAscii > 126 || !cbo)
        return false;
    // A typed key replaces the selected text: it is taken when what results fits.
    const qsizetype selected = cbo->lineEdit() ? cbo->lineEdit()->selectedText().size() : 0;
    // Example: maxLen 5 and text "ABCDE" with "CD" selected gives 5 - 2 = 3, so the key passes;
    // with nothing selected, 5 >= 5 drops it.
    return cbo->currentText().size() - selected >= maxLen;
}

namespace {

// The key code of a typed key: its character, or 8 for Backspace; -1 for keys that type
// nothing (arrows, Delete, shortcuts), which the filters let through untouched.
int keyAsciiOf(const QKeyEvent* e)
{
    // Checked before the modifiers, so Backspace with Ctrl still reaches the filter as 8.
    if (e->key() == Qt::Key_Backspace)
        return KeyBackspace;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString t = e->text();
    // Keys with no text, or with more than one character, pass through unfiltered.
    if (t.size() != 1 || !t[0].isPrint())
        return -1;
    return t[0].unicode();
}

class NumericFilter : public QObject {
public:
    // Parented to the edit, so the filter is deleted along with it.
    NumericFilter(QLineEdit* edit, bool dec, bool neg) : QObject(edit), edit_(edit), dec_(dec), neg_(neg) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = keyAsciiOf(static_cast<QKeyEvent*>(event));
        if (key < 0)
            return false;
        // NumericKeyPress answers either the key itself or 0, so returning true simply swallows a
        // refused key.
        return NumericKeyPress(edit_, key, dec_, neg_) == 0;
    }

private:
    QLineEdit* edit_;
    bool dec_, neg_;
};

} // namespace

// What a number box takes, kept on the box for the save's test (HoldsUnreadableNumber).
constexpr char kNumberProperty[] = "numberBox";
enum NumberFlags { NumberBox = 1, NumberDecimal = 2, NumberNegative = 4 };

void InstallNumericFilter(QLineEdit* edit, bool allowDecimal, bool allowNegative)
{
    if (!edit)
        return;
    edit->installEventFilter(new NumericFilter(edit, allowDecimal, allowNegative));
    // A decimal box without negatives stores 1 | 2 = 3. The NumberBox bit marks the box, because
    // an unset property reads as 0.
    edit->setProperty(kNumberProperty, NumberBox | (allowDecimal ? NumberDecimal : 0) | (allowNegative ? NumberNegative : 0));
}

bool ReadsAsNumber(const QString& text, bool allowDecimal, bool allowNegative)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    const QString t = text.trimmed();
    if (!allowNegative && t.startsWith(u'-'))
        return false;
    return (allowDecimal ? decimal : whole).match(t).hasMatch();
}

bool IsNumberBox(const QLineEdit* box)
{
    return box && (box->property(kNumberProperty).toInt() & NumberBox);
}

bool HoldsUnreadableNumber(const QLineEdit* box)
{
    const int flags = box ? box->property(kNumberProperty).toInt() : 0;
    // A null box, or one never installed, reads flags 0; the short-circuit keeps box->text() from
    // running on it.
    if (!(flags & NumberBox) || IsBlank(box->text()))
        return false;
    return !ReadsAsNumber(box->text(), flags & NumberDecimal, flags & NumberNegative);
}

bool AmountFits(const QString& text, int intDigits, int decimals)
{
    if (!IsPlainNumber(text))
        return false;
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    QString fraction = point < 0 ? QString() : t.mid(point + 1);
    while (fraction.endsWith(u'0'))   // zeros that change nothing take no room
        fraction.chop(1);
    // Leading zeros are skipped but one digit is kept. Example: "007.50" with 3 and 2 leaves whole
    // "7" (one digit) and fraction "5", so it fits.
    qsizetype lead = 0;
    while (lead < whole.size() - 1 && whole[lead] == u'0')
        ++lead;
    return whole.size() - lead <= intDigits && fraction.size() <= decimals;
}

void InstallAmountBox(QLineEdit* edit, int intDigits, int decimals)
{
    if (!edit)
        return;
    // The defaults 12 and 2 allow 15 characters.
    LimitTyping(edit, intDigits + 1 + decimals);
    InstallNumericFilter(edit, true, false);
}

QString ItemCode(const QString& itemText, int length, const QString& side)
{
    const QString part = side == QLatin1String("R") ? itemText.right(length) : itemText.left(length);
    return part.trimmed();
}

bool LocateComboItem(QComboBox* cbo, const QString& text, int length, const QString& side)
{
    if (!cbo)
        return false;
    for (int i = 0; i < cbo->count(); ++i) {
        // Exact, case-sensitive comparison. The first match wins, and the answer is whatever
        // Choose answers.
        if (ItemCode(cbo->itemText(i), length, side) == text)
            return Choose(cbo, i);
    }
    return false;
}

namespace {

void moveSelected(QListWidget* from, QListWidget* to)
{
    BusyScope busy;
    // Indices are removed only after copying, in ascending order. Each removal shifts later items
    // down one; for example, with 1 and 3 selected, index 1 goes, then 3 - 1 = 2.
    QList<int> taken;
    for (int i = 0; i < from->count(); ++i) {
        if (from->item(i)->isSelected()) {
            to->addItem(from->item(i)->text());
            taken.append(i);
        }
    }
    int removed = 0;
    for (const int i : taken)
        delete from->takeItem(i - removed++);
}

void moveAll(QListWidget* from, QListWidget* to)
{
    BusyScope busy;
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->item(i)->text());
    from->clear();
}

} // namespace

void ListAddOne(QListWidget* lstFrom, QListWidget* lstTo) { moveSelected(lstFrom, lstTo); }
void ListAddAll(QListWidget* lstFrom, QListWidget* lstTo) { moveAll(lstFrom, lstTo); }
// The Del movers swap the arguments, so items of the right list go back to the left.
void ListDelOne(QListWidget* lstLeft, QListWidget* lstRight) { moveSelected(lstRight, lstLeft); }
void ListDelAll(QListWidget* lstLeft, QListWidget* lstRight) { moveAll(lstRight, lstLeft); }

bool IsNotInList(const QListWidget* lst, const QString& text)
{
    // An empty text is a prefix of every item, so it counts as in the list whenever the list has
    // items.
    for (int i = 0; i < lst->count(); ++i)
        if (lst->item(i)->text().startsWith(text, Qt::CaseInsensitive))
            return false;
    return true;
}

void CenterForm(QWidget* screen)
{
    if (!screen)
        return;
    // A child window of the main window: centre its frame in the MDI area's client area.
    QWidget* target = screen;
    QRect area;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        target = sub;
        if (QMdiArea* mdi = sub->mdiArea())
            area = QRect(QPoint(0, 0), mdi->viewport()->size());
    }
    if (!area.isValid()) {
        QScreen* s = screen->screen() ? screen->screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        area = s->availableGeometry();
    }
    const QSize size = target->frameGeometry().size();
    // Example: a 1000x700 area at 0,0 with a 400x300 frame moves the window to 300,200.
    target->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void FlatToolbar(QToolBar* toolbar)
{
    if (!toolbar)
        return;
    // Only buttons present now are changed; actions added later keep the default look.
    for (QToolButton* b : toolbar->findChildren<QToolButton*>())
        b->setAutoRaise(true);
    toolbar->setAutoFillBackground(false);
    toolbar->setAttribute(Qt::WA_TranslucentBackground);
    toolbar->update();
}
