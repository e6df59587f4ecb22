// Three workstations at one moment, on the participants of one batch: a transfer of the batch to
// another run of its course, an approval of its pending participants and a save of a
// participants list (the assignment screen's save of one batch, or of a whole run: the run's
// turn, what it replaces read again and compared with what the screen loaded, then the list
// written, in one transaction).  Each is sent as the screens send it, on a connection of the
// shared role of its own logged in as a user of the screens.  Whatever order the server lets
// them through in, the outcome is one that the three have one after another in some order:
// every employee ends in exactly one run, no decision is lost, and what is told it stored did.
#include "core/callrows.h"
#include "core/testing/roleconnection.h"
#include "needs/participants.h"
#include "needs/tests/participantsfixture.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

namespace {

using testdb::RoleConnection;

// The participants of course C1: "<run><batch>:<employee>" -> status, run X (kRun1) or Y (kRun2).
using State = QMap<QString, QString>;

const QStringList kMoved{"E6201", "E6202", "E6203"};

// The rows of `s` in `part`: a batch ("X1") or a whole run ("X").
State PartOf(const State& s, const QString& part)
{
    State out;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key().startsWith(part))
            out.insert(it.key(), it.value());
    return out;
}

QString Text(const State& s)
{
    QStringList rows;
    for (auto it = s.begin(); it != s.end(); ++it)
        rows << it.key() + u':' + it.value();
    return rows.join(u' ');
}

// One kind of round: the batch the three employees start in, which the transfer moves to the
// batch `to` and the approval decides on, and what the save replaces (a batch, or a whole run
// with the automatic assignment).
struct Round {
    const char* what;
    QString from;
    QString to;
    QString saved;
};

const Round kRounds[] = {
    {"X1 to Y1, the save of X1", "X1", "Y1", "X1"},
    {"X1 to Y1, the save of Y1", "X1", "Y1", "Y1"},
    {"Y1 to X1, the save of Y1", "Y1", "X1", "Y1"},
    {"Y1 to X1, the save of X1", "Y1", "X1", "X1"},
    {"X1 to Y1, the save of run X", "X1", "Y1", "X"},
    {"X1 to Y1, the save of run Y", "X1", "Y1", "Y"},
    {"Y1 to X1, the save of run Y", "Y1", "X1", "Y"},
    {"Y1 to X1, the save of run X", "Y1", "X1", "X"},
};

enum Op { SaveOp, ApproveOp, TransferOp };
const QString kNames[] = {QStringLiteral("save"), QStringLiteral("approval"), QStringLiteral("transfer")};

// What each workstation loaded and sends, and the three at work on a model of the table.
struct Plan {
    Round round;
    State start;
    State loaded;         // what the save replaces, as its screen read it
    QStringList list;     // what the save writes: "<run><batch>:<employee>", the loaded rows and one added
    QList<QPair<QString, QString>> decisions;   // employee, decision: one approved, one rejected, one left

    // An operation applied to `s` as the server applies it when it goes alone: "stored", or
    // "914" when it is refused because what it read has changed.
    QString apply(Op op, State& s) const
    {
        switch (op) {
        case SaveOp: {
            const State old = PartOf(s, round.saved);
            if (old != loaded)
                return QStringLiteral("914");
            for (const QString& k : old.keys())
                s.remove(k);
            for (const QString& k : list)
                s.insert(k, old.value(k, QStringLiteral("P")));
            return QStringLiteral("stored");
        }
        case ApproveOp:
            for (const auto& [emp, decision] : decisions)
                if (decision != QLatin1String("P") && s.value(round.from + u':' + emp) != QLatin1String("P"))
                    return QStringLiteral("914");
            for (const auto& [emp, decision] : decisions)
                if (decision != QLatin1String("P"))
                    s[round.from + u':' + emp] = decision;
            return QStringLiteral("stored");
        case TransferOp:
            for (const QString& k : PartOf(s, round.from).keys()) {
                const QString status = s.take(k);
                const QString target = round.to + u':' + k.section(u':', 1);
                if (!s.contains(target))
                    s.insert(target, status);
            }
            return QStringLiteral("stored");
        }
        return QString();
    }

    // Whether `outcome` (save, approval, transfer) and `stored` are what the three leave one
    // after another in one of the six orders.
    bool serial(const QStringList& outcome, const State& stored) const
    {
        std::array<Op, 3> order{SaveOp, ApproveOp, TransferOp};
        do {
            State s = start;
            QStringList out(3);
            for (Op op : order)
                out[op] = apply(op, s);
            if (out == outcome && s == stored)
                return true;
        } while (std::next_permutation(order.begin(), order.end()));
        return false;
    }
};

class ParticipantRace : public ParticipantsFixture {
protected:
    void SetUp() override
    {
        ParticipantsFixture::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, titlecode, status)"
            " VALUES ('ORGN', 'E6201', 'Hana', 'D1', 'CCA', 'G1', 'T1', 'A'),"
            " ('ORGN', 'E6202', 'Ivo', 'D1', 'CCA', 'G1', 'T1', 'A'),"
            " ('ORGN', 'E6203', 'Jon', 'D2', 'CCB', 'G2', 'T2', 'A');"
            // a user of the three screens, who sees every employee
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue)"
            " VALUES ('racer', 'Racer', '!race', '0', 'ALL');"
            "INSERT INTO ox_usertask (module, userid, taskcode)"
            " SELECT 'TRN', 'racer', taskcode FROM ox_tasks WHERE module = 'TRN'"));
        for (size_t i = 0; i < stations_.size(); ++i) {
            stations_[i] = std::make_unique<RoleConnection>();
            ASSERT_EQ(stations_[i]->logIn(QStringLiteral("racer"), QStringLiteral("!race")), "");
            pids_[i] = stations_[i]->pid();
        }
    }

    void TearDown() override
    {
        QStringList counts;
        for (auto it = seen_.begin(); it != seen_.end(); ++it)
            counts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        std::cout << "save/approval/transfer outcomes: " << counts.join(QStringLiteral(", ")).toStdString() << std::endl;
        ParticipantsFixture::TearDown();
    }

    static QString RunOf(const QString& part) { return part.startsWith(u'X') ? kRun1 : kRun2; }
    static QString PeriodOf(const QString& part)
    {
        return part.startsWith(u'X') ? QStringLiteral("01/03/2027 - 05/03/2027") : QStringLiteral("04/03/2027 - 06/03/2027");
    }

    static State Stored()
    {
        State s;
        for (const QString& row : QueryRows(QStringLiteral(
                 "SELECT CASE datestart WHEN '2027-03-01' THEN 'X' ELSE 'Y' END || batchid || ':' || empid, status"
                 "  FROM kv_grpempcourse WHERE regisno = 'ORGN' AND courseid = 'C1' ORDER BY 1")))
            s.insert(row.section(u'|', 0, 0), row.section(u'|', 1));
        return s;
    }

    // The three employees pending in the round's first batch and nobody else in C1; then what
    // the save's screen and the approval's screen load.
    Plan Prepare(const Round& round)
    {
        EXPECT_EQ(testdb::ownerState(QStringLiteral("DELETE FROM kv_grpempcourse WHERE regisno = 'ORGN' AND courseid = 'C1'")),
                  "ok");
        EXPECT_EQ(testdb::ownerState(QStringLiteral("INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
                                                    " SELECT 'ORGN', 'C1', ?::date, 1, e, 'P' FROM unnest(ARRAY['E6201', 'E6202', 'E6203']) e"),
                                     {round.from.startsWith(u'X') ? QStringLiteral("2027-03-01") : QStringLiteral("2027-03-04")}),
                  "ok");
        Plan plan{round, Stored(), {}, {}, {}};
        plan.loaded = PartOf(plan.start, round.saved);
        plan.list = plan.loaded.keys();
        // the user adds E5: to the batch, or the proposal puts him into the run's second batch
        plan.list << (round.saved.size() == 1 ? round.saved + QStringLiteral("2:E5") : round.saved + QStringLiteral(":E5"));
        // The save's screen reads what its save compares first, its lists after it.
        const auto read = picture(*stations_[SaveOp], round.saved, false);
        EXPECT_EQ(read.state, "ok") << read.message.toStdString();
        saveRead_ = read.rows;
        const auto pending = stations_[ApproveOp]->run(
            QStringLiteral("SELECT r[3] FROM sp_kv_Approve($1, 'C1', $2, '1', '', '', 'EMP') r"), {kOrg, PeriodOf(round.from)});
        EXPECT_EQ(pending.rows, kMoved);
        plan.decisions = {{pending.rows.value(0), "AN"}, {pending.rows.value(1), "RN"}, {pending.rows.value(2), "P"}};
        return plan;
    }

    // What a save of `part` compares: read alone (the screen's load), or as the save's read
    // under the run's turn.
    static RoleConnection::Outcome picture(RoleConnection& c, const QString& part, bool turn)
    {
        const bool run = part.size() == 1;
        const QStringList args{kOrg, "C1", RunOf(part), run ? QString() : part.mid(1), run ? "RUN" : "R"};
        return turn ? c.run(QStringLiteral("SELECT array_to_string(r, '|', '~') FROM sp_kv_saveTurnRead("
                                           " 'sp_kv_insupddelgrpempcourse', ARRAY[$1, $2, $3], 'sp_kv_selgrpempcourse',"
                                           " ARRAY[$1, $2, $3, $4, $5, '']) r"),
                            args)
                    : c.run(QStringLiteral("SELECT array_to_string(r, '|', '~') FROM sp_kv_SelGrpEmpCourse($1, $2, $3, $4, $5, '') r"),
                            args);
    }

    // The save's first part: in its transaction, the run's turn and what it replaces read
    // again.  False when that is not what the screen loaded (or the read failed): it has
    // rolled back and `outcome` says why.
    bool SaveCompares(const Plan& plan, QString& outcome)
    {
        RoleConnection& c = *stations_[SaveOp];
        c.run(QStringLiteral("BEGIN"));
        const auto read = picture(c, plan.round.saved, true);
        if (read.state != QLatin1String("ok") || read.rows != saveRead_) {
            outcome = read.state == QLatin1String("ok") ? QStringLiteral("914") : read.state;
            c.run(QStringLiteral("ROLLBACK"));
            return false;
        }
        return true;
    }
    // The save's second part: the list written, as the screen sends it, and committed.  A
    // batch's save is one statement; a run's is its DEL1, its employees, its CHK1.
    QString SaveWrites(const Plan& plan)
    {
        RoleConnection& c = *stations_[SaveOp];
        const QString& part = plan.round.saved;
        const bool run = part.size() == 1;
        const QString start = RunOf(part), batch = run ? QStringLiteral("0") : part.mid(1);
        const auto call = [&c](const QVector<QStringList>& rows) {
            return c.run(QStringLiteral("SELECT FROM kv_call_rows($1, $2)"), {ParticipantProc, ArgumentTable(rows)});
        };
        QVector<QStringList> rows;
        for (const QString& k : plan.list)
            rows.append({kOrg, "C1", start, k.section(u':', 0, 0).mid(1), k.section(u':', 1), "P", "UPD"});
        const QStringList clear{kOrg, "C1", start, batch, "", "", run ? "DEL1" : "DEL"};
        const QStringList close{kOrg, "C1", start, batch, "", "", run ? "CHK1" : "CHK"};
        RoleConnection::Outcome wrote;
        if (run) {
            for (const auto& step : {QVector<QStringList>{clear}, rows, QVector<QStringList>{close}}) {
                wrote = call(step);
                if (wrote.state != QLatin1String("ok"))
                    break;
            }
        } else {
            wrote = call(QVector<QStringList>{clear} + rows + QVector<QStringList>{close});
        }
        if (wrote.state == QLatin1String("ok"))
            wrote = c.run(QStringLiteral("COMMIT"));
        if (wrote.state != QLatin1String("ok"))
            c.run(QStringLiteral("ROLLBACK"));
        return wrote.state == QLatin1String("ok") ? QStringLiteral("stored") : wrote.state + u' ' + wrote.message;
    }
    // The approval's decisions, all in one statement, as its screen sends them; `open` leaves
    // its transaction open.
    QString ApprovalDecides(const Plan& plan, bool open = false)
    {
        RoleConnection& c = *stations_[ApproveOp];
        QVector<QStringList> rows;
        for (const auto& [emp, decision] : plan.decisions)
            rows.append({kOrg, "C1", PeriodOf(plan.round.from), "1", emp, decision, "PROCESS"});
        if (open)
            c.run(QStringLiteral("BEGIN"));
        const auto out = c.run(QStringLiteral("SELECT FROM kv_call_rows('sp_kv_Approve', $1)"), {ArgumentTable(rows)});
        return out.state == QLatin1String("ok") ? QStringLiteral("stored")
               : out.state == QLatin1String("KV914") ? QStringLiteral("914")
                                                     : out.state + u' ' + out.message;
    }
    QString TransferMoves(const Plan& plan, bool open = false)
    {
        RoleConnection& c = *stations_[TransferOp];
        const Round& r = plan.round;
        if (open)
            c.run(QStringLiteral("BEGIN"));
        const auto out = c.run(QStringLiteral("SELECT FROM sp_kv_updtransferemployee($1, 'C1', $2, '1', $3, $4, '1')"),
                               {kOrg, RunOf(r.from), RunOf(r.to), PeriodOf(r.to).right(10)});
        return out.state == QLatin1String("ok") ? QStringLiteral("stored") : out.state + u' ' + out.message;
    }

    // A workstation's whole action, as its screen sends it.
    QString Act(Op op, const Plan& plan, int pauseMicroseconds = 0)
    {
        switch (op) {
        case SaveOp: {
            QString outcome;
            if (!SaveCompares(plan, outcome))
                return outcome;
            std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds));
            return SaveWrites(plan);
        }
        case ApproveOp:
            return ApprovalDecides(plan);
        case TransferOp:
            return TransferMoves(plan);
        }
        return QString();
    }

    // The round's outcome must be one the three have one after another; a failure names the
    // round.  Counts the outcomes.
    void Check(const Plan& plan, const std::array<QString, 3>& outcome, const QString& round)
    {
        const State stored = Stored();
        const QStringList out(outcome.begin(), outcome.end());
        ++seen_[out.join(u'/')];
        for (const QString& emp : kMoved) {
            int rows = 0;
            for (const QString& k : stored.keys())
                rows += k.endsWith(u':' + emp);
            EXPECT_EQ(rows, 1) << round.toStdString() << ": " << emp.toStdString() << " is in " << rows
                               << " batches: " << Text(stored).toStdString();
        }
        EXPECT_TRUE(plan.serial(out, stored))
            << round.toStdString() << ": save/approval/transfer " << out.join(u'/').toStdString() << " left "
            << Text(stored).toStdString() << ", which no order of the three leaves";
    }

    // Whether the station's connection waits for a lock.
    bool Waits(Op op) const
    {
        return QueryValue(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted AND pid = ?"),
                          {QString::number(pids_[op])}) != QLatin1String("0");
    }

    std::array<std::unique_ptr<RoleConnection>, 3> stations_;
    std::array<int, 3> pids_{};
    QStringList saveRead_;
    QMap<QString, int> seen_;
};

// The three released at one moment by a barrier, each after an offset of its own (and the
// save after a pause between its comparison and its write), round after round.
TEST_F(ParticipantRace, ThreeWorkstationsAtOnceLeaveWhatTheyLeaveOneAfterAnother)
{
    static unsigned seed = 80;   // another seed for each repetition of the test
    std::mt19937 random(seed++);
    std::uniform_int_distribution<int> offset(0, 1500), pause(0, 800);
    constexpr int kRoundsEach = 50;
    for (int n = 0; n < kRoundsEach * int(std::size(kRounds)); ++n) {
        const Round& round = kRounds[n % std::size(kRounds)];
        const Plan plan = Prepare(round);
        // a third of the rounds all at once, the rest after offsets of up to 1.5 ms
        const bool atOnce = n % 3 == 0;
        std::array<int, 3> after{};
        for (int& a : after)
            a = atOnce ? 0 : offset(random);
        const int think = atOnce ? 0 : pause(random);
        std::array<QString, 3> outcome;
        std::barrier start(3);
        std::vector<std::thread> threads;
        for (Op op : {SaveOp, ApproveOp, TransferOp}) {
            threads.emplace_back([&, op] {
                start.arrive_and_wait();
                std::this_thread::sleep_for(std::chrono::microseconds(after[op]));
                outcome[op] = Act(op, plan, think);
            });
        }
        for (auto& t : threads)
            t.join();
        Check(plan, outcome, QStringLiteral("round %1 (%2)").arg(n).arg(QLatin1String(round.what)));
    }
}

// Each order forced with the locks the three take: the first holds what it has taken (the
// save: its turn, with what it replaces compared; the approval and the transfer: their
// statement done, not committed) while the second is sent and waits for it (or, not held up
// by it, ends), then the third; then the first goes on.
TEST_F(ParticipantRace, EachOrderForcedWithTheLocksLeavesWhatTheThreeLeaveOneAfterAnother)
{
    std::array<Op, 3> order{SaveOp, ApproveOp, TransferOp};
    do {
        for (const Round& round : kRounds) {
            const Plan plan = Prepare(round);
            std::array<QString, 3> outcome;
            const Op first = order[0];
            bool held = true;
            switch (first) {
            case SaveOp:
                held = SaveCompares(plan, outcome[SaveOp]);
                break;
            case ApproveOp:
                outcome[ApproveOp] = ApprovalDecides(plan, true);
                break;
            case TransferOp:
                outcome[TransferOp] = TransferMoves(plan, true);
                break;
            }
            std::array<std::atomic<bool>, 3> done{};
            std::vector<std::thread> threads;
            for (Op op : {order[1], order[2]}) {
                threads.emplace_back([&, op] {
                    outcome[op] = Act(op, plan);
                    done[op] = true;
                });
                int looks = 0;
                while (!done[op] && !Waits(op) && ++looks < 4000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                EXPECT_LT(looks, 4000) << "the " << kNames[op].toStdString() << " neither waits nor ends";
            }
            if (first == SaveOp && held)
                outcome[SaveOp] = SaveWrites(plan);
            else if (first != SaveOp)
                stations_[first]->run(QStringLiteral("COMMIT"));
            for (auto& t : threads)
                t.join();
            Check(plan, outcome,
                  QStringLiteral("the %1 first, then the %2, then the %3 (%4)")
                      .arg(kNames[order[0]], kNames[order[1]], kNames[order[2]], QLatin1String(round.what)));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}   // namespace
