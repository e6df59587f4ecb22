// Training records by course: the available employees of a course in an organisation of
// 10,000 employees (the course load of the screen, into its list), and the save of one record
// for each of 1,000 selected employees (duplicate tests and writes in one transaction).
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/records_bench
#include "attendance/frmtrainingbycc.h"
#include "bench/benchutil.h"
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
        " VALUES ('benchuser', 'Bench', 'x', '0', 'ALL', '0');"));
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
    constexpr int runs = 3;
    double load = 1e9, write = 1e9;
    for (int i = 0; i < runs; ++i) {
        load = std::min(load, loadCourse(s));
        write = std::min(write, save(s, ui, i + 1));
    }
    std::printf("Training records by course, organisation of 10,000 employees (best of %d):\n", runs);
    std::printf("  course load, available list     %7.3f s   (target 0.300 s)\n", load);
    std::printf("  save for 1,000 employees        %7.3f s   (target 1.000 s)\n", write);
    testdb::dropDatabase();
    return 0;
}
