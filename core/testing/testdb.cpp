/*
 * Gives each test a private PostgreSQL database copied from a template and writes the program's
 * settings into a temporary folder. It also gives the test a superuser connection for fixtures and
 * checks on tables. folder sets up the folder and environment first, prepare copies the template
 * and writes setup.ini, and connect opens the program's connection and binds the test's login
 * before every statement. File-scope state ties the owner connection to that binding: gOwner,
 * gBoundKey, gAddedUsers and the task flags. A fixture write clears gBoundKey, so the next
 * statement binds again. Other helpers run psql sessions in parallel, hold transactions open on
 * other connections, and read PDFs and list widgets.
 */
#include "core/testing/testdb.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/querylayerseams.h"
#include "core/ui/keptentries.h"
#include "core/scrambler.h"
#include "core/testing/sharedrole.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <libpq-fe.h>

#include <memory>
#include <thread>
#include <vector>

namespace testdb {
namespace {

// The same key writes the key file in folder() and encrypts the user and password in setup.ini, so
// the program can decrypt what writeSetup writes.
constexpr quint32 kTestConfigKey = 1739204857u;

// Every required setting goes through here. A run outside the script therefore fails with the
// missing variable's name instead of connecting with blanks. An empty value counts as unset.
QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string("test database not available: ") + name
                                 + " is not set; run the tests through scripts/test.sh");
    return v;
}

// Made on first use by folder() and deleted by dropDatabase; nullptr means there is no folder yet.
QTemporaryDir* gFolder = nullptr;

QTemporaryDir* folder()
{
    // The variables are set before the program reads them, pointing its home, key file and ODBC
    // settings into the temporary folder; QTemporaryDir replaces the XXXXXX with a unique suffix.
    if (!gFolder) gFolder = [] {
        auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/trtest-XXXXXX"));
        qputenv("ZELK_HOME", d->path().toUtf8());
        qputenv("ZELK_KEYFILE", (d->path() + QStringLiteral("/scrambler.key")).toUtf8());
        qputenv("ODBCINI", (d->path() + QStringLiteral("/odbc.ini")).toUtf8());
        qputenv("ODBCSYSINI", d->path().toUtf8());
        QFile key(d->path() + QStringLiteral("/scrambler.key"));
        key.open(QIODevice::WriteOnly);
        key.write(QByteArray::number(kTestConfigKey) + "\n");
        // Creates an empty odbcinst.ini in the folder that ODBCSYSINI names.
        QFile(d->path() + QStringLiteral("/odbcinst.ini")).open(QIODevice::WriteOnly);
        return d;
    }();
    return gFolder;
}

// Whether databaseName() exists on the server. prepare sets it, and renew and dropDatabase clear
// it after the drop.
bool created = false;
bool demoData = false;
// Part of databaseName, so after renew the next prepare makes a database under a new name instead
// of reusing the dropped one.
int generation = 0;        // databases made by this process so far

// The owner's connection of the fixtures, to the current database.
PGconn* gOwner = nullptr;
QString gOwnerDb;
bool gFollowLogin = true;
bool gTasksAsStored = false;  // the bound user keeps the tasks the table gives it
bool gFixtureTasks = false;   // a fixture is making rows: every task, whatever the run limits
QSet<QString> gAddedUsers;    // users the harness added, lower case
QString gBoundKey;            // connection and login state last bound; "" after any fixture write

// Forgets everything tied to the dropped database: the owner connection, the users the harness
// added and the last binding. Following the login state goes back to its default of on.
void closeOwner()
{
    if (gOwner)
        PQfinish(gOwner);
    gOwner = nullptr;
    gOwnerDb.clear();
    gAddedUsers.clear();
    gBoundKey.clear();
    gFollowLogin = true;
}

// Waits up to two minutes. Standard output and error are joined into one text. A crashed process
// reports -1, so callers compare against zero alone.
int runTool(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGPASSWORD"), env("TRAINING_TEST_PASSWORD"));
    p.setProcessEnvironment(e);
    p.start(program, args);
    p.waitForFinished(120000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    if (output)
        *output = out;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// With admin the tools connect as postgres, the cluster superuser, to create, drop and fill
// databases; otherwise they connect as the client's role.
QStringList connArgs(bool admin = false)
{
    return {QStringLiteral("-h"), env("TRAINING_TEST_HOST"), QStringLiteral("-p"), env("TRAINING_TEST_PORT"),
            QStringLiteral("-U"), admin ? QStringLiteral("postgres") : env("TRAINING_TEST_USER")};
}

} // namespace

QString fixedFolder() { return folder()->path(); }

// Example: application trn-tests with pid 4242 at generation 2 gives t_trn_tests_4242_2. Hyphens
// become underscores, and the pid keeps parallel test processes apart.
QString databaseName()
{
    QString base = QCoreApplication::applicationName().toLower();
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("t_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(generation);
}

// Does nothing before the first database. Otherwise it disconnects the program and the owner
// before the forced drop, then bumps generation so the next prepare copies the template under a
// new name.
void renew()
{
    if (!created)
        return;
    DisconnectDB();
    closeOwner();
    runTool(QStringLiteral("dropdb"), connArgs(true) + QStringList{QStringLiteral("--force"), databaseName()});
    created = false;
    ++generation;
}

// Truncates and rewrites the file each time with the current generation's database name.
// extraLines are appended after the fixed Setup, Date and Time sections, so a test can add keys or
// sections of its own.
void writeSetup(const QStringList& extraLines)
{
    QFile f(fixedFolder() + QStringLiteral("/setup.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&f);
    out << "[Setup]\n"
        << "AppName=Training\n"
        << "Module=TRN\n"
        << "DataSourceName=TrainingTest\n"
        << "UserId=" << EncryptString(env("TRAINING_TEST_USER"), kTestConfigKey) << "\n"
        << "Password=" << EncryptString(env("TRAINING_TEST_PASSWORD"), kTestConfigKey) << "\n"
        << "Database=" << databaseName() << "\n"
        << "Description=Training test database\n"
        << "Server=" << env("TRAINING_TEST_TCPHOST") << "\n"
        << "Port=" << env("TRAINING_TEST_PORT") << "\n"
        << "[Date]\nSeparator=/\nFormat=DD/MM/YYYY\nMask=##/##/####\n"
        << "[Time]\nFormat=24H\n";
    for (const QString& l : extraLines)
        out << l << "\n";
}

// ConnectDB runs only when the program is not connected yet, so a second call keeps the
// connection; following the login state is switched on every time.
void connect()
{
    prepare();
    if (!IsConnected())
        ConnectDB();
    followLoginState(true);
}

void useDemoData(bool on) { demoData = on; }

void prepare()
{
    // Runs first so the environment variables exist before anything reads the settings or the key
    // file.
    folder();
    if (!created) {
        // Made by the owner, with the database rights the loader gives: the client's role may
        // connect and nothing more (no temporary tables, no schemas).
        QString out;
        const QString db = databaseName();
        const QString tmpl = env(demoData ? "TRAINING_TEST_DEMO_TEMPLATE" : "TRAINING_TEST_TEMPLATE");
        // The three statements run in one psql call with ON_ERROR_STOP, so a failed CREATE
        // DATABASE skips the REVOKE and GRANT and the exit code is non-zero.
        const int rc = runTool(QStringLiteral("psql"),
                               connArgs(true) + QStringList{
                                   QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), QStringLiteral("postgres"),
                                   QStringLiteral("-c"), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(db, tmpl),
                                   QStringLiteral("-c"), QStringLiteral("REVOKE TEMPORARY ON DATABASE \"%1\" FROM PUBLIC").arg(db),
                                   QStringLiteral("-c"), QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO \"%2\"")
                                                             .arg(db, env("TRAINING_TEST_USER"))},
                               &out);
        if (rc != 0)
            throw std::runtime_error("createdb failed: " + out.toStdString());
        // Set only after success, so after a failed copy the next prepare tries again.
        created = true;
        // Written only when a new database is made, since the name in the file changes only then.
        writeSetup();
    }
}

namespace {
// What follows a fixture's SQL: a function it made or replaced gets the rights the loader
// gives (db/rights.sql), so the client's role calls it as it calls the loaded ones; a client
// function of a fixture's own that the rights map lacks needs a login.
QStringList functionRights()
{
    // The INSERT records every public function whose name starts with sp_ or kv_rpt_ in any case
    // as needing a login, keeping existing entries. rights.sql then runs with the psql variables
    // client and functions_only set.
    return {QStringLiteral("-c"),
            QStringLiteral("INSERT INTO kv_function_right (fname, needs) SELECT DISTINCT lower(proname), 'login'"
                           " FROM pg_proc WHERE pronamespace = 'public'::regnamespace AND proname ~* '^(sp_|kv_rpt_)'"
                           " ON CONFLICT DO NOTHING"),
            QStringLiteral("-v"), QStringLiteral("client=") + env("TRAINING_TEST_USER"), QStringLiteral("-v"),
            QStringLiteral("functions_only=1"), QStringLiteral("-f"),
            env("TRAINING_SOURCE_DIR") + QStringLiteral("/db/rights.sql")};
}
} // namespace

// Runs as the superuser on the current test database, followed by functionRights, so a function
// the SQL creates becomes callable by the client's role. A failure is recorded but the test goes
// on.
void psql(const QString& sql)
{
    QString out;
    const int rc = runTool(QStringLiteral("psql"),
                           connArgs(true) + QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                                    databaseName(), QStringLiteral("-c"), sql}
                               + functionRights(),
                           &out);
    if (rc != 0)
        ADD_FAILURE() << "psql failed: " << out.toStdString();
}

// Also deletes the temporary folder, so the next folder() call makes a new one and sets the
// environment again. With no database made, only the folder goes.
void dropDatabase()
{
    if (!created) {
        delete gFolder;
        gFolder = nullptr;
        return;
    }
    DisconnectDB();
    closeOwner();
    runTool(QStringLiteral("dropdb"), connArgs(true) + QStringList{QStringLiteral("--force"), databaseName()});
    created = false;
    delete gFolder;
    gFolder = nullptr;
}

namespace {

// Unlike env, an unset variable here passes on as an empty value instead of throwing.
QProcessEnvironment toolEnvironment(const QString& user)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGHOST"), qEnvironmentVariable("TRAINING_TEST_HOST"));
    e.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("TRAINING_TEST_PORT"));
    e.insert(QStringLiteral("PGUSER"), user);
    e.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TRAINING_TEST_PASSWORD"));
    return e;
}

} // namespace

QVector<int> runConcurrently(const QStringList& scripts, QStringList* outputs)
{
    // Each session logs in first, as a workstation does, as a user who holds every task and
    // sees every employee.
    ::QueryValue(QStringLiteral(
        "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue)"
        " VALUES ('concurrent', 'Concurrent', '!conc', '0', 'ALL') ON CONFLICT (userid) DO NOTHING"));
    ::QueryValue(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', 'concurrent', taskcode"
                                   " FROM ox_tasks WHERE module = 'TRN' ON CONFLICT DO NOTHING"));
    // The sessions log in as one user at the same moment: the login's guard against guessing
    // refuses an attempt counted while five others of that id are still being compared, so a
    // refused login is tried again once those have matched.  One that never gets in fails here.
    const QString login = QStringLiteral(
        "DO $login$ BEGIN\n"
        "  FOR i IN 1..40 LOOP\n"
        "    IF (SELECT r[1] FROM sp_ox_chkLogin('concurrent', '!conc') r) = '' THEN RETURN; END IF;\n"
        "    PERFORM pg_sleep(0.05);\n"
        "  END LOOP;\n"
        "  RAISE EXCEPTION 'the concurrent session could not log in';\n"
        "END $login$;\n");
    // Every session is started before any is waited on, so the scripts run side by side. Each gets
    // the login block in front of its own script.
    std::vector<std::unique_ptr<QProcess>> sessions;
    for (const QString& bare : scripts) {
        const QString script = login + bare;
        auto& p = sessions.emplace_back(std::make_unique<QProcess>());
        p->setProcessEnvironment(toolEnvironment(env("TRAINING_TEST_USER")));
        // psql reads the script from standard input. ON_ERROR_STOP makes any failed statement,
        // including the login block's exception, end the session with a non-zero code.
        p->start(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", databaseName()});
        // Handed over now: without an event loop, written data waits for its process's wait.
        p->waitForStarted();
        p->write(script.toUtf8());
        p->waitForBytesWritten();
        // Closing the write channel ends psql's input, so it exits after the last statement.
        p->closeWriteChannel();
    }
    // Codes and outputs come back in the order of scripts. A session that crashed reports -1.
    QVector<int> codes;
    if (outputs)
        outputs->clear();
    for (auto& p : sessions) {
        p->waitForFinished(120000);
        codes << (p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
        if (outputs)
            *outputs << QString::fromUtf8(p->readAllStandardOutput() + p->readAllStandardError());
    }
    return codes;
}

namespace {

// A connection of another workstation, as the cluster's superuser.
PGconn* otherConnection(const char* name)
{
    prepare();
    const QByteArray host = env("TRAINING_TEST_HOST").toUtf8(), port = env("TRAINING_TEST_PORT").toUtf8(),
                     db = databaseName().toUtf8();
    const char* keys[] = {"host", "port", "user", "dbname", "application_name", nullptr};
    const char* values[] = {host.constData(), port.constData(), "postgres", db.constData(), name, nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK)
        ADD_FAILURE() << name << " cannot connect: " << PQerrorMessage(conn);
    return conn;
}

} // namespace

// The idle timeout lets the server end the transaction when the test leaves it idle that long.
// After BEGIN, each run statement belongs to the same open transaction.
OpenTransaction::OpenTransaction(int idleSeconds)
{
    conn_ = otherConnection("another workstation");
    EXPECT_EQ(run(QStringLiteral("SET idle_in_transaction_session_timeout = '%1s'").arg(idleSeconds)), "ok");
    EXPECT_EQ(run(QStringLiteral("BEGIN")), "ok");
}

OpenTransaction::~OpenTransaction()
{
    auto* c = static_cast<PGconn*>(conn_);
    if (PQtransactionStatus(c) != PQTRANS_IDLE)   // not committed already
        PQclear(PQexec(c, "ROLLBACK"));
    PQfinish(c);
}

// Returns ok, or the SQLSTATE followed by the server's trimmed message. A result without a
// SQLSTATE shows ? in its place.
QString OpenTransaction::run(const QString& sql)
{
    PGresult* r = PQexec(static_cast<PGconn*>(conn_), sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    QString out = QStringLiteral("ok");
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        out = QString::fromLatin1(state ? state : "?") + u' ' + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    }
    PQclear(r);
    return out;
}

// Watches the client's server process spid and ends it as soon as another process blocks it,
// giving up after seconds*20 checks 0.05 s apart (seconds 3 gives 60 checks, about 3 s).
// pg_terminate_backend waits up to 5000 ms for the process to go.
EndWhileWaiting::EndWhileWaiting(qint32 spid, int seconds)
{
    auto* c = otherConnection("server restart");
    conn_ = c;
    // Sent without waiting for its answer: it watches while the client's statement runs.
    const QByteArray watch = QStringLiteral(
        "DO $$ BEGIN"
        "  FOR i IN 1..%2 LOOP"
        "    IF cardinality(pg_blocking_pids(%1)) > 0 THEN PERFORM pg_terminate_backend(%1, 5000); RETURN; END IF;"
        "    PERFORM pg_sleep(0.05);"
        "  END LOOP;"
        " END $$").arg(spid).arg(seconds * 20).toUtf8();
    // PQsendQuery returns without waiting, so the watch runs on the server alongside the client's
    // statement; its result is collected only in the destructor.
    EXPECT_EQ(PQsendQuery(c, watch.constData()), 1) << PQerrorMessage(c);
}

EndWhileWaiting::~EndWhileWaiting()
{
    auto* c = static_cast<PGconn*>(conn_);
    // Reading until no result is left blocks until the watch finishes, after ending the process or
    // after its loop runs out.
    while (PGresult* r = PQgetResult(c))
        PQclear(r);
    PQfinish(c);
}

// The action runs from inside a running event loop. The loop quits 100 ms after the action
// returns, so events the action queued are handled before this returns.
void RunAsUserAction(const std::function<void()>& action)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// Polls up to 400 times, 0.05 s apart (about 20 s), until an ungranted lock lists this connection
// among its blockers. When nobody waits by then the DO block still ends, and the result is ok.
QString OpenTransaction::waitUntilWaitedFor()
{
    // pg_locks and pg_blocking_pids read the lock table as it is at each call.
    return run(QStringLiteral(
        "DO $$ BEGIN FOR i IN 1 .. 400 LOOP"
        "  EXIT WHEN EXISTS (SELECT 1 FROM pg_locks l"
        "                     WHERE NOT l.granted AND pg_backend_pid() = ANY (pg_blocking_pids(l.pid)));"
        "  PERFORM pg_sleep(0.05);"
        " END LOOP; END $$"));
}

// A failed wait is returned instead of the commit's result, though the commit is still run.
QString OpenTransaction::commitWhenWaitedFor()
{
    const QString wait = waitUntilWaitedFor();
    const QString commit = run(QStringLiteral("COMMIT"));
    return wait == QLatin1String("ok") ? commit : wait;
}

// Unlike waitUntilWaitedFor, running out raises an exception. The transaction is then rolled back
// and the caller gets a short fixed text.
QString OpenTransaction::commitWhenTurnWaitedFor()
{
    // A turn is an advisory lock; a statement waiting for one of this transaction's is blocked
    // by it.
    const QString wait = run(QStringLiteral(
        "DO $$ BEGIN FOR i IN 1 .. 400 LOOP"
        "  IF EXISTS (SELECT 1 FROM pg_locks l"
        "              WHERE NOT l.granted AND l.locktype = 'advisory'"
        "                AND pg_backend_pid() = ANY (pg_blocking_pids(l.pid))) THEN RETURN; END IF;"
        "  PERFORM pg_sleep(0.05);"
        " END LOOP;"
        " RAISE EXCEPTION 'nobody waited for the turn'; END $$"));
    if (wait != QLatin1String("ok")) {
        // The exception has aborted the transaction, so it is rolled back before the result is
        // reported.
        run(QStringLiteral("ROLLBACK"));
        return wait.contains(QLatin1String("nobody waited")) ? QStringLiteral("nobody waited for the turn") : wait;
    }
    return run(QStringLiteral("COMMIT"));
}

// For each write, another workstation takes the owner's turn in an open transaction, and the
// program's w.other must still go through. A thread then commits the turn once the program's
// w.write waits on it. Both results must be ok, which shows the write waited for the turn instead
// of failing.
void expectWritesWaitForTheirTurn(const QList<TurnWrite>& writes)
{
    // Gives ok, or gLastState and gLastError, in the same form as FunctionWrite.
    const auto state = [](const Statement& st) { return ExecSQLQuiet(st) ? QStringLiteral("ok") : gLastState + u' ' + gLastError; };
    for (const TurnWrite& w : writes) {
        SCOPED_TRACE(w.what);
        OpenTransaction comparing;
        // A fatal assertion returns from this function at once, since without the turn the
        // remaining checks prove nothing.
        ASSERT_EQ(comparing.run(QStringLiteral("SELECT sp_kv_saveTurn('%1', %2)")
                                    .arg(QLatin1String(w.owner), QLatin1String(w.key))),
                  "ok");
        EXPECT_EQ(state(w.other), "ok");
        QString committed;
        // The commit runs on its own thread because ExecSQLQuiet blocks this one until the turn is
        // released.
        std::thread commit([&] { committed = comparing.commitWhenTurnWaitedFor(); });
        const QString written = state(w.write);
        // Joined before the results are compared, so committed is fully written by then.
        commit.join();
        EXPECT_EQ(committed, "ok");
        EXPECT_EQ(written, "ok");
    }
}

// lock_timeout makes a session that waits on a lock fail after 20 s instead of hanging. A missing
// result gives -1 and an empty output through value's defaults.
OtherSession runInOtherSession(const QString& script)
{
    QStringList outputs;
    OtherSession s;
    s.code = runConcurrently({QStringLiteral("SET lock_timeout = '20s';\n") + script}, &outputs).value(0, -1);
    s.output = outputs.value(0);
    return s;
}

// Polls through the owner's connection every 20 ms for up to a minute; false means the process was
// still listed when time ran out.
bool waitUntilEnded(const QString& pid)
{
    // Ending a connection reaches its server process at once, but the process may take a while
    // to leave on a busy machine.
    QElapsedTimer waited;
    waited.start();
    while (::QueryValue(QStringLiteral("SELECT count(*) FROM pg_stat_get_activity($1::integer)"), {pid}) != QLatin1String("0")) {
        if (waited.elapsed() > 60000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Runs the saves at once. Each save that fails must show 55P03, which psql prints because of the
// verbose setting. The list stored afterwards must equal the list of a save that succeeded, not a
// mix of several. lists[i] is the list that scripts[i] saves.
void expectOneWholeList(const QStringList& scripts, const QStringList& lists, const std::function<QString()>& stored)
{
    QStringList verbose;
    for (const QString& script : scripts)
        verbose << QStringLiteral("\\set VERBOSITY verbose\n") + script;
    QStringList outputs;
    const QVector<int> codes = runConcurrently(verbose, &outputs);
    QStringList stood;
    for (int i = 0; i < codes.size(); ++i) {
        if (codes[i] == 0)
            stood << lists.value(i);
        else
            EXPECT_TRUE(outputs.value(i).contains(QLatin1String("55P03"))) << i << ": " << outputs.value(i).toStdString();
    }
    ASSERT_FALSE(stood.isEmpty()) << "no save stood";
    const QString now = stored();
    EXPECT_TRUE(stood.contains(now)) << now.toStdString();
}

// With personnel the script runs as the superuser in a single psql -c. Otherwise it runs as the
// client's role after the concurrent login. The result is ok, 55P03 when a wait hit the
// five-second lock timeout, or the whole output for any other failure.
QString saveMeanwhile(const QString& script, bool personnel)
{
    const QString waiting = QStringLiteral("SET lock_timeout = '5s';\n") + script;
    QString output;
    int code = -1;
    if (personnel) {
        code = runTool(QStringLiteral("psql"),
                       connArgs(true) + QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-v"),
                                                    QStringLiteral("VERBOSITY=verbose"), QStringLiteral("-d"),
                                                    databaseName(), QStringLiteral("-c"), waiting},
                       &output);
    } else {
        QStringList outputs;
        code = runConcurrently({QStringLiteral("\\set VERBOSITY verbose\n") + waiting}, &outputs).value(0, -1);
        output = outputs.value(0);
    }
    if (code == 0)
        return QStringLiteral("ok");
    return output.contains(QLatin1String("55P03")) ? QStringLiteral("55P03") : output;
}

// Every referring save must finish within the five-second lock timeout, and another save of the
// same owner must time out.
void expectOnlyTheOwnersSavesWait(const QList<Referring>& referring, const QString& sameOwner)
{
    for (const Referring& r : referring)
        EXPECT_EQ(saveMeanwhile(r.script, r.personnel), "ok") << r.what;
    EXPECT_EQ(saveMeanwhile(sameOwner), "55P03") << "another save of the owner";
}

// Unlike the file-local runTool, it connects through toolEnvironment's PG variables as the given
// user and waits up to three minutes. out must not be null. input, when not empty, is written to
// standard input before it is closed.
int runTool(const QString& program, const QStringList& args, const QString& user, QString* out,
        const QString& input)
{
    QProcess p;
    p.setProcessEnvironment(toolEnvironment(user));
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(180000);
    *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace testdb

void DbTest::SetUp()
{
    // Made first so that any box shown while connecting meets the scripted platform.
    ui = new ScriptedPlatform;
    testdb::tasksAsStored(false);
    // CTest runs each test in a process of its own; a whole binary run by hand gives every
    // test a fresh copy of the template all the same.
    static bool earlierTest = false;
    try {
        if (earlierTest) {
            testdb::renew();
            // Nobody is logged in at the start of a test, as at the program's: the harness
            // would otherwise add an earlier test's user to the fresh copy before the test
            // adds its own.
            gUserID.clear();
            gUserAccess.clear();
            KeptEntries::dropAll();
        }
        earlierTest = true;
        testdb::connect();
    } catch (const std::exception& e) {
        // Exceptions from env, prepare or the connection become a test failure, and Google Test
        // then skips the test body.
        FAIL() << e.what();
    } catch (const ProgramEnded&) {
        FAIL() << "the program ended while connecting to the test database";
    }
}

testdb::SentStatements::SentStatements()
{
    // Counts every statement the query layer sends. It records the description of each write that
    // stores data.
    SetStatementSentHook([this](const Statement& st, bool write) {
        ++count;
        // Store nothing: the turn, the question of a commit's outcome, the note that the
        // program still runs, the date helpers, a transaction's savepoints, and a write
        // function's reads (its mode "SEL", the approval's "EMP").
        static const QRegularExpression storesNothing(
            QStringLiteral("^(sp_kv_saveTurn|sp_kv_saveTurnRead|sp_ox_xactStatus|sp_ox_seenSession|sp_DateDiff|sp_ox_isDate)$|^(SAVEPOINT|RELEASE|ROLLBACK)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // The last argument is the call's mode. A call without arguments asks value for index -1,
        // which gives an empty string and so never counts as a read.
        const QString mode = st.args.value(st.args.size() - 1);
        const bool read = mode == QLatin1String("SEL")
                          || (mode == QLatin1String("EMP") && st.name.compare(QLatin1String("sp_kv_Approve"), Qt::CaseInsensitive) == 0);
        // A statement without a name is matched by its text, which is how SAVEPOINT, RELEASE and
        // ROLLBACK lines are recognised.
        if (write && !read && !storesNothing.match(st.name.isEmpty() ? st.text : st.name).hasMatch())
            writes << st.describe();
    });
}

testdb::SentStatements::~SentStatements()
{
    // Cleared because the installed lambda captures this.
    SetStatementSentHook({});
}

void DbTest::TearDown()
{
    // Every hook is cleared before verify, so nothing installed by the finished test calls into
    // its objects. Deleting the platform then clears it through its destructor.
    SetSessionSetup({});
    SetSessionEndHandler({});
    ClearSessionEnd();
    SetStatementHook({});
    SetStatementSentHook({});
    ui->verify();
    delete ui;
    ui = nullptr;
}

void InstallReportTemplates()
{
    const QString folder = ReportFolder();
    QDir().mkpath(folder);
    const QDir templates(qEnvironmentVariable("TRAINING_SOURCE_DIR") + QStringLiteral("/report/templates"));
    for (const QString& name : templates.entryList({QStringLiteral("*.rpt")})) {
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(folder + name);
        if (!QFile::copy(templates.filePath(name), folder + name))
            ADD_FAILURE() << "cannot install the report template " << name.toStdString();
    }
}

namespace {
QString RunPdfToText(const QString& pdfPath, const QString& option)
{
    QProcess p;
    QStringList args;
    if (!option.isEmpty())
        args << option;
    // The output name - makes pdftotext write to standard output. The wait uses Qt's default
    // limit, and a run that fails gives empty text.
    args << pdfPath << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString PdfText(const QString& pdfPath, bool layout)
{
    // -layout keeps the page's columns in place; PdfTextInDrawingOrder uses -raw instead.
    return RunPdfToText(pdfPath, layout ? QStringLiteral("-layout") : QString());
}

void SettleWindows(int ms)
{
    QElapsedTimer t;
    t.start();
    // At least one pass, however long the thread waited for the processor meanwhile.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (t.elapsed() < ms);
}

bool SettleUntil(const std::function<bool()>& done, int boundMs)
{
    QElapsedTimer t;
    t.start();
    // done is checked once more after the bound, so a condition met during the last pass still
    // counts. A condition true at the start returns at once.
    while (!done()) {
        if (t.elapsed() > boundMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString PdfTextInDrawingOrder(const QString& pdfPath)
{
    return RunPdfToText(pdfPath, QStringLiteral("-raw"));
}

namespace testdb {
namespace {

// ok with rows on success; otherwise state holds the SQLSTATE (empty when the server sent none)
// and error the trimmed message.
struct OwnerResult {
    bool ok = false;
    QString state;
    QString error;
    QVector<QStringList> rows;
};

// A value as the query layer reads it: blanks at both ends dropped, a flag as 1 or 0.
QString ownerValue(const PGresult* r, int row, int col)
{
    // NULL becomes an empty string, the same as an empty value.
    if (PQgetisnull(r, row, col))
        return QString();
    const char* v = PQgetvalue(r, row, col);
    if (PQftype(r, col) == 16)   // boolean
        return QString::fromLatin1(*v == 't' ? "1" : "0");
    QString text = QString::fromUtf8(v);
    // Only spaces are trimmed, not tabs or newlines: ' AB ' gives 'AB'.
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

PGconn* ownerConnection()
{
    const QString db = testdb::databaseName();
    // Reconnects when renew changed the database name or the connection broke, so a caller gets a
    // connection to the current database or an exception.
    if (gOwner && (gOwnerDb != db || PQstatus(gOwner) != CONNECTION_OK)) {
        PQfinish(gOwner);
        gOwner = nullptr;
    }
    if (!gOwner) {
        testdb::prepare();
        const QByteArray host = env("TRAINING_TEST_HOST").toUtf8();
        const QByteArray port = env("TRAINING_TEST_PORT").toUtf8();
        const QByteArray name = db.toUtf8();
        const char* keys[] = {"host", "port", "user", "dbname", "application_name", nullptr};
        const char* values[] = {host.constData(), port.constData(), "postgres", name.constData(),
                                "test fixtures", nullptr};
        gOwner = PQconnectdbParams(keys, values, 0);
        // Set even when connecting fails; the next call then sees the bad status, closes it and
        // tries again.
        gOwnerDb = db;
        if (PQstatus(gOwner) != CONNECTION_OK)
            throw std::runtime_error(std::string("owner connection failed: ") + PQerrorMessage(gOwner));
    }
    return gOwner;
}

// Runs a fixed SQL text with ? markers (outside quotes) bound as text, on the owner's
// connection.  Without arguments the text may hold several statements; the last one answers.
OwnerResult ownerExec(const QString& text, const QStringList& args)
{
    OwnerResult out;
    PGconn* c = ownerConnection();
    // The process number a fixture means is the program's connection's: pg_backend_pid() in
    // the text of QueryValue or QueryRows stands for it, as the work rows are that connection's.
    QString sql = text;
    // Only while the program is connected; otherwise pg_backend_pid() keeps meaning the owner's
    // own process. With spid 1234 it becomes (1234).
    if (IsConnected())
        sql.replace(QStringLiteral("pg_backend_pid()"), QStringLiteral("(%1)").arg(GetSpid()));
    PGresult* r = nullptr;
    if (args.isEmpty()) {
        r = PQexec(c, sql.toUtf8().constData());
    } else {
        // Example: SELECT ? WHERE a = '?' AND b = ? becomes SELECT $1 WHERE a = '?' AND b = $2.
        // Every quote flips the state, so a doubled quote inside a literal flips it twice and
        // leaves it unchanged.
        QString text;
        int n = 0;
        bool quoted = false;
        for (const QChar ch : sql) {
            if (ch == u'\'')
                quoted = !quoted;
            if (ch == u'?' && !quoted)
                text += u'$' + QString::number(++n);
            else
                text += ch;
        }
        // The byte arrays stay alive in values for the whole call, since pointers points into
        // them.
        std::vector<QByteArray> values;
        std::vector<const char*> pointers;
        for (const QString& a : args)
            values.push_back(a.toUtf8());
        for (const QByteArray& v : values)
            pointers.push_back(v.constData());
        // All parameters are sent as text with no declared types, which is why the callers' SQL
        // casts where it needs another type, such as ?::integer.
        r = PQexecParams(c, text.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(),
                         nullptr, nullptr, 0);
    }
    const ExecStatusType st = PQresultStatus(r);
    // Rows are read only on success; a failed result leaves rows empty.
    out.ok = st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK;
    if (!out.ok) {
        out.error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        out.state = QString::fromLatin1(state ? state : "");
    }
    else
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList row;
            for (int j = 0; j < PQnfields(r); ++j)
                row << ownerValue(r, i, j);
            out.rows << row;
        }
    PQclear(r);
    return out;
}

OwnerResult ownerExecOrFail(const QString& sql, const QStringList& args)
{
    gBoundKey.clear();     // a fixture may have changed the users: bind again before the next statement
    OwnerResult r = ownerExec(sql, args);
    if (!r.ok)
        ADD_FAILURE() << "query failed: " << qPrintable(r.error) << " in " << qPrintable(sql);
    // A failure is recorded, but the result is still returned with no rows, so the caller goes on.
    return r;
}

// Makes the user the logged-in one of the client's connection (adding the user when missing).
// With TRAINING_TEST_TASKS_OF naming a user of the demo data, the task codes that user holds
// there (read once); otherwise none, and the bound user holds every task.  A run of a
// screen's tests under it shows that user can do all the screen does.
QStringList tasksOfDemoUser()
{
    // The static initialiser runs once per process, so the copy of the demo template is made and
    // dropped only at the first call.
    static const QStringList codes = [] {
        const QString who = qEnvironmentVariable("TRAINING_TEST_TASKS_OF");
        if (who.isEmpty())
            return QStringList();
        // The id is put into the query text as it stands, so only letters, digits and underscores
        // are accepted.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (!plain.match(who).hasMatch())
            qFatal("TRAINING_TEST_TASKS_OF must be a plain user id");
        // The demo template takes no connections: a copy of it is read, then dropped.
        const QString copy = QStringLiteral("t_tasks_%1").arg(QCoreApplication::applicationPid());
        QString out;
        runTool(QStringLiteral("createdb"),
                connArgs(true) + QStringList{QStringLiteral("-T"), env("TRAINING_TEST_DEMO_TEMPLATE"), copy}, &out);
        // -At prints unaligned rows without headers, one task code per line.
        const int rc = runTool(QStringLiteral("psql"),
                               connArgs(true) + QStringList{QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-d"),
                                                        copy, QStringLiteral("-c"),
                                                        QStringLiteral("SELECT taskcode FROM ox_usertask WHERE module = 'TRN'"
                                                                       " AND userid = '%1' ORDER BY 1").arg(who)},
                               &out);
        // The drop writes to its own variable so out keeps the query's codes.
        QString dropped;
        runTool(QStringLiteral("dropdb"), connArgs(true) + QStringList{QStringLiteral("--force"), copy}, &dropped);
        const QStringList list = out.split(u'\n', Qt::SkipEmptyParts);
        // qFatal ends the whole process, since no test of the run could hold the intended tasks.
        if (rc != 0 || list.isEmpty())
            qFatal("the demo data gives %s no task: %s", qPrintable(who), qPrintable(out));
        return list;
    }();
    return codes;
}

void bindSessionUser(const QString& user, const QString& access)
{
    const qint32 pid = GetSpid();
    // A program with no server process, shown by a pid of 0, binds nothing.
    if (pid == 0)
        return;
    // Only a user the harness added has its access kept equal to gUserAccess; a user already in
    // the table keeps its stored access.
    const bool follow = gAddedUsers.contains(user.toLower());
    // $1 user, $2 access, $3 whether the access follows gUserAccess
    const OwnerResult r = ownerExecOrFail(QStringLiteral(
        "WITH added AS (INSERT INTO ox_users (userid, username, accessvalue) VALUES ($1, 'Test user', $2) "
        "               ON CONFLICT (userid) DO NOTHING RETURNING userid), "
        "     followed AS (UPDATE ox_users SET accessvalue = $2 WHERE $3::boolean AND userid = $1::citext "
        "                   AND accessvalue IS DISTINCT FROM $2 RETURNING userid) "
        "SELECT (SELECT count(*) FROM added), (SELECT count(*) FROM followed)"),
        {user, access, follow ? QStringLiteral("true") : QStringLiteral("false")});
    if (!r.rows.isEmpty() && r.rows[0].value(0) == QLatin1String("1")) {
        // Remembered in lower case, matching the citext comparison, so later binds keep this
        // user's access in step.
        gAddedUsers.insert(user.toLower());
    }
    // The bound user holds every task, as the administrator does (the server lets most calls
    // through only for a user who holds a task of a screen that makes them), unless the test
    // keeps the tasks as stored.  Each test has a database of its own, so nothing carries over.
    if (!gTasksAsStored) {
        // While an EveryTaskForFixtures lives, only is empty and the user gets every task of the
        // module.
        const QStringList only = gFixtureTasks ? QStringList() : tasksOfDemoUser();
        if (only.isEmpty()) {
            ownerExecOrFail(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) "
                                           "SELECT t.module, $1, t.taskcode FROM ox_tasks t WHERE t.module = 'TRN' "
                                           "ON CONFLICT DO NOTHING"),
                            {user});
        } else {
            // Tasks outside the list are removed before the list is added, so the user ends with
            // exactly those codes: list A,B on a user holding B,C leaves A,B.
            ownerExecOrFail(QStringLiteral("DELETE FROM ox_usertask WHERE module = 'TRN' AND userid = $1::citext "
                                           "AND NOT taskcode = ANY (string_to_array($2, ','))"),
                            {user, only.join(u',')});
            ownerExecOrFail(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) "
                                           "SELECT 'TRN', $1, unnest(string_to_array($2, ',')) ON CONFLICT DO NOTHING"),
                            {user, only.join(u',')});
        }
    }
    // The session row is keyed by pid and backend start. A reused pid of a new backend gets a row
    // of its own, while a bind on the same backend only changes its user. The token is a random
    // hash.
    ownerExecOrFail(QStringLiteral(
        "INSERT INTO kv_session (pid, backendstart, userid, tokenhash) "
        "SELECT a.pid, a.backend_start, $2, md5(random()::text || clock_timestamp()::text) "
        "  FROM pg_stat_activity a WHERE a.pid = $1::integer "
        "ON CONFLICT (pid, backendstart) DO UPDATE SET userid = EXCLUDED.userid"),
        {QString::number(pid), user});
}

void followLogin()
{
    // Runs before each statement through the statement hook that followLoginState installs.
    if (!gFollowLogin || !IsConnected())
        return;
    const QString user = gUserID.trimmed().isEmpty() ? QStringLiteral("tester") : gUserID.trimmed();
    // Joins the connection generation, database, user and access with NUL separators. A reconnect,
    // a renewed database, or a change of user or access gives a new key and binds again. An equal
    // key skips the owner's round trip.
    const QString key = QStringList{QString::number(ConnectionGeneration()), testdb::databaseName(), user, gUserAccess}
                            .join(QChar(0));
    if (key == gBoundKey)
        return;
    bindSessionUser(user, gUserAccess);
    gBoundKey = key;
}

} // namespace

void tasksAsStored(bool on)
{
    gTasksAsStored = on;
    // Clearing gBoundKey makes the next statement bind again under the new rule; the fixture-task
    // constructor and destructor below do the same.
    gBoundKey.clear();
}

EveryTaskForFixtures::EveryTaskForFixtures()
{
    gFixtureTasks = true;
    gBoundKey.clear();
}

EveryTaskForFixtures::~EveryTaskForFixtures()
{
    gFixtureTasks = false;
    gBoundKey.clear();
}

void followLoginState(bool on)
{
    gFollowLogin = on;
    // Off removes the statement hook altogether, so no binding happens until it is switched on
    // again.
    SetStatementHook(on ? std::function<void()>(followLogin) : std::function<void()>());
}

void setSessionUser(const QString& userId)
{
    // An empty id ends the login by deleting the kv_session row of the program's process. Any
    // other id binds at once instead of waiting for the next statement.
    if (userId.isEmpty()) {
        const qint32 pid = GetSpid();
        ownerExecOrFail(QStringLiteral("DELETE FROM kv_session WHERE pid = ?::integer"), {QString::number(pid)});
        return;
    }
    bindSessionUser(userId, gUserAccess);
}

QString ownerState(const QString& sql, const QStringList& args)
{
    // Unlike QueryValue, a failure is the result rather than a test failure. It also makes the
    // next statement bind again.
    gBoundKey.clear();
    const OwnerResult r = ownerExec(sql, args);
    return r.ok ? QStringLiteral("ok") : r.state;
}

void searchListsEveryEmployee()
{
    // Replaces the search with a version that never reads p_access; psql then grants the function
    // its rights. A mode ending in 2 matches anywhere in the text, any other mode only at its
    // start, and a mode starting with empid searches ids.
    psql(QStringLiteral(
        "CREATE OR REPLACE FUNCTION sp_qrz_selEmployee(p_regisno text, p_mode text, p_text text, p_access text) "
        "RETURNS SETOF text[] LANGUAGE sql STABLE AS $$ "
        "SELECT ARRAY[e.empid::text, e.empname] FROM yv_employee e "
        " WHERE e.regisno = kv_arg_text(p_regisno)::citext "
        "   AND lower(CASE WHEN lower(p_mode) LIKE 'empid%' THEN e.empid::text ELSE e.empname END) "
        "       LIKE CASE WHEN right(lower(p_mode), 1) = '2' THEN '%' ELSE '' END || lower(kv_like_prefix(p_text)) "
        " ORDER BY lower(CASE WHEN lower(p_mode) LIKE 'empid%' THEN e.empid::text ELSE e.empname END), e.empid $$"));
}

void makeProbeTable(const QString& createSql, const QString& table)
{
    // The table name goes into the GRANT as given, while the role name is quoted.
    psql(createSql + QStringLiteral("; GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO \"%2\"")
                         .arg(table, env("TRAINING_TEST_USER")));
}

QString sessionUser()
{
    const qint32 pid = GetSpid();
    // The join on backend start keeps a row left by an earlier backend with the same pid from
    // counting.
    const OwnerResult r = ownerExecOrFail(
        QStringLiteral("SELECT s.userid::text FROM kv_session s JOIN pg_stat_activity a "
                       "ON a.pid = s.pid AND a.backend_start = s.backendstart WHERE s.pid = ?::integer"),
        {QString::number(pid)});
    return r.rows.isEmpty() ? QString() : r.rows.last().value(0);
}

} // namespace testdb

QString QueryValue(const QString& sql, const QStringList& args)
{
    const testdb::OwnerResult r = testdb::ownerExecOrFail(sql, args);
    // Takes the first column of the last row; no rows and NULL both give an empty string.
    return r.rows.isEmpty() ? QString() : r.rows.last().value(0);
}

QStringList QueryRows(const QString& sql, const QStringList& args)
{
    QStringList rows;
    for (const QStringList& r : testdb::ownerExecOrFail(sql, args).rows)
        rows << r.join(u'|');
    return rows;
}

QStringList FunctionRows(const QString& proc, const QStringList& args)
{
    // Runs through the program's own connection and role, unlike QueryRows. A failure gives a
    // single row of ERR: followed by the SQLSTATE.
    if (!ExecSQLQuiet(Proc(proc, args)))
        return {QStringLiteral("ERR:") + gLastState};
    QStringList out;
    for (const QStringList& r : ResultRows())
        out << r.join(u'|');
    return out;
}

QString FunctionWrite(const QString& proc, const QStringList& args)
{
    // Gives ok, or gLastState and gLastError joined by a space.
    return ExecSQLQuiet(Proc(proc, args)) ? QStringLiteral("ok") : gLastState + u' ' + gLastError;
}

QStringList ItemCodes(const QStringList& items, int length)
{
    QStringList out;
    for (const QString& i : items)
        out << i.right(length).trimmed();
    return out;
}

QStringList ItemCodes(const QListWidget* list, int length)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return ItemCodes(items, length);
}

void MarkItems(QListWidget* list, const QStringList& codes)
{
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(codes.contains(list->item(i)->text().right(10).trimmed()));
}

QString ShownHint()
{
    return StatusLabelText().trimmed();
}

QString HintText(const QString& code, const QString& name)
{
    // The English text of the label code with every %1 replaced by name. A missing label gives an
    // empty string.
    return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {code})
        .replace(QLatin1String("%1"), name);
}
