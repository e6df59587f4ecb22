// Positions of an organisation with 10,000 employees, 1,000 positions and 150,000 position
// records (ten current and five target records per employee): choosing an employee on the
// target position screen, and loading and saving a position that requires 300 structures on
// the assignment screen.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/positions_bench
#include "bench/benchutil.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/ui/pickers.h"
#include "positions/frmGrpEmpPosition.h"
#include "positions/frmGrpPositionComp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// Builds the data in one psql batch. P0001 requires S0001 to S0300 with score g % 101. Every other
// position p requires the 40 structures 1 + (p + 9k) % 400. Each employee gets ten current records
// dated 2010 to 2019, of which only k = 9 is current, and five targets dated 2020 to 2024, of
// which only k = 4 is current. That makes 10,000 × 15 = 150,000 records. For example, employee 1
// at k = 0 gets position 1 + 7 % 1000, which is P0008.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('BENCHUSER', 'Bench', 'ALL');"
        // the benchmark's users hold every task, as the administrator does
        "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', u.userid, t.taskcode"
        " FROM ox_users u CROSS JOIN ox_tasks t WHERE t.module = 'TRN' ON CONFLICT DO NOTHING;"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('BENCH', 'T1', 'Clerk');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, titlecode, joindate)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1', 'T1', DATE '2000-01-01' + g"
        " FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_competencysub (regisno, comsubid, description)"
        " SELECT 'BENCH', 'S' || lpad(g::text, 4, '0'), 'Structure ' || g FROM generate_series(1, 400) g;"
        "INSERT INTO kv_position (regisno, positionid, description)"
        " SELECT 'BENCH', 'P' || lpad(g::text, 4, '0'), 'Position ' || g FROM generate_series(1, 1000) g;"
        // P0001 requires 300 structures, every other position 40.
        "INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score)"
        " SELECT 'BENCH', 'P0001', 'S' || lpad(g::text, 4, '0'), g % 101 FROM generate_series(1, 300) g;"
        "INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score)"
        " SELECT 'BENCH', 'P' || lpad(p::text, 4, '0'), 'S' || lpad((1 + (p + k * 9) % 400)::text, 4, '0'), 50"
        " FROM generate_series(2, 1000) p, generate_series(0, 39) k;"
        // Ten current records a year apart, the newest flagged; five target records likewise.
        "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent, remark)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'P' || lpad((1 + (g * 7 + k * 13) % 1000)::text, 4, '0'),"
        "  make_date(2010 + k, 1, 1), k = 9, 'record ' || k"
        " FROM generate_series(1, 10000) g, generate_series(0, 9) k;"
        "INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent, remark)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'P' || lpad((1 + (g * 11 + k * 17) % 1000)::text, 4, '0'),"
        "  make_date(2020 + k, 1, 1), k = 4, 'target ' || k"
        " FROM generate_series(1, 10000) g, generate_series(0, 4) k;"
        "ANALYZE;"));
}

// Cancel resets the screen, then the employee id is typed and only the search click is timed. A
// correct result is edit mode "UPD", all 1,000 positions in the combo, and a filled current
// position.
double choose(frmGrpEmpPosition& s, int n)
{
    // main passes n = 1 + i × 1999, that is 1, 2000, 3999, 5998 and 7997, all within the 10,000
    // employees.
    const QString emp = QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0'));
    s.cmdCancel_Click();
    s.emp->cboEmpID->setEditText(emp);
    const auto t0 = Clock::now();
    s.emp->cmdEmpIDSearch->click();
    const double secs = secondsSince(t0);
    if (s.EditMode != QLatin1String("UPD") || s.cboPosition->count() != 1000 || s.txtCurrentPosition->text().isEmpty())
        std::fprintf(stderr, "unexpected screen for %s: mode \"%s\", %d positions\n", qPrintable(emp),
                     qPrintable(s.EditMode), s.cboPosition->count());
    return secs;
}

// Only the search is timed, after Cancel clears the previous load. Selected should be P0001's 300
// structures, and available the other 400 − 300 = 100.
double load(frmGrpPositionComp& s)
{
    s.Cancel();
    s.cboKey->setEditText(QStringLiteral("P0001"));
    const auto t0 = Clock::now();
    s.Search(true);
    const double secs = secondsSince(t0);
    if (s.lstRight->count() != 300 || s.lstLeft->count() != 100)
        std::fprintf(stderr, "unexpected lists: %d selected, %d available\n", s.lstRight->count(), s.lstLeft->count());
    return secs;
}

// Saves whatever load left on the screen. The check recomputes each score from the structure id,
// so S0042 must still score 42 % 101 = 42, as prepare stored it.
double save(frmGrpPositionComp& s)
{
    const auto t0 = Clock::now();
    s.Save();
    const double secs = secondsSince(t0);
    if (QueryValue(QStringLiteral("SELECT count(*) FROM kv_positioncomp WHERE regisno = 'BENCH' AND positionid = 'P0001'"
                                  " AND score = substr(comsubid, 2)::int % 101")) != QLatin1String("300"))
        std::fprintf(stderr, "the structures were not saved with their scores\n");
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    // These globals are set before any screen is built. BENCHUSER is the user that prepare gives
    // every TRN task.
    gLanguage = QStringLiteral("Eng");
    gModule = QStringLiteral("TRN");
    gUserID = QStringLiteral("BENCHUSER");
    gUserAccess = QStringLiteral("ALL");
    prepare();
    // Checks the 150,000 records worked out in prepare.
    const QString records = QueryValue(QStringLiteral(
        "SELECT (SELECT count(*) FROM kv_empposition) + (SELECT count(*) FROM kv_targetposition)"));
    if (records != QLatin1String("150000"))
        std::fprintf(stderr, "unexpected record count %s\n", qPrintable(records));

    constexpr int runs = 5;
    // Each figure keeps the fastest of the runs, starting from 1e9 seconds so the first run always
    // replaces it.
    double chosen = 1e9;
    {
        // The block ends this screen's life before the structures screen is built.
        frmGrpEmpTargetPosition target;
        SelectOrganisation(target.cboOrgan, QStringLiteral("BENCH"));
        for (int i = 0; i < runs; ++i)
            chosen = std::min(chosen, choose(target, 1 + i * 1999));
    }
    double loaded = 1e9, saved = 1e9;
    {
        frmGrpPositionComp structures;
        SelectOrganisation(structures.cboOrgan, QStringLiteral("BENCH"));
        for (int i = 0; i < runs; ++i) {
            // Load comes before save in each run, so every save writes the 300 structures just
            // loaded.
            loaded = std::min(loaded, load(structures));
            saved = std::min(saved, save(structures));
        }
    }
    std::printf("Positions, 10,000 employees, 1,000 positions, 150,000 position records (best of %d):\n", runs);
    std::printf("  choosing an employee (target position)   %7.2f ms   (target 50 ms)\n", chosen * 1e3);
    std::printf("  loading a position of 300 structures     %7.2f ms   (target 100 ms)\n", loaded * 1e3);
    std::printf("  saving its 300 structures                %7.2f ms   (target 500 ms)\n", saved * 1e3);
    // Removes the benchmark database after the report.
    testdb::dropDatabase();
    return 0;
}
