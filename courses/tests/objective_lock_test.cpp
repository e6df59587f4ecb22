// The numbering of a course's new objective locks the course for as long as its save runs, as
// db/CHECKS.md locks an owner: another numbering of the course waits for it, and what merely
// refers to the course (a need, a record, a provider link, a run of it) goes through at once.
#include "core/querylayer.h"
#include "core/testing/testdb.h"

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

} // namespace
