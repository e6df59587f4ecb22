// A save's turn (sp_kv_saveTurn), as a workstation's connection takes it: only for a write
// function of a screen of the user's tasks, on a record its checks admit, one key at a time
// whatever its case and blanks, a turn another save holds waited for within the lock limit, and
// never more turns in one transaction than a save needs, however the caller goes about it.
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/roleconnection.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

#include <thread>

namespace {

class SaveTurn : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testdb::psql("INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'Org 1') ON CONFLICT DO NOTHING");
    }
};

// On the demo data: its organisation HQ, its employees and access groups.
class SaveTurnDemo : public DbTest {
protected:
    void SetUp() override
    {
        testdb::useDemoData(true);
        DbTest::SetUp();
        testdb::useDemoData(false);
    }
};

QString StateOf(const Statement& st) { return ExecSQLQuiet(st) ? QStringLiteral("ok") : gLastState; }

QString Turn(const QString& owner, const QStringList& key)
{
    const QString marks = QStringList(key.size(), QStringLiteral("?")).join(u',');
    return StateOf(Sql(QStringLiteral("SELECT sp_kv_saveTurn(?, ARRAY[%1]::text[])").arg(marks), QStringList{owner} + key));
}

const QString kCourseWrite = QStringLiteral("sp_kv_insUpdDelCourseType2");

} // namespace

TEST_F(SaveTurn, OnlyAWriteFunctionOfTheUsersTasksAndOneKeyAtATime)
{
    testdb::tasksAsStored(true);
    gUserID = QStringLiteral("turner");
    gUserAccess = QStringLiteral("ALL");
    ExecSQLQuiet(Sql(QStringLiteral("SELECT 1")));   // the harness binds the user
    testdb::psql("DELETE FROM ox_usertask WHERE userid = 'turner';"
                 "INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'turner', '282')");
    const QString org = QStringLiteral("ORG1"), course = QStringLiteral("C1");
    const struct {
        const char* what;
        QString owner;
        QStringList key;
        const char* state;
    } cases[] = {
        {"the course's write: task 282", kCourseWrite, {org, course}, "ok"},
        {"its name in other case and blanks", QStringLiteral(" SP_KV_INSUPDDELCOURSETYPE2 "), {org, course}, "ok"},
        {"the gap analysis write: task 275", QStringLiteral("sp_kv_InsDelGapAnalysis"), {org, QStringLiteral("E1")}, "42501"},
        {"the older course write, which only deletes", QStringLiteral("sp_kv_insUpdDelCourseType"), {org, course}, "22023"},
        {"the course's read", QStringLiteral("sp_kv_selCourse"), {org, course}, "22023"},
        {"the course's check", QStringLiteral("sp_kv_chkCourse"), {org, course}, "22023"},
        {"a report's data", QStringLiteral("kv_rpt_course"), {org, course}, "22023"},
        {"a table", QStringLiteral("kv_course"), {org, course}, "22023"},
        {"the turn itself", QStringLiteral("sp_kv_saveTurn"), {org, course}, "22023"},
        {"no name", QString(), {org, course}, "22023"},
        {"a key of three parts", kCourseWrite, {org, course, course}, "22023"},
        {"a key of one part", kCourseWrite, {org}, "22023"},
        {"a part of 101 characters", kCourseWrite, {org, QString(101, u'x')}, "22023"},
        {"a part of 100 characters", kCourseWrite, {org, QString(100, u'x')}, "ok"},
        {"an organisation that is none", kCourseWrite, {QStringLiteral("NOORG"), course}, "P0002"},
    };
    for (const auto& c : cases) {
        Transaction tx;
        EXPECT_EQ(Turn(c.owner, c.key), QString::fromLatin1(c.state)) << c.what;
    }

    // Another workstation's save holds the turn of ORG1 / C1: the same key, however typed, waits
    // for it (and gives up after the lock limit); another key does not.
    testdb::OpenTransaction other;
    ASSERT_EQ(other.run("SELECT sp_kv_saveTurn('sp_kv_insUpdDelCourseType2', ARRAY['ORG1', 'C1'])"), "ok");
    {
        Transaction tx;
        EXPECT_EQ(Turn(kCourseWrite, {QStringLiteral("org1 "), QStringLiteral(" c1")}), "55P03");
    }
    {
        Transaction tx;
        EXPECT_EQ(Turn(kCourseWrite, {org, QStringLiteral("C2")}), "ok");
    }
}

// A transaction holds at most the turns of the largest save: a turn taken again costs nothing
// more, one past the limit is refused, and a savepoint rolled back gives its turns back.  A
// caller that keeps trying, in statements of any size, with its idle time-out off, holds no
// more, so the server keeps room for new connections: the superuser's and a workstation's login.
TEST_F(SaveTurn, ATransactionHoldsNoMoreTurnsThanASaveNeeds)
{
    const QString limit = QueryValue(QStringLiteral("SELECT kv_turn_limit()"));
    ASSERT_EQ(limit, "8");
    const auto turns = [](const QString& prefix, int count) {
        return StateOf(Sql(QStringLiteral("SELECT count(*) FROM (SELECT sp_kv_saveTurn(?, ARRAY['ORG1', ? || g])"
                                          " FROM generate_series(1, %1) g) s").arg(count),
                           {kCourseWrite, prefix}));
    };
    {
        Transaction tx;
        EXPECT_EQ(turns(QStringLiteral("a"), 8), "ok");
        EXPECT_EQ(turns(QStringLiteral("a"), 8), "ok") << "the same turns again";
        EXPECT_EQ(turns(QStringLiteral("b"), 1), "54000");
    }
    {
        Transaction tx;
        {
            Transaction nested;
            EXPECT_EQ(turns(QStringLiteral("a"), 6), "ok");
        }   // rolled back: its turns go with it
        EXPECT_EQ(turns(QStringLiteral("b"), 8), "ok");
    }

    // The flood: one idle transaction that asks for turns without end, each statement in a
    // savepoint of its own, as psql's ON_ERROR_ROLLBACK makes them.
    const QString spid = QString::number(GetSpid());
    Transaction tx;
    ASSERT_EQ(StateOf(Sql(QStringLiteral("SET LOCAL idle_in_transaction_session_timeout = 0"))), "ok");
    int round = 0;
    for (const int count : {30000, 10000, 3000, 1000, 300, 100, 30, 10, 3, 1, 1, 1}) {
        Transaction nested;
        turns(QStringLiteral("flood%1-").arg(++round), count);
        nested.commit();
    }
    EXPECT_LE(QueryValue(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ?::int AND locktype = 'advisory'"),
                         {spid}).toInt(),
              limit.toInt());
    testdb::psql(QStringLiteral("SELECT 1"));   // a new connection of the superuser
    EXPECT_EQ(testdb::runInOtherSession(QStringLiteral("SELECT 1;")).code, 0) << "a workstation's login";
}

// The turn of a record is refused to a user whom its write refuses: an employee outside the
// user's access value, with the same refusal ("265"), so no one holds up the saves of a record
// he may not write.
TEST_F(SaveTurnDemo, TheTurnOfARecordIsTheWritesOnly)
{
    gUserID = QStringLiteral("prof");
    gUserAccess = QStringLiteral("HQSALES");
    const QString hidden = QueryValue(QStringLiteral(
        "SELECT min(empid::text) FROM yv_employee WHERE regisno = 'HQ' AND deptcode NOT IN"
        " (SELECT deptcode FROM yv_accessgroup WHERE accesscode = 'HQSALES' AND regisno = 'HQ')"));
    const QString seen = QueryValue(QStringLiteral(
        "SELECT min(empid::text) FROM yv_employee WHERE regisno = 'HQ' AND deptcode IN"
        " (SELECT deptcode FROM yv_accessgroup WHERE accesscode = 'HQSALES' AND regisno = 'HQ')"));
    ASSERT_FALSE(hidden.isEmpty());
    ASSERT_FALSE(seen.isEmpty());
    const QString gap = QStringLiteral("sp_kv_insdelgapanalysis");
    {
        Transaction tx;
        EXPECT_EQ(Turn(gap, {QStringLiteral("HQ"), hidden}), "42501");
        EXPECT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelGapAnalysis"),
                                {QStringLiteral("HQ"), hidden, QStringLiteral("P1"), QString(), QString(), QString(), QString(),
                                 QString(), QStringLiteral("DEL"), QStringLiteral("CURRENT")})
                      .left(5),
                  "42501")
            << "the write refuses him as the turn does";
    }
    {
        Transaction tx;
        EXPECT_EQ(Turn(gap, {QStringLiteral("HQ"), seen}), "ok");
    }
    // An admin's save of the hidden employee is not held up by the refused user.
    EXPECT_EQ(testdb::runInOtherSession(QStringLiteral("BEGIN; SELECT sp_kv_saveTurn('sp_kv_insdelgapanalysis', "
                                                       "ARRAY['HQ', '%1']); COMMIT;").arg(hidden))
                  .code,
              0);
}

// A write function takes the turn of what it writes itself: while a save that compares holds
// the turn of a course, the course's Update from another connection waits for it (55P03 after
// the lock limit), and a course that no save holds is written at once.
TEST_F(SaveTurn, AWriteWaitsForTheTurnAComparingSaveHolds)
{
    testdb::psql("INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORG1', 'SK', 'Skill');"
                 "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
                 " ('ORG1', 'C1', 'One', 'SK'), ('ORG1', 'C2', 'Two', 'SK')");
    testdb::OpenTransaction comparing;
    ASSERT_EQ(comparing.run("SELECT sp_kv_saveTurn('sp_kv_insUpdDelCourseType2', ARRAY['org1', 'c1 '])"), "ok");
    const auto update = [](const char* course) {
        return FunctionWrite(kCourseWrite, {QStringLiteral("ORG1"), QString::fromLatin1(course), QStringLiteral("Changed"),
                                            QStringLiteral("SK"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                            QStringLiteral("UPD")})
            .left(5);
    };
    EXPECT_EQ(update("C1"), "55P03");
    EXPECT_EQ(update("C2"), "ok");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT description FROM kv_course WHERE courseid = 'C1'")), "One");
}

// A comparing save's turn and its read again in one call (sp_kv_saveTurnRead): the read runs
// once the turn is held, so it sees what the save that held the turn before it committed; only
// a read of the workstations' that answers rows is run, with its own guard.
TEST_F(SaveTurn, TheTurnAndItsReadGoTogetherAndTheReadSeesWhatTheSaveBeforeStored)
{
    testdb::psql("INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORG1', 'SK', 'Skill');"
                 "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('ORG1', 'C1', 'One', 'SK')");
    const auto turnRead = [](const QString& read, const QStringList& args) {
        const QString marks = QStringList(args.size(), QStringLiteral("?")).join(u',');
        Statement st = SqlArrays(QStringLiteral("SELECT * FROM sp_kv_saveTurnRead(?, ARRAY[?, ?]::text[], ?, ARRAY[%1]::text[])")
                                     .arg(marks),
                                 QStringList{kCourseWrite, QStringLiteral("ORG1"), QStringLiteral("C1"), read} + args);
        return ExecSQLQuiet(st) ? QStringLiteral("ok") : gLastState;
    };
    const QStringList courses{QStringLiteral("ORG1"), QString(), QStringLiteral("IDDESC")};
    const struct {
        const char* what;
        QString read;
        QStringList args;
        const char* state;
    } cases[] = {
        {"a helper", QStringLiteral("kv_session_user"), {}, "22023"},
        {"a write function", kCourseWrite, {QStringLiteral("ORG1"), QStringLiteral("C1")}, "22023"},
        {"a write that answers rows: the course content",
         QStringLiteral("sp_kv_updCourseContent"), {QStringLiteral("ORG1"), QStringLiteral("C1"), QStringLiteral("x")}, "22023"},
        {"the approval", QStringLiteral("sp_kv_Approve"), {QStringLiteral("ORG1"), QStringLiteral("C1")}, "22023"},
        {"a write with a select among its modes", QStringLiteral("sp_kv_InsDelSelUnlockUser"), {QStringLiteral("SEL")}, "22023"},
        {"the needs' period", QStringLiteral("sp_kv_insdelupdtnaperiod"), {QStringLiteral("ORG1")}, "22023"},
        {"the login", QStringLiteral("sp_ox_chkLogin"), {QStringLiteral("admin"), QStringLiteral("admin123")}, "22023"},
        {"the login taken over", QStringLiteral("sp_ox_resumeLogin"), {QStringLiteral("x")}, "22023"},
        {"a session function", QStringLiteral("sp_ox_seenSession"), {}, "22023"},
        {"a check", QStringLiteral("sp_kv_chkCourse"), {QStringLiteral("ORG1"), QStringLiteral("C1"), QStringLiteral("UPD")}, "22023"},
        {"a report's data", QStringLiteral("sp_kv_rptTrainEvaluation"), {QStringLiteral("ORG1")}, "22023"},
        {"the approval quoted", QStringLiteral("\"sp_kv_approve\""), {QStringLiteral("ORG1"), QStringLiteral("C1")}, "22023"},
        {"the course list under its schema", QStringLiteral("public.sp_kv_selCourse"), courses, "22023"},
        {"a name with SQL in it", QStringLiteral("sp_kv_selCourse\"(); SELECT 1; --"), courses, "22023"},
        {"the read with an argument too few", QStringLiteral("sp_kv_selCourse"), courses.mid(1), "22023"},
        {"the course list", QStringLiteral(" SP_KV_SELCOURSE "), courses, "ok"},
    };
    const QString user = testdb::sessionUser();
    for (const auto& c : cases) {
        Transaction tx;
        EXPECT_EQ(turnRead(c.read, c.args), QString::fromLatin1(c.state)) << c.what;
    }
    EXPECT_EQ(testdb::sessionUser(), user) << "no login inside a turn";

    // A select that a function it calls would make write: the read runs where nothing can be written.
    testdb::psql("CREATE FUNCTION kv_probe_write() RETURNS void LANGUAGE sql AS"
                 " $$ UPDATE kv_course SET description = 'Written' WHERE courseid = 'C1' $$;"
                 "CREATE FUNCTION sp_kv_selProbe(p text) RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS"
                 " $$ BEGIN PERFORM kv_guard('sp_kv_selprobe'); PERFORM kv_probe_write(); RETURN NEXT ARRAY[p]; END $$;"
                 "INSERT INTO kv_function_right (fname, needs, tasks) VALUES ('sp_kv_selprobe', 'login', '{}');"
                 "GRANT EXECUTE ON FUNCTION sp_kv_selProbe(text) TO PUBLIC");
    {
        Transaction tx;
        EXPECT_EQ(turnRead(QStringLiteral("sp_kv_selProbe"), {QStringLiteral("x")}), "25006");
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT description FROM kv_course WHERE courseid = 'C1'")), "One");

    // Another workstation's save holds the turn and changes the course: the call waits for it
    // and reads what it stored.
    testdb::OpenTransaction before;
    ASSERT_EQ(before.run("SELECT sp_kv_saveTurn('sp_kv_insUpdDelCourseType2', ARRAY['ORG1', 'C1'])"), "ok");
    ASSERT_EQ(before.run("UPDATE kv_course SET description = 'Changed' WHERE courseid = 'C1'"), "ok");
    QString committed;
    std::thread commit([&] { committed = before.commitWhenTurnWaitedFor(); });
    Transaction tx;
    const QString read = turnRead(QStringLiteral("sp_kv_selCourse"), courses);
    const QVector<QStringList> rows = ResultRows();
    commit.join();
    EXPECT_EQ(committed, "ok");
    ASSERT_EQ(read, "ok");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].join(u'|').contains(QStringLiteral("Changed"))) << rows[0].join(u'|').toStdString();
}

// What one workstation does in its own transaction never makes another's saves wait or fail:
// a transaction that has looked at the server's connections (every guarded call does, and its
// view of them stays as it was until the transaction ends) and then takes its first turn, or
// prints, touches nothing of a connection begun since.  Each connection keeps its count of
// turns in the row of its own process number, and the sweep of ended prints' work rows reads
// the open connections afresh.
TEST_F(SaveTurnDemo, NothingOneWorkstationLooksAtStallsOrEmptiesAnothers)
{
    const QString turn = QStringLiteral("SELECT sp_kv_saveTurn('sp_kv_insupddelcoursetype2', ARRAY['HQ', $1])");
    const QString print = QStringLiteral("SELECT sp_kv_InsDelRptTempID('ADD', $1, pg_backend_pid()::text)");
    testdb::RoleConnection idle;
    ASSERT_EQ(idle.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    idle.run(QStringLiteral("SET idle_in_transaction_session_timeout = 0"));
    ASSERT_EQ(idle.run(QStringLiteral("BEGIN")).state, "ok");
    ASSERT_EQ(idle.run(QStringLiteral("SELECT count(*) FROM sp_kv_selCourse('HQ', '', 'IDDESC')")).state, "ok");

    // Another workstation connects only now, saves once and starts a print.
    testdb::RoleConnection other;
    ASSERT_EQ(other.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    ASSERT_EQ(other.run(QStringLiteral("BEGIN")).state, "ok");
    ASSERT_EQ(other.run(turn, {QStringLiteral("FIRST01")}).state, "ok");
    ASSERT_EQ(other.run(QStringLiteral("COMMIT")).state, "ok");
    ASSERT_EQ(other.run(print, {QStringLiteral("E0001")}).state, "ok");

    // The first one, still in its transaction, takes its first turn and begins a print of its own.
    ASSERT_EQ(idle.run(turn, {QStringLiteral("FIRST02")}).state, "ok");
    ASSERT_EQ(idle.run(print, {QStringLiteral("E0002")}).state, "ok");

    // The other saves on, any record, at once: a turn taken again and a course's write.
    const QString otherPid = QString::number(other.pid());
    for (const QString& course : {QStringLiteral("FIRST01"), QStringLiteral("OTHER")}) {
        ASSERT_EQ(other.run(QStringLiteral("BEGIN")).state, "ok");
        const testdb::RoleConnection::Outcome o = other.run(turn, {course});
        EXPECT_EQ(o.state, "ok") << course.toStdString() << ": " << o.message.toStdString();
        other.run(QStringLiteral("COMMIT"));
    }
    EXPECT_EQ(other.run(QStringLiteral("SELECT * FROM sp_kv_insUpdDelCourseType2('HQ', 'OTHER', 'Other', $1, '0', '', '0', 'ADD')"),
                        {QueryValue(QStringLiteral("SELECT min(skillid) FROM kv_skilltype WHERE regisno = 'HQ'"))})
                  .state,
              "ok");
    // Its print keeps its rows, and each connection has one row of turns.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT string_agg(controlid, ',' ORDER BY controlid) FROM kv_rpttempid"
                                        " WHERE reportid = ?::int"),
                         {otherPid}),
              "E0001");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_turn_held WHERE pid = ?::int"), {otherPid}), "1");
    idle.run(QStringLiteral("ROLLBACK"));
}
