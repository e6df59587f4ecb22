// The participants of a run while another workstation's save of one of its batches holds the
// run's turn and has compared the batch: every writer of the run's participants (another save,
// the conflict list's delete, an approval, a transfer either way, the batch's removal) waits for
// that save and then works on what it stored, so no participant ends in two runs or in none and
// no decision or delete is undone.
#include "core/callrows.h"
#include "needs/participants.h"
#include "needs/tests/participantsfixture.h"

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Run X (kRun1) batch 1 holds E1 and E2 pending and E3 approved by u2; run Y (kRun2) batch 1
// holds E10 and E11.
class ParticipantTurns : public ParticipantsFixture {
protected:
    void SetUp() override
    {
        ParticipantsFixture::SetUp();
        Reset();
    }

    static void Reset()
    {
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_grpempcourse WHERE regisno = 'ORGN';"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby) VALUES"
            " ('ORGN', 'C1', '2027-03-01', 1, 'E1', 'P', NULL), ('ORGN', 'C1', '2027-03-01', 1, 'E2', 'P', NULL),"
            " ('ORGN', 'C1', '2027-03-01', 1, 'E3', 'AN', 'u2'),"
            " ('ORGN', 'C1', '2027-03-04', 1, 'E10', 'P', NULL), ('ORGN', 'C1', '2027-03-04', 1, 'E11', 'P', NULL)"));
    }

    // Every participant of C1: "<run><batch>:<employee>:<status>[:<decided by>]", X or Y.
    static QStringList Everyone()
    {
        return QueryRows(QStringLiteral(
            "SELECT CASE datestart WHEN '2027-03-01' THEN 'X' ELSE 'Y' END || batchid || ':' || empid || ':' || status"
            "       || coalesce(':' || decidedby, '')"
            "  FROM kv_grpempcourse WHERE regisno = 'ORGN' AND courseid = 'C1' ORDER BY datestart, batchid, empid"));
    }

    struct Outcome {
        QString write;        // the write's outcome
        bool waited = false;  // it was still waiting when the save went on
    };

    // Another workstation's save of X batch 1 as the assignment screen sends it, its list the
    // batch as read with E5 added: it has taken the run's turn and read the batch to compare
    // when `write` starts on this connection; as soon as the write waits for it, it writes its
    // list and commits.
    static Outcome WhileABatchSaveHolds(const std::function<QString()>& write)
    {
        QVector<QStringList> list{{kOrg, "C1", kRun1, "1", "", "", "DEL"}};
        for (const char* emp : {"E1", "E2", "E3", "E5"})
            list.append({kOrg, "C1", kRun1, "1", QString::fromLatin1(emp), "P", "UPD"});
        list.append({kOrg, "C1", kRun1, "1", "", "", "CHK"});

        testdb::OpenTransaction save;
        EXPECT_EQ(save.run(QStringLiteral("SELECT sp_kv_saveTurn('%1', ARRAY['ORGN', 'C1', '%2'])").arg(ParticipantProc, kRun1)),
                  "ok");
        EXPECT_EQ(save.run(QStringLiteral("SELECT empid, status FROM kv_grpempcourse WHERE regisno = 'ORGN'"
                                          " AND courseid = 'C1' AND datestart = '2027-03-01' AND batchid = 1")),
                  "ok");
        std::atomic<bool> written{false};
        Outcome out;
        QString stored;
        std::thread rest([&] {
            save.waitUntilWaitedFor();
            out.waited = !written;
            stored = save.run(QStringLiteral("SELECT kv_call_rows('%1', '%2')").arg(ParticipantProc, ArgumentTable(list)));
            if (stored == QLatin1String("ok"))
                stored = save.run(QStringLiteral("COMMIT"));
        });
        out.write = write();
        written = true;
        rest.join();
        EXPECT_EQ(stored, "ok") << "the batch save";
        return out;
    }
};

QString Done(bool done) { return done ? QStringLiteral("ok") : gLastState + u' ' + gLastError; }

// Each writer of the run's participants, while the batch save holds the run's turn: it waits,
// the save stores its list, and the writer then acts on that list; writes of another run go on.
TEST_F(ParticipantTurns, EveryWriterOfTheRunWaitsForABatchSaveAndWorksOnWhatItStored)
{
    const QString period = QStringLiteral("01/03/2027 - 05/03/2027");
    const auto call = [](const QString& proc, const QStringList& args) {
        return [proc, args] { return FunctionWrite(proc, args); };
    };
    // Y as it was.
    const QStringList y{"Y1:E10:P", "Y1:E11:P"};
    const struct {
        const char* what;
        std::function<QString()> write;
        QStringList everyone;
    } writers[] = {
        {"a transfer of X batch 1 into Y batch 1",
         call("sp_kv_updtransferemployee", {kOrg, "C1", kRun1, "1", kRun2, "06/03/2027", "1"}),
         {"Y1:E1:P", "Y1:E10:P", "Y1:E11:P", "Y1:E2:P", "Y1:E3:AN:u2", "Y1:E5:P"}},
        {"a transfer of Y batch 1 into X batch 1",
         call("sp_kv_updtransferemployee", {kOrg, "C1", kRun2, "1", kRun1, "05/03/2027", "1"}),
         {"X1:E1:P", "X1:E10:P", "X1:E11:P", "X1:E2:P", "X1:E3:AN:u2", "X1:E5:P"}},
        {"an approval", call("sp_kv_Approve", {kOrg, "C1", period, "1", "E1", "AN", "PROCESS"}),
         QStringList{"X1:E1:AN:u1", "X1:E2:P", "X1:E3:AN:u2", "X1:E5:P"} + y},
        {"the conflict list's delete", call(ParticipantProc, {kOrg, "C1", kRun1, "1", "E3", "", "DEL_EMP"}),
         QStringList{"X1:E1:P", "X1:E2:P", "X1:E5:P"} + y},
        // The turn before the run's row: a delete and then the run's turn, in one transaction,
        // against the save that holds the turn and then locks the run, is a wait, no deadlock.
        {"a delete, then the run's turn",
         [] {
             Transaction tx;
             const bool deleted = ExecSQLQuiet(Proc(ParticipantProc, {kOrg, "C1", kRun1, "1", "E3", "", "DEL_EMP"}));
             const bool turn = deleted && ExecSQLQuiet(Sql(QStringLiteral("SELECT sp_kv_saveTurn(?, ARRAY[?, ?, ?])"),
                                                           {ParticipantProc, kOrg, "C1", kRun1}));
             return Done(turn && tx.commit());
         },
         QStringList{"X1:E1:P", "X1:E2:P", "X1:E5:P"} + y},
        {"one employee written into the batch", call(ParticipantProc, {kOrg, "C1", kRun1, "1", "E10", "P", "UPD"}),
         QStringList{"X1:E1:P", "X1:E10:P", "X1:E2:P", "X1:E3:AN:u2", "X1:E5:P"} + y},
        {"another save of the batch",
         [] {
             return Done(ExecRowsQuiet(ParticipantProc, {{kOrg, "C1", kRun1, "1", "", "", "DEL"},
                                                            {kOrg, "C1", kRun1, "1", "E1", "P", "UPD"},
                                                            {kOrg, "C1", kRun1, "1", "E2", "P", "UPD"},
                                                            {kOrg, "C1", kRun1, "1", "", "", "CHK"}}));
         },
         QStringList{"X1:E1:P", "X1:E2:P"} + y},
        {"the automatic assignment's save of the run",
         [] {
             return Done(ReplaceParticipants({kOrg, "C1", kRun1}, "0", "DEL1", {{"1", "E1"}, {"2", "E11"}}, "CHK1"));
         },
         QStringList{"X1:E1:P", "X2:E11:P"} + y},
        {"the batch's removal",
         call("sp_kv_insUpdDelDetailSchedule", {kOrg, "C1", kRun1, "1", "", "", "", "0", "", "DELALL"}), y},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        Reset();
        const auto out = WhileABatchSaveHolds(w.write);
        EXPECT_EQ(out.write, "ok");
        EXPECT_TRUE(out.waited) << "the write waits for the save";
        EXPECT_EQ(Everyone(), w.everyone);
    }

    // The turn is the run's: writes of another run go on while it is held.
    Reset();
    testdb::OpenTransaction save;
    ASSERT_EQ(save.run(QStringLiteral("SELECT sp_kv_saveTurn('%1', ARRAY['ORGN', 'C1', '%2'])").arg(ParticipantProc, kRun1)), "ok");
    EXPECT_EQ(FunctionWrite("sp_kv_Approve", {kOrg, "C1", "04/03/2027 - 06/03/2027", "1", "E10", "RN", "PROCESS"}), "ok");
    EXPECT_EQ(FunctionWrite(ParticipantProc, {kOrg, "C1", kRun2, "2", "E5", "P", "UPD"}), "ok");
    EXPECT_EQ(Everyone(), (QStringList{"X1:E1:P", "X1:E2:P", "X1:E3:AN:u2", "Y1:E10:RN:u1", "Y1:E11:P", "Y2:E5:P"}));
}

}   // namespace
