// Attendance by course run: one day of a batch of 500 participants in a database of
// 1,000,000 attendance records (200 runs of ten days, 500 participants each), loaded into the
// by-course grid, and its save (a delete and a write per participant, in one transaction).
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/attendance_bench
#include "attendance/frmTrainAttenByCourse.h"
#include "bench/benchutil.h"
#include "bench/libpqfloor.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/testing/testdb.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// There are 200 runs of course C1, starting 14 days apart and lasting ten days. All 500 employees
// sit in batch 1 of every run, giving 100,000 participants.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_employee (regisno, empid, empname)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g FROM generate_series(1, 500) g;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BENCH', 'CT', 'Attendance');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('BENCH', 'C1', 'Safety', 'SK');"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BENCH', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " SELECT 'BENCH', 'C1', DATE '2020-01-01' + g * 14, DATE '2020-01-01' + g * 14 + 9, 'INT', 'P1', 8, 100,"
        " DATE '2019-01-01', DATE '2019-12-31', 1, 500, 1, 1, 'SBL', 'CT' FROM generate_series(0, 199) g;"
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
        " SELECT r.regisno, r.courseid, r.datestart, 1, e.empid, 'AN'"
        " FROM kv_courseschedule r CROSS JOIN yv_employee e WHERE r.regisno = 'BENCH' AND e.regisno = 'BENCH';"));
    // The records are consistent by construction: their keys are not checked row by row.
    for (int part = 0; part < 4; ++part)
        testdb::psql(QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid, attdate, attend, absent)"
            " SELECT p.regisno, p.courseid, p.datestart, 1, p.empid, p.datestart + d, 1, 0"
            " FROM kv_grpempcourse p CROSS JOIN generate_series(0, 9) d"
            " WHERE p.regisno = 'BENCH' AND p.datestart >= DATE '2020-01-01' + %1 * 700"
            " AND p.datestart < DATE '2020-01-01' + %2 * 700;")
                         .arg(part)
                         .arg(part + 1));
    // Only the two tables the timed load and save read are analysed after the bulk insert.
    testdb::psql(QStringLiteral("ANALYZE kv_trainattendance; ANALYZE kv_grpempcourse;"));
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    ReadDateSetting();
    gLanguage = QStringLiteral("Eng");
    gModule = QStringLiteral("TRN");
    const auto t0 = Clock::now();
    prepare();
    std::printf("1,000,000 attendance records prepared in %.1f s\n", secondsSince(t0));

    // The save's calls of one day of a run, for the row-by-row way and the floor: each of the
    // 500 participants marked present.
    const QString proc = QStringLiteral("sp_kv_InsUpdDelTrainAtt");
    // This builds 500 calls, one per participant of the run starting on start. Each call marks
    // that participant present (attend 1, absent 0) on day, in "UPD" mode, with dates written as
    // dd/MM/yyyy.
    auto calls = [](const QDate& start, const QDate& day) {
        QVector<QStringList> rows;
        for (int g = 1; g <= 500; ++g)
            rows.append({QStringLiteral("BENCH"), QStringLiteral("E%1").arg(g, 6, 10, QLatin1Char('0')),
                         QStringLiteral("C1"), start.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("1"),
                         day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("1"), QStringLiteral("0"), QString(),
                         QString(), QStringLiteral("UPD")});
        return rows;
    };
    bench::Libpq pq;
    constexpr int runs = 7;
    std::vector<double> load, write, rowByRow, pipeline, floor;
    for (int i = 0; i < runs; ++i) {
        // A new screen is built for each run so that no state carries over from the previous save.
        frmTrainAttenByCourse s;
        SelectOrganisation(s.cboOrgan, QStringLiteral("BENCH"));
        s.cboCourseID->setEditText(QStringLiteral("C1"));
        s.cmdCourseIDSearch_Click();
        Choose(s.cboPeriod, 100 + i);
        // Only choosing the day is timed, since that fills the grid with the batch's 500
        // participants.
        auto t = Clock::now();
        Choose(s.cboDate, 4);
        load.push_back(secondsSince(t));
        if (s.grdTrainAtten->maxRows() != 500)
            std::fprintf(stderr, "unexpected participant count %d\n", s.grdTrainAtten->maxRows());
        // cmdAll is clicked before the timed save so every row has a change to write.
        s.cmdAll->click();
        t = Clock::now();
        s.cmdUpdate_Click();
        write.push_back(secondsSince(t));
        // An empty course box afterwards is taken as the sign that the save went through.
        if (!s.cboCourseID->currentText().isEmpty())
            std::fprintf(stderr, "the save did not finish\n");
        // This is run 120 + i. The three comparison saves below write days 4, 5 and 6 of it, so
        // each writes a different day.
        const QDate start = QDate(2020, 1, 1).addDays(14 * (120 + i));
        rowByRow.push_back(bench::rowByRowSave(proc, calls(start, start.addDays(4))));
        pipeline.push_back(pq.pipelinedSave(proc, calls(start, start.addDays(5))));
        floor.push_back(pq.statementSave(proc, calls(start, start.addDays(6))));
    }
    std::printf("Attendance by course run, a day of a 500-participant batch (medians of %d):\n", runs);
    // Each figure is bench::middle of the seven runs, printed as the median.
    std::printf("  day load into the grid           %7.3f s   (target 0.100 s)\n", bench::middle(load));
    bench::printSave("save of the day", bench::middle(write), bench::middle(rowByRow), bench::middle(pipeline),
                     bench::middle(floor), 0.5);
    testdb::dropDatabase();
    return 0;
}
