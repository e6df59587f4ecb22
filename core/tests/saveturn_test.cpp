// A save's turn (sp_kv_saveTurn), as a workstation's connection takes it: only for a write
// function of a screen of the user's tasks, on a record its checks admit, one key at a time
// whatever its case and blanks, a turn another save holds waited for within the lock limit, and
// never more turns in one transaction than a save needs, however the caller goes about it.
#include "core/globals.h"
#include "core/querylayer.h"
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
        {"a name with SQL in it", QStringLiteral("sp_kv_selCourse\"(); SELECT 1; --"), courses, "22023"},
        {"the read with an argument too few", QStringLiteral("sp_kv_selCourse"), courses.mid(1), "22023"},
        {"the course list", QStringLiteral(" SP_KV_SELCOURSE "), courses, "ok"},
    };
    for (const auto& c : cases) {
        Transaction tx;
        EXPECT_EQ(turnRead(c.read, c.args), QString::fromLatin1(c.state)) << c.what;
    }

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
