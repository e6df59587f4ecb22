// The grading that applies to an employee (the description viewer's lookup) in an
// organisation of 10,000 employees with 100,000 stored gradings: the whole organisation's,
// ten divisions' and 89 departments' for five job levels and 200 sub competencies.  Each
// employee's job level comes from the grade's grouping, or the title's when the grade has
// none.  The lookup is averaged over 10,000 calls across employees, competencies and types.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/grading_bench
#include "bench/benchutil.h"
#include "core/globals.h"

#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_division (regisno, divcode, divname)"
        " SELECT 'BENCH', 'V' || g, 'Division ' || g FROM generate_series(0, 9) g;"
        "INSERT INTO yv_department (regisno, deptcode, deptname, divcode)"
        " SELECT 'BENCH', 'D' || g, 'Department ' || g, 'V' || (g % 10) FROM generate_series(0, 99) g;"
        "INSERT INTO yv_section (regisno, sectioncode, sectionname)"
        " SELECT 'BENCH', 'C' || g, 'Section ' || g FROM generate_series(0, 499) g;"
        "INSERT INTO yv_jobgrade (regisno, gradecode, gradename)"
        " SELECT 'BENCH', 'G' || g, 'Grade ' || g FROM generate_series(0, 9) g;"
        "INSERT INTO yv_jobtitle (regisno, titlecode, titlename)"
        " SELECT 'BENCH', 'T' || g, 'Title ' || g FROM generate_series(0, 19) g;"
        "INSERT INTO kv_joblevel (regisno, levelid, description)"
        " SELECT 'BENCH', 'L' || g, 'Level ' || g FROM generate_series(0, 4) g;"
        // Grades G0-G7 and every title are grouped; G8 and G9 fall back to the title.
        "INSERT INTO kv_grplevel (regisno, groupby, code, levelid)"
        " SELECT 'BENCH', 'JG', 'G' || g, 'L' || (g % 5) FROM generate_series(0, 7) g;"
        "INSERT INTO kv_grplevel (regisno, groupby, code, levelid)"
        " SELECT 'BENCH', 'JT', 'T' || g, 'L' || (g % 5) FROM generate_series(0, 19) g;"
        "INSERT INTO yv_employee (regisno, empid, empname, divcode, deptcode, sectioncode, gradecode, titlecode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'V' || (g % 100 % 10), 'D' || (g % 100),"
        "  'C' || (g % 500), 'G' || (g % 10), 'T' || (g % 20) FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_competencysub (regisno, comsubid, description)"
        " SELECT 'BENCH', 'S' || lpad(g::text, 4, '0'), 'Structure ' || g FROM generate_series(0, 199) g;"
        "INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description)"
        " SELECT 'BENCH', u.t, u.c, 'L' || l, 'S' || lpad(s::text, 4, '0'), repeat('Grading text ', 40)"
        " FROM (SELECT 'ORG' AS t, '~~' AS c"
        "       UNION ALL SELECT 'DIV', 'V' || g FROM generate_series(0, 9) g"
        "       UNION ALL SELECT 'DEPT', 'D' || g FROM generate_series(0, 88) g) u,"
        "      generate_series(0, 4) l, generate_series(0, 199) s;"
        "ANALYZE;"));
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    prepare();
    const QString stored = QueryValue(QStringLiteral("SELECT count(*) FROM kv_levelcompgrade WHERE regisno = 'BENCH'"));
    if (stored != QLatin1String("100000"))
        std::fprintf(stderr, "unexpected stored gradings %s\n", qPrintable(stored));

    const QString types[] = {QStringLiteral("ORG"), QStringLiteral("DIV"), QStringLiteral("DEPT"), QStringLiteral("SEC")};
    constexpr int calls = 10000;
    int shown = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) {
        const QString emp = QStringLiteral("E%1").arg(1 + (i * 7919) % 10000, 6, 10, QLatin1Char('0'));
        const QString sub = QStringLiteral("S%1").arg(i % 200, 4, 10, QLatin1Char('0'));
        ExecSQL(Proc(QStringLiteral("sp_kv_selAvaiGrading"), {emp, sub, types[i % 4], QStringLiteral("BENCH")}));
        FetchRow();
        shown += gFound && !gData[1].isEmpty() ? 1 : 0;
    }
    const double mean = secondsSince(t0) / calls;
    std::printf("Grading lookup, 10,000 employees, 100,000 gradings:\n");
    std::printf("  sp_kv_selAvaiGrading (mean of 10,000)  %7.3f ms   (target 1 ms; %d of them found a grading)\n",
                mean * 1e3, shown);
    testdb::dropDatabase();
    return 0;
}
