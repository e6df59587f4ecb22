// Gap analysis of an organisation with 10,000 employees and 1,000 positions of 40 structures
// each (with score limits), 400,000 stored gap rows: picking an employee on the screen
// (details, target, both sides with their remarks), the training proposal of a typed score,
// and the screen's Update of both sides with the target position in one transaction.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/gapanalysis_bench
#include "bench/benchutil.h"
#include "appraisal/frmGapAnalysis.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

const QString O = QStringLiteral("BENCH");

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BENCH', 'D1', 'Everyone');"
        "INSERT INTO yv_section (regisno, sectioncode, sectionname) VALUES ('BENCH', 'C1', 'Section');"
        "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('BENCH', 'T1', 'Clerk');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, sectioncode, titlecode)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'Employee ' || g, 'D1', 'C1', 'T1'"
        " FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_competencysub (regisno, comsubid, description)"
        " SELECT 'BENCH', 'S' || lpad(g::text, 4, '0'), 'Structure ' || g FROM generate_series(0, 199) g;"
        "INSERT INTO kv_position (regisno, positionid, description)"
        " SELECT 'BENCH', 'P' || lpad(g::text, 4, '0'), 'Position ' || g FROM generate_series(1, 1000) g;"
        "INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score)"
        " SELECT 'BENCH', 'P' || lpad(p::text, 4, '0'), 'S' || lpad(((p + k * 5) % 200)::text, 4, '0'), 50 + k"
        " FROM generate_series(1, 1000) p, generate_series(0, 39) k;"
        "INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance)"
        " SELECT regisno, positionid, comsubid, s, s = 50, s = 80 FROM kv_positioncomp, (VALUES (50), (80)) v(s)"
        " WHERE regisno = 'BENCH';"
        "INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance)"
        " SELECT 'BENCH', positionid, '~~ALL~~', s, true, s = 90 FROM kv_position, (VALUES (40), (90)) v(s)"
        " WHERE regisno = 'BENCH';"
        "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'P' || lpad((1 + g % 1000)::text, 4, '0'), DATE '2020-01-01', true"
        " FROM generate_series(1, 10000) g;"
        "INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent)"
        " SELECT 'BENCH', 'E' || lpad(g::text, 6, '0'), 'P' || lpad((1 + (g + 1) % 1000)::text, 4, '0'),"
        "  DATE '2021-01-01', true FROM generate_series(1, 10000) g;"
        // 5,000 employees with both sides stored: 400,000 rows.
        "INSERT INTO kv_gapanalysis (regisno, empid, positionid, kind, comsubid, score, training, performance, remark)"
        " SELECT 'BENCH', e.empid, c.positionid, k.kind, c.comsubid, 40 + (length(c.comsubid) % 7), true, false, 'r'"
        " FROM (SELECT empid, positionid, 'CURRENT' AS kind FROM kv_empposition WHERE regisno = 'BENCH'"
        "       UNION ALL SELECT empid, positionid, 'TARGET' FROM kv_targetposition WHERE regisno = 'BENCH') k"
        " JOIN yv_employee e ON e.regisno = 'BENCH' AND e.empid = k.empid AND substr(e.empid, 2)::int <= 5000"
        " JOIN kv_positioncomp c ON c.regisno = 'BENCH' AND c.positionid = k.positionid;"
        "INSERT INTO kv_gapremark (regisno, empid, positionid, kind, remark)"
        " SELECT DISTINCT regisno, empid, positionid, kind, 'remark' FROM kv_gapanalysis WHERE regisno = 'BENCH';"
        "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled)"
        " VALUES ('benchgap', 'Bench', 'x', '0', 'ALL', '0') ON CONFLICT DO NOTHING;"
        // the benchmark's users hold every task, as the administrator does
        "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', u.userid, t.taskcode"
        " FROM ox_users u CROSS JOIN ox_tasks t WHERE t.module = 'TRN' ON CONFLICT DO NOTHING;"
        "ANALYZE;"));
}

QStringList Args(const QString& emp, const QString& pos, const QString& sub, const QString& score,
                 const QString& mode)
{
    return {O, emp, pos, sub, score, mode};
}

// Picking an employee on the screen: the id listed by a search, then chosen (the access
// check, the position list, the details, the stored target and both sides with their remarks).
double pick(frmGapAnalysis& s, const QString& emp)
{
    s.cmdCancel_Click();
    s.emp->cboEmpID->setEditText(emp);
    s.emp->searchById();
    const auto t0 = Clock::now();
    Choose(s.emp->cboEmpID, 0);
    const double secs = secondsSince(t0);
    if (s.emp->admittedId() != emp || s.grdCurrent->maxRows() != 40 || s.grdTarget->maxRows() != 40
        || s.grdCurrent->text(3, 1).isEmpty())
        std::fprintf(stderr, "unexpected sides for %s (%s, %s): %d, %d rows\n", qPrintable(emp),
                     qPrintable(s.currentPositionId()), qPrintable(s.targetPositionId()), s.grdCurrent->maxRows(),
                     s.grdTarget->maxRows());
    return secs;
}

double proposals(int calls)
{
    const auto t0 = Clock::now();
    int answered = 0;
    for (int i = 0; i < calls; ++i) {
        const int p = 1 + i % 1000;
        const QString pos = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
        const QString sub = QStringLiteral("S%1").arg((p + (i % 40) * 5) % 200, 4, 10, QLatin1Char('0'));
        ExecSQL(Proc(QStringLiteral("sp_kv_selGapAnalysis"),
                     Args(QStringLiteral("E000001"), pos, sub, QString::number(i % 101), "TRAINING")));
        FetchRow();
        answered += gFound ? 1 : 0;
    }
    const double secs = secondsSince(t0) / calls;
    if (answered == 0)
        std::fprintf(stderr, "no proposal answered\n");
    return secs;
}

// Update on the screen: both sides of the picked employee checked, then the target position
// and both sides (40 rows each, with remarks) written in one transaction and read back.
double save(frmGapAnalysis& s)
{
    s.txtCRemark->setPlainText(QStringLiteral("current remark"));
    s.txtTRemark->setPlainText(QStringLiteral("target remark"));
    const auto t0 = Clock::now();
    s.cmdUpdate_Click();
    const double secs = secondsSince(t0);
    if (StatusLabelText().trimmed() != QLatin1String("Saved."))
        std::fprintf(stderr, "the save failed: %s\n", qPrintable(gLastError));
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    prepare();
    gUserID = QStringLiteral("benchgap");
    gUserAccess = QStringLiteral("ALL");

    mdiMain main;   // its status bar shows whether a save went through
    frmGapAnalysis s;
    SelectOrganisation(s.cboOrgan, O);

    constexpr int runs = 5;
    double picked = 1e9, saved = 1e9;
    for (int i = 0; i < runs; ++i) {
        const QString emp = QStringLiteral("E%1").arg(1 + i * 997, 6, 10, QLatin1Char('0'));
        picked = std::min(picked, pick(s, emp));
        saved = std::min(saved, save(s));
    }
    const double proposal = proposals(10000);
    const QString stored = QueryValue(QStringLiteral("SELECT count(*) FROM kv_gapanalysis WHERE regisno = 'BENCH'"));
    if (stored != QLatin1String("400000"))
        std::fprintf(stderr, "unexpected stored gap rows %s\n", qPrintable(stored));
    std::printf("Gap analysis, 10,000 employees, 1,000 positions of 40 structures, 400,000 gap rows:\n");
    std::printf("  picking an employee (best of %d)     %7.2f ms   (target 50 ms)\n", runs, picked * 1e3);
    std::printf("  training proposal (mean of 10,000)  %7.3f ms   (target 2 ms)\n", proposal * 1e3);
    std::printf("  saving both sides (best of %d)       %7.2f ms   (target 100 ms)\n", runs, saved * 1e3);
    testdb::dropDatabase();
    return 0;
}
