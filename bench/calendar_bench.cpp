// Training calendars on an organisation with 2,000 course runs over one year (runs of one to
// five days, ten participants each): the month calendar's build of the current month (its
// 62 statements and 42 cells) and the grid calendar's read of that month.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/calendar_bench
#include "bench/benchutil.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/testing/testdb.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "scheduling/frmCalendar.h"
#include "scheduling/frmTrainingCalendar.h"

#include <QComboBox>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_employee (regisno, empid, empname)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 5, '0'), 'Employee ' || g FROM generate_series(1, 500) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BENCH', 'CT', 'Attendance');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid)"
        " SELECT 'BENCH', 'C' || g, 'Course number ' || g, 'SK' FROM generate_series(1, 100) g;"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        "  costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " SELECT 'BENCH', 'C' || (1 + g % 100), d, d + (g % 5), 'INT', 'P1', 8, 100, d - 30, d - 1, 1, 20, 1, 2,"
        "        'SBL', 'CT'"
        "   FROM generate_series(0, 1999) g,"
        "        LATERAL (SELECT (date_trunc('year', current_date) + (g * 365 / 2000) * interval '1 day')::date AS d) s;"
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
        " SELECT r.regisno, r.courseid, r.datestart, 1 + e % 2, 'E' || lpad((1 + (e * 37 + extract(doy FROM"
        "        r.datestart)::int) % 500)::text, 5, '0'), CASE WHEN e = 0 THEN 'RN' ELSE 'AN' END"
        "   FROM kv_courseschedule r, generate_series(0, 9) e WHERE r.regisno = 'BENCH'"
        " ON CONFLICT DO NOTHING;"
        "ANALYZE;"));
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    ReadDateSetting();
    prepare();

    frmCalendar cal;
    SelectOrganisation(cal.cboOrgan, QStringLiteral("BENCH"));   // builds the current month
    frmTrainingCalendar grid;
    SelectOrganisation(grid.cboOrgan, QStringLiteral("BENCH"));
    constexpr int runs = 5;
    double build = 1e9, read = 1e9;
    for (int i = 0; i < runs; ++i) {
        // Forth and back: the second build is the current month again.
        cal.cmdNext_Click();
        const auto t0 = Clock::now();
        cal.cmdPrev_Click();
        build = std::min(build, secondsSince(t0));
        const auto t1 = Clock::now();
        grid.LoadCalendarGrid();
        read = std::min(read, secondsSince(t1));
    }
    std::printf("Training calendars, 2,000 runs over one year, month %s (best of %d):\n",
                qPrintable(cal.CalendarDate.mid(3)), runs);
    std::printf("  month build, 62 statements, 42 cells   %7.3f s   (target 0.100 s)\n", build);
    std::printf("  grid calendar read, %d runs            %7.3f s   (target 0.050 s)\n",
                grid.grdDetail->maxRows(), read);
    testdb::dropDatabase();
    return 0;
}
