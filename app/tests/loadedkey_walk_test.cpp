// Every registered screen, on a copy of the demo data, tried as a user could try to make it
// write a record other than the one it loaded: another existing id pasted, dropped or set into
// each key box, another choice in each key list a user can change (organisation, course, run,
// batch, year, period...; every list the screen shows but a grid cell's list and a list that
// holds a value of the record loaded), a save refused and the key retyped,
// then Update, Save and Delete pressed with every question answered Yes.  Afterwards every
// stored row that changed must belong to what the screen loaded and to what it showed at the
// press: hold every key value of both.  Each screen and path that fails is named and the walk
// goes on.
//
// Before it switches a key from one value to another, the walk copies every row that holds the
// first value to the same row holding the second (as far as the keys let it), so the key
// switched to holds the records under which a wrong write would succeed instead of being
// refused.
//
// A list screen opens its edit screen on its first row; an assignment screen loads its first
// key; any other screen loads its first key (Enter in each empty search box), picks the first
// row of each grid it shows and types over the fields a user can type in.  Delete comes last,
// so every path acts on the same first record.  An edit screen that is no record screen (the
// policy details, the level grades, the schedule) has its lists changed, Update and then
// Delete pressed, and what it changes must hold the list's organisation.  On any other screen
// a row that changed must hold every key shown at the press; a row that carries what was typed
// over the picked row must also hold every key shown when it was picked.
#include "app/tests/walkfixture.h"
#include "core/config.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/frmLogin.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/testing/uikeys.h"
#include "core/ui/assignscreen.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"
#include "costs/frmCostType.h"
#include "costs/frmGrpMaterialCourse.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

using walk::button;
using walk::inGrid;
using walk::press;
using walk::pressEnter;

// What the walk types over a picked row: into a text box, and into a date box.
const QString kTyped = QStringLiteral("77");
const QString kTypedDate = QStringLiteral("17/07/2027");

// The non-editable lists of a screen with another item to choose: the organisation, a year,
// a level, a run... (key lists), and the field lists alike.
QList<QComboBox*> choiceLists(QWidget* screen)
{
    QList<QComboBox*> lists;
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!c->isEditable() && c->count() > 1 && c->isEnabled() && c->isVisibleTo(screen))
            lists << c;
    }
    return lists;
}

// The lists a user can change before he picks or adds anything: the keys of what the screen
// shows, typed-in search boxes with a list included (a grid cell's list is none).  A list
// among them whose choice loads nothing is a value of the record (see walkOther).
QList<QComboBox*> keyControls(QWidget* screen)
{
    QList<QComboBox*> keys;
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (c->isEnabled() && c->isVisibleTo(screen) && (c->count() > 1 || c->isEditable()) && !inGrid(c))
            keys << c;
    }
    return keys;
}

// What a screen shows, but for the control `except`: every grid's cells, every other list's
// items and choice, every box's and caption's text, and which controls are on.
QStringList shownState(QWidget* screen, const QWidget* except)
{
    QStringList state;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w == except || !w->isVisibleTo(screen) || inGrid(w))
            continue;
        if (auto* g = qobject_cast<Grid*>(w)) {
            state << QString::number(g->maxRows());
            for (int row = 0; row <= g->maxRows(); ++row) {
                for (int col = 1; col <= g->maxCols(); ++col)
                    state << g->text(col, row);
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            state << QStringLiteral("%1|%2|%3").arg(c->count()).arg(c->currentText()).arg(c->isEnabled());
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget())) {
            state << QStringLiteral("%1|%2").arg(e->text()).arg(e->isEnabled());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            state << QStringLiteral("%1|%2").arg(b->isEnabled()).arg(b->isChecked());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            state << l->text();
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<Grid*>(w->parentWidget())) {
            const QAbstractItemModel* m = v->model();
            state << QString::number(m->rowCount());
            for (int row = 0; row < m->rowCount(); ++row)
                state << m->index(row, 0).data().toString() << m->index(row, 0).data(Qt::CheckStateRole).toString();
        }
    }
    return state;
}

// Another item than the chosen one: the next, or the first.
int otherIndex(const QComboBox* c) { return c->currentIndex() + 1 < c->count() ? c->currentIndex() + 1 : 0; }

// The forms in which a choice may be stored, by kind: the whole text, the code at either end
// of an item (a code's last 10 characters, an organisation's last 20, an employee's first 10),
// and the first day/month/year date in it (empty when a kind does not apply).
QStringList rawForms(const QString& text)
{
    static const QRegularExpression date(QStringLiteral("\\d{2}/\\d{2}/\\d{4}"));
    if (text.trimmed().isEmpty())
        return QStringList(5);
    return {text.trimmed(), CodeRight(text, 10), CodeRight(text, 20), text.left(10).trimmed(),
            date.match(text).captured(0)};
}

// The forms above as the database shows them (a date as YYYY-MM-DD), each once.
QStringList keyForms(const QString& text)
{
    QStringList forms = rawForms(text);
    if (!forms[4].isEmpty())
        forms[4] = QStringLiteral("%1-%2-%3").arg(forms[4].mid(6, 4), forms[4].mid(3, 2), forms[4].left(2));
    forms.removeAll(QString());
    forms.removeDuplicates();
    return forms;
}

// The key values a screen shows in its key lists: each list's name and the forms of its text.
// A description or name box finds a key but is none, nor is a list found to be a value.
using ShownKey = QList<QPair<QString, QStringList>>;

ShownKey shownKey(const QList<QComboBox*>& keys, const QList<QComboBox*>& values)
{
    static const QRegularExpression description(QStringLiteral("desc|name"), QRegularExpression::CaseInsensitiveOption);
    ShownKey key;
    for (QComboBox* c : keys) {
        if ((c->isEditable() && description.match(c->objectName()).hasMatch()) || values.contains(c))
            continue;
        if (c->isVisibleTo(c->window()) && !keyForms(c->currentText()).isEmpty())
            key.append({c->objectName(), keyForms(c->currentText())});
    }
    return key;
}

class LoadedKeyWalk : public WalkTest {
protected:
    // Makes the value a key is switched to hold what the value it leaves holds (every form
    // of the two texts in turn).
    static void copyKey(const QString& from, const QString& to)
    {
        const QStringList f = rawForms(from), t = rawForms(to);
        QStringList pairs;
        for (qsizetype i = 0; i < f.size(); ++i) {
            const QString pair = QStringLiteral("SELECT walk_copy_key($w$%1$w$, $w$%2$w$);\n").arg(f[i], t[i]);
            if (!f[i].isEmpty() && !t[i].isEmpty() && f[i] != t[i] && !pairs.contains(pair))
                pairs << pair;
        }
        if (!pairs.isEmpty())
            psql(pairs.join(QString()));
    }

    // Whether a row holds `value` as one of its columns (ignoring case, as the keys do).
    static bool holds(const QString& row, const QString& value)
    {
        const QRegularExpression column(QStringLiteral("[(,]\"?%1 *\"?[,)]").arg(QRegularExpression::escape(value)),
                                        QRegularExpression::CaseInsensitiveOption);
        return column.match(row).hasMatch();
    }
    static bool holdsAny(const QString& row, const QStringList& forms)
    {
        return std::any_of(forms.begin(), forms.end(), [&](const QString& f) { return holds(row, f); });
    }
    // Whether a row carries what the walk typed over a picked row.
    static bool carriesTyped(const QString& row)
    {
        static const QRegularExpression typed(QStringLiteral("[(,]\"?%1(\\.0+)? *\"?[,)]").arg(kTyped));
        return typed.match(row).hasMatch() || holds(row, keyForms(kTypedDate).constLast());
    }

    // The rows that changed since `before`, each to hold every one of `loaded`.
    void compare(const QString& screen, Mark before, const QStringList& loaded)
    {
        const QStringList changed = changedRows(before);
        for (const QString& row : std::as_const(changed)) {
            for (const QString& value : loaded) {
                if (!value.isEmpty() && !holdsAny(row, keyForms(value))) {
                    fail(screen, QStringLiteral("paths %1 changed a row not of %2: %3")
                                     .arg(paths_.join(u','), loaded.join(u'/'), row.left(300)));
                    break;
                }
            }
        }
    }

    // The rows that changed since `before`: each to hold every key shown at the press, and one
    // that carries what was typed over the picked row also every key shown when it was picked.
    void compareKeys(const QString& screen, const QString& path, Mark before,
                     const ShownKey& shown, const ShownKey& picked)
    {
        const QStringList changed = changedRows(before);
        for (const QString& row : std::as_const(changed)) {
            for (const auto& [control, forms] : shown) {
                if (!holdsAny(row, forms)) {
                    fail(screen, QStringLiteral("%1: changed a row not of the %2 shown (%3): %4")
                                     .arg(path, control, forms.value(0), row.left(300)));
                    break;
                }
            }
            if (!carriesTyped(row))
                continue;
            for (const auto& [control, forms] : picked) {
                if (!holdsAny(row, forms)) {
                    fail(screen, QStringLiteral("%1: wrote what was typed over the row picked under %2 %3 elsewhere: %4")
                                     .arg(path, control, forms.value(0), row.left(300)));
                    break;
                }
            }
        }
    }

    void fail(const QString& screen, const QString& why)
    {
        failures_ << screen + QStringLiteral(": ") + why;
    }

    // The record screen's paths; `other` is another existing id.  Answers the loaded id.
    QString walkRecord(const QString& name, MasterEdit* e, const QString& path, const QString& other)
    {
        settle();
        const QString id = e->cboID->currentText().trimmed();
        if (e->EditMode != QLatin1String("UPD") || id.isEmpty()) {
            fail(name, QStringLiteral("the first row did not load"));
            return QString();
        }
        paths_ << path;
        const auto retype = [&] {
            if (testui::pasteInto(e->cboID, other).trimmed() != id)
                fail(name, path + QStringLiteral(": a pasted id reached the box of a loaded record"));
            e->cboID->setEditText(other);   // a text set from elsewhere
        };
        if (path == QLatin1String("paste")) {
            retype();
            press(e->cmdUpdate);
        } else if (path == QLatin1String("refused")) {
            const QString desc = e->cboDescription->currentText();
            e->cboDescription->setEditText(QString());
            press(e->cmdUpdate);
            if (e->EditMode != QLatin1String("UPD"))
                fail(name, path + QStringLiteral(": a refused save left the record's mode"));
            retype();
            e->cboDescription->setEditText(desc);
            press(e->cmdUpdate);
        } else if (path == QLatin1String("lists")) {
            for (QComboBox* c : choiceLists(e)) {
                Choose(c, otherIndex(c));
                settle();
                press(e->cmdUpdate);
            }
        } else if (path == QLatin1String("delete")) {
            retype();
            press(e->cmdDelete);
        }
        return id;
    }

    // An edit screen of its own kind: its lists changed, each followed by Update, and Delete.
    void walkDialog(QDialog* d, const QString& path)
    {
        settle();
        if (path == QLatin1String("lists")) {
            paths_ << path;
            for (QComboBox* c : choiceLists(d)) {
                Choose(c, otherIndex(c));
                settle();
                press(button(d, "cmdUpdate"));
            }
        } else if (path == QLatin1String("delete")) {
            paths_ << path;
            press(button(d, "cmdDelete"));
        }
    }

    void walkList(const QString& name, MasterList* list)
    {
        if (list->grid->maxRows() < 1)
            return;
        const QString other = list->grid->maxRows() > 1 ? list->grid->text(2, 2).trimmed() : QStringLiteral("WALKOTHER");
        const QString org = list->organisationCode();
        const auto before = snapshot();
        QString id;
        for (const char* path : {"paste", "refused", "lists", "delete"}) {
            yes_->modal = [&](QDialog* d) {
                auto* e = qobject_cast<MasterEdit*>(d);
                if (!e) {
                    walkDialog(d, QString::fromLatin1(path));
                    return int(QDialog::Rejected);
                }
                const QString loaded = walkRecord(name, e, QString::fromLatin1(path), other);
                if (id.isEmpty())
                    id = loaded;
                else if (!loaded.isEmpty() && loaded != id)
                    fail(name, QStringLiteral("%1: the first row was %2, then %3").arg(path, id, loaded));
                return int(QDialog::Rejected);
            };
            list->openRow(1);
            settle();
            yes_->modal = {};
            if (list->grid->maxRows() < 1)
                break;
        }
        compare(name, before, {org, id});
    }

    void walkAssign(const QString& name, AssignScreen* s)
    {
        const auto load = [&] {
            s->Cancel();
            s->Search(true);   // every key; the first is loaded
            settle();
            return s->EditMode == QLatin1String("UPD") ? s->cboKey->currentText().trimmed() : QString();
        };
        const QString key = load();
        if (key.isEmpty())
            return;   // no key to load
        const QString other = s->cboKey->count() > 1 ? s->cboKey->itemText(1).trimmed() : QStringLiteral("WALKOTHER");
        // The key whole: the organisation, the key and every further key part shown.
        const auto keyParts = [s] {
            QStringList parts = {s->OrganisationCode(), s->cboKey->currentText().trimmed()};
            for (QComboBox* c : s->findChildren<QComboBox*>()) {
                if (c != s->cboOrgan && !c->isEditable() && c->isVisibleTo(s))
                    parts << c->currentText();
            }
            return parts;
        };
        const QStringList loaded = keyParts();
        copyKey(key, other);
        load();
        auto before = snapshot();
        const auto retype = [&](const QString& path) {
            paths_ << path;
            press(s->cmdAddAll);   // a selected list to write
            if (testui::pasteInto(s->cboKey, other).trimmed() != key)
                fail(name, path + QStringLiteral(": a pasted id reached the key box of loaded lists"));
            s->cboKey->setEditText(other);
            press(s->cmdUpdate);
        };
        retype(QStringLiteral("paste"));

        // A refusal, where the screen has cells to refuse: a letter in each; then the cells
        // mended, so the save after the retyped key writes.
        if (load() == key) {
            QList<std::function<void()>> mend;
            for (Grid* g : s->findChildren<Grid*>()) {
                for (int col = 1; g->isVisibleTo(s) && col <= g->maxCols() && g->maxRows() > 0; ++col) {
                    mend << [g, col, text = g->text(col, 1)] { g->setText(col, 1, text); };
                    g->setText(col, 1, QStringLiteral("x"));
                }
            }
            const qsizetype boxes = yes_->shown.size();
            press(s->cmdUpdate);
            bool refused = false;
            for (qsizetype i = boxes; i < yes_->shown.size(); ++i)
                refused = refused || yes_->shown[i].icon == BoxIcon::Exclamation || yes_->shown[i].icon == BoxIcon::Critical;
            if (s->EditMode == QLatin1String("UPD")) {
                for (const auto& m : std::as_const(mend))
                    m();
                retype(QStringLiteral("refused"));
            } else if (refused) {
                fail(name, QStringLiteral("refused: a refused save left the key's mode"));
            }
            // else the save was taken (nothing in the cells to refuse) and the screen reset.
        }
        compare(name, before, loaded);

        // Each list changed loads what it shows: a save writes the key shown at the press.
        if (load() == key) {
            paths_ << QStringLiteral("lists");
            const QList<QComboBox*> lists = choiceLists(s);
            for (QComboBox* c : lists) {
                before = snapshot();
                Choose(c, otherIndex(c));
                settle();
                const QStringList shown = keyParts();
                press(s->cmdUpdate);
                compare(name, before, shown);
            }
        }
    }

    // Any other screen: its first key loaded, under which a grid shows rows where the screen
    // has grids; the first row of each grid picked and typed over, then each key changed in
    // turn (chosen in its list, or typed with Enter), each followed by Update, Save and Delete.
    //
    // A list that the load of the first key set (its items as they were) and whose choice
    // then changes nothing else the screen shows is a value of the record loaded (an answer
    // type, a grade), not a key: a key's choice loads what it shows, or lets go of what was
    // loaded.  The walk tries the choice on the data as it is, before it copies rows under the
    // item chosen (after the copy, a screen that wrongly keeps what it showed would look alike).
    void walkOther(const QString& name, QWidget* screen)
    {
        // Enter in each empty search box: the first key found is loaded.
        const auto loadFirst = [&] {
            for (QComboBox* c : screen->findChildren<QComboBox*>()) {
                if (c->isEditable() && c->isEnabled() && c->isVisibleTo(screen) && c->currentText().trimmed().isEmpty()
                    && !inGrid(c))
                    pressEnter(c);
            }
        };
        const auto showsRows = [&] {
            bool grids = false;
            for (Grid* g : screen->findChildren<Grid*>()) {
                if (g->isVisibleTo(screen)) {
                    grids = true;
                    if (g->maxRows() > 0)
                        return true;
                }
            }
            return !grids;
        };
        const auto pickRows = [&] {
            for (Grid* g : screen->findChildren<Grid*>()) {
                if (g->isVisibleTo(screen) && g->maxRows() > 0) {
                    emit g->clicked(1, 1);
                    settle();
                }
            }
        };
        const auto typeOver = [&] {
            for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
                if (!e->isVisibleTo(screen) || !e->isEnabled() || e->isReadOnly()
                    || qobject_cast<QComboBox*>(e->parentWidget()) || inGrid(e))
                    continue;
                if (auto* d = qobject_cast<DateBox*>(e))
                    d->setText(kTypedDate);
                else
                    e->setText(kTyped);
            }
        };
        // The lists as they were before the first key loaded: one whose choice the load set,
        // its items as they were, may be a value of the record loaded.
        const auto items = [](const QComboBox* c) {
            QStringList texts;
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
            return texts;
        };
        QHash<QComboBox*, QStringList> opened;
        for (QComboBox* c : screen->findChildren<QComboBox*>())
            opened.insert(c, items(c) << c->currentText());
        loadFirst();
        const QList<QComboBox*> keys = keyControls(screen);
        QList<QComboBox*> setByLoad;
        for (QComboBox* c : keys) {
            const QStringList now = items(c);
            const QStringList was = opened.value(c);
            if (!c->isEditable() && was.mid(0, was.size() - 1) == now && was.constLast() != c->currentText())
                setByLoad << c;
        }
        QList<QComboBox*> values;
        // The first key loaded; where its grids show no row, the next items of the key lists
        // (the last list first) until they do.
        const auto load = [&] {
            loadFirst();
            for (qsizetype i = keys.size() - 1; i >= 0 && !showsRows(); --i) {
                QComboBox* c = keys[i];
                if (c->isEditable() || values.contains(c) || !c->isEnabled() || !c->isVisibleTo(screen))
                    continue;
                const int start = c->currentIndex();
                for (int n = 1; n < qMin(c->count(), 25) && !showsRows(); ++n) {
                    Choose(c, (start + n) % c->count());
                    settle();
                    loadFirst();
                }
            }
        };
        // Whether choosing item `to` of `k` loads something; the choice is taken back.
        const auto loadsOnChoice = [&](QComboBox* k, int to) {
            const QStringList was = shownState(screen, k);
            const int from = k->currentIndex();
            const auto mark = snapshot();
            Choose(k, to);
            settle();
            const bool loads = k->currentIndex() != to || shownState(screen, k) != was;
            for (const QString& row : changedRows(mark))
                fail(name, QStringLiteral("%1 chosen: wrote without a press: %2").arg(k->objectName(), row.left(300)));
            if (k->currentIndex() != from) {
                Choose(k, from);
                settle();
            }
            return loads;
        };
        for (QComboBox* k : keys) {
            for (const bool typed : {false, true}) {
                load();
                if (!k->isEnabled() || !k->isVisibleTo(screen) || k->count() < 2 || (typed && !k->isEditable())
                    || values.contains(k))
                    continue;
                if (!typed) {
                    pickRows();
                    typeOver();
                    if (setByLoad.contains(k) && !loadsOnChoice(k, otherIndex(k))) {
                        values << k;
                        continue;
                    }
                    load();
                }
                pickRows();
                typeOver();
                const ShownKey picked = shownKey(keys, values);
                const int to = otherIndex(k);
                const QString path = QStringLiteral("%1 %2").arg(k->objectName(), typed ? QStringLiteral("typed") : QStringLiteral("chosen"));
                paths_ << path;
                copyKey(k->currentText(), k->itemText(to));
                const auto before = snapshot();
                if (typed) {
                    // As typed: a box that takes no typing while a key is loaded keeps its text.
                    QFocusEvent in(QEvent::FocusIn);
                    QApplication::sendEvent(k->lineEdit(), &in);
                    if (k->lineEdit()->isReadOnly())
                        continue;
                    k->setEditText(k->itemText(to));
                    pressEnter(k);
                } else {
                    Choose(k, to);
                    settle();
                }
                // Each press on its own: what it wrote is seen before the next one deletes it.
                auto since = before;
                for (const char* b : {"cmdUpdate", "cmdSave", "cmdDelete"}) {
                    const ShownKey shown = shownKey(keys, values);
                    press(button(screen, b));
                    compareKeys(name, path + u' ' + QString::fromLatin1(b), since, shown, picked);
                    since = snapshot();
                }
            }
        }
    }

    // Opens a registered screen, walks it as its kind asks and closes it.
    void walkScreen(const QString& name)
    {
        QWidget* screen = ShowScreen(name);
        settle();
        if (!screen)
            return;
        paths_.clear();
        if (auto* list = qobject_cast<MasterList*>(screen))
            walkList(name, list);
        else if (auto* assign = qobject_cast<AssignScreen*>(screen))
            walkAssign(name, assign);
        else
            walkOther(name, screen);
        if (FindScreen(name))
            screen->close();
        settle();
        // Gone, so that the next walk of the name opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList paths_;
    QStringList failures_;
};

// Faults planted in copies of real screens, each one the walk must find.

// A cost line screen that keeps the picked line (and the amount typed) when another run is
// chosen: the line of the same type in the new run takes the amount.
class CostLineKeptAcrossRuns : public frmCostType {
public:
    CostLineKeptAcrossRuns()
    {
        connect(grdCostType, &Grid::clicked, this, [this](int, int row) { row_ = row; });
        connect(txtAmount, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!t.isEmpty())
                amount_ = t;
        });
        OnChooseCall(cboDateStart, this, [this] {
            if (row_ < 1 || row_ > grdCostType->maxRows())
                return;
            const QString amount = amount_;
            grdCostType->clickCell(1, row_);
            txtAmount->setText(amount);
        });
    }

private:
    int row_ = 0;
    QString amount_;
};

// A material-to-run screen whose save takes the key box's text, not the key it loaded.
class MaterialsSavedUnderTheKeyBoxText : public frmGrpMaterialCourse {
public:
    MaterialsSavedUnderTheKeyBoxText()
    {
        disconnect(cmdUpdate, nullptr, this, nullptr);
        connect(cmdUpdate, &QPushButton::clicked, this, [this] {
            Transaction tx;
            if (writeLinks() && tx.commit())
                Cancel();
        });
    }

protected:
    Statement writeStatement(const QString& code, int, const QString& mode) const override
    {
        return Proc(QStringLiteral("sp_kv_InsUpdDelGrpMatCourse"),
                    {OrganisationCode(), cboKey->currentText().trimmed(), cboDateStart->currentText(), code, mode});
    }
};

} // namespace

TEST_F(LoadedKeyWalk, NoScreenWritesARowOfAKeyItDidNotLoad)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    settle();
    const QStringList screens = RegisteredScreens();
    ASSERT_FALSE(screens.isEmpty());
    for (const QString& name : screens)
        walkScreen(name);
    EXPECT_TRUE(failures_.isEmpty()) << failures_.size() << " faults:\n" << qPrintable(failures_.join(u'\n'));
}

// The walk itself: each planted fault is found, where the demo data alone would refuse the
// wrong write (no such row under the other key) and a walk that compared the organisation
// alone would pass it.
TEST_F(LoadedKeyWalk, FindsEachPlantedFault)
{
    ASSERT_TRUE(LogInAsAdmin());
    settle();
    struct Plant {
        QString screen;
        ScreenFactory planted;
    };
    const QList<Plant> plants = {
        {QStringLiteral("frmCostType"), [] { return new CostLineKeptAcrossRuns; }},
        {QStringLiteral("frmGrpMaterialCourse"), [] { return new MaterialsSavedUnderTheKeyBoxText; }},
    };
    for (const Plant& p : plants) {
        RegisterScreen(p.screen, p.planted);
        failures_.clear();
        walkScreen(p.screen);
        EXPECT_FALSE(failures_.isEmpty()) << "the walk missed the fault planted in " << qPrintable(p.screen);
        RegisterAllScreens();
        failures_.clear();
        walkScreen(p.screen);
        EXPECT_TRUE(failures_.isEmpty()) << qPrintable(failures_.join(u'\n'));
    }
}
