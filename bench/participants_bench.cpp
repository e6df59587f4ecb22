// Course participants among 10,000 employees whose grades are grouped into 50 job levels, a
// course linked to 10 of them (2,000 eligible) and 500 needs: the eligible list of a batch,
// the proposal over a run's four batches (1,000 places) and a manual save of 1,000 employees.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/participants_bench
#include "bench/benchutil.h"
#include "bench/libpqfloor.h"
#include "core/config.h"
#include "core/testing/testdb.h"
#include "needs/participants.h"

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// The run date shared by every call and save below, written day first so it names the schedule's
// start date 2027-03-01 that prepare inserts.
const QString kRun = QStringLiteral("01/03/2027");

// Builds the data in one psql batch. Employee g gets grade G(1 + g % 50), so each of the 50 grades
// holds 200 employees. Grade Gn maps to level Ln, and the course links L01 to L10, which makes 10
// × 200 = 2,000 eligible employees. The 500 needs go to E000020, E000040 and so on up to E010000.
// The schedule allows 1,000 participants in 4 batches. ANALYZE runs last so the planner has
// statistics before anything is timed.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('BENCH', 'CC1', 'All');"
        "INSERT INTO yv_jobgrade (regisno, gradecode, gradename)"
        " SELECT 'BENCH', 'G' || lpad(g::text, 2, '0'), 'Grade ' || g FROM generate_series(1, 50) g;"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, joindate)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1', 'CC1',"
        "  'G' || lpad((1 + g % 50)::text, 2, '0'), DATE '2000-01-01' + g FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_joblevel (regisno, levelid, description)"
        " SELECT 'BENCH', 'L' || lpad(g::text, 2, '0'), 'Level ' || g FROM generate_series(1, 50) g;"
        "INSERT INTO kv_grplevel (regisno, groupby, code, levelid)"
        " SELECT 'BENCH', 'JG', 'G' || lpad(g::text, 2, '0'), 'L' || lpad(g::text, 2, '0') FROM generate_series(1, 50) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn)"
        " VALUES ('BENCH', 'BC', 'Bench course', 'SK', 100, 1);"
        "INSERT INTO kv_grplevelcourse (regisno, courseid, levelid)"
        " SELECT 'BENCH', 'BC', 'L' || lpad(g::text, 2, '0') FROM generate_series(1, 10) g;"
        "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby)"
        " SELECT 'BENCH', 'BC', 'CC1', 2027, 'E' || lpad((g * 20)::text, 6, '0'), 'x' FROM generate_series(1, 500) g;"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BENCH', 'CT', 'Attendance');"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " VALUES ('BENCH', 'BC', '2027-03-01', '2027-03-05', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01',"
        " 1, 1000, 1, 4, 'SBL', 'CT');"
        "ANALYZE;"));
}

// Lists batch "1" of the run with an empty fifth argument and "E" as the last argument. The 2000
// is the number of eligible employees that prepare produces.
double eligibleList()
{
    return bench::timedRowLoop(Proc(QStringLiteral("sp_kv_SelAutoEmpCourse"),
                                    {QStringLiteral("BENCH"), QStringLiteral("BC"), kRun, QStringLiteral("1"),
                                     QString(), QStringLiteral("E")}),
                               2000);
}

// Calls the proposal procedure over the whole run. The 4000 is the schedule's numbatch 4 times its
// maxparticipant 1000.
double proposal()
{
    return bench::timedRowLoop(
        Proc(QStringLiteral("sp_kv_selautoassignemployee"), {QStringLiteral("BENCH"), QStringLiteral("BC"), kRun}),
        4000);
}

// 1,000 employees from the `first`.
QList<QPair<QString, QString>> manualRows(int first = 1)
{
    // Each row pairs batch "1" with a six-digit zero-padded id. first = 1 gives E000001 to
    // E001000, and first = 501 gives E000501 to E001500, so the two share 500 employees.
    QList<QPair<QString, QString>> rows;
    for (int i = first; i < first + 1000; ++i)
        rows.append({QStringLiteral("1"), QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'))});
    return rows;
}

// Times the screen's replacement of batch "1", with DEL as the action sent before the rows and CHK
// after them. A failed save is only reported on stderr, and its time is still returned.
double manualSave(int first = 1)
{
    const auto t0 = Clock::now();
    if (!ReplaceParticipants({QStringLiteral("BENCH"), QStringLiteral("BC"), kRun}, QStringLiteral("1"),
                             QStringLiteral("DEL"), manualRows(first), QStringLiteral("CHK")))
        std::fprintf(stderr, "the save failed\n");
    return secondsSince(t0);
}

// The manual save's calls, for the row-by-row way and the floor: DEL, one UPD per employee, CHK
// (the save sends them as one statement, as the floor does).
struct SaveCalls {
    // first holds the single DEL call and last the single CHK call, each with ParticipantProc as
    // its element 0. rows holds one UPD call per employee and carries no procedure name.
    QVector<QStringList> first, rows, last;
    QVector<QStringList> whole;   // the DEL, the rows and the CHK as the rows of one statement
};
SaveCalls manualCalls()
{
    const QStringList run{QStringLiteral("BENCH"), QStringLiteral("BC"), kRun};
    SaveCalls c;
    // The DEL call uses batch "1" with an empty employee and an empty status.
    c.first.append(QStringList{ParticipantProc} << run << QStringLiteral("1") << QString() << QString()
                                                << QStringLiteral("DEL"));
    for (const auto& [batch, emp] : manualRows())
        c.rows.append(QStringList(run) << batch << emp << QStringLiteral("P") << QStringLiteral("UPD"));
    c.last.append(QStringList{ParticipantProc} << run << QStringLiteral("1") << QString() << QString()
                                               << QStringLiteral("CHK"));
    // mid(1) drops the procedure name so DEL and CHK have the same shape as the rows, giving 1 +
    // 1,000 + 1 = 1,002 rows.
    c.whole = QVector<QStringList>{c.first.first().mid(1)} + c.rows + QVector<QStringList>{c.last.first().mid(1)};
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    // Reads the date setting before any call that passes kRun.
    ReadDateSetting();
    prepare();
    bench::Libpq pq;
    // Built once and reused by every run, since the calls do not change between runs.
    const SaveCalls calls = manualCalls();
    // Each figure is reported as the middle of these seven runs.
    constexpr int runs = 7;
    std::vector<double> eligible, proposed, save, rowByRow, pipeline, floor, half;
    for (int i = 0; i < runs; ++i) {
        // Empties the participants so each run's eligible list and proposal start from the same
        // empty table.
        testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse WHERE regisno = 'BENCH'"));
        eligible.push_back(eligibleList());
        proposed.push_back(proposal());
        // Every way replaces the 1,000 participants the way before it stored; the first is
        // stored untimed, so the screen's save replaces them too.
        manualSave();
        const QString written = QStringLiteral("kv_grpempcourse");
        bench::settle(written);
        save.push_back(manualSave());
        bench::settle(written);
        // The row-by-row, pipelined and single-statement ways each replace the same 1,000 rows the
        // previous way stored.
        rowByRow.push_back(bench::rowByRowSave(ParticipantProc, calls.rows, calls.first, calls.last));
        bench::settle(written);
        pipeline.push_back(pq.pipelinedSave(ParticipantProc, calls.rows, calls.first, calls.last));
        bench::settle(written);
        floor.push_back(pq.statementSave(ParticipantProc, calls.whole));
        // The save keeps the employees who stay: the same save with 500 of them changed.
        bench::settle(written);
        // Replaces E000001 to E001000 with E000501 to E001500, so 500 stay, 500 go and 500 are
        // added.
        half.push_back(manualSave(501));
        // Restores E000001 to E001000 so the count check after the loop expects exactly 1,000.
        manualSave();
    }
    // Confirms that the last save left exactly the 1,000 participants.
    const QString stored = QueryValue(QStringLiteral("SELECT count(*) FROM kv_grpempcourse WHERE regisno = 'BENCH'"));
    if (stored != QLatin1String("1000"))
        std::fprintf(stderr, "unexpected stored participants %s\n", qPrintable(stored));
    std::printf("Course participants, 10,000 employees, 50 levels, a course linked to 10 (medians of %d):\n", runs);
    std::printf("  eligible list of a batch         %7.3f s   (target 0.200 s)\n", bench::middle(eligible));
    std::printf("  proposal over four batches       %7.3f s   (target 0.200 s)\n", bench::middle(proposed));
    // 0.1 is the target in seconds for the manual save, as the following line prints for the
    // changed save.
    bench::printSave("manual save of 1,000 employees", bench::middle(save), bench::middle(rowByRow),
                     bench::middle(pipeline), bench::middle(floor), 0.1);
    std::printf("  the same, 500 of them changed    %7.3f s   (target 0.100 s)\n", bench::middle(half));
    testdb::dropDatabase();
    return 0;
}
