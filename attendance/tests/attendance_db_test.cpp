// The attendance table and its two procedures: the twelve select modes, the three write
// modes with their refusals, the overall remark read back, and the key to the participant.
#include "core/testing/sharedrole.h"
#include "attendance/tests/attendancefixture.h"


namespace {

using namespace att;
using AttendanceDb = AttendanceFixture;

const QString kNone;
const QString kZero = QStringLiteral("0");
const QString kOne = QStringLiteral("1");

TEST_F(AttendanceDb, EveryModeAnswersItsRowsInOrder)
{
    const QString c1 = QStringLiteral("Safety         C1");
    const QString c2 = QStringLiteral("Leadership         C2");
    struct Case {
        QString emp, course, start, batch, day, mode;
        QStringList rows;
    };
    const QList<Case> cases = {
        // the courses of an employee's runs, by description; a rejected participant has none
        {"E1", "", "", "0", "", "COURSE", {c2, c1}},
        {"e1 ", "", "", "0", "", "EMPID", {c2, c1}},
        {"E3", "", "", "0", "", "COURSE", {}},
        {"E5", "", "", "0", "", "EMPID", {}},
        // the employee's runs of a course, as period items or start dates
        {"E1", "C1", "", "0", "", "EMP_PERIOD", {kPeriod}},
        {"E1", "C1", "", "0", "", "COURSEID", {kRun}},
        {"E5", "C1", "", "0", "", "EMP_PERIOD", {}},
        // the employee's batch in a run; the start may also come as the whole period item
        {"E4", "C1", kRun, "0", "", "EMP_BATCH", {"2"}},
        {"E1", "C1", kPeriod, "0", "", "DATE", {"1"}},
        {"E3", "C1", kRun, "0", "", "EMP_BATCH", {}},
        // one row per day of the batch, stored flags joined in; both flags come back as stored
        {"E1", "C1", kRun, "1", "", "EMP_DETAIL",
         {"05/01/2026|1|0|On time", "06/01/2026|1|1|", "08/01/2026|0|0|"}},
        // a batch without daily times has every day of the run
        {"E4", "C1", kRun, "2", "", "EMP_DETAIL",
         {"05/01/2026|0|0|", "06/01/2026|0|0|", "07/01/2026|0|0|", "08/01/2026|0|0|"}},
        {"E3", "C1", kRun, "1", "", "EMP_DETAIL", {}},
        {"E1", "C1", kRun, "2", "", "EMP_DETAIL", {}},
        // the course's runs, the run's batches and a batch's days
        {"", "C1", "", "0", "", "COURSE_PERIOD", {kPeriod}},
        {"", "C2", "", "0", "", "COURSE_PERIOD", {"02/03/2026 - 03/03/2026"}},
        {"", "C1", kRun, "0", "", "COURSE_BATCH", {"1", "2"}},
        {"", "C1", kRun, "1", "", "ATTDATE", {"05/01/2026", "06/01/2026", "08/01/2026"}},
        {"", "C1", kRun, "2", "", "ATTDATE", {"05/01/2026", "06/01/2026", "07/01/2026", "08/01/2026"}},
        {"", "C1", kRun, "3", "", "ATTDATE", {}},
        // every participant of the batch on one day, the rejected one left out
        {"", "C1", kRun, "1", "05/01/2026", "COURSE_DETAIL", {"E1|Ann|1|0|On time", "E2|Bob|0|1|Sick"}},
        {"", "C1", kRun, "1", "8-1-2026", "COURSE_DETAIL", {"E1|Ann|0|0|", "E2|Bob|0|0|"}},
        {"", "C1", kRun, "1", "07/01/2026", "COURSE_DETAIL", {}},
        {"", "C1", kRun, "2", "07/01/2026", "COURSE_DETAIL", {"E4|Dee|0|0|"}},
        // what the saves replace, as stored: a day of the batch, an employee's days in it
        {"", "C1", kRun, "1", "05/01/2026", "DAY_STORED", {"E1|1|0|On time|Keen", "E2|0|1|Sick|"}},
        {"", "C1", kRun, "1", "08/01/2026", "DAY_STORED", {}},
        {"E1", "C1", kPeriod, "1", "", "EMP_STORED", {"05/01/2026|1|0|On time|Keen", "06/01/2026|1|1||"}},
        {"E4", "C1", kRun, "2", "", "EMP_STORED", {}},
        // the remark: exactly one row
        {"E1", "C1", kRun, "1", "", "REMARK", {"Keen"}},
        {"E2", "C1", kRun, "1", "", "REMARK", {""}},
        // bad arguments are refused, never read as nothing
        {"E1", "C1", kRun, "1", "", "ALL", {"ERR:22023"}},
        {"", "C1", "31/02/2026", "0", "", "COURSE_BATCH", {"ERR:22023"}},
        {"", "C1", kRun, "one", "", "ATTDATE", {"ERR:22023"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sel(c.emp, c.course, c.start, c.batch, c.day, c.mode), c.rows)
            << c.mode.toStdString() << " " << c.emp.toStdString() << " " << c.batch.toStdString() << " "
            << c.day.toStdString();
}

TEST_F(AttendanceDb, DeleteModesRemoveTheParticipantsBatchOrOneDay)
{
    // DEL1 removes one day of one participant, other participants' records stay
    EXPECT_EQ(FunctionWrite(kWrite, WriteArgs("E1", kOne, "06/01/2026", kNone, kNone, kNone, kNone, "DEL1")), "ok");
    EXPECT_EQ(Stored(), (QStringList{"E1|1|05/01/2026|1|0|On time|Keen", "E2|1|05/01/2026|0|1|Sick|"}));
    // DEL removes every day of the participant in the batch
    EXPECT_EQ(FunctionWrite(kWrite, WriteArgs("e1", kOne, kNone, kNone, kNone, kNone, kNone, "DEL")), "ok");
    EXPECT_EQ(Stored(), QStringList{"E2|1|05/01/2026|0|1|Sick|"});
    // a participant that does not exist is reported, not passed over
    EXPECT_TRUE(FunctionWrite(kWrite, WriteArgs("E5", kOne, kNone, kNone, kNone, kNone, kNone, "DEL"))
                    .startsWith("P0002"));
}

TEST_F(AttendanceDb, UpdStoresOrReplacesTheDayWithTheRemarksAsSent)
{
    EXPECT_EQ(FunctionWrite(kWrite, WriteArgs("E2", kOne, "6/1/2026", kOne, kZero, "01/02/2003", " as typed ", "UPD")),
              "ok");
    EXPECT_EQ(FunctionWrite(kWrite, WriteArgs("E2", kOne, "05/01/2026", kOne, kZero, "", "", "UPD")), "ok");
    EXPECT_EQ(FunctionWrite(kWrite, WriteArgs("E4", "2", "07/01/2026", kZero, kOne, "", "", "UPD")), "ok");
    EXPECT_EQ(Stored(), (QStringList{"E1|1|05/01/2026|1|0|On time|Keen", "E1|1|06/01/2026|1|1||",
                                     "E2|1|05/01/2026|1|0||", "E2|1|06/01/2026|1|0|01/02/2003|as typed",
                                     "E4|2|07/01/2026|0|1||"}));
    // stored with its blanks (the rows above are read trimmed)
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT '[' || overallremark || ']' FROM kv_trainattendance"
                                        " WHERE empid = 'E2' AND attdate = '2026-01-06'")), "[ as typed ]");
}

TEST_F(AttendanceDb, UpdRefusesWhatIsNotADayOfAParticipant)
{
    struct Case {
        QString emp, batch, day, attend, absent, state;
    };
    const QList<Case> cases = {
        {"E5", "1", "05/01/2026", "1", "0", "P0001"},   // not a participant
        {"E3", "1", "05/01/2026", "1", "0", "P0001"},   // rejected
        {"E4", "1", "05/01/2026", "1", "0", "P0001"},   // a participant of the other batch
        {"E1", "1", "07/01/2026", "1", "0", "P0001"},   // not one of the batch's days
        {"E1", "1", "09/01/2026", "0", "1", "P0001"},   // after the run
        {"E1", "1", "08/01/2026", "0", "0", "P0001"},   // neither flag
        {"E1", "1", "31/02/2026", "1", "0", "22023"},   // not a date
        {"E1", "1", "", "1", "0", "22023"},             // no date
        {"E1", "x", "08/01/2026", "1", "0", "22023"},   // bad batch
        {"E1", "0", "08/01/2026", "1", "0", "22023"},   // no batch
        {"E1", "1", "08/01/2026", "2", "0", "22023"},   // a flag that is not 1 or 0
        {"E1", "1", "08/01/2026", "", "1", "22023"},
    };
    const QStringList before = Stored();
    for (const Case& c : cases) {
        const QString result = FunctionWrite(kWrite, WriteArgs(c.emp, c.batch, c.day, c.attend, c.absent, "", "", "UPD"));
        EXPECT_TRUE(result.startsWith(c.state)) << c.emp.toStdString() << " " << c.day.toStdString() << ": "
                                                << result.toStdString();
    }
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(FunctionWrite(kWrite, WriteArgs("E1", "1", "08/01/2026", "1", "0", "", "", "ADD")).startsWith("22023"));
}

TEST_F(AttendanceDb, RemarkIsTheLatestNonEmptyOverallRemark)
{
    const auto remark = [] { return Sel("E1", "C1", kRun, "1", "", "REMARK"); };
    // a later write with an empty overall remark keeps the one written before
    ASSERT_EQ(FunctionWrite(kWrite, WriteArgs("E1", kOne, "08/01/2026", kOne, kZero, "", "", "UPD")), "ok");
    EXPECT_EQ(remark(), QStringList{"Keen"});
    // the latest written wins, whichever day it is on
    ASSERT_EQ(FunctionWrite(kWrite, WriteArgs("E1", kOne, "05/01/2026", kOne, kZero, "", "Very keen", "UPD")), "ok");
    EXPECT_EQ(remark(), QStringList{"Very keen"});
    // a remark of another run never comes back for this one
    ASSERT_EQ(FunctionWrite(kWrite, WriteArgs("E1", kOne, "02/03/2026", kOne, kZero, "", "Other run", "UPD",
                                              "C2", "02/03/2026")), "ok");
    EXPECT_EQ(remark(), QStringList{"Very keen"});
    EXPECT_EQ(Sel("E1", "C2", "02/03/2026", "1", "", "REMARK"), QStringList{"Other run"});
}

TEST_F(AttendanceDb, AParticipantWithAttendanceStaysUnlessWrittenAgainInOneTransaction)
{
    const QString remove = QStringLiteral(
        "DELETE FROM kv_grpempcourse WHERE regisno = 'ORGA' AND courseid = 'C1' AND batchid = 1 AND empid = 'E1'");
    EXPECT_EQ(testdb::ownerState(remove), "23503");
    EXPECT_EQ(testdb::ownerState(QStringLiteral("BEGIN; ") + remove
                                 + QStringLiteral("; INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, "
                                                  "empid, status) VALUES ('ORGA', 'C1', '2026-01-05', 1, 'E1', 'A'); COMMIT")),
              "ok");
    EXPECT_EQ(Stored().size(), 3);
    // a participant without attendance can go
    EXPECT_EQ(testdb::ownerState(QStringLiteral("DELETE FROM kv_grpempcourse WHERE empid = 'E4'")), "ok");
}

// Every write of a batch's attendance takes the turn of the batch, which the saves of both
// attendance screens take, and a change of a training record the turn of the employee's
// records, before it locks or writes anything: while another workstation's save holds the turn
// of a key, a write of that key waits for it and then goes through, and a write of another key
// does not wait.
TEST_F(AttendanceDb, EveryWriteWaitsForTheTurnAComparingSaveHolds)
{
    testdb::psql("INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, remark, providerid,"
                 " referenceno) SELECT 'ORGA', e, 'C1', '2025-01-01', '2025-01-02', '', 'P1', '' FROM unnest('{E1,E2}'::text[]) e");
    const auto record = [](const QString& emp) {
        return Proc("sp_kv_insUpdDelTrainingTransaction",
                    {kOrg, emp, "C1", "01/01/2025", "03/01/2025", "Later", "Alpha", "UPD", ""});
    };
    testdb::expectWritesWaitForTheirTurn({
        {"a day's record", "sp_kv_insupddeltrainatt", "ARRAY['ORGA', 'C1', '05/01/2026 - 08/01/2026', '1']",
         Proc(kWrite, WriteArgs("E1", kOne, "08/01/2026", kOne, kZero, "", "", "UPD")),
         Proc(kWrite, WriteArgs("E4", "2", "07/01/2026", kOne, kZero, "", "", "UPD"))},
        {"a day's removal", "sp_kv_insupddeltrainatt", "ARRAY['orga', 'c1', '5-1-2026', '01']",
         Proc(kWrite, WriteArgs("E1", kOne, "06/01/2026", kNone, kNone, kNone, kNone, "DEL1")),
         Proc(kWrite, WriteArgs("E4", "2", "05/01/2026", kNone, kNone, kNone, kNone, "DEL1"))},
        {"a participant's days", "sp_kv_insupddeltrainatt", "ARRAY['ORGA', 'C1', '05/01/2026', '1']",
         Proc(kWrite, WriteArgs("E2", kOne, kNone, kNone, kNone, kNone, kNone, "DEL")),
         Proc(kWrite, WriteArgs("E1", kOne, kNone, kNone, kNone, kNone, kNone, "DEL", "C2", "02/03/2026"))},
        {"a training record's change", "sp_kv_insupddeltrainingtransaction", "ARRAY['ORGA', 'e1']", record("E1"),
         record("E2")},
    });
}

} // namespace
