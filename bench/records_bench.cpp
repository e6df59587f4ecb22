// Training records by course: the available employees of a course in an organisation of
// 10,000 employees (the course load of the screen, into its list), and the save of one record
// for each of 1,000 selected employees (duplicate tests and writes in one transaction).
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/records_bench
#include "attendance/frmtrainingbycc.h"
#include "bench/benchutil.h"
#include "bench/libpqfloor.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/testing/testdb.h"
#include "core/ui/datebox.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1' FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('BENCH', 'C1', 'Safety', 'SK');"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position) VALUES ('BENCH', 'C1', 'P1', 1);"
        "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled)"
        " VALUES ('benchuser', 'Bench', 'x', '0', 'ALL', '0');"
        // the benchmark's users hold every task, as the administrator does
        "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', u.userid, t.taskcode"
        " FROM ox_users u CROSS JOIN ox_tasks t WHERE t.module = 'TRN' ON CONFLICT DO NOTHING;"
        // planned on the statistics of the tables as loaded, as a working database is
        "ANALYZE;"));
}

double loadCourse(frmtrainingbycc& s)
{
    s.cboCourseID->setEditText(QStringLiteral("C1"));
    const auto t0 = Clock::now();
    s.Search(true);
    const double secs = secondsSince(t0);
    if (s.lstAEmp->count() != 10000)
        std::fprintf(stderr, "unexpected available count %d\n", s.lstAEmp->count());
    return secs;
}

double save(frmtrainingbycc& s, ScriptedPlatform& ui, int day)
{
    s.lstSEmp->clear();
    for (int i = 0; i < 1000; ++i)
        s.lstSEmp->addItem(s.lstAEmp->item(i * 10)->text());
    s.mskDateStart->setText(QStringLiteral("%1/01/2024").arg(day, 2, 10, QLatin1Char('0')));
    s.mskDateEnd->setText(QStringLiteral("28/01/2024"));
    ui.expectBox(QStringLiteral("sucessfully"));
    const auto t0 = Clock::now();
    s.cmdUpdate_Click();
    const double secs = secondsSince(t0);
    ui.verify();
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    ScriptedPlatform& ui = session.ui;
    ReadDateSetting();
    gUserID = QStringLiteral("benchuser");
    prepare();

    frmtrainingbycc s;
    SelectOrganisation(s.cboOrgan, QStringLiteral("BENCH"));
    // The save's calls for 1,000 employees starting on a day: the duplicate check and the write
    // of each, for the row-by-row way (as the save sent them before) and the floor.
    auto calls = [&s](int day) {
        QVector<QStringList> checks, writes;
        const QString start = QStringLiteral("%1/01/2024").arg(day, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 1000; ++i) {
            const QString emp = s.lstAEmp->item(i * 10)->text().left(10).trimmed();
            checks.append({QStringLiteral("BENCH"), emp, QStringLiteral("C1"), start});
            writes.append({QStringLiteral("BENCH"), emp, QStringLiteral("C1"), start, QStringLiteral("28/01/2024"),
                           QString(), QStringLiteral("P1"), QStringLiteral("add"), QString()});
        }
        return std::pair{checks, writes};
    };
    const QString check = QStringLiteral("sp_kv_chkTrainingTransaction");
    const QString write = QStringLiteral("sp_kv_insUpdDelTrainingTransaction");
    bench::Libpq pq;
    constexpr int runs = 7;
    std::vector<double> load, saves, rowByRow, pipeline, floor;
    for (int i = 0; i < runs; ++i) {
        const QString written = QStringLiteral("kv_trainingtransaction");
        load.push_back(loadCourse(s));
        bench::settle(written);
        saves.push_back(save(s, ui, i + 1));
        bench::settle(written);
        auto [checks, writes] = calls(i + 10);
        auto t0 = Clock::now();
        for (const QStringList& c : checks) {
            ExecSQL(Proc(check, c));
            FetchRow();
        }
        const double checked = secondsSince(t0);
        rowByRow.push_back(checked + bench::rowByRowSave(write, writes));
        auto [floorChecks, floorWrites] = calls(i + 20);
        bench::settle(written);
        t0 = Clock::now();
        pq.pipelinedSave(check, floorChecks);
        const double pipelineChecked = secondsSince(t0);
        pipeline.push_back(pipelineChecked + pq.pipelinedSave(write, floorWrites));
        // The floor writes the same records again: the pipeline's go first.
        testdb::psql(QStringLiteral("DELETE FROM kv_trainingtransaction WHERE regisno = 'BENCH' AND datestart = '2024-01-%1'")
                         .arg(i + 20));
        bench::settle(written);
        floor.push_back(pq.pipelined({bench::Libpq::rowsCall("kv_check_rows", check, floorChecks),
                                      bench::Libpq::rowsCall("kv_call_rows", write, floorWrites)}));
    }
    std::printf("Training records by course, organisation of 10,000 employees (medians of %d):\n", runs);
    std::printf("  course load, available list      %7.3f s   (target 0.300 s)\n", bench::middle(load));
    bench::printSave("save for 1,000 employees", bench::middle(saves), bench::middle(rowByRow),
                     bench::middle(pipeline), bench::middle(floor), 0.1);
    testdb::dropDatabase();
    return 0;
}
