// Report figures on 10,000 employees, 1,000 courses and 4,000 runs of one year with 80,000
// participants (and a training record for each): the overall training plan end to end (data,
// layout, PDF), and the training hours of all 10,000 employees with their work rows written
// and deleted one by one as the screen does, in pages per second.
//   eval "$(TRAINING_DEV_PORT=PORT scripts/devdb.sh)"; build/bench/trainingplan_bench
#include "bench/benchutil.h"
#include "core/config.h"
#include "core/testing/testdb.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// Schedule g (0..3999) runs course C(1 + g % 1000), so each course runs four times. It starts on
// day g/1000 + (g % 1000)*360/1000 of 2026 (integer division): g = 1500 gives 1 + 180 = 181 days
// after 1 January, which is 1 July. It ends g % 3 days later. Each run has 20 participants, n =
// 0..19, with employee 1 + (rn*7 + n*500) % 10000. Participant n = 0 has status RN and the others
// AN. Training records are written only for the participants that are not RN, which makes 19 per
// run.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Benchmark Organisation Berhad');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) SELECT 'BENCH', 'D' || g, 'Department ' || g"
        "  FROM generate_series(1, 50) g;"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 5, '0'), 'Employee with an ordinary name ' || g, 'D' || (1 + g % 50)"
        "   FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) SELECT 'BENCH', 'SK' || g, 'Category ' || g"
        "  FROM generate_series(1, 10) g;"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BENCH', 'CT', 'Attendance');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid)"
        " SELECT 'BENCH', 'C' || g, 'Course on a subject of some length number ' || g, 'SK' || (1 + g % 10)"
        "   FROM generate_series(1, 1000) g;"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        "  costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " SELECT 'BENCH', 'C' || (1 + g % 1000), d, d + (g % 3), 'INT', 'P1', 8, 100, d - 30, d - 1, 1, 20, 1, 1,"
        "        'SBL', 'CT'"
        "   FROM generate_series(0, 3999) g,"
        "        LATERAL (SELECT make_date(2026, 1, 1) + (g / 1000 + (g % 1000) * 360 / 1000) AS d) s;"
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
        " SELECT r.regisno, r.courseid, r.datestart, 1, 'E' || lpad((1 + (rn * 7 + n * 500) % 10000)::text, 5, '0'),"
        "        CASE WHEN n = 0 THEN 'RN' ELSE 'AN' END"
        "   FROM (SELECT *, row_number() OVER (ORDER BY courseid, datestart) - 1 AS rn FROM kv_courseschedule"
        "          WHERE regisno = 'BENCH') r, generate_series(0, 19) n;"
        "INSERT INTO kv_coursecost (regisno, courseid, datestart, costtype, amount)"
        " SELECT regisno, courseid, datestart, 'FEE', 1500 FROM kv_courseschedule WHERE regisno = 'BENCH';"
        "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid)"
        " SELECT p.regisno, p.empid, p.courseid, p.datestart, r.dateend, 'P1' FROM kv_grpempcourse p"
        "   JOIN kv_courseschedule r USING (regisno, courseid, datestart) WHERE p.regisno = 'BENCH' AND p.status <> 'RN';"
        "ANALYZE;"));
}

// Reads, lays out and writes one report; answers its pages.
int render(const ReportRequest& request, const QString& pdf)
{
    // The three stages run in order because the layout needs the read rows and the template's page
    // layout, and the PDF needs the laid-out pages.
    const auto run = RunReport(request);
    const PageDocument doc = LayoutReport(*run, run->tpl.pageLayout());
    WritePdf(doc, pdf, request.title);
    return int(doc.pages.size());
}

} // namespace

int main(int argc, char** argv)
{
    // The two templates are installed in order, and if the first fails the second is not tried.
    // Either failure ends the run with status 1.
    bench::ScreenSession session(argc, argv);
    ReadDateSetting();
    if (!bench::installTemplate(QStringLiteral("kv_traningPlan.rpt")) || !bench::installTemplate(QStringLiteral("kv_emptraindetail.rpt")))
        return 1;
    prepare();
    QTemporaryDir dir;
    constexpr int runs = 3;

    ReportRequest plan;
    plan.templatePath = ReportFolder() + QStringLiteral("kv_traningPlan.rpt");
    // Organisation and year, and the year matches the 2026 schedule dates made by prepare().
    plan.parameters = {QStringLiteral("BENCH"), QStringLiteral("2026")};
    plan.title = QStringLiteral("Overall Training Plan Report");
    double planSeconds = 1e9;
    int planPages = 0;
    // Each run times the whole report from data to PDF, and the best of three is kept.
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        planPages = render(plan, dir.filePath(QStringLiteral("plan.pdf")));
        planSeconds = std::min(planSeconds, secondsSince(t0));
    }

    const QString spid = QString::number(GetSpid());
    ReportRequest hours;
    hours.templatePath = ReportFolder() + QStringLiteral("kv_emptraindetail.rpt");
    // The same spid keys the work rows written below, so the report reads the employees listed for
    // this connection.
    hours.parameters = {QStringLiteral("BENCH"), spid, QStringLiteral("RPT")};
    hours.formulas = {QStringLiteral("OrganName = \"Benchmark Organisation Berhad\"")};
    hours.title = QStringLiteral("Training Hours By Employees");
    double hoursSeconds = 1e9;
    int hoursPages = 0;
    for (int i = 0; i < runs; ++i) {
        // The timer starts before the work rows are written, so the figure covers everything the
        // screen does: clearing the list, 10,000 single ADD calls, the report itself and the final
        // clean-up.
        const auto t0 = Clock::now();
        ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid}));
        // arg(e, 5, 10, '0') pads the number to five digits, so e = 42 gives E00042, the same form
        // as the lpad employee ids in prepare().
        for (int e = 1; e <= 10000; ++e)
            ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"),
                         {QStringLiteral("ADD"), QStringLiteral("E%1").arg(e, 5, 10, QChar(u'0')), spid}));
        hoursPages = render(hours, dir.filePath(QStringLiteral("hours.pdf")));
        // The work rows are deleted inside the timed span, as the screen deletes them after each
        // report.
        ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid}));
        hoursSeconds = std::min(hoursSeconds, secondsSince(t0));
    }

    std::printf("Report figures, 10,000 employees, 1,000 courses, 4,000 runs of 2026, 80,000 participants (best of %d):\n",
                runs);
    std::printf("  overall training plan, %d pages, end to end       %7.3f s   (target 2.000 s)\n", planPages,
                planSeconds);
    std::printf("  training hours of 10,000 employees, %d pages,\n", hoursPages);
    // Pages per second is the last page count divided by the best time, and that time includes
    // writing and deleting the work rows.
    std::printf("    work rows, data, layout and PDF                  %7.3f s   %7.1f pages/s   (target 50 pages/s)\n",
                hoursSeconds, hoursPages / hoursSeconds);
    testdb::dropDatabase();
    return 0;
}
