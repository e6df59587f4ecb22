// Gap analysis of an organisation with 10,000 employees and 1,000 positions of 40 structures
// each (with score limits), 400,000 stored gap rows: picking an employee (details, target,
// both sides with their remarks), the training proposal of a typed score, and the save of
// both sides with the target position in one transaction.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/gapanalysis_bench
#include "bench/benchutil.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/ui/grid.h"

#include <QComboBox>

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
        "ANALYZE;"));
}

QStringList Args(const QString& emp, const QString& pos, const QString& sub, const QString& score,
                 const QString& mode)
{
    return {O, emp, pos, sub, score, mode};
}

QString LastCol(int col)
{
    FetchRow();
    return gFound ? gData[col].trimmed() : QString();
}

// The reads of picking an employee, as the screen sends them.
double pick(const QString& emp, QComboBox* positions, Grid* current, Grid* target)
{
    const QString sel = QStringLiteral("sp_kv_selGapAnalysis");
    const auto t0 = Clock::now();
    ExecSQL(Proc(QStringLiteral("sp_ox_chkUserEmpGroup"), {O, gUserID, emp}));
    ExecSQL(Proc(QStringLiteral("sp_kv_selTargetPosition"), {O, QString(), QString(), QStringLiteral("POSITION")}));
    FillCombo(positions, false);
    ExecSQL(Proc(sel, Args(emp, "", "", "0", "EMPDETAIL")));
    const QString currentPos = LastCol(4).right(10).trimmed();
    ExecSQL(Proc(sel, Args(emp, "", "", "0", "EMP_TARGETPOS")));
    const QString targetPos = LastCol(1).right(10).trimmed();
    ExecSQL(Proc(sel, Args(emp, currentPos, "", "0", "CURRENT_COMP")));
    FillGrid(current);
    ExecSQL(Proc(sel, Args(emp, currentPos, "", "0", "CURRENT_REMARK")));
    FetchRow();
    ExecSQL(Proc(sel, Args(emp, targetPos, "", "0", "TARGET_COMP")));
    FillGrid(target);
    ExecSQL(Proc(sel, Args(emp, targetPos, "", "0", "TARGET_REMARK")));
    FetchRow();
    const double secs = secondsSince(t0);
    if (current->maxRows() != 40 || target->maxRows() != 40 || current->text(3, 1).isEmpty())
        std::fprintf(stderr, "unexpected sides for %s (%s, %s): %d, %d rows\n", qPrintable(emp),
                     qPrintable(currentPos), qPrintable(targetPos), current->maxRows(), target->maxRows());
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

// Both sides of a stored employee, rewritten with the target position in one transaction.
double save(const QString& emp, const Grid* current, const Grid* target, const QString& currentPos,
            const QString& targetPos)
{
    const QString w = QStringLiteral("sp_kv_InsDelGapAnalysis");
    const QString z = QStringLiteral("0");
    const auto t0 = Clock::now();
    Transaction tx;
    bool ok = ExecSQL(Proc(QStringLiteral("sp_kv_insUpdDelTargetPosition"), {O, emp, targetPos, QStringLiteral("DEL")}))
        && ExecSQL(Proc(QStringLiteral("sp_kv_insUpdDelTargetPosition"), {O, emp, targetPos, QStringLiteral("ADD")}));
    struct Side {
        const Grid* grid;
        QString pos, kind, remark;
    };
    for (const Side& s : {Side{current, currentPos, QStringLiteral("CURRENT"), QStringLiteral("current remark")},
                          Side{target, targetPos, QStringLiteral("TARGET"), QStringLiteral("target remark")}}) {
        ok = ok && ExecSQL(Proc(w, {O, emp, s.pos, "", "", z, z, z, "DEL", s.kind}));
        for (int r = 1; ok && r <= s.grid->maxRows(); ++r)
            ok = ExecSQL(Proc(w, {O, emp, s.pos, s.grid->text(1, r).right(10).trimmed(), s.grid->text(3, r),
                                  s.grid->value(4, r), s.grid->value(5, r), s.remark, "ADD", s.kind}));
        ok = ok && ExecSQL(Proc(w, {O, emp, s.pos, "", z, z, z, s.remark, "DEL", s.kind + "_REMARK"}))
            && ExecSQL(Proc(w, {O, emp, s.pos, "", z, z, z, s.remark, "ADD", s.kind + "_REMARK"}));
    }
    ok = ok && tx.commit();
    const double secs = secondsSince(t0);
    if (!ok)
        std::fprintf(stderr, "the save failed: %s\n", qPrintable(gLastError));
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    prepare();
    gUserID = QStringLiteral("admin");

    QComboBox positions;
    Grid current, target;
    for (Grid* g : {&current, &target}) {
        g->setMaxCols(5);
        g->setColumnType(4, Grid::CellType::CheckBox);
        g->setColumnType(5, Grid::CellType::CheckBox);
    }

    constexpr int runs = 5;
    double picked = 1e9, saved = 1e9;
    for (int i = 0; i < runs; ++i) {
        const QString emp = QStringLiteral("E%1").arg(1 + i * 997, 6, 10, QLatin1Char('0'));
        picked = std::min(picked, pick(emp, &positions, &current, &target));
        const int n = 1 + i * 997;
        const QString cur = QStringLiteral("P%1").arg(1 + n % 1000, 4, 10, QLatin1Char('0'));
        const QString tgt = QStringLiteral("P%1").arg(1 + (n + 1) % 1000, 4, 10, QLatin1Char('0'));
        saved = std::min(saved, save(emp, &current, &target, cur, tgt));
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
