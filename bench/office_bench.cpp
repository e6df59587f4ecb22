// An office on one database: N workstations at once, each a process of its own with its own
// connection through the query layer, each logged in as its own user, each doing for a fixed
// time the mix a working office makes (open lists, search employees, save training needs and
// participants, record attendance, write and clear a report's work rows) with a think time
// between actions.  All log in at the same moment; the first seconds after that (the warm-up)
// are the morning rush of new connections, whose first calls of each function the server
// still has to plan, and are printed on a line of their own; the p50/p95/p99 latency and
// throughput per kind of action are those of the working day after it.  Prints every failure
// a user would see by its kind (deadlock, lock time-out, serialisation failure, ...), and
// checks afterwards that every workstation's last save is stored exactly: no row lost or
// duplicated.
// Run against a cluster that allows a connection per workstation (scripts/pg.sh starts it so):
//   scripts/test.sh --run build/bench/office_bench [--seconds S] [--warmup S] [--think MS] [N ...]
// Without N it runs 10, 50 and 200 workstations.  On a cluster started with track_functions =
// 'pl' each round also prints the server's time per function.  To compare two versions, build
// the other in a clone of its own, load each tree's schema into a template of its own on one
// cluster, and run the two benchmarks one after the other, each with TRAINING_TEST_TEMPLATE
// naming its own template (new, old, old, new, so that neither gains from running first).
#include "bench/benchutil.h"
#include "core/callrows.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "needs/participants.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kMaxWorkstations = 200;
constexpr int kEmployeesEach = 15;   // the employees of a workstation's cost centre
constexpr int kBatches = 10;         // batches of a run; one run per 10 workstations
const QString kOrg = QStringLiteral("OFFICE");

QString Ws(int i) { return QStringLiteral("ws%1").arg(i, 3, 10, QLatin1Char('0')); }
QString CostCentre(int i) { return QStringLiteral("CC%1").arg(i, 3, 10, QLatin1Char('0')); }
QString Employee(int ws, int k) { return QStringLiteral("E%1%2").arg(ws, 3, 10, QLatin1Char('0')).arg(k, 2, 10, QLatin1Char('0')); }
QString Batch(int ws) { return QString::number((ws - 1) % kBatches + 1); }
// The run of a workstation's participants (course C01) and of its attendance (course C02).
QString RunStart(int ws) { return QDate(2027, 3, 1).addDays(7 * ((ws - 1) / kBatches)).toString(QStringLiteral("dd/MM/yyyy")); }
QString RunDay(int ws, int d) { return QDate(2027, 3, 1).addDays(7 * ((ws - 1) / kBatches) + d).toString(QStringLiteral("dd/MM/yyyy")); }

// The office: a cost centre, a user and 15 employees per workstation, 20 courses, the runs.
void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('OFFICE', 'The Office');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) SELECT 'OFFICE', 'D' || d, 'Dept ' || d"
        " FROM generate_series(1, 10) d;"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) SELECT 'OFFICE', 'CC' || lpad(w::text, 3, '0'),"
        " 'Centre ' || w FROM generate_series(1, %1) w;"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, status, joindate)"
        " SELECT 'OFFICE', 'E' || lpad(w::text, 3, '0') || lpad(k::text, 2, '0'), 'Employee ' || w || ' ' || k,"
        "  'D' || (w % 10 + 1), 'CC' || lpad(w::text, 3, '0'), 'A', DATE '2000-01-01' + w * 20 + k"
        " FROM generate_series(1, %1) w, generate_series(1, %2) k;"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('OFFICE', 'SK', 'Skill');"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('OFFICE', 'CT', 'Attendance');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn)"
        " SELECT 'OFFICE', 'C' || lpad(c::text, 2, '0'), 'Course ' || c, 'SK', 100 + c, 1 FROM generate_series(1, 20) c;"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('OFFICE', 'P1', 'Provider');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " SELECT 'OFFICE', c, DATE '2027-03-01' + 7 * r, DATE '2027-03-01' + 7 * r + 4, 'INT', 'P1', 8, 100,"
        "  '2027-01-01', '2027-02-01', 1, 1000, 1, %3, 'SBL', 'CT'"
        " FROM (VALUES ('C01'), ('C02')) x(c), generate_series(0, %1 / %3) r;"
        // Each workstation's attendance batch holds its 10 first employees, approved.
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
        " SELECT 'OFFICE', 'C02', DATE '2027-03-01' + 7 * ((w - 1) / %3), (w - 1) % %3 + 1,"
        "  'E' || lpad(w::text, 3, '0') || lpad(k::text, 2, '0'), 'AN'"
        " FROM generate_series(1, %1) w, generate_series(1, 10) k;"
        "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled)"
        " SELECT 'ws' || lpad(w::text, 3, '0'), 'Workstation ' || w, '!pw' || w, '0', 'ALL', '0'"
        " FROM generate_series(1, %1) w;"
        // the benchmark's users hold every task, as the administrator does
        "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', u.userid, t.taskcode"
        " FROM ox_users u CROSS JOIN ox_tasks t WHERE t.module = 'TRN' ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_userassignfinance SELECT 'ws' || lpad(w::text, 3, '0'), 'OFFICE', 'CC' || lpad(w::text, 3, '0')"
        " FROM generate_series(1, %1) w;"
        "INSERT INTO wn_tnaperiod VALUES ('OFFICE', 2027, '2026-10-01', '2026-12-31', '0');"
        "ANALYZE;")
                     .arg(kMaxWorkstations)
                     .arg(kEmployeesEach)
                     .arg(kBatches));
}

// One value read as the cluster's superuser (the client's role may only call functions).
QString SuperValue(const QString& sql)
{
    QString out;
    testdb::runTool(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-tA"), QStringLiteral("-d"),
                                             testdb::databaseName(), QStringLiteral("-c"), sql},
                    QStringLiteral("postgres"), &out);
    return out.trimmed();
}

// A workstation's platform: no one at the screen; every box is counted, a lost connection
// is made again.
class Unattended : public Platform {
public:
    int showBox(const BoxRequest& box) override
    {
        ++boxes;
        lastBox = box.text;
        return box.buttons == BoxButtons::YesNo ? AnswerYes : AnswerOk;
    }
    int runModal(QDialog*) override { return 0; }
    int printerCount() override { return 0; }
    DisplayInfo display() override { return {1280, 1024, 24}; }
    bool changeDisplayMode(int, int, int) override { return false; }
    QDateTime systemNow() override { return QDateTime::currentDateTime(); }
    void setBusy(bool) override {}
    int boxes = 0;
    QString lastBox;

protected:
    void exitProgram(int code) override { _exit(code); }
};

// The login of a workstation's user, as the login screen makes it.  The one place that
// changes when the login changes.
bool LogIn(const QString& userId, const QString& password)
{
    Statement check = Proc(QStringLiteral("sp_ox_chkLogin"), {userId, password});
    check.secret = true;
    if (!ExecSQLQuiet(check))
        return false;
    FetchRow();
    if (!gFound || !gData[1].isEmpty())
        return false;
    gUserID = userId;
    gUserAccess = gData[2];
    const QString token = gData[3];
    const auto clearWorkRows = [] { ExecSQLQuiet(Proc(QStringLiteral("sp_kv_clearRptTempID"))); };
    clearWorkRows();
    SetSessionSetup([token, clearWorkRows] {
        Statement resume = Proc(QStringLiteral("sp_ox_resumeLogin"), {token});
        resume.secret = true;
        ExecSQLQuiet(resume);
        clearWorkRows();
    });
    return true;
}

enum Kind { ListOpen, Search, NeedsSave, ParticipantsSave, AttendanceSave, WorkRows, Kinds };
const char* kKindNames[Kinds] = {"list open", "employee search", "needs save", "participants save",
                                 "attendance save", "report work rows"};
const int kWeights[Kinds] = {35, 20, 12, 12, 12, 9};

// The name a user's failure is counted under.
QString FailureName(const QString& state)
{
    if (state == QLatin1String("40P01"))
        return QStringLiteral("deadlock");
    if (state == QLatin1String("55P03"))
        return QStringLiteral("lock time-out");
    if (state == QLatin1String("40001"))
        return QStringLiteral("serialisation failure");
    if (state == QLatin1String("57014"))
        return QStringLiteral("statement time-out");
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01"))
        return QStringLiteral("connection lost");
    if (state == QLatin1String("refused"))
        return QStringLiteral("refused by the screen: not read (913) or changed elsewhere (914)");
    return QStringLiteral("other (") + state + u')';
}

// One workstation: logs in, then acts until the time is up; writes one line per action
// ("A kind micros state", "W ..." during the warm-up) and its last saves ("N course count",
// "P count", "T day sum") to `out`.  Runs in a process of its own.
// The start signal: each workstation says when it is logged in (a byte on `ready`) and
// waits for the end of `go`, which the office closes once all are in.
struct StartLine {
    int ready[2];
    int go[2];
};

int Workstation(int ws, const StartLine& line, double warmup, double seconds, int thinkMs, const QString& out)
{
    close(line.ready[0]);
    close(line.go[1]);
    // Says it is ready (also when it cannot work) and waits for the start.
    auto readyAndWait = [&line] {
        char c = 'r';
        if (write(line.ready[1], &c, 1) != 1)
            return;
        close(line.ready[1]);
        while (read(line.go[0], &c, 1) > 0) {
        }
    };
    Unattended quiet;
    setPlatform(&quiet);
    ReadDateSetting();
    {
        // The data source is written anew by each connect: one workstation at a time.
        const int lock = open(qPrintable(testdb::fixedFolder() + QStringLiteral("/connect.lock")), O_CREAT | O_RDWR, 0600);
        flock(lock, LOCK_EX);
        ConnectDB();
        flock(lock, LOCK_UN);
        close(lock);
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream log(&file);
    if (!LogIn(Ws(ws), QStringLiteral("!pw%1").arg(ws))) {
        log << "L " << gLastState << "\n";
        readyAndWait();
        return 1;
    }
    std::mt19937 rnd(ws * 7919u);
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    std::exponential_distribution<double> think(1.0 / std::max(1, thinkMs));
    const QString cc = CostCentre(ws), start = RunStart(ws), batch = Batch(ws);
    std::map<QString, int> needs;      // course -> employees ticked in the last save
    int participants = -1;             // employees in the last participant save
    std::map<int, int> present;        // day -> employees present in the last save of the day
    auto employees = [&](int from, int count) {
        QStringList ids;
        for (int k = from; k < from + count && k <= kEmployeesEach; ++k)
            ids << Employee(ws, k);
        return ids;
    };

    // Every workstation starts at the same moment, logged in.
    readyAndWait();
    const auto after = [](double s) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    const auto warm = after(warmup), end = after(warmup + seconds);
    while (Clock::now() < end) {
        usleep(useconds_t(think(rnd) * 1000));
        const Kind kind = Kind(pick(rnd));
        // What each screen's save replaces, as its load read it when the key was chosen, before
        // the save, which compares it: the course's needs, the batch's participants, the day's
        // attendance.
        const QString course = QStringLiteral("C%1").arg(1 + rnd() % 3, 2, 10, QLatin1Char('0'));
        LoadedPicture needsShown;
        if (kind == NeedsSave) {
            needsShown.begin(QStringLiteral("sp_kv_insdeltnatransaction"), {kOrg, course, cc, QStringLiteral("2027")});
            needsShown.read(Proc(QStringLiteral("sp_kv_seltnatransaction"),
                                 {kOrg, cc, course, QStringLiteral("2027"), gUserID, QStringLiteral("NEEDS")}));
        }
        LoadedPicture batchShown;
        const RunKey run{kOrg, QStringLiteral("C01"), start};
        if (kind == ParticipantsSave)
            BeginRunPicture(batchShown, run, batch);
        const int day = int(rnd() % 5);
        LoadedPicture dayShown;
        if (kind == AttendanceSave) {
            dayShown.begin(QStringLiteral("sp_kv_InsUpdDelTrainAtt"), {kOrg, QStringLiteral("C02"), start, batch});
            dayShown.read(Proc(QStringLiteral("sp_kv_selTrainTran"), {kOrg, QString(), QStringLiteral("C02"), start, batch,
                                                                      RunDay(ws, day), QStringLiteral("DAY_STORED")}));
        }
        const auto t0 = Clock::now();
        bool ok = true;
        switch (kind) {
        case ListOpen:
            switch (rnd() % 3) {
            case 0:
                ok = ExecSQLQuiet(Proc(QStringLiteral("sp_kv_selCourse"), {kOrg, QString(), QStringLiteral("IDDESC")}));
                break;
            case 1:
                ok = ExecSQLQuiet(Proc(QStringLiteral("sp_kv_seltnatransaction2"),
                                       {kOrg, cc, QStringLiteral("C%1").arg(1 + rnd() % 3, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("2027"), gUserID, QStringLiteral("empid")}));
                break;
            default:
                ok = ExecSQLQuiet(Proc(QStringLiteral("sp_kv_SelGrpEmpCourse"),
                                       {kOrg, QStringLiteral("C01"), start, batch, QStringLiteral("A"), QStringLiteral("0")}));
            }
            break;
        case Search:
            ok = ExecSQLQuiet(Proc(QStringLiteral("sp_qrz_selEmployee"),
                                   {kOrg, QStringLiteral("EmpName1"), QStringLiteral("Employee %1").arg(1 + rnd() % 20),
                                    gUserAccess}));
            break;
        case NeedsSave: {
            const QStringList ids = employees(1 + rnd() % 5, 5 + rnd() % 11);
            QVector<QStringList> ticks;
            for (const QString& e : ids)
                ticks.append({kOrg, course, cc, QStringLiteral("2027"), e, QStringLiteral("ADD"), QStringLiteral("P")});
            const QString proc = QStringLiteral("sp_kv_insdeltnatransaction");
            Transaction tx;
            // As the needs screen saves: the course's turn, and the needs stored still those it read.
            ok = needsShown.stillStored()
                && ExecSQLQuiet(Proc(proc, {kOrg, course, cc, QStringLiteral("2027"), QString(), QStringLiteral("DEL"),
                                                QString()}))
                && ExecRowsQuiet(proc, ticks, ids) && tx.commit();
            if (ok)
                needs[course] = int(ids.size());
            break;
        }
        case ParticipantsSave: {
            const QStringList ids = employees(1 + rnd() % 5, 3 + rnd() % 10);
            QList<QPair<QString, QString>> rows;
            for (const QString& e : ids)
                rows.append({batch, e});
            ok = ReplaceParticipants(run, batch, QStringLiteral("DEL"), rows, QStringLiteral("CHK"), &batchShown);
            if (ok)
                participants = int(ids.size());
            break;
        }
        case AttendanceSave: {
            QVector<QStringList> days;
            int here = 0;
            for (const QString& e : employees(1, 10)) {
                const bool in = rnd() % 4 != 0;
                here += in;
                days.append({kOrg, e, QStringLiteral("C02"), start, batch, RunDay(ws, day), in ? "1" : "0",
                             in ? "0" : "1", QString(), QString(), QStringLiteral("UPD")});
            }
            Transaction tx;
            ok = dayShown.stillStored() && ExecRowsQuiet(QStringLiteral("sp_kv_InsUpdDelTrainAtt"), days) && tx.commit();
            if (ok)
                present[day] = here;
            break;
        }
        case WorkRows: {
            const QString spid = QString::number(GetSpid());
            const QString proc = QStringLiteral("sp_kv_InsDelRptTempID");
            QVector<QStringList> rows;
            for (const QString& e : employees(1, kEmployeesEach))
                rows.append({QStringLiteral("ADD"), e, spid});
            ok = spid != QLatin1String("0") && ExecSQLQuiet(Proc(proc, {QStringLiteral("DEL"), QString(), spid}))
                && ExecRowsQuiet(proc, rows)
                && ExecSQLQuiet(Proc(proc, {QStringLiteral("DEL"), QString(), spid}));
            break;
        }
        case Kinds:
            break;
        }
        const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        // A save the screen refuses by itself (its box, no statement failed) leaves no state.
        const QString state = ok ? QStringLiteral("ok") : gLastState.isEmpty() ? QStringLiteral("refused") : gLastState;
        log << (t0 < warm ? "W " : "A ") << int(kind) << ' ' << micros << ' ' << state << "\n";
    }
    for (const auto& [course, n] : needs)
        log << "N " << course << ' ' << n << "\n";
    if (participants >= 0)
        log << "P " << participants << "\n";
    for (const auto& [day, n] : present)
        log << "T " << day << ' ' << n << "\n";
    log.flush();
    file.close();
    DisconnectDB();
    return 0;
}

double Percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The server's time per function since the round began, when the cluster tracks it
// (track_functions = 'pl'): the functions that took the most, with their calls, their time in
// all (the functions they call included) and their own.
void PrintFunctionTimes()
{
    if (SuperValue(QStringLiteral("SHOW track_functions")) == QLatin1String("none"))
        return;
    std::printf("  %-40s %8s %10s %9s %10s\n", "server time per function", "calls", "total ms", "ms/call", "own ms");
    std::printf("  %s\n", qPrintable(SuperValue(QStringLiteral(
                              "SELECT string_agg(format('  %-40s %8s %10s %9s %10s', f.funcname, f.calls, round(f.total_time),"
                              " round((f.total_time / f.calls)::numeric, 2), round(f.self_time)), E'\\n' ORDER BY f.total_time DESC)"
                              " FROM (SELECT * FROM pg_stat_user_functions ORDER BY total_time DESC LIMIT 15) f"))));
}

// Runs n workstations for `seconds`, prints what they met and checks what they stored.
// Answers the number of failures a user saw plus the rows lost or duplicated.
int Office(int n, double warmup, double seconds, int thinkMs)
{
    // A fresh office: the saves of an earlier round are cleared.
    testdb::psql(QStringLiteral("DELETE FROM kv_tnatransaction WHERE regisno = 'OFFICE';"
                                "DELETE FROM kv_grpempcourse WHERE regisno = 'OFFICE' AND courseid = 'C01';"
                                "DELETE FROM kv_trainattendance WHERE regisno = 'OFFICE';"
                                "DELETE FROM kv_rpttempid;"));
    SuperValue(QStringLiteral("SELECT pg_stat_reset()"));
    std::vector<pid_t> children;
    std::vector<QString> logs;
    StartLine line;
    if (pipe(line.ready) != 0 || pipe(line.go) != 0) {
        std::perror("pipe");
        return 1;
    }
    for (int ws = 1; ws <= n; ++ws) {
        logs.push_back(testdb::fixedFolder() + QStringLiteral("/ws%1.log").arg(ws));
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
            _exit(Workstation(ws, line, warmup, seconds, thinkMs, logs.back()));
        children.push_back(pid);
    }
    // All connected and logged in (or gone): the start.
    close(line.ready[1]);
    close(line.go[0]);
    int ready = 0;
    char c;
    while (ready < n && read(line.ready[0], &c, 1) == 1)
        ++ready;
    close(line.ready[0]);
    close(line.go[1]);
    int crashed = 0;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++crashed;
    }

    std::vector<double> latency[Kinds], warming;
    QMap<QString, int> failures;
    int expectedNeeds = 0, expectedParticipants = 0, expectedPresent = 0, expectedDays = 0;
    for (const QString& path : logs) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList p = in.readLine().split(u' ');
            if ((p[0] == QLatin1String("A") || p[0] == QLatin1String("W")) && p.size() == 4) {
                (p[0] == QLatin1String("A") ? latency[p[1].toInt()] : warming).push_back(p[2].toDouble() / 1000.0);
                if (p[3] != QLatin1String("ok"))
                    ++failures[QString::fromLatin1(kKindNames[p[1].toInt()]) + QStringLiteral(": ") + FailureName(p[3])];
            } else if (p[0] == QLatin1String("L")) {
                ++failures[QStringLiteral("login: ") + FailureName(p.value(1))];
            } else if (p[0] == QLatin1String("N")) {
                expectedNeeds += p[2].toInt();
            } else if (p[0] == QLatin1String("P")) {
                expectedParticipants += p[1].toInt();
            } else if (p[0] == QLatin1String("T")) {
                expectedPresent += p[2].toInt();
                ++expectedDays;
            }
        }
    }

    std::printf("\n%d workstations, %.0f s after a warm-up of %.0f s, think time %d ms on average:\n", n, seconds,
                warmup, thinkMs);
    std::printf("  %-20s %8s %8s %9s %9s %9s\n", "action", "count", "per s", "p50 ms", "p95 ms", "p99 ms");
    auto printKind = [](const char* name, std::vector<double>& v, double s) {
        const size_t count = v.size();
        const double p50 = Percentile(v, 0.50), p95 = Percentile(v, 0.95), p99 = Percentile(v, 0.99);
        std::printf("  %-20s %8zu %8.1f %9.1f %9.1f %9.1f\n", name, count, s > 0 ? double(count) / s : 0.0, p50, p95, p99);
    };
    if (warmup > 0)
        printKind("(warm-up, every kind)", warming, warmup);
    for (int k = 0; k < Kinds; ++k)
        printKind(kKindNames[k], latency[k], seconds);
    int seen = 0;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        std::printf("  failure  %-40s %d\n", qPrintable(it.key()), it.value());
        seen += it.value();
    }
    std::printf("  failures a user would see: %d%s\n", seen,
                crashed ? qPrintable(QStringLiteral(" (and %1 workstations that did not finish)").arg(crashed)) : "");

    // Every workstation's last saves, against what the database holds.
    const int needs = SuperValue(QStringLiteral("SELECT count(*) FROM kv_tnatransaction WHERE regisno = 'OFFICE'")).toInt();
    const int part = SuperValue(QStringLiteral("SELECT count(*) FROM kv_grpempcourse WHERE regisno = 'OFFICE'"
                                               " AND courseid = 'C01'")).toInt();
    const int days = SuperValue(QStringLiteral("SELECT count(DISTINCT (datestart, batchid, attdate)) FROM kv_trainattendance"
                                               " WHERE regisno = 'OFFICE'")).toInt();
    const int rows = SuperValue(QStringLiteral("SELECT count(*) FROM kv_trainattendance WHERE regisno = 'OFFICE'")).toInt();
    const int here = SuperValue(QStringLiteral("SELECT coalesce(sum(attend), 0) FROM kv_trainattendance"
                                               " WHERE regisno = 'OFFICE'")).toInt();
    const int work = SuperValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid")).toInt();
    int wrong = 0;
    auto check = [&wrong](const char* what, int stored, int expected) {
        std::printf("  %-36s stored %6d, saved %6d%s\n", what, stored, expected, stored == expected ? "" : "   WRONG");
        wrong += stored != expected;
    };
    check("training needs", needs, expectedNeeds);
    check("participants", part, expectedParticipants);
    check("attendance days", days, expectedDays);
    check("attendance rows", rows, expectedDays * 10);
    check("attendance present", here, expectedPresent);
    check("report work rows left", work, 0);
    PrintFunctionTimes();
    std::fflush(stdout);
    return seen + wrong + crashed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double seconds = 20, warmup = 15;
    int thinkMs = 500;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--seconds") && i + 1 < argc)
            seconds = QString::fromLocal8Bit(argv[++i]).toDouble();
        else if (a == QLatin1String("--warmup") && i + 1 < argc)
            warmup = std::max(0.0, QString::fromLocal8Bit(argv[++i]).toDouble());
        else if (a == QLatin1String("--think") && i + 1 < argc)
            thinkMs = QString::fromLocal8Bit(argv[++i]).toInt();
        else
            sizes.push_back(std::clamp(a.toInt(), 1, kMaxWorkstations));
    }
    if (sizes.empty())
        sizes = {10, 50, 200};
    ScriptedPlatform ui;
    testdb::prepare();
    prepare();
    std::printf("An office of up to %d workstations, %d employees each (connection limit %s)\n", kMaxWorkstations,
                kEmployeesEach, qPrintable(SuperValue(QStringLiteral("SHOW max_connections"))));
    int bad = 0;
    for (int n : sizes)
        bad += Office(n, warmup, seconds, thinkMs);
    testdb::dropDatabase();
    return bad == 0 ? 0 : 1;
}
