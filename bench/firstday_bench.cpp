// The first saves after an office loaded its personnel tables and nothing analysed them yet
// (autovacuum kept off, so none sneaks in): 20,000 employees in one cost centre, 5,000 needs
// of one course replaced, 20,000 ticks of another saved, a batch of 5,000 participants and
// 5,000 training records saved; then the same saves once the tables are analysed.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/firstday_bench
#include "bench/benchutil.h"
#include "core/callrows.h"
#include "core/globals.h"
#include "core/testing/testdb.h"

#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kEmployees = 20000;

// Leaves the loaded tables unanalysed: unlike the other benchmarks, no ANALYZE ends the script,
// and autovacuum is off on the four tables the saves write, so no automatic analyse runs before
// the first pass. Courses C1 and C5 get 5,000 stored needs each, and C3 and C7 get 5,000
// participants each, so both passes of main start from the same kind of state.
void prepare()
{
    testdb::psql(QStringLiteral(
        "ALTER TABLE yv_employee SET (autovacuum_enabled = false);"
        "ALTER TABLE kv_tnatransaction SET (autovacuum_enabled = false);"
        "ALTER TABLE kv_grpempcourse SET (autovacuum_enabled = false);"
        "ALTER TABLE kv_trainingtransaction SET (autovacuum_enabled = false);"
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('BENCH', 'CC1', 'Big');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, joindate)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1', 'CC1', DATE '2000-01-01' + g"
        " FROM generate_series(1, 20000) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn)"
        " SELECT 'BENCH', 'C' || g, 'Course ' || g, 'SK', 100, 1 FROM generate_series(1, 8) g;"
        "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('benchuser', 'Bench', 'ALL');"
        "INSERT INTO kv_userassignfinance VALUES ('benchuser', 'BENCH', 'CC1');"
        "INSERT INTO wn_tnaperiod VALUES ('BENCH', 2027, '2000-01-01', '2999-12-31', '0');"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BENCH', 'CT', 'Attendance');"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " SELECT 'BENCH', 'C' || g, '2027-03-01', '2027-03-05', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01',"
        " 1, 20000, 1, 1, 'SBL', 'CT' FROM generate_series(1, 8) g;"
        // stored needs, participants and records of the courses the saves replace
        "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby)"
        " SELECT 'BENCH', 'C' || c, 'CC1', 2027, 'E' || lpad(g::text, 6, '0'), 'x'"
        " FROM generate_series(1, 5000) g, (VALUES (1), (5)) v(c);"
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
        " SELECT 'BENCH', 'C' || c, '2027-03-01', 1, 'E' || lpad(g::text, 6, '0'), 'P'"
        " FROM generate_series(1, 5000) g, (VALUES (3), (7)) v(c);"));
}

// Pads to six digits to match the ids the script builds; for example, emp(42) gives E000042.
QString emp(int g) { return QStringLiteral("E%1").arg(g, 6, 10, QLatin1Char('0')); }

// Runs a save in one transaction, as the screens do: its seconds, and a warning when it failed.
template <typename Save>
double timed(const char* what, Save save)
{
    // The clock starts before the transaction opens, so the figure includes its begin and its
    // commit.
    const auto t0 = Clock::now();
    Transaction tx;
    // Because of the &&, commit runs only when the save answered true; a failed save reaches the
    // warning with ok false.
    const bool ok = save() && tx.commit();
    const double s = secondsSince(t0);
    if (!ok)
        std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(gLastError));
    return s;
}

// The needs of a course replaced by `ticks` ticks, as the employee screen saves them.
double needs(const QString& course, int ticks)
{
    const QStringList key{QStringLiteral("BENCH"), course, QStringLiteral("CC1"), QStringLiteral("2027")};
    QVector<QStringList> rows;
    // Takes the last `ticks` employees. 5,000 ticks give E015001 to E020000, none of whom held the
    // stored needs E000001 to E005000, so every tick is a change; 20,000 ticks give every
    // employee.
    for (int g = kEmployees - ticks + 1; g <= kEmployees; ++g)
        rows.append(QStringList(key) << emp(g) << QStringLiteral("ADD") << QStringLiteral("P"));
    return timed("needs save", [&] {
        // A DEL call with an empty employee clears the needs under the key before the ADD rows
        // insert the ticks.
        return ExecSQL(Proc(QStringLiteral("sp_kv_insdeltnatransaction"),
                            QStringList(key) << QString() << QStringLiteral("DEL") << QString()))
               && ExecRows(QStringLiteral("sp_kv_insdeltnatransaction"), rows);
    });
}

// A batch's participants replaced by 5,000 others, as the participants screen saves them.
double participants(const QString& course)
{
    const QStringList key{QStringLiteral("BENCH"), course, QStringLiteral("01/03/2027"), QStringLiteral("1")};
    // The rows go out in the order DEL, then the 5,000 UPD rows, then CHK, all through one
    // ExecRows call.
    QVector<QStringList> rows{QStringList(key) << QString() << QString() << QStringLiteral("DEL")};
    // E005001 to E010000 share no one with the stored participants E000001 to E005000, so the
    // whole batch is replaced.
    for (int g = 5001; g <= 10000; ++g)
        rows.append(QStringList(key) << emp(g) << QStringLiteral("P") << QStringLiteral("UPD"));
    rows.append(QStringList(key) << QString() << QString() << QStringLiteral("CHK"));
    return timed("participants save", [&] { return ExecRows(QStringLiteral("sp_kv_InsUpdDelGrpEmpCourse"), rows); });
}

// 5,000 training records of a course, as the records screen saves them.
double records(const QString& course)
{
    QVector<QStringList> rows;
    for (int g = 1; g <= 5000; ++g)
        rows.append({QStringLiteral("BENCH"), emp(g), course, QStringLiteral("01/03/2027"), QStringLiteral("05/03/2027"),
                     QString(), QStringLiteral("P1"), QStringLiteral("add"), QString()});
    // The check procedure gets only the first four fields of each record: organisation, employee,
    // course and start date.
    QVector<QStringList> keys;
    for (const QStringList& r : rows)
        keys.append({r[0], r[1], r[2], r[3]});
    return timed("records save", [&] {
        // The records are written only when the check answers no rows; otherwise the save answers
        // false without writing.
        return ExecSQL(CheckRows(QStringLiteral("sp_kv_chkTrainingTransaction"), keys)) && ResultRowCount() == 0
               && ExecRows(QStringLiteral("sp_kv_insUpdDelTrainingTransaction"), rows);
    });
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    prepare();
    gUserID = QStringLiteral("benchuser");
    // pg_stats lists only analysed columns, so a count other than 0 means the fresh figures would
    // not measure unanalysed tables.
    const QString analysed = QueryValue(QStringLiteral(
        "SELECT count(*) FROM pg_stats WHERE tablename IN ('yv_employee', 'kv_tnatransaction', 'kv_grpempcourse')"));
    if (analysed != QLatin1String("0"))
        std::fprintf(stderr, "the tables have statistics already (%s columns)\n", qPrintable(analysed));

    struct Figures { double replace, ticks, batch, recs; };
    // Each pass uses four consecutive courses. Braced initialisation evaluates left to right, so
    // the saves run in this order: needs replaced, ticks, participants, records.
    auto run = [](int first) {
        return Figures{needs(QStringLiteral("C%1").arg(first), 5000), needs(QStringLiteral("C%1").arg(first + 1), 20000),
                       participants(QStringLiteral("C%1").arg(first + 2)), records(QStringLiteral("C%1").arg(first + 3))};
    };
    // The fresh pass uses courses C1 to C4 and the analysed pass uses C5 to C8, so each pass
    // starts from untouched courses holding the same stored rows.
    const Figures fresh = run(1);
    // Analyses every table of the database between the two passes.
    testdb::psql(QStringLiteral("ANALYZE"));
    const Figures known = run(5);

    // The first figure of each line is the unanalysed pass and the second is the analysed one.
    std::printf("First saves on personnel tables never analysed (20,000 employees), then analysed:\n");
    std::printf("  5,000 needs of a course replaced    %7.3f s  %7.3f s   (target 1 s)\n", fresh.replace, known.replace);
    std::printf("  20,000 ticks saved                  %7.3f s  %7.3f s   (target a few s)\n", fresh.ticks, known.ticks);
    std::printf("  batch of 5,000 participants saved   %7.3f s  %7.3f s\n", fresh.batch, known.batch);
    std::printf("  5,000 training records saved       %7.3f s  %7.3f s\n", fresh.recs, known.recs);
    testdb::dropDatabase();
    return 0;
}
