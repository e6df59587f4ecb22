// Every registered screen, on a copy of the demo data, tried as a user could try to make it
// write a record other than the one it loaded: another existing id pasted, dropped or set into
// each key box, another organisation or another choice in a key list, a save refused and the
// key retyped, then Update and Delete pressed with every question answered Yes.  Afterwards
// every stored row that changed must belong to what the screen loaded: hold its organisation,
// and for a record or a key's lists its id.  Each screen and path that fails is named and the
// walk goes on.
//
// A list screen opens its edit screen on its first row; an assignment screen loads its first
// key; any other screen picks the first row of each grid it shows.  Delete comes last, so
// every path acts on the same first record.  An edit screen that is no record screen (the
// policy details, the level grades, the schedule) has its lists changed, Update and then Delete
// pressed, and what it changes must hold the list's organisation.  A screen that loads another
// organisation's record when that organisation is chosen writes for the one it shows: the
// rows it changes must hold an organisation it showed when a button was pressed.
#include "app/tests/demofixture.h"
#include "core/config.h"
#include "core/frmLogin.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/testing/uikeys.h"
#include "core/ui/assignscreen.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Answers every box Yes (or OK) and hands a modal screen to the walk's handler, if it set one;
// any other modal screen is closed at once.
class YesPlatform : public ScriptedPlatform {
public:
    int showBox(const BoxRequest& box) override
    {
        shown.append(box);
        return box.buttons == BoxButtons::YesNo ? AnswerYes : AnswerOk;
    }
    int execModal(QDialog* screen) override
    {
        if (!modal)
            return QDialog::Rejected;
        auto handler = std::exchange(modal, {});
        return handler(screen);
    }
    std::function<int(QDialog*)> modal;
};

// Tables whose rows belong to no record: the program's own bookkeeping.
const QStringList kBookkeeping = {QStringLiteral("kv_schemaversion"), QStringLiteral("kv_rpttempid")};

// Presses a button as the user can: only when it is shown and enabled.
void press(QPushButton* b)
{
    if (b && b->isVisibleTo(b->window()) && b->isEnabled()) {
        b->click();
        DemoDataTest::settle();
    }
}

QPushButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QPushButton*>(QString::fromLatin1(name));
}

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

// Another item than the chosen one: the next, or the first.
int otherIndex(const QComboBox* c) { return c->currentIndex() + 1 < c->count() ? c->currentIndex() + 1 : 0; }

class LoadedKeyWalk : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        yes_ = std::make_unique<YesPlatform>();
    }
    void TearDown() override
    {
        delete MainWindow();
        yes_.reset();
        setPlatform(ui);
        DemoDataTest::TearDown();
    }

    // Every row of every table, as "table|(row)"; each ends in a record separator, as a text
    // may hold line breaks.
    static QHash<QString, int> snapshot()
    {
        QString out;
        const int rc = testdb::runTool(
            QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
             QStringLiteral("-d"), testdb::databaseName()},
            QStringLiteral("postgres"), &out,
            QStringLiteral("SELECT format('SELECT %L || ''|'' || t::text || chr(30) FROM %I.%I t', c.relname, n.nspname, c.relname)"
                           "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                           " WHERE c.relkind IN ('r', 'p') AND n.nspname = 'public' ORDER BY 1 \\gexec\n"));
        EXPECT_EQ(rc, 0) << out.left(2000).toStdString();
        QHash<QString, int> rows;
        for (const QString& line : out.split(QStringLiteral("\x1e\n"), Qt::SkipEmptyParts))
            ++rows[line];
        return rows;
    }

    // Whether a row holds `value` as one of its columns (ignoring case, as the keys do).
    static bool holds(const QString& row, const QString& value)
    {
        const QRegularExpression column(QStringLiteral("[(,]\"?%1 *\"?[,)]").arg(QRegularExpression::escape(value)),
                                        QRegularExpression::CaseInsensitiveOption);
        return column.match(row).hasMatch();
    }

    // The rows gone ("- ") and come ("+ ") since `before`, the program's bookkeeping left out.
    static QStringList changedRows(const QHash<QString, int>& before)
    {
        const QHash<QString, int> after = snapshot();
        QStringList changed;
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (after.value(it.key()) != it.value())
                changed << QStringLiteral("- ") + it.key();
        }
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (!before.contains(it.key()))
                changed << QStringLiteral("+ ") + it.key();
        }
        changed.removeIf([](const QString& row) { return kBookkeeping.contains(row.mid(2).section(u'|', 0, 0)); });
        return changed;
    }

    // The rows that changed since `before`, each to hold every one of `loaded`.
    void compare(const QString& screen, const QHash<QString, int>& before, const QStringList& loaded)
    {
        const QStringList changed = changedRows(before);
        for (const QString& row : std::as_const(changed)) {
            for (const QString& value : loaded) {
                if (!value.isEmpty() && !holds(row, value)) {
                    fail(screen, QStringLiteral("paths %1 changed a row not of %2: %3")
                                     .arg(paths_.join(u','), loaded.join(u'/'), row.left(300)));
                    break;
                }
            }
        }
    }

    // The rows that changed since `before`, each to hold one of `shown`.
    void compareAny(const QString& screen, const QHash<QString, int>& before, const QStringList& shown)
    {
        const QStringList changed = changedRows(before);
        for (const QString& row : std::as_const(changed)) {
            const bool ok = std::any_of(shown.begin(), shown.end(),
                                        [&](const QString& v) { return v.isEmpty() || holds(row, v); });
            if (!ok)
                fail(screen, QStringLiteral("paths %1 changed a row not of %2: %3")
                                 .arg(paths_.join(u','), shown.join(u'/'), row.left(300)));
        }
    }

    void fail(const QString& screen, const QString& why)
    {
        ADD_FAILURE() << qPrintable(screen) << ": " << qPrintable(why);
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
        const QString org = s->OrganisationCode();
        const auto before = snapshot();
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
        const auto retype = [&](const QString& path) {
            paths_ << path;
            if (testui::pasteInto(s->cboKey, other).trimmed() != key)
                fail(name, path + QStringLiteral(": a pasted id reached the key box of loaded lists"));
            s->cboKey->setEditText(other);
            press(s->cmdUpdate);
        };
        retype(QStringLiteral("paste"));

        // A refusal, where the screen has cells to refuse: a letter in each.
        if (load() == key) {
            for (Grid* g : s->findChildren<Grid*>()) {
                for (int col = 1; g->isVisibleTo(s) && col <= g->maxCols() && g->maxRows() > 0; ++col)
                    g->setText(col, 1, QStringLiteral("x"));
            }
            const qsizetype boxes = yes_->shown.size();
            press(s->cmdUpdate);
            bool refused = false;
            for (qsizetype i = boxes; i < yes_->shown.size(); ++i)
                refused = refused || yes_->shown[i].icon == BoxIcon::Exclamation || yes_->shown[i].icon == BoxIcon::Critical;
            if (s->EditMode == QLatin1String("UPD"))
                retype(QStringLiteral("refused"));
            else if (refused)
                fail(name, QStringLiteral("refused: a refused save left the key's mode"));
            // else the save was taken (nothing in the cells to refuse) and the screen reset.
        }
        if (load() == key) {
            paths_ << QStringLiteral("lists");
            for (QComboBox* c : choiceLists(s)) {
                Choose(c, otherIndex(c));
                settle();
                press(s->cmdUpdate);
            }
        }
        compare(name, before, {org, key});
    }

    // Any other screen: the first row of each grid picked, then each list changed, each
    // followed by Update, Save and Delete.  What the buttons change must hold the
    // organisation shown when they were pressed, whatever was picked under another.
    void walkOther(const QString& name, QWidget* screen)
    {
        QComboBox* organ = screen->findChild<QComboBox*>(QStringLiteral("cboOrgan"));
        const auto pickRows = [&] {
            for (Grid* g : screen->findChildren<Grid*>()) {
                if (g->isVisibleTo(screen) && g->maxRows() > 0) {
                    emit g->clicked(1, 1);
                    settle();
                }
            }
        };
        paths_ << QStringLiteral("lists");
        for (QComboBox* c : choiceLists(screen)) {
            pickRows();
            Choose(c, otherIndex(c));
            settle();
            const QString shown = organ ? OrganisationCode(organ) : QString();
            const auto before = snapshot();
            press(button(screen, "cmdUpdate"));
            press(button(screen, "cmdSave"));
            press(button(screen, "cmdDelete"));
            compareAny(name, before, {shown});
        }
    }

    std::unique_ptr<YesPlatform> yes_;
    QStringList paths_;
};

} // namespace

TEST_F(LoadedKeyWalk, NoScreenWritesARowOfAKeyItDidNotLoad)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    settle();
    const QStringList screens = RegisteredScreens();
    ASSERT_FALSE(screens.isEmpty());
    for (const QString& name : screens) {
        SCOPED_TRACE(name.toStdString());
        QWidget* screen = ShowScreen(name);
        settle();
        if (!screen)
            continue;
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
    }
}
