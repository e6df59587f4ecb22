#include "core/ui/keptentries.h"

#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/ui/grid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace KeptEntries {

namespace {

struct Kept {
    QStringList over;
    QStringList typed;
    bool told = true;   // the user was told that they are kept, or saw them shown again
};

QHash<QString, Kept>& store()
{
    static QHash<QString, Kept> kept;
    return kept;
}

// The user whose login kept them (ids compare as the server's do: without case).
QString& owner()
{
    static QString id;
    return id;
}

const QChar kCell(0x1F);
const QChar kRow(0x1E);

// A field of its own: not the editor inside a combo, spin box or grid cell.
bool OwnField(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const Grid*>(p))
            return false;
    }
    return true;
}

QList<QWidget*> Fields(const QWidget* screen, const QList<const QWidget*>& skip)
{
    QList<QWidget*> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)
                        || qobject_cast<QRadioButton*>(w) || qobject_cast<QTextEdit*>(w)
                        || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<Grid*>(w);
        if (field && w->window() == screen && !skip.contains(w) && OwnField(w, screen))
            out.append(w);
    }
    return out;
}

QString GridText(const Grid* g)
{
    QStringList rows;
    for (int r = 1; r <= g->maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g->maxCols(); ++c)
            cells.append(g->text(c, r));
        rows.append(cells.join(kCell));
    }
    return QString::number(g->maxRows()) + kRow + rows.join(kRow);
}

void SetGridText(Grid* g, const QString& value)
{
    const QStringList rows = value.split(kRow);
    g->setMaxRows(rows.value(0).toInt());
    for (int r = 1; r <= g->maxRows() && r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(kCell);
        for (int c = 1; c <= g->maxCols() && c <= cells.size(); ++c)
            g->setText(c, r, cells[c - 1]);
    }
}

QString Value(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toHtml();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* g = qobject_cast<const Grid*>(w))
        return GridText(g);
    return QString();
}

void SetValue(QWidget* w, const QString& v)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(v);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(v);
        else
            c->setCurrentIndex(c->findText(v));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // An option button is only ever chosen: choosing one clears the others of its group.
        if (v == QLatin1String("1") || !b->autoExclusive())
            b->setChecked(v == QLatin1String("1"));
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setHtml(v);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(v);
    } else if (auto* g = qobject_cast<Grid*>(w)) {
        SetGridText(g, v);
    }
}

} // namespace

void keep(const QString& key, const QStringList& over, const QStringList& typed, bool told)
{
    // A copy the user was told of stays one: its entries are among those kept now.
    const auto it = store().constFind(key);
    told = told || (it != store().constEnd() && it->told);
    store().insert(key, {over, typed, told});
}

std::optional<QStringList> find(const QString& key, const QStringList& asLoaded, const QString& name)
{
    const auto it = store().find(key);
    if (it == store().end())
        return std::nullopt;
    // A load that met a lost connection shows nothing of the stored record: it cannot tell
    // whether the record changed, and the copy stays for the load done again.
    if (it->over != asLoaded && LoadWatch::anyLossMet())
        return std::nullopt;
    if (it->over != asLoaded) {   // the stored record changed meanwhile: it is what is shown
        const bool told = it->told;
        store().erase(it);
        // No longer "kept": the status bar says so, of the record they were kept for.  A copy
        // the user was never told of goes without a word.
        if (told)
            ShowStatusLabel(name.isEmpty() ? HintNewEntriesDropped : HintEntriesDropped, name);
        return std::nullopt;
    }
    it->told = true;   // the screen shows them again, and says so
    return it->typed;
}

void drop(const QString& key) { store().remove(key); }

void dropAll() { store().clear(); }

bool beginLogin(const QString& userId)
{
    const QString id = userId.trimmed().toCaseFolded();
    if (id != owner())
        dropAll();
    owner() = id;
    return !store().isEmpty();
}

QStringList ReadFields(const QWidget* screen, const QList<const QWidget*>& skip)
{
    QStringList values;
    for (const QWidget* w : Fields(screen, skip))
        values.append(Value(w));
    return values;
}

void WriteFields(QWidget* screen, const QStringList& values, const QList<const QWidget*>& skip)
{
    const QList<QWidget*> fields = Fields(screen, skip);
    for (int i = 0; i < fields.size() && i < values.size(); ++i)
        SetValue(fields[i], values[i]);
}

} // namespace KeptEntries
