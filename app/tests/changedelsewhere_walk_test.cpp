// Every registered screen that saves a record or a set it loaded, on a copy of the demo data,
// used on two workstations at once: both load the same record, the second one changes it and
// saves, then the first one (loaded before that save) changes it and saves.  The first save must
// store nothing and say that the record was changed on another workstation: whatever the second
// one stored stays stored.
//
// A list screen's edit screen is opened on the list's first row twice (the second workstation's
// inside the first's); an assignment screen and any other screen are made twice and load their
// first key as the walks do (walk::loadFirst).  A change is what a user makes with the screen's
// own controls: an item moved between the lists, a grid cell typed over or ticked, a text box
// typed over.  A screen on which the second workstation's save stores nothing has nothing to
// compare and is named in the output.
//
// Then every list of every screen from which the user chooses, down to the one that loads the
// record (a list whose choice reads nothing holds a value of the record, and is passed), each
// tried on a screen opened afresh:
// - with the connection cut before the choice (the server restarted while the screen was up):
//   the box tells the loss, the same choice made again once connected shows what a good load
//   of it shows, and after a choice cut short again no write of any button (Update, Save, OK,
//   Delete, a grid's own buttons, after rows added and typed over) reaches the server;
// - with the record the chosen item names deleted by another workstation after the list was
//   filled: no write of any button reaches the server either, and a screen that says "201"
//   reads the list again.
// A button that stores nothing never says "Saved.".
#include "app/tests/changewalk.h"

#include "core/querylayer.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/ui/assignscreen.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

#include <iostream>

namespace {

using changewalk::ChangedElsewhereWalk;
using changewalk::makeChange;
using changewalk::shown;
using changewalk::typedOver;
using walk::button;
using walk::inGrid;
using walk::press;

} // namespace

TEST_F(ChangedElsewhereWalk, NoSaveUndoesAnotherWorkstationsSaveMadeSinceItsScreenLoaded)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    everyPair([&](const QString& name, QWidget* first, QWidget* second, const ShownNow&) { race(name, first, second); });
    std::cout << "compared: " << exercised_.join(u' ').toStdString() << "\n"
              << "saved beside the other workstation's save, undoing none of it: " << added_.join(u' ').toStdString() << "\n"
              << "nothing stored by the other workstation's change: " << unexercised_.join(u' ').toStdString() << "\n";
    // The screens of the report (the course, a position's competencies and scores).
    for (const char* name : {"frmcourse", "frmgrppositioncomp", "frmpositioncompscore"})
        EXPECT_TRUE(exercised_.contains(QString::fromLatin1(name))) << name;
}

namespace {

// The lists of a screen from which the user chooses: every combo box shown and enabled with
// another item to choose, in the screen's order (a grid cell's list is none).
QList<QComboBox*> choiceLists(QWidget* screen)
{
    QList<QComboBox*> lists;
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!inGrid(c) && c->isVisibleTo(screen) && c->isEnabled() && c->count() > 1)
            lists << c;
    }
    return lists;
}

// Every button of a screen that may store or delete what it shows, as the user may press it
// after a choice: first those that add a row to what is loaded or tick every row, then a
// change made as the user makes one (makeChange, and every text cell of a grid's first and
// last rows typed over), then Update, Save, OK and the screen's other saves, every button cell
// of a grid's first row, and Delete last.  A new record comes from Add, which is not pressed.
void pressEveryWrite(QWidget* screen)
{
    const auto press = [&](const QStringList& names) {
        for (const QString& name : names) {
            if (QPointer<QPushButton> b = screen->findChild<QPushButton*>(name))
                testdb::RunAsUserAction([&] { walk::press(b); });
        }
    };
    press({QStringLiteral("cmdAddQuestion"), QStringLiteral("cmdAddItem"), QStringLiteral("cmdAll")});
    testdb::RunAsUserAction([&] {
        makeChange(screen, 0);
        for (Grid* g : screen->findChildren<Grid*>()) {
            for (const int row : {1, g->maxRows()}) {
                for (int col = 1; g->isVisibleTo(screen) && !g->isLocked() && row >= 1 && col <= g->maxCols(); ++col) {
                    if (!g->isColumnHidden(col) && !g->isColumnLocked(col) && !g->isCellLocked(col, row)
                        && g->cellType(col, row) == Grid::CellType::Edit)
                        g->setText(col, row, typedOver(g->text(col, row), 2));
                }
            }
        }
    });
    press({QStringLiteral("cmdUpdate"), QStringLiteral("cmdSave"), QStringLiteral("cmdOK"), QStringLiteral("cmdChangeSort"),
           QStringLiteral("cmdAutoAssign")});
    for (Grid* g : screen->findChildren<Grid*>()) {
        for (int col = 1; g->isVisibleTo(screen) && g->isEnabled() && col <= g->maxCols() && g->maxRows() > 0; ++col) {
            if (!g->isColumnHidden(col) && g->cellType(col, 1) == Grid::CellType::Button)
                testdb::RunAsUserAction([&] { emit g->buttonClicked(col, 1); });
        }
    }
    press({QStringLiteral("cmdDelete")});
}

class ChoiceWalk : public ChangedElsewhereWalk {
protected:
    void SetUp() override
    {
        ChangedElsewhereWalk::SetUp();
        // Another workstation deletes the record an item names: the row of a table of records
        // whose key (or unique text) is one of the item's forms (its text, the code at either
        // end, its date) as shown, besides the organisation and the course (a course's run is
        // the record its date names), and every row keyed by that form or by the key of a
        // record row so deleted, all kept aside to be put back (walk_restore).  An item that
        // names no such record is no record's: nothing is deleted.  The tables of logins,
        // users, rights and texts are left alone.
        psql(QStringLiteral(R"SQL(
CREATE TABLE walk_deleted (tab text NOT NULL, line jsonb NOT NULL);
CREATE TABLE walk_keys AS
  SELECT c.relname::text AS tab, a.attname::text AS col, i.indisprimary AS pk,
         array_remove(array_remove(k.cols, 'regisno'), 'courseid') = ARRAY[a.attname::text]
         OR array_remove(k.cols, 'regisno') = ARRAY[a.attname::text] AS record
    FROM pg_index i
    JOIN pg_class c ON c.oid = i.indrelid
    JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public'
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)
    CROSS JOIN LATERAL (SELECT array_agg(b.attname::text ORDER BY b.attnum) AS cols FROM pg_attribute b
                         WHERE b.attrelid = c.oid AND b.attnum = ANY (i.indkey)) k
   WHERE i.indisunique AND a.attname <> 'regisno'
     AND c.relname NOT IN ('kv_function_right', 'kv_login_failure', 'kv_login_since', 'kv_login_user', 'kv_login_slot',
                           'kv_server_key', 'kv_session', 'kv_work_rows_count', 'kv_work_rows_limit', 'kv_xact_owner',
                           'kv_schemaversion', 'kv_rpttempid', 'kv_turn_owner', 'kv_turn_held', 'ox_message',
                           'ox_speclabel', 'ox_syslabel', 'ox_syslanguage', 'ox_tasks', 'ox_users', 'ox_usertask',
                           'ox_mastersetting', 'yv_accessgroup', 'walk_log', 'walk_columns', 'walk_deleted');
CREATE FUNCTION walk_delete_named(p_forms text[], p_keep text) RETURNS integer LANGUAGE plpgsql AS $f$
DECLARE
  c record;
  n integer;
  total integer := 0;
  f text;
  todo text[] := '{}';
  done text[] := '{}';
BEGIN
  PERFORM set_config('session_replication_role', 'replica', true);
  FOREACH f IN ARRAY p_forms LOOP
    f := btrim(f);
    -- (a number, a year say, names no record)
    CONTINUE WHEN length(f) < 2 OR lower(f) = lower(p_keep) OR f ~ '^\d+$';
    IF f ~ '^\d{2}/\d{2}/\d{4}$' THEN
      f := to_char(to_date(f, 'DD/MM/YYYY'), 'YYYY-MM-DD');
    END IF;
    -- Only a form that keys a record deletes anything.
    IF EXISTS (SELECT 1 FROM walk_keys k WHERE k.record AND walk_holds(k.tab, k.col, f)) THEN
      todo := todo || f;
    END IF;
  END LOOP;
  WHILE cardinality(todo) > 0 LOOP
    f := todo[1];
    todo := todo[2:];
    CONTINUE WHEN f = ANY (done);
    done := done || f;
    FOR c IN SELECT DISTINCT k.tab, k.col FROM walk_keys k ORDER BY 1, 2 LOOP
      EXECUTE format('WITH d AS (DELETE FROM %1$I x WHERE x.%2$I::text = $1 RETURNING x.*)'
                     ' INSERT INTO walk_deleted SELECT %1$L, to_jsonb(d) FROM d', c.tab, c.col) USING f;
      GET DIAGNOSTICS n = ROW_COUNT;
      total := total + n;
    END LOOP;
    -- The keys of the records deleted: what is keyed by them goes too.
    todo := todo || ARRAY(SELECT DISTINCT d.line->>k.col FROM walk_deleted d
                            JOIN walk_keys k ON k.tab = d.tab AND k.pk AND k.record
                           WHERE d.line->>k.col !~ '^\d*$' AND NOT (d.line->>k.col = ANY (done)));
  END LOOP;
  RETURN total;
END $f$;
CREATE FUNCTION walk_holds(p_tab text, p_col text, p_value text) RETURNS boolean LANGUAGE plpgsql AS $f$
DECLARE
  found boolean;
BEGIN
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %1$I WHERE %2$I::text = $1)', p_tab, p_col)
    INTO found USING p_value;
  RETURN found;
END $f$;
CREATE FUNCTION walk_restore() RETURNS integer LANGUAGE plpgsql AS $f$
DECLARE
  t text;
  cols text;
  n integer;
  total integer := 0;
BEGIN
  PERFORM set_config('session_replication_role', 'replica', true);
  FOR t IN SELECT DISTINCT tab FROM walk_deleted ORDER BY 1 LOOP
    SELECT string_agg(quote_ident(attname), ',' ORDER BY attnum) INTO cols
      FROM pg_attribute WHERE attrelid = t::regclass AND attnum > 0 AND NOT attisdropped AND attgenerated = '';
    EXECUTE format('INSERT INTO %1$I (%2$s) OVERRIDING SYSTEM VALUE SELECT %2$s FROM'
                   ' (SELECT (jsonb_populate_record(NULL::%1$I, line)).* FROM walk_deleted WHERE tab = %1$L) r'
                   ' ON CONFLICT DO NOTHING', t, cols);
    GET DIAGNOSTICS n = ROW_COUNT;
    total := total + n;
  END LOOP;
  DELETE FROM walk_deleted;
  RETURN total;
END $f$;
)SQL"));
    }

    // Opens a registered screen loaded as the walks load it (a list screen as it opens) and
    // hands it to `visit`; with `editor`, the edit screen that a list screen opens on its first
    // row instead.  Answers false when there is no such screen.
    bool visitLoaded(const QString& name, bool editor, const std::function<void(QWidget*)>& visit)
    {
        return withScreen(name, [](QWidget* w) { return walk::saveButton(w) != nullptr; }, visit,
                          editor ? Visit::EditorOnly : Visit::List);
    }

    // Whether a box since `from` told a lost connection.
    bool lossTold(qsizetype from) const
    {
        for (qsizetype i = from; i < yes_->shown.size(); ++i) {
            if (yes_->shown[i].text.contains(QStringLiteral("has been lost")))
                return true;
        }
        return false;
    }

    // Every write button pressed after the choice: no write may reach the server, and the
    // status bar says nothing was saved.
    void expectNothingWritten(QWidget* screen, const QString& what)
    {
        testdb::SentStatements sent;
        const auto mark = snapshot();
        ShowStatusLabel(QString());
        pressEveryWrite(screen);
        for (const QString& w : std::as_const(sent.writes))
            ADD_FAILURE() << qPrintable(what) << ": a write reached the server: " << qPrintable(w.left(300));
        for (const QString& row : changedRows(mark))
            ADD_FAILURE() << qPrintable(what) << ": stored " << qPrintable(row.left(300));
        if (sent.writes.isEmpty()) {
            EXPECT_NE(ShownHint(), HintText(HintSaved)) << qPrintable(what) << ": said saved with nothing written";
        }
    }

    // The walk of each choice list of the screen `name` (or of its list's edit screen), down to
    // the one that loads the record: `choice` runs on the screen opened afresh for each list,
    // with the list, the item chosen when it loaded and another one.  A list whose choice sends
    // no statement on a good connection holds a value of the record, not a key: it is passed.
    void walkChoices(const QString& name, bool editor,
                     const std::function<void(QWidget*, QComboBox*, int from, int to, const QString& what)>& choice)
    {
        int lists = 0;
        if (!visitLoaded(name, editor, [&](QWidget* s) { lists = int(choiceLists(s).size()); }))
            return;
        for (int i = 0; i < lists; ++i) {
            visitLoaded(name, editor, [&](QWidget* screen) {
                const QList<QComboBox*> all = choiceLists(screen);
                if (i >= all.size())
                    return;
                QPointer<QComboBox> key = all[i];
                const int from = key->currentIndex();
                const int to = from + 1 < key->count() ? from + 1 : 0;
                const QString what = QStringLiteral("%1%2 %3 \"%4\"")
                                         .arg(name, editor ? QStringLiteral(" (edit)") : QString(), key->objectName(),
                                              key->itemText(to).trimmed());
                SCOPED_TRACE(what.toStdString());
                std::cout << "choice: " << what.toStdString() << std::endl;
                bool reads = false;
                {
                    testdb::SentStatements sent;
                    testdb::RunAsUserAction([&] { Choose(key, to); });
                    reads = sent.count > 0;
                }
                if (!reads || !key)
                    return;   // a value of the record: its choice loads nothing
                if (from >= 0)
                    testdb::RunAsUserAction([&] { Choose(key, from); });
                choice(screen, key, from, to, what);
            });
        }
    }
};

} // namespace

// The connection cut before a choice in any of a screen's lists (the server restarted while the
// screen was up): the box tells the loss, no write of any button reaches the server, and the
// same choice made again once connected shows what a good load of it shows.
TEST_F(ChoiceWalk, AChoiceThatMetALostConnectionLeavesNothingToSaveAndLoadsWholeWhenMadeAgain)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    QStringList walked;
    for (const QString& name : RegisteredScreens()) {
        for (const bool editor : {false, true}) {
            walkChoices(name, editor, [&](QWidget* screen, QComboBox* key, int from, int to, const QString& what) {
                QPointer<QComboBox> list = key;
                // What a good load of the choice shows.
                testdb::RunAsUserAction([&] { Choose(list, to); });
                const QStringList whole = shown(screen);
                if (from >= 0)
                    testdb::RunAsUserAction([&] { Choose(list, from); });

                // The server restarts, the choice meets the loss: made again once connected, it
                // loads whole.
                const auto cutChoice = [&](int item) {
                    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
                    const qsizetype boxes = yes_->shown.size();
                    testdb::RunAsUserAction([&] { Choose(list, item); });
                    if (lossTold(boxes))
                        return true;
                    // The choice reads nothing: the next action meets the loss.
                    testdb::RunAsUserAction([] { ExecSQL(Sql(QStringLiteral("SELECT 1"))); });
                    return false;
                };
                if (!cutChoice(to))
                    return;
                walked << what;
                if (!list)
                    return;
                testdb::RunAsUserAction([&] { Choose(list, to); });
                EXPECT_EQ(shown(screen), whole) << qPrintable(what) << ": the same choice made again did not load it whole";
                // Cut short again (back to the item it left, where there is one): no button
                // writes what the choice left.
                if (list && cutChoice(from >= 0 ? from : to))
                    expectNothingWritten(screen, what);
            });
        }
    }
    std::cout << "choices cut short: " << walked.join(u'\n').toStdString() << "\n";
    // The screens of the reports: the first lists, and the lists below them.
    for (const char* list : {"frmCertificateType1 cboOrgan", "frmUserAssignFinance", "frmUnlockUser",
                             "frmQuestionType1 cboGroup", "frmSchedule (edit) cboPeriod"}) {
        EXPECT_TRUE(std::any_of(walked.begin(), walked.end(),
                                [&](const QString& w) { return w.startsWith(QLatin1String(list), Qt::CaseInsensitive); }))
            << list;
    }
}

// The record an item of a list names deleted by another workstation after the list was filled:
// the choice of it leaves nothing that any button writes.
TEST_F(ChoiceWalk, AChoiceOfARecordDeletedSinceItsListWasFilledLeavesNothingToSaveOrDelete)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    QStringList walked;
    for (const QString& name : RegisteredScreens()) {
        for (const bool editor : {false, true}) {
            walkChoices(name, editor, [&](QWidget* screen, QComboBox* key, int, int to, const QString& what) {
                QPointer<QComboBox> list = key;
                const QString item = list->itemText(to);
                // A name chosen beside its id names the id's record (a trainer may bear an
                // employee's name).
                QString named = item;
                for (const ComboPairLink* pair : screen->findChildren<ComboPairLink*>()) {
                    if (pair->second() == list)
                        named = pair->first()->itemText(to);
                }
                QStringList forms{named.trimmed(), CodeRight(named, 10), CodeRight(named, 20), named.left(10).trimmed()};
                static const QRegularExpression date(QStringLiteral("\\d{2}/\\d{2}/\\d{4}"));
                forms << date.match(named).captured(0);
                forms.removeAll(QString());
                forms.removeDuplicates();
                for (QString& f : forms)
                    f = QStringLiteral("$w$%1$w$").arg(f);
                const int deleted = psql(QStringLiteral("SELECT walk_delete_named(ARRAY[%1]::text[], $w$%2$w$)")
                                             .arg(forms.join(u','), gUserID))
                                        .trimmed()
                                        .toInt();
                if (deleted > 0) {
                    walked << what + QStringLiteral(" (") + psql(QStringLiteral("SELECT string_agg(DISTINCT tab, ' ') FROM walk_deleted")).trimmed() + u')';
                    const qsizetype boxes = yes_->shown.size();
                    testdb::RunAsUserAction([&] { Choose(list, to); });
                    bool notFound = false;
                    for (qsizetype i = boxes; i < yes_->shown.size(); ++i)
                        notFound = notFound || yes_->shown[i].msgId == MsgNotFound;
                    // A list that named the record, found gone, is read again.
                    if (notFound && list) {
                        EXPECT_EQ(list->findText(item), -1) << qPrintable(what) << ": the list still names the deleted record";
                    }
                    expectNothingWritten(screen, what);
                }
                psql(QStringLiteral("SELECT walk_restore()"));
            });
        }
    }
    std::cout << "choices of a deleted record: " << walked.join(u'\n').toStdString() << "\n";
    for (const char* list : {"frmQuestionType1 cboGroup", "frmSchedule (edit) cboPeriod", "frmCostType cboDateStart"}) {
        EXPECT_TRUE(std::any_of(walked.begin(), walked.end(),
                                [&](const QString& w) { return w.startsWith(QLatin1String(list), Qt::CaseInsensitive); }))
            << list;
    }
}
