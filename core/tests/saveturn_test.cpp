// A save's turn (sp_kv_saveTurn), as a workstation's connection takes it: only for a write
// function of a screen of the user's tasks, one key at a time whatever its case and blanks, and
// a turn another save holds is waited for within the lock limit.
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

namespace {

class SaveTurn : public DbTest {};

QString Turn(const QString& owner, const QStringList& key)
{
    Statement turn = Sql(QStringLiteral("SELECT sp_kv_saveTurn(?, ARRAY[?, ?]::text[])"), QStringList{owner} + key);
    return ExecSQLQuiet(turn) ? QStringLiteral("ok") : gLastState;
}

} // namespace

TEST_F(SaveTurn, OnlyAWriteFunctionOfTheUsersTasksAndOneKeyAtATime)
{
    testdb::tasksAsStored(true);
    gUserID = QStringLiteral("turner");
    gUserAccess = QStringLiteral("ALL");
    ExecSQLQuiet(Sql(QStringLiteral("SELECT 1")));   // the harness binds the user
    testdb::psql("DELETE FROM ox_usertask WHERE userid = 'turner';"
                 "INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'turner', '282')");
    const struct {
        const char* owner;
        const char* state;
    } cases[] = {
        {"sp_kv_insUpdDelCourseType2", "ok"},   // the course's write: task 282
        {" SP_KV_INSUPDDELCOURSETYPE2 ", "ok"},
        {"sp_kv_insUpdDelSkillType", "42501"},  // the category's: task 280
        {"kv_course", "22023"},                 // a table, no function
        {"sp_kv_saveTurn", "22023"},            // a function of a login alone
        {"", "22023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        EXPECT_EQ(Turn(QString::fromLatin1(c.owner), {QStringLiteral("ORG1"), QStringLiteral("C1")}),
                  QString::fromLatin1(c.state));
    }

    // Another workstation's save holds the turn of ORG1 / C1: the same key, however typed, waits
    // for it (and gives up after the lock limit); another key does not.
    testdb::OpenTransaction other;
    ASSERT_EQ(other.run("SELECT sp_kv_saveTurn('sp_kv_insUpdDelCourseType2', ARRAY['ORG1', 'C1'])"), "ok");
    {
        Transaction tx;
        EXPECT_EQ(Turn(QStringLiteral("sp_kv_insUpdDelCourseType2"), {QStringLiteral("org1 "), QStringLiteral(" c1")}),
                  "55P03");
    }
    {
        Transaction tx;
        EXPECT_EQ(Turn(QStringLiteral("sp_kv_insUpdDelCourseType2"), {QStringLiteral("ORG1"), QStringLiteral("C2")}), "ok");
    }
}
