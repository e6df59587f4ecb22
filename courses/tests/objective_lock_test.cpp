// The numbering of a course's new objective locks the course for as long as its save runs, as
// db/CHECKS.md locks an owner: another numbering of the course waits for it, and what merely
// refers to the course (a need, a record, a provider link, a run of it) goes through at once.
// A need or record saved while another workstation's delete of the course commits is told that
// the course is gone.  A change of the course's description held open, unlike one of its remark,
// holds up the saves that refer to the course (the README says so).
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "core/texts.h"

#include <functional>
#include <thread>

namespace {

class ObjectiveLock : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGL', 'Lock Org');"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('ORGL', 'CC1', 'All');"
            "INSERT INTO yv_employee (regisno, empid, empname, costcode, status) VALUES ('ORGL', 'E1', 'Eve', 'CC1', 'A');"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGL', 'SK', 'Skill');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGL', 'CT', 'Attendance');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('ORGL', 'C1', 'Safety', 'SK');"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGL', 'P1', 'Provider');"
            // the other workstation's user, with a right on the cost centre
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue)"
            " VALUES ('concurrent', 'Concurrent', '!conc', '0', 'ALL');"
            "INSERT INTO kv_userassignfinance VALUES ('concurrent', 'ORGL', 'CC1');"));
    }
};

TEST_F(ObjectiveLock, ANumberingHoldsUpTheCoursesNextNumberingOnly)
{
    Transaction numbering;   // this workstation's objective save, not yet committed
    ASSERT_EQ(FunctionWrite("sp_kv_insUpdDelObjectiveType", {"ORGL", "C1", "Know the rules", "", "0", "ADD"}), "ok");

    testdb::expectOnlyTheOwnersSavesWait(
        {
            {"a training need", "SELECT sp_kv_insdeltnatransaction('ORGL', 'C1', 'CC1', '2027', 'E1', 'ADD', 'P');"},
            {"a training record", "SELECT sp_kv_insUpdDelTrainingTransaction('ORGL', 'E1', 'C1', '01/03/2027',"
                                  " '02/03/2027', '', 'P1', 'add', '');"},
            {"a provider link", "SELECT sp_kv_InsUpdDelGrpTrainCourse('ORGL', 'C1', 'P1', '1', 'UPD');"},
            {"a run", "SELECT sp_kv_insUpdDelScheduleType('ORGL', 'C1', '01/03/2027', '05/03/2027', 'INT', 'P1',"
                      " '8', '100', '01/12/2026', '31/12/2026', '1', '10', '1', 'Y', '1', 'SBL', 'CT', 'ADD', '', 'O');"},
        },
        "SELECT sp_kv_insUpdDelObjectiveType('ORGL', 'C1', 'Wear a helmet', '', '0', 'ADD');");

    ASSERT_TRUE(numbering.commit());
    EXPECT_EQ(QueryValue("SELECT concat((SELECT count(*) FROM kv_tnatransaction), (SELECT count(*) FROM"
                         " kv_trainingtransaction), (SELECT count(*) FROM kv_grptraincourse), (SELECT count(*) FROM"
                         " kv_courseschedule), (SELECT string_agg(objective || sortno, ',') FROM kv_objective))"),
              "1111Know the rules1");
}

// The description is under a unique key: the server locks a row whose such column changes as
// one being deleted, so a need of the course waits for the change's end.
TEST_F(ObjectiveLock, ACourseDescriptionChangeHeldOpenHoldsUpTheCoursesNeeds)
{
    struct Case {
        const char* what;
        const char* description;
        const char* year;
        const char* need;   // how the need's save went meanwhile
    };
    for (const Case& c :
         {Case{"the remark", "Safety", "2027", "ok"}, Case{"the description", "Safety first", "2028", "55P03"}}) {
        SCOPED_TRACE(c.what);
        Transaction change;   // this workstation's course save, not yet committed
        ASSERT_EQ(FunctionWrite("sp_kv_insUpdDelCourseType2",
                                {"ORGL", "C1", c.description, "SK", "0", "changed", "0", "UPD"}),
                  "ok");
        EXPECT_EQ(testdb::saveMeanwhile(
                      QStringLiteral("SELECT sp_kv_insdeltnatransaction('ORGL', 'C1', 'CC1', '%1', 'E1', 'ADD', 'P');")
                          .arg(QLatin1String(c.year))),
                  c.need);
        change.rollback();
    }
}

// The save checks the course, then waits at its foreign key for the other workstation's delete
// of the course; the delete commits, and the save is told the course no longer exists ("201",
// as any save of a record gone), not that a record is in use ("210", a delete's refusal).
TEST_F(ObjectiveLock, ANeedOrRecordSavedWhileItsCourseIsDeletedIsToldTheCourseIsGone)
{
    gUserID = QStringLiteral("concurrent");   // a user with a right on the cost centre
    struct Case {
        const char* what;
        std::function<bool()> save;
        QString table;
    };
    const QList<Case> cases = {
        {"a training need, its ticks written together",
         [] {
             return ExecRows(QStringLiteral("sp_kv_insdeltnatransaction"),
                             {{"ORGL", "C1", "CC1", "2027", "E1", "ADD", "P"}}, {QStringLiteral("E1 Eve")});
         },
         "kv_tnatransaction"},
        {"a training record",
         [] {
             return ExecSQL(Proc(QStringLiteral("sp_kv_insUpdDelTrainingTransaction"),
                                 {"ORGL", "E1", "C1", "01/03/2027", "02/03/2027", "", "P1", "add", ""}));
         },
         "kv_trainingtransaction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql(QStringLiteral("INSERT INTO kv_course (regisno, courseid, description, skillid)"
                                    " VALUES ('ORGL', 'C1', 'Safety', 'SK') ON CONFLICT DO NOTHING"));
        testdb::OpenTransaction other;   // another workstation deleting the course
        ASSERT_EQ(other.run(QStringLiteral("DELETE FROM kv_course WHERE regisno = 'ORGL' AND courseid = 'C1'")), "ok");
        QString committed;
        std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
        ui->expectMessage(MsgNotFound);
        EXPECT_FALSE(c.save());
        commit.join();
        ui->verify();
        EXPECT_EQ(committed, "ok");
        EXPECT_EQ(gLastState, "23503");   // the key refused it: the save had passed its own checks
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ") + c.table), "0");
    }
}

} // namespace
