// Competency appraisals of an organisation of 10,000 employees, each with 20 assigned
// structures and 10 saved periods of 20 rows (2,000,000 appraisal rows): opening one
// employee's appraisal of a period (the level count, the rows and the maximum score, as the
// screen reads them) and saving its 20 rows in one transaction.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/appraisal_bench
#include "bench/benchutil.h"
#include "core/globals.h"
#include "core/testing/testdb.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

const QString Org = QStringLiteral("BENCH");

// The data is built in bulk with set-based inserts. Each department has a 30/70 policy besides the
// organisation's 40/60. Each employee's 20 structures are S((n·7+s) mod 200 + 1) for s from 1 to
// 20, which gives 20 consecutive and therefore distinct ids. For example, the first employee (n =
// 1) gets S009 to S028.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_division VALUES ('BENCH', 'DV', 'Division');"
        "INSERT INTO yv_department (regisno, deptcode, deptname, divcode)"
        " SELECT 'BENCH', 'DP' || g, 'Department ' || g, 'DV' FROM generate_series(1, 20) g;"
        "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode)"
        " SELECT 'BENCH', 'SC' || g, 'Section ' || g, 'DP' || (g % 20 + 1) FROM generate_series(1, 100) g;"
        "INSERT INTO yv_jobgrade SELECT 'BENCH', 'G' || g, 'Grade ' || g FROM generate_series(1, 10) g;"
        "INSERT INTO kv_joblevel SELECT 'BENCH', 'L' || g, 'Level ' || g FROM generate_series(1, 10) g;"
        "INSERT INTO kv_grplevel (regisno, groupby, code, levelid)"
        " SELECT 'BENCH', 'JG', 'G' || g, 'L' || g FROM generate_series(1, 10) g;"
        "INSERT INTO yv_employee (regisno, empid, empname, divcode, deptcode, sectioncode, gradecode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 5, '0'), 'Employee ' || g, 'DV', 'DP' || (g % 100 % 20 + 1),"
        "        'SC' || (g % 100 + 1), 'G' || (g % 10 + 1) FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight) VALUES"
        " ('BENCH', 'ORG', '', '~~ALL~~', 40, 60);"
        "INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight)"
        " SELECT 'BENCH', 'DEPT', 'DP' || g, '~~ALL~~', 30, 70 FROM generate_series(1, 20) g;"
        "INSERT INTO kv_competencysub (regisno, comsubid, description)"
        " SELECT 'BENCH', 'S' || lpad(g::text, 3, '0'), 'Structure ' || g FROM generate_series(1, 200) g;"
        "INSERT INTO kv_scorelevel (regisno, levelid, description, training, perfmgt, place)"
        " SELECT 'BENCH', 'V' || g, 'Level ' || g, g < 3, g > 3, g FROM generate_series(1, 5) g;"
        "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate)"
        " SELECT 'BENCH', 2026, 'P' || lpad(g::text, 2, '0'), 'Period ' || g, DATE '2026-01-01' + g,"
        "        DATE '2026-01-01' + g, DATE '2099-12-31' FROM generate_series(1, 10) g;"
        "INSERT INTO kv_empcompsub (regisno, empid, year, comsubid)"
        " SELECT 'BENCH', e.empid, 2026, 'S' || lpad(((e.n * 7 + s) % 200 + 1)::text, 3, '0')"
        "   FROM (SELECT empid, row_number() OVER (ORDER BY empid) n FROM yv_employee WHERE regisno = 'BENCH') e,"
        "        generate_series(1, 20) s;"));
    // One period at a time; the rows are consistent by construction, so their keys are not
    // checked row by row.
    for (int period = 1; period <= 10; ++period)
        testdb::psql(QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO kv_empcompetency (regisno, revyear, revid, empid, comsubid, weightage, levelid, score,"
            "                              training, perfmgt, remark)"
            " SELECT a.regisno, 2026, 'P' || lpad('%1', 2, '0'), a.empid, a.comsubid, 0.05, 'V3', 3, false, false, ''"
            "   FROM kv_empcompsub a WHERE a.regisno = 'BENCH';")
                         .arg(period));
    // The tables are analysed after the bulk load so that the timed queries are planned with
    // statistics for their sizes.
    testdb::psql(QStringLiteral("ANALYZE;"));
}

QStringList args(const QString& emp, const QString& period, const QString& mode)
{
    // The year is fixed at 2026, matching the prepared periods and assigned structures.
    return {Org, QStringLiteral("2026"), period, emp, gLanguage, mode};
}

// This times the three calls the screen makes when opening an appraisal. A wrong row count or a
// maximum other than 70 is reported on stderr, but the time is still returned.
double open(const QString& emp, const QString& period)
{
    const auto t0 = Clock::now();
    // FetchRow reads the first row of this result before the next call replaces it.
    ExecSQL(Proc(QStringLiteral("sp_kv_selScoreLevel"), {Org, QString(), QStringLiteral("COUNTSCORE")}));
    FetchRow();
    ExecSQL(Proc(QStringLiteral("sp_kv_selCompetency"), args(emp, period, QStringLiteral("DETAIL"))));
    const int rows = ResultRowCount();
    ExecSQL(Proc(QStringLiteral("sp_kv_selCompetency"), args(emp, period, QStringLiteral("MAXSCORE"))));
    FetchRow();
    const double secs = secondsSince(t0);
    if (rows != 20 || gData[2] != QLatin1String("70"))
        std::fprintf(stderr, "unexpected appraisal: %d rows, maximum %s\n", rows, qPrintable(gData[2]));
    return secs;
}

// The current rows are read before the clock starts, so only the delete and the 20 writes are
// timed.
double save(const QString& emp, const QString& period)
{
    ExecSQL(Proc(QStringLiteral("sp_kv_selCompetency"), args(emp, period, QStringLiteral("DETAIL"))));
    const QVector<QStringList> rows = ResultRows();
    const auto t0 = Clock::now();
    {
        Transaction t;
        // This "DEL" call names only the employee and the period, with empty structure fields, and
        // precedes the 20 "UPD" writes.
        bool ok = ExecSQL(Proc(QStringLiteral("sp_kv_InsUpdDelCompetency"),
                               {Org, "2026", period, emp, "", "0", "", "0", "0", "0", "", "DEL"}));
        // Once a call fails, the && stops any further calls, and the failure is reported instead
        // of committing.
        for (const QStringList& r : rows)
            ok = ok && ExecSQL(Proc(QStringLiteral("sp_kv_InsUpdDelCompetency"),
                                    {Org, "2026", period, emp, r[0].right(10).trimmed(), "0.05", "V4", "4", "0", "1",
                                     "Saved by the bench", "UPD"}));
        if (!ok || !t.commit())
            std::fprintf(stderr, "the save failed\n");
    }
    return secondsSince(t0);
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    gLanguage = QStringLiteral("Eng");
    gModule = QStringLiteral("TRN");
    gUserAccess = QStringLiteral("ALL");   // the appraiser sees every employee
    const auto t0 = Clock::now();
    prepare();
    std::printf("prepared 10,000 employees and 2,000,000 appraisal rows in %.1f s\n", secondsSince(t0));

    constexpr int runs = 20;
    std::vector<double> opened, saved;
    for (int i = 0; i < runs; ++i) {
        // The employee number is 500·i + 17 padded to five digits, so runs 0 to 19 touch E00017 to
        // E09517, each a distinct employee.
        const QString emp = QStringLiteral("E%1").arg(500 * i + 17, 5, 10, QLatin1Char('0'));
        // The period is i mod 10 + 1, so each of P01 to P10 is opened and saved twice.
        const QString period = QStringLiteral("P%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0'));
        opened.push_back(open(emp, period));
        saved.push_back(save(emp, period));
    }
    std::sort(opened.begin(), opened.end());
    std::sort(saved.begin(), saved.end());
    std::printf("Competency appraisal, 10,000 employees x 20 structures x 10 periods (%d employees):\n", runs);
    // With 20 sorted times, index 10 is the upper of the two middle values, and front() is the
    // fastest run.
    std::printf("  open (COUNTSCORE, DETAIL, MAXSCORE)  median %7.2f ms  best %7.2f ms   (target 50 ms)\n",
                opened[runs / 2] * 1e3, opened.front() * 1e3);
    std::printf("  save of 20 rows                      median %7.2f ms  best %7.2f ms   (target 100 ms)\n",
                saved[runs / 2] * 1e3, saved.front() * 1e3);
    // The benchmark database is dropped after the report so the next run starts from an empty one.
    testdb::dropDatabase();
    return 0;
}
