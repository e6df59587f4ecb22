// The training needs report by department: 10,000 employees in 200 departments with 50,000
// needs of one year, every department chosen and written as a work row as the screen does.
// Figures: the data function on the server, its rows read through the query layer, and the
// layout with the PDF in pages per second.
//   eval "$(TRAINING_DEV_PORT=PORT scripts/devdb.sh)"; build/bench/trainingneeds_bench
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

// Employee g is in department D(1 + g % 200), so each of the 200 departments holds 50 employees.
// Each employee gets five needs (n = 0..4) in course C(1 + (g*7 + n*37) % 200); for example g = 1
// gives C8 for n = 0 and C45 for n = 1, for 50,000 needs in all. The final ANALYZE gives the
// planner statistics on the loaded tables.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Benchmark Organisation Berhad');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) SELECT 'BENCH', 'D' || g, 'Department number ' || g"
        "  FROM generate_series(1, 200) g;"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) SELECT 'BENCH', 'CC' || g, 'Cost centre ' || g"
        "  FROM generate_series(1, 20) g;"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 5, '0'), 'Employee with an ordinary name ' || g, 'D' || (1 + g % 200),"
        "        'CC' || (1 + g % 20)"
        "   FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Category');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid, cost)"
        " SELECT 'BENCH', 'C' || g, 'Course on a subject of some length number ' || g, 'SK', 100 + g"
        "   FROM generate_series(1, 200) g;"
        "INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend) VALUES ('BENCH', 2027, '2026-10-01', '2026-12-31');"
        "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby)"
        " SELECT 'BENCH', 'C' || (1 + (g * 7 + n * 37) % 200), 'CC' || (1 + g % 20), 2027,"
        "        'E' || lpad(g::text, 5, '0'), 'bench'"
        "   FROM generate_series(1, 10000) g, generate_series(0, 4) n;"
        "ANALYZE;"));
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    ReadDateSetting();
    const QString file = QStringLiteral("kv_trainingNeeds.rpt");
    // The run stops with status 1 when the report template cannot be installed.
    if (!bench::installTemplate(file))
        return 1;
    prepare();
    QTemporaryDir dir;
    constexpr int runs = 3;

    // Every department chosen, as the screen writes them.
    const QString spid = QString::number(GetSpid());
    ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid}));
    // One ADD call per department, D1 to D200, which are the codes that prepare() inserted.
    for (int d = 1; d <= 200; ++d)
        ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ADD"), QStringLiteral("D%1").arg(d), spid}));

    const QStringList parameters{QStringLiteral("BENCH"), QStringLiteral("2027"), QStringLiteral("DEPARTMENT"), spid};
    // The best time is kept. Starting from 1e9 means the first run always replaces it.
    double functionSeconds = 1e9;
    QString rows;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        // The count comes back as text and is printed as the number of needs in the heading.
        rows = QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpt_trainingneeds(?, ?, ?, ?)"), parameters);
        functionSeconds = std::min(functionSeconds, secondsSince(t0));
    }

    ReportRequest request;
    request.templatePath = ReportFolder() + file;
    request.parameters = parameters;
    // The formula values are written as quoted strings, in the form the template's formulas take.
    request.formulas = {QStringLiteral("companyname = \"Benchmark Organisation Berhad\""), QStringLiteral("year = \"2027\"")};
    request.title = QStringLiteral("Training Needs Report");
    double readSeconds = 1e9;
    double renderSeconds = 1e9;
    int pages = 0;
    // Read and render keep their best times separately, so the two figures can come from different
    // runs. The page count is taken from the last run.
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        const auto run = RunReport(request);
        readSeconds = std::min(readSeconds, secondsSince(t0));
        t0 = Clock::now();
        const PageDocument doc = LayoutReport(*run, run->tpl.pageLayout());
        WritePdf(doc, dir.filePath(QStringLiteral("needs.pdf")), request.title);
        renderSeconds = std::min(renderSeconds, secondsSince(t0));
        pages = int(doc.pages.size());
    }
    // The department work rows are removed once the timing is done.
    ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid}));

    std::printf("Training needs by department, 10,000 employees in 200 departments, all chosen, %s needs of 2027"
                " (best of %d):\n",
                qPrintable(rows), runs);
    std::printf("  data function on the server                      %7.3f s   (target 1.000 s)\n", functionSeconds);
    std::printf("  its rows read through the query layer            %7.3f s\n", readSeconds);
    // Pages per second is the last page count divided by the best render time.
    std::printf("  layout and PDF, %d pages                       %7.3f s   %7.1f pages/s   (target 50 pages/s)\n",
                pages, renderSeconds, pages / renderSeconds);
    testdb::dropDatabase();
    return 0;
}
