#pragma once
// The database of a test binary: a copy of the loaded template, made once per binary in
// the throwaway cluster that the test script started, reached through a setup.ini and a
// user data source in a temporary fixed folder, exactly as the program reaches its own.
#include "core/querylayer.h"
#include "core/testing/scriptedplatform.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>

class QListWidget;

namespace testdb {

// The temporary fixed folder (ZELK_HOME) of this binary.
QString fixedFolder();
// Writes setup.ini for the test database; `extra` lines are appended verbatim.
void writeSetup(const QStringList& extraLines = {});
// Creates the database copy and writes setup.ini (first call only), without connecting.
void prepare();
// Whether the next copy is made from the template loaded with the demo data
// (TRAINING_TEST_DEMO_TEMPLATE) rather than the bare one.
void useDemoData(bool on);
// prepare(), then connects the query layer.
void connect();
// Runs SQL in this binary's database as the cluster's superuser; fails the test on an
// error.  For fixtures that the client's role may not make (replacing a function).
void psql(const QString& sql);
// The name of this process's current database.
QString databaseName();
// Drops the current database, so the next prepare() or connect() makes a fresh copy.
void renew();
// Drops this binary's database (at the end of the run).
void dropDatabase();
// Runs a program with the test cluster's connection variables as `user`; answers the exit
// code (-1 when it crashed), with its output and errors in `out`.
int runTool(const QString& program, const QStringList& args, const QString& user, QString* out,
        const QString& input = QString());
// Runs each SQL script in a session of its own, all at once, as the client's role in this
// binary's database; answers each script's exit code (0 when every statement succeeded) and,
// when asked, its output.  For saves that workstations make at the same moment; each session
// first logs in as a user who holds every task.
QVector<int> runConcurrently(const QStringList& scripts, QStringList* outputs = nullptr);
// Another workstation's save: one script run as runConcurrently runs it, with its exit code
// and its output.  A lock wait fails the script (the functions' lock limit, or after 20 seconds
// in a statement of its own), so exit code 0 also says that nothing held while it ran stopped it.
struct OtherSession {
    int code = -1;
    QString output;
};
OtherSession runInOtherSession(const QString& script);
// Waits until the server process of the ended connection `pid` has left (pg_stat_activity no
// longer shows it); false when it is still there after a minute.
bool waitUntilEnded(const QString& pid);
// Workstations replacing one key's list at once (runConcurrently, one script and its list
// each): every save stands or gives up waiting for the key's lock (55P03, the functions' lock
// limit, which on a busy machine the last in the queue may reach), at least one stands, and
// what is stored (`stored`, joined as the lists are) is one whole list of a save that stood.
void expectOneWholeList(const QStringList& scripts, const QStringList& lists, const std::function<QString()>& stored);
// Another workstation's save made while this test's own transaction holds what its save has
// locked: a lock that the save meets is waited for as the system's functions wait for one
// (five seconds).  Answers "ok" when it went through, "55P03" when it gave up waiting for a
// lock, else its output.  `personnel` makes it as the personnel system does: straight into
// the tables, as their owner.
QString saveMeanwhile(const QString& script, bool personnel = false);
// A save that only refers to the owner whose save this test's transaction holds open.
struct Referring {
    const char* what;
    QString script;
    bool personnel = false;
};
// While this test's transaction holds its save of an owner: each referring save goes through
// at once (saveMeanwhile), and `sameOwner`, another save of that owner, waits for it.
void expectOnlyTheOwnersSavesWait(const QList<Referring>& referring, const QString& sameOwner);
// Another workstation in the middle of its save: a connection of its own (as the cluster's
// superuser) that opens a transaction and keeps what its statements lock until it is
// destroyed (then rolled back) or `idleSeconds` pass without a statement (the server ends it).
class OpenTransaction {
public:
    explicit OpenTransaction(int idleSeconds = 60);
    ~OpenTransaction();
    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;
    // Runs SQL inside the transaction: "ok", or the SQLSTATE and message of its failure.
    QString run(const QString& sql);
    // Commits as soon as a statement of another connection waits for a lock this transaction
    // holds (or after 20 seconds without one): called from a thread of its own while this
    // process's statement is sent, it ends the other workstation's save mid-way through ours.
    QString commitWhenWaitedFor();
    // Answers as soon as a statement of another connection waits for a lock this transaction
    // holds, or after 20 seconds without one ("ok", or the failure): the rest of the other
    // workstation's save (run, then COMMIT) follows from the same thread.
    QString waitUntilWaitedFor();
    // The same for a save's turn that this transaction holds (sp_kv_saveTurn): commits as soon
    // as a statement of another connection waits for it, answering "ok"; "nobody waited for
    // the turn" after 20 seconds without one (its transaction then ends all the same).
    QString commitWhenTurnWaitedFor();

private:
    void* conn_ = nullptr;
};
// A write of what a save compares: the turn that the save takes (sp_kv_saveTurn's owner, and
// its key as an SQL array), `write`, a write of that key, and `other`, a write of another key.
struct TurnWrite {
    const char* what;
    const char* owner;
    const char* key;
    Statement write;
    Statement other;
};
// Every write takes its save's turn before it writes: while another workstation's save holds
// the turn (an OpenTransaction), `other` goes through at once from this test's connection,
// and `write` waits for the turn (commitWhenTurnWaitedFor) and then goes through.
void expectWritesWaitForTheirTurn(const QList<TurnWrite>& writes);
// A server restart while the client's statement waits for a lock that another workstation
// holds: from a connection of its own, ends the client's connection `spid` as soon as it waits
// for a lock (given up after `seconds`).  Made before the statement; destroying it waits until
// it has ended the connection or given up.
class EndWhileWaiting {
public:
    explicit EndWhileWaiting(qint32 spid, int seconds = 30);
    ~EndWhileWaiting();
    EndWhileWaiting(const EndWhileWaiting&) = delete;
    EndWhileWaiting& operator=(const EndWhileWaiting&) = delete;

private:
    void* conn_ = nullptr;
};
// The statements that reach the server while it lives (not those the query layer refuses
// before sending), and the writes among them: any statement but a read, the turn that a save
// takes before it compares and the question of what became of a commit excepted.
class SentStatements {
public:
    SentStatements();
    ~SentStatements();
    SentStatements(const SentStatements&) = delete;
    SentStatements& operator=(const SentStatements&) = delete;
    int count = 0;
    QStringList writes;   // each as its name and arguments
};
// Runs `action` as the event loop runs a click or a key, then lets the loop go on a moment
// (the work the action left queued runs in the same loop, as it would while a screen is up).
void RunAsUserAction(const std::function<void()>& action);

} // namespace testdb

// Base of every test that needs the database: connected, with a scripted platform whose
// announced boxes are checked at the end of each test.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedPlatform* ui = nullptr;
};

// Copies the report templates of the source tree (TRAINING_SOURCE_DIR/report/templates) into
// the fixed folder's report folder; fails the test when one cannot be copied.
void InstallReportTemplates();
// The text of a PDF file as pdftotext reads it (keeping the layout unless told otherwise).
QString PdfText(const QString& pdfPath, bool layout = true);
// The text of a PDF file in the order it was drawn: the lines of a wrapped value follow one
// another, whatever stands beside them.
QString PdfTextInDrawingOrder(const QString& pdfPath);

// Runs the event loop for ms milliseconds, so that shown windows paint (pictures taken under Xvfb).
void SettleWindows(int ms);
// Runs the event loop until `done` holds, or at most `boundMs` (a bound for a stuck program, far
// beyond what a busy machine takes); answers whether it holds.
bool SettleUntil(const std::function<bool()>& done, int boundMs = 60000);

// Reads one value with a fixed SQL text and bound arguments (fixtures and assertions).
QString QueryValue(const QString& sql, const QStringList& args = {});
// All rows of a fixed SQL text, each row's columns joined by "|".
QStringList QueryRows(const QString& sql, const QStringList& args = {});
// All rows of a function, each row's columns joined by "|"; a failure answers the one row
// "ERR:<SQLSTATE>", so a table of cases can expect refusals and rows alike.
QStringList FunctionRows(const QString& proc, const QStringList& args);
// Runs a write function: "ok", or the failure's SQLSTATE and the server's message.
QString FunctionWrite(const QString& proc, const QStringList& args);
// The status-bar hint as shown, without its leading blanks.
QString ShownHint();
// The English text of a hint code, naming `name` where the hint names a record.
QString HintText(const QString& code, const QString& name = QString());

// The codes in the last `length` characters of each item text, trimmed (the lists' and
// combos' code-in-item convention).
QStringList ItemCodes(const QStringList& items, int length = 10);
// The same for the items of a list box, in list order.
QStringList ItemCodes(const QListWidget* list, int length = 10);
// Selects exactly the items of a list box whose codes (last 10 characters) are given.
void MarkItems(QListWidget* list, const QStringList& codes);

// Readable QString values in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
