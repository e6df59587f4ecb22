#pragma once
// The walks through every screen on a copy of the demo data: a platform that answers every box
// Yes, presses as the user presses, each screen opened with a record loaded, and a log of every
// row the database gains or loses, so a walk can tell what a press wrote.
#include "app/tests/demofixture.h"
#include "core/testing/scriptedplatform.h"
#include "core/ui/assignscreen.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/masterlist.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <functional>
#include <memory>

namespace walk {

// Answers every question Yes (or, with answerYes off, No) and every other box OK, and hands a
// modal screen to the walk's handler, if it set one; any other modal screen is closed at once.
class WalkPlatform : public ScriptedPlatform {
public:
    int showBox(const BoxRequest& box) override
    {
        shown.append(box);
        return box.buttons == BoxButtons::YesNo ? (answerYes ? AnswerYes : AnswerNo) : AnswerOk;
    }
    int runModal(QDialog* screen) override
    {
        if (!modal)
            return QDialog::Rejected;
        auto handler = std::exchange(modal, {});
        return handler(screen);
    }
    std::function<int(QDialog*)> modal;
    bool answerYes = true;
};

// How long a walk waits for a window to become active: under a window manager (xcb) it comes
// when the manager gets to it, which a busy machine delays; the offscreen platform activates at
// once or never.
inline int activationBound()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? 60000 : 2000;
}

// Presses a button as the user can: only when it is shown and enabled.
inline void press(QPushButton* b)
{
    if (b && b->isVisibleTo(b->window()) && b->isEnabled()) {
        b->click();
        DemoDataTest::settle();
    }
}

inline QPushButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Enter pressed in a combo box's text, as the user presses it.
inline void pressEnter(QComboBox* c)
{
    QWidget* target = c->lineEdit() ? static_cast<QWidget*>(c->lineEdit()) : c;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &up);
    DemoDataTest::settle();
}

// Whether a control is a grid cell's editor: the cell's value, never a key.
inline bool inGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const Grid*>(p))
            return true;
    }
    return false;
}

// The button that saves what the screen shows, where it is shown and enabled.
inline QPushButton* saveButton(QWidget* screen)
{
    for (const char* save : {"cmdUpdate", "cmdSave", "cmdOK"}) {
        QPushButton* b = button(screen, save);
        if (b && b->isVisibleTo(b->window()) && b->isEnabled())
            return b;
    }
    return nullptr;
}

// Loads what a screen shows first: Enter in each empty search box, the first row of each grid
// picked; until `isReady` answers true for the screen (it has something to save), each list's
// item chosen in turn (the first lists first, as a user goes down the screen), then the next
// items of each list, the last first.
inline void loadFirst(QWidget* screen, const std::function<bool(QWidget*)>& isReady)
{
    const auto ready = [&] { return isReady(screen); };
    const auto searchAndPick = [screen] {
        for (QComboBox* c : screen->findChildren<QComboBox*>()) {
            if (c->isEditable() && c->isEnabled() && c->isVisibleTo(screen) && c->currentText().trimmed().isEmpty()
                && !inGrid(c))
                pressEnter(c);
        }
        for (Grid* g : screen->findChildren<Grid*>()) {
            if (g->isVisibleTo(screen) && g->maxRows() > 0) {
                emit g->clicked(1, 1);
                DemoDataTest::settle();
            }
        }
    };
    searchAndPick();
    QList<QComboBox*> lists;
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!c->isEditable() && !inGrid(c))
            lists << c;
    }
    const auto choose = [&](QComboBox* c, int index) {
        Choose(c, index);
        DemoDataTest::settle();
        searchAndPick();
    };
    for (QComboBox* c : std::as_const(lists)) {
        if (!ready() && c->isEnabled() && c->isVisibleTo(screen) && c->count() > 0)
            choose(c, qMax(0, c->currentIndex()));
    }
    // A screen whose records load from a grid with no row yet: a new record.
    if (QPushButton* add = walk::button(screen, "cmdAdd"); !ready() && add && add->isEnabled() && add->isVisibleTo(screen)) {
        press(add);
        for (QComboBox* c : std::as_const(lists)) {
            if (!ready() && c->isEnabled() && c->isVisibleTo(screen) && c->count() > 0)
                choose(c, qMax(0, c->currentIndex()));
        }
    }
    for (qsizetype i = lists.size() - 1; i >= 0 && !ready(); --i) {
        QComboBox* c = lists[i];
        const int start = qMax(0, c->currentIndex());
        for (int n = 1; n < qMin(c->count(), 10) && !ready() && c->isEnabled() && c->isVisibleTo(screen); ++n)
            choose(c, (start + n) % c->count());
    }
    // A list the record needs and nothing chose yet: its first item, as the user picks one.
    for (QComboBox* c : std::as_const(lists)) {
        if (c->currentIndex() < 0 && c->count() > 0 && c->isEnabled() && c->isVisibleTo(screen))
            choose(c, c->itemText(0).trimmed().isEmpty() && c->count() > 1 ? 1 : 0);
    }
}

} // namespace walk

class WalkTest : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        yes_ = std::make_unique<walk::WalkPlatform>();
        // The copy of a key's rows (see the top): every row of every table that holds `from`
        // in a column, written again holding `to` there, pass after pass so rows that refer to
        // copied rows follow them; a row the keys refuse is left out.
        //
        // What changed is kept as it happens: every row a table gains or loses goes into
        // walk_log ("table|(row)", +1 or -1), so the rows changed since a mark are the log's
        // rows after it, each row's gains and losses added up.
        psql(QStringLiteral(R"SQL(
CREATE TABLE walk_columns AS
  SELECT k.table_name::text AS tab, k.column_name::text AS col, k.data_type = 'date' AS datecol
    FROM information_schema.columns k
    JOIN information_schema.tables b ON b.table_schema = k.table_schema AND b.table_name = k.table_name
   WHERE k.table_schema = 'public' AND b.table_type = 'BASE TABLE'
     AND k.table_name NOT IN ('kv_schemaversion', 'kv_rpttempid', 'kv_session', 'kv_xact_owner', 'kv_login_slot',
                              'kv_turn_held')
     AND (k.data_type IN ('date', 'text', 'character varying', 'character') OR k.udt_name = 'citext');
CREATE TABLE walk_log (id bigserial PRIMARY KEY, sign integer NOT NULL, line text NOT NULL);
CREATE FUNCTION walk_log_row() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO walk_log (sign, line) VALUES (-1, TG_TABLE_NAME || '|' || OLD::text);
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO walk_log (sign, line) VALUES (1, TG_TABLE_NAME || '|' || NEW::text);
  END IF;
  RETURN NULL;
END $f$;
SELECT format('CREATE TRIGGER walk_log AFTER INSERT OR UPDATE OR DELETE ON %I.%I FOR EACH ROW EXECUTE FUNCTION walk_log_row()',
              n.nspname, c.relname)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'p') AND n.nspname = 'public' AND c.relispartition = false
   AND c.relname NOT IN ('kv_schemaversion', 'kv_rpttempid', 'kv_session', 'kv_xact_owner', 'kv_login_slot',
                         'kv_turn_held', 'walk_columns', 'walk_log') \gexec
CREATE OR REPLACE FUNCTION walk_copy_key(p_from text, p_to text) RETURNS integer LANGUAGE plpgsql AS $f$
DECLARE
  c record;
  n integer;
  total integer := 0;
  isdate boolean := p_from ~ '^\d{2}/\d{2}/\d{4}$' AND p_to ~ '^\d{2}/\d{2}/\d{4}$';
  f text := btrim(p_from);
  t text := btrim(p_to);
BEGIN
  IF f = '' OR t = '' OR lower(f) = lower(t) THEN
    RETURN 0;
  END IF;
  IF isdate THEN
    f := to_char(to_date(f, 'DD/MM/YYYY'), 'YYYY-MM-DD');
    t := to_char(to_date(t, 'DD/MM/YYYY'), 'YYYY-MM-DD');
  END IF;
  FOR pass IN 1..3 LOOP
    FOR c IN SELECT tab, col FROM walk_columns WHERE datecol = isdate ORDER BY 1, 2 LOOP
      BEGIN
        EXECUTE format('INSERT INTO %1$I SELECT (jsonb_populate_record(NULL::%1$I, to_jsonb(x) || jsonb_build_object(%2$L, $2))).*'
                       ' FROM %1$I x WHERE lower(x.%2$I::text) = lower($1) ON CONFLICT DO NOTHING',
                       c.tab, c.col) USING f, t;
        GET DIAGNOSTICS n = ROW_COUNT;
        total := total + n;
      EXCEPTION WHEN others THEN
        NULL;
      END;
    END LOOP;
  END LOOP;
  RETURN total;
END $f$;
)SQL"));
    }
    void TearDown() override
    {
        delete MainWindow();
        yes_.reset();
        setPlatform(ui);
        endSession();
        DemoDataTest::TearDown();
    }

    // Runs SQL as the cluster's superuser in one psql session kept open for the test (a new
    // psql for each of the walk's thousands of statements would take most of its time); the
    // answer is what the statements printed.  An error fails the test.
    static QString psql(const QString& script)
    {
        static const QByteArray end = QByteArrayLiteral("--walk statement done--\n");
        QProcess* p = session();
        p->write(script.toUtf8() + QByteArrayLiteral("\n;\n\\echo ") + end);   // the last statement ended
        QByteArray out;
        while (!out.endsWith(end) && (p->bytesAvailable() > 0 || p->waitForReadyRead(180000)))
            out += p->readAll();
        EXPECT_TRUE(out.endsWith(end)) << "psql ended: " << out.left(2000).toStdString();
        out.chop(end.size());
        const QString text = QString::fromUtf8(out);
        EXPECT_FALSE(text.contains(QStringLiteral("ERROR:"))) << text.left(2000).toStdString();
        return text;
    }
    static QProcess* session()
    {
        if (!session_) {
            session_ = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PGHOST"), qEnvironmentVariable("TRAINING_TEST_HOST"));
            env.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("TRAINING_TEST_PORT"));
            env.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
            env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TRAINING_TEST_PASSWORD"));
            session_->setProcessEnvironment(env);
            session_->setProcessChannelMode(QProcess::MergedChannels);
            session_->start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"),
                                                     QStringLiteral("-d"), testdb::databaseName()});
            EXPECT_TRUE(session_->waitForStarted()) << "psql did not start";
        }
        return session_.get();
    }
    // Ends the session, before the test's database goes.
    static void endSession()
    {
        if (!session_)
            return;
        session_->closeWriteChannel();
        session_->waitForFinished();
        session_.reset();
    }
    static inline std::unique_ptr<QProcess> session_;

    // A mark in the log of changed rows: what changes after it is told by changedRows().
    using Mark = qint64;
    static Mark snapshot() { return psql(QStringLiteral("SELECT coalesce(max(id), 0) FROM walk_log")).trimmed().toLongLong(); }

    // The rows gone ("- ") and come ("+ ") since `before`, as "table|(row)"; a row gone and
    // come again unchanged counts as neither.  Each ends in a record separator, as a text may
    // hold line breaks.
    static QStringList changedRows(Mark before)
    {
        const QString out = psql(
            QStringLiteral("SELECT CASE WHEN sum(sign) > 0 THEN '+ ' ELSE '- ' END || line || chr(30) FROM walk_log"
                           " WHERE id > %1 GROUP BY line HAVING sum(sign) <> 0 ORDER BY 1")
                .arg(before));
        return out.split(QStringLiteral("\x1e\n"), Qt::SkipEmptyParts);
    }

    // What withScreen hands on: a list screen's edit screen and every other screen loaded, the
    // list screen itself in place of its edit screen, or only a list screen's edit screen.
    enum class Visit { Loaded, List, EditorOnly };

    // Opens a registered screen and hands it to `visit` with a record loaded: a list screen's
    // edit screen opened on its first row, an assignment screen with its first key loaded, any
    // other screen loaded by walk::loadFirst until `ready` answers true for it.  Answers false
    // when the screen has nothing to show (or nothing of what `which` asks for).
    bool withScreen(const QString& name, const std::function<bool(QWidget*)>& ready,
                    const std::function<void(QWidget*)>& visit, Visit which = Visit::Loaded)
    {
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (!screen)
            return false;
        bool visited = false;
        auto* list = qobject_cast<MasterList*>(screen.data());
        if (list && which != Visit::List) {
            if (list->grid->maxRows() > 0) {
                yes_->modal = [&](QDialog* d) {
                    settle();
                    if (!walk::saveButton(d))
                        walk::loadFirst(d, ready);
                    visit(d);
                    visited = true;
                    return int(QDialog::Rejected);
                };
                list->openRow(1);
                settle();
                yes_->modal = {};
            }
        } else if (which != Visit::EditorOnly) {
            if (auto* assign = qobject_cast<AssignScreen*>(screen.data()))
                assign->Search(true);
            else if (!list)
                walk::loadFirst(screen, ready);
            settle();
            visit(screen);
            visited = true;
        }
        if (screen && FindScreen(name))
            screen->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return visited;
    }

    std::unique_ptr<walk::WalkPlatform> yes_;
};
