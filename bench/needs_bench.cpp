// Training needs of a cost centre of 3,000 employees with 1,000 courses flagged for needs:
// the employee list of a course filled into the employee screen's grid, the save of 3,000
// ticks, and the course grid of the needs screen.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/needs_bench
#include "bench/benchutil.h"
#include "bench/libpqfloor.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/testing/testdb.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "needs/frmTNATransaction.h"
#include "needs/frmTNATransaction2.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('BENCH', 'CC1', 'Big'), ('BENCH', 'CC2', 'Other');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('BENCH', 'G1', 'One'), ('BENCH', 'G2', 'Two');"
        "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('BENCH', 'T1', 'Clerk');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, titlecode, joindate)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1', CASE WHEN g <= 3000 THEN 'CC1' ELSE 'CC2' END,"
        "  CASE WHEN g % 2 = 0 THEN 'G1' ELSE 'G2' END, 'T1', DATE '2000-01-01' + g FROM generate_series(1, 6000) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn)"
        " SELECT 'BENCH', 'C' || lpad(g::text, 5, '0'), 'Course ' || g, 'SK', 100 + g, 1 FROM generate_series(1, 1000) g;"
        "INSERT INTO ox_users (userid, username) VALUES ('benchuser', 'Bench');"
        // the benchmark's users hold every task, as the administrator does
        "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', u.userid, t.taskcode"
        " FROM ox_users u CROSS JOIN ox_tasks t WHERE t.module = 'TRN' ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_userassignfinance VALUES ('benchuser', 'BENCH', 'CC1');"
        "INSERT INTO wn_tnaperiod VALUES ('BENCH', 2027, '2026-10-01', '2026-12-31', '0');"
        // needs of other courses, so the counts have something to count
        "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby)"
        " SELECT 'BENCH', 'C' || lpad((1 + g % 999 + 1)::text, 5, '0'), 'CC1', 2027, 'E' || lpad(g::text, 6, '0'), 'x'"
        " FROM generate_series(1, 3000) g;"
        // planned on the statistics of the tables as loaded, as a working database is
        "ANALYZE;"));
}

// Clears the course box first, so that each run's LocateComboItem picks C00001 afresh rather than
// finding it already chosen. Only that call is timed, and it should fill the grid with C00001's
// candidates: the 3,000 CC1 employees.
double loadEmployees(frmTNATransaction2& e)
{
    e.cboCourse->setCurrentIndex(-1);
    const auto t0 = Clock::now();
    LocateComboItem(e.cboCourse, QStringLiteral("C00001"), 10, QStringLiteral("R"));
    const double secs = secondsSince(t0);
    if (e.grdDetail->maxRows() != 3000)
        std::fprintf(stderr, "unexpected employee rows %d\n", e.grdDetail->maxRows());
    return secs;
}

// Ticks column 1 of every row before the clock starts, so only cmdUpdate_Click, the save itself,
// is timed.
double saveTicks(frmTNATransaction2& e)
{
    for (int r = 1; r <= e.grdDetail->maxRows(); ++r)
        e.grdDetail->setChecked(1, r, true);
    const auto t0 = Clock::now();
    e.cmdUpdate_Click();
    return secondsSince(t0);
}

// Choosing the first year fills the needs screen's course grid; all 1,000 courses are flagged
// includetn = 1, hence the expected 1,000 rows.
double loadCourses(frmTNATransaction& s)
{
    const auto t0 = Clock::now();
    Choose(s.cboYear, 0);
    const double secs = secondsSince(t0);
    if (s.grdDetail->maxRows() != 1000)
        std::fprintf(stderr, "unexpected course rows %d\n", s.grdDetail->maxRows());
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    ReadDateSetting();
    prepare();
    // Set after prepare and before the forms and the libpq connection, which read gUserID. prepare
    // assigned this user to CC1, the cost centre whose needs are saved.
    gUserID = QStringLiteral("benchuser");

    frmTNATransaction2 e;
    e.txtRegisNo->setText(QStringLiteral("BENCH"));
    e.lblFinID->setText(QStringLiteral("CC1"));
    e.lblYear->setText(QStringLiteral("2027"));
    // Fills the course box that loadEmployees searches, using the organisation, cost centre and
    // year set just above.
    e.FillCourse();
    frmTNATransaction s;
    SelectOrganisation(s.cboOrgan, QStringLiteral("BENCH"));
    // Picks the last category in the box, whichever it is.
    Choose(s.cboCategory, s.cboCategory->count() - 1);

    // The save's calls, for the row-by-row way and the floor: DEL, then one ADD per tick.
    const QString proc = QStringLiteral("sp_kv_insdeltnatransaction");
    const QStringList key{QStringLiteral("BENCH"), QStringLiteral("C00001"), QStringLiteral("CC1"), QStringLiteral("2027")};
    // The DEL call leaves the employee and the last argument empty; it clears the course's needs
    // for CC1 and 2027 before the ADDs.
    const QVector<QStringList> first{QStringList{proc} << key << QString() << QStringLiteral("DEL") << QString()};
    QVector<QStringList> ticks;
    // Employee ids E000001 to E003000, the employees prepare puts in CC1, each ticked with ADD and
    // P.
    for (int g = 1; g <= 3000; ++g)
        ticks.append(QStringList(key) << QStringLiteral("E%1").arg(g, 6, 10, QLatin1Char('0')) << QStringLiteral("ADD")
                                      << QStringLiteral("P"));
    // Logs in as benchuser, because gUserID is already set.
    bench::Libpq pq;

    constexpr int runs = 7;
    std::vector<double> load, save, rowByRow, pipeline, floor, courses;
    // Each way of saving starts with the same DEL and writes the same 3,000 rows, so every timed
    // save meets the same stored data. The settle calls on kv_tnatransaction come between the
    // timed steps, outside their clocks.
    for (int i = 0; i < runs; ++i) {
        const QString written = QStringLiteral("kv_tnatransaction");
        load.push_back(loadEmployees(e));
        bench::settle(written);
        save.push_back(saveTicks(e));
        bench::settle(written);
        rowByRow.push_back(bench::rowByRowSave(proc, ticks, first));
        bench::settle(written);
        pipeline.push_back(pq.pipelinedSave(proc, ticks, first));
        bench::settle(written);
        floor.push_back(pq.statementSave(proc, ticks, first));
        courses.push_back(loadCourses(s));
    }
    // Each save replaces C00001's needs outright, so exactly 3,000 should remain after the 35
    // saves (seven runs of five). A different count means a save lost or duplicated rows.
    const QString stored = QueryValue(QStringLiteral(
        "SELECT count(*) FROM kv_tnatransaction WHERE regisno = 'BENCH' AND courseid = 'C00001'"));
    if (stored != QLatin1String("3000"))
        std::fprintf(stderr, "unexpected stored needs %s\n", qPrintable(stored));
    // The figures are bench::middle of the seven runs; the targets in the text are printed for
    // comparison only and not checked.
    std::printf("Training needs, cost centre of 3,000 employees, 1,000 courses (medians of %d):\n", runs);
    std::printf("  employee list of a course        %7.3f s   (target 0.200 s)\n", bench::middle(load));
    bench::printSave("save of 3,000 ticks", bench::middle(save), bench::middle(rowByRow),
                     bench::middle(pipeline), bench::middle(floor), 0.3);
    std::printf("  course grid of the needs screen  %7.3f s   (target 0.100 s)\n", bench::middle(courses));
    // Drops the benchmark's database after the results are printed.
    testdb::dropDatabase();
    return 0;
}
