// Course participants through the query layer: candidates, the proposal, the save that keeps
// decisions, conflicts, approval and transfer.
#include "core/callrows.h"
#include "needs/tests/participantsfixture.h"

#include <QMap>

namespace {

class ParticipantsDb : public ParticipantsFixture {};

TEST_F(ParticipantsDb, CandidatesByKind)
{
    struct Case {
        const char* proc;
        QStringList tail;   // batch, then the kind arguments
        QStringList ids;
    };
    const QList<Case> cases = {
        // Eligible by grade G1 or title T1, active, not in the run (E3 is), of this organisation.
        {"sp_kv_SelAutoEmpCourse", {"1", "", "E"}, {"E1", "E10", "E2", "E5"}},
        // A need in the run's year, active, any cost centre (E4 resigned; E1's need is of 2026).
        {"sp_kv_SelAutoEmpCourse", {"1", "", "J"}, {"E10", "E11"}},
        {"sp_kv_SelAutoEmpCourse", {"1", "", "S"}, {"E3"}},
        {"sp_kv_SelAutoEmpCourse", {"2", "", "S"}, {}},
        {"sp_kv_SelAutoEmpCourse", {"1", "", "X"}, {"ERR:22023"}},
        {"sp_kv_SelGrpEmpCourse", {"1", "A", "1"}, {"E1", "E10", "E2", "E5"}},
        {"sp_kv_SelGrpEmpCourse", {"1", "A", "Y"}, {"E1", "E10", "E2", "E5"}},
        // Every active employee of the organisation not yet in the run.
        {"sp_kv_SelGrpEmpCourse", {"1", "A", "0"}, {"E1", "E10", "E11", "E2", "E5"}},
        {"sp_kv_SelGrpEmpCourse", {"1", "S", "0"}, {"E3"}},
    };
    for (const Case& c : cases) {
        const QStringList items = Rows(c.proc, QStringList{kOrg, "C1", kRun1} + c.tail);
        EXPECT_EQ(Ids(items), c.ids) << c.proc << " " << c.tail.join(',').toStdString();
    }
    // Items: the id padded to 10 characters, then the name.
    EXPECT_EQ(Rows("sp_kv_SelAutoEmpCourse", {kOrg, "C1", kRun1, "1", "", "S"}),
              QStringList{"E3         Bert"});
    // What the saves replace, as stored: the rows of a batch or of the whole run, each with its
    // status and decision.
    Participant("2027-03-01", 2, "E1", "P");
    testdb::psql("UPDATE kv_grpempcourse SET decidedat = '2027-02-03 10:11:12' WHERE empid = 'E3'");
    const QString decided = QStringLiteral("1|E3|AN|u2|2027-02-03 10:11:12");
    EXPECT_EQ(Rows("sp_kv_SelGrpEmpCourse", {kOrg, "C1", kRun1, "1", "R", ""}), QStringList{decided});
    EXPECT_EQ(Rows("sp_kv_SelGrpEmpCourse", {kOrg, "C1", kRun1, "2", "r", ""}), QStringList{"2|E1|P||"});
    EXPECT_EQ(Rows("sp_kv_SelGrpEmpCourse", {kOrg, "C1", "01/03/2027 - 05/03/2027", "", "RUN", ""}),
              QStringList({decided, "2|E1|P||"}));
    EXPECT_EQ(Rows("sp_kv_SelGrpEmpCourse", {kOrg, "C1", kRun2, "", "RUN", ""}), QStringList{});
    EXPECT_EQ(Rows("sp_kv_SelGrpEmpCourse", {kOrg, "C1", kRun1, "", "R", ""}), QStringList{"ERR:22023"});
}

TEST_F(ParticipantsDb, ProposalKeepsParticipantsPutsNeedsFirstAndFillsEachBatchToItsRoom)
{
    auto proposal = [](const QString& start) {
        QStringList pairs;
        for (const QString& row : Rows("sp_kv_selautoassignemployee", {kOrg, "C1", start})) {
            const QStringList cols = row.split('|');
            pairs << cols[0] + ":" + cols[3];
        }
        return pairs;
    };
    // Run 1: batch 1 saved maximum 2 (E3 and one more), batch 2 what the run's 5 leaves: 3.
    EXPECT_EQ(proposal(kRun1), (QStringList{"E3:1", "E10:1", "E11:2", "E1:2", "E2:2"}));
    // Run 2: maximum 3 over two batches, the remainder to the first: 2 and 1.
    EXPECT_EQ(proposal(kRun2), (QStringList{"E10:1", "E11:1", "E1:2"}));
    // Name and department travel with the id.
    EXPECT_EQ(Rows("sp_kv_selautoassignemployee", {kOrg, "C1", kRun2}).value(0), "E10|Fay|Dept One|1");
    // A rejected participant keeps his row but takes no place.
    testdb::psql("UPDATE kv_grpempcourse SET status = 'RN'");
    EXPECT_EQ(proposal(kRun1), (QStringList{"E3:1", "E10:1", "E11:1", "E1:2", "E2:2", "E5:2"}));

    // A saved batch that holds the whole run leaves the others no room: no proposal for a
    // batch ever exceeds what the batch screen's check lets it take.
    testdb::psql("UPDATE kv_grpempcourse SET status = 'P'; UPDATE kv_schedulebatch SET maxparticipant = 5");
    EXPECT_EQ(proposal(kRun1), (QStringList{"E3:1", "E10:1", "E11:1", "E1:1", "E2:1"}));
    for (const QString& start : {kRun1, kRun2}) {
        QMap<QString, int> perBatch;
        for (const QString& pair : proposal(start))
            ++perBatch[pair.section(':', 1)];
        for (auto it = perBatch.cbegin(); it != perBatch.cend(); ++it)
            EXPECT_TRUE(Rows("sp_kv_chkSchedule", {kOrg, "C1", start, it.key(), QString::number(it.value()), "MAX"})
                            .isEmpty())
                << start.toStdString() << " batch " << it.key().toStdString() << ": " << it.value();
    }
}

// A run's maximum lowered below what its saved batch was given: the run check answers, and
// neither the proposal nor the automatic save puts more into a batch than the run now takes;
// participants already there stay.
TEST_F(ParticipantsDb, ALoweredMaximumBoundsTheProposalAndTheAutomaticSave)
{
    // Run 1: maximum 5, batch 1 saved with 2 and holding E3.
    EXPECT_EQ(Rows("sp_kv_chkSchedule", {kOrg, "C1", kRun1, "2", "1", "UPD"}), QStringList{"1|2"});
    EXPECT_TRUE(Rows("sp_kv_chkSchedule", {kOrg, "C1", kRun1, "2", "2", "UPD"}).isEmpty());
    testdb::psql("UPDATE kv_courseschedule SET maxparticipant = 1 WHERE datestart = '2027-03-01'");
    EXPECT_EQ(Rows("sp_kv_selautoassignemployee", {kOrg, "C1", kRun1}), QStringList{"E3|Bert|Dept One|1"});
    EXPECT_TRUE(Rows("sp_kv_chkSchedule", {kOrg, "C1", kRun1, "1", "1", "MAX"}).isEmpty());

    struct Case {
        const char* name;
        bool overFull;      // batch 1 holds E1 besides E3, one over its room
        QStringList rows;   // "batch:employee"
        bool stored;
    };
    const QList<Case> cases = {
        {"the participant kept", false, {"1:E3"}, true},
        {"one more in the full batch", false, {"1:E3", "1:E10"}, false},
        {"one into the batch left no room", false, {"1:E3", "2:E10"}, false},
        {"a batch over its room keeps what it held", true, {"1:E1", "1:E3"}, true},
        {"... and takes no one more", true, {"1:E1", "1:E3", "1:E10"}, false},
    };
    for (const Case& c : cases) {
        if (c.overFull)
            testdb::psql("INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
                         " VALUES ('ORGN', 'C1', '2027-03-01', 1, 'E1', 'P') ON CONFLICT DO NOTHING");
        const QStringList before = Participants();
        QString closed;
        {
            Transaction t;
            EXPECT_EQ(Save({kOrg, "C1", kRun1, "0", "", "", "DEL1"}), "ok") << c.name;
            for (const QString& row : c.rows) {
                EXPECT_EQ(Save({kOrg, "C1", kRun1, row.section(':', 0, 0), row.section(':', 1), "P", "UPD"}), "ok")
                    << c.name;
            }
            closed = Save({kOrg, "C1", kRun1, "0", "", "", "CHK1"});
            if (closed == "ok") {
                EXPECT_TRUE(t.commit()) << c.name;
            }
        }
        EXPECT_EQ(closed == "ok", c.stored) << c.name << ": " << closed.toStdString();
        if (!c.stored) {
            EXPECT_TRUE(closed.startsWith("22023")) << c.name << ": " << closed.toStdString();
            EXPECT_EQ(Participants(), before) << c.name;
        }
    }
}

TEST_F(ParticipantsDb, SaveKeepsDecisionsGivesNewOnesTheStatusAndRunsWhole)
{
    Participant("2027-03-01", 1, "E1", "RN");
    auto save = [](const QString& batch, const QStringList& emps, const QString& status) {
        Transaction t;
        QStringList out{Save({kOrg, "C1", kRun1, batch, "", "", "DEL"})};
        for (const QString& e : emps)
            out << Save({kOrg, "C1", kRun1, batch, e, status, "UPD"});
        out << Save({kOrg, "C1", kRun1, batch, "", "", "CHK"});
        out.removeAll("ok");
        if (out.isEmpty())
            t.commit();
        return out;
    };
    // Approved E3 and rejected E1 keep their decision; E2 is new; a repeat is no error.
    EXPECT_TRUE(save("1", {"E3", "E2", "E1", "E2"}, "A").isEmpty());
    EXPECT_EQ(Participants(), (QStringList{"1:E1:RN", "1:E2:A", "1:E3:AN"}));
    EXPECT_EQ(QueryValue("SELECT decidedby FROM kv_grpempcourse WHERE empid = 'E3'"), "u2");
    // A failing third write (no such employee) keeps the old set.
    EXPECT_FALSE(save("1", {"E2", "E3", "NOBODY"}, "P").isEmpty());
    EXPECT_EQ(Participants(), (QStringList{"1:E1:RN", "1:E2:A", "1:E3:AN"}));
    // A batch the run does not list, a bad status.
    EXPECT_TRUE(save("3", {}, "P").value(0).startsWith("22023"));
    EXPECT_TRUE(save("1", {"E2"}, "AN").value(0).startsWith("22023"));
    // An empty list empties the batch; a decision dropped this way is gone for the next save.
    EXPECT_TRUE(save("1", {}, "P").isEmpty());
    EXPECT_EQ(Participants(), QStringList{});
    EXPECT_TRUE(save("1", {"E3"}, "P").isEmpty());
    EXPECT_EQ(Participants(), QStringList{"1:E3:P"});
}

TEST_F(ParticipantsDb, DecisionsKeptByASaveEndWithItsTransaction)
{
    // Another workstation deletes the batch and commits without writing it again or ending the
    // save: the approved E3 is gone, and a later save here gives him the status it sends, not
    // the decision the other one had put aside.
    const QString run = QString(kRun1);
    const QVector<int> rc = testdb::runConcurrently(
        {"BEGIN; SELECT sp_kv_InsUpdDelGrpEmpCourse('" + QString(kOrg) + "', 'C1', '" + run + "', '1', '', '', 'DEL'); COMMIT;"});
    ASSERT_EQ(rc, QVector<int>{0});
    EXPECT_EQ(Participants(), QStringList{});
    {
        Transaction t;
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "E3", "P", "UPD"}), "ok");
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "", "", "CHK"}), "ok");
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(Participants(), QStringList{"1:E3:P"});
    // The next save to start clears what the other one left; its own rows end with its CHK.
    {
        Transaction t;
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "", "", "DEL"}), "ok");
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "E3", "A", "UPD"}), "ok");
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "", "", "CHK"}), "ok");
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(Participants(), QStringList{"1:E3:P"});
    QString left;
    testdb::runTool("psql", {"-X", "-tA", "-d", testdb::databaseName(), "-c", "SELECT count(*) FROM kv_participant_kept"},
                    "postgres", &left);
    EXPECT_EQ(left.trimmed(), "0");
}

TEST_F(ParticipantsDb, AWholeBatchSaveInOneStatementLeavesWhatItsCallsLeave)
{
    // The save of a batch sent as one statement (its DEL, the employees, its CHK) writes only
    // who leaves or joins; what it leaves must be what the calls one by one leave.
    struct Case {
        const char* what;
        QStringList before;   // a DEL of this batch earlier in the same transaction ("" for none)
        QString batch;
        QStringList emps;
        QString status;
    };
    const QList<Case> cases = {
        {"keeps E3's decision (named in lower case), adds, repeats", {}, "1", {"E1", "e3", "E1", "E2"}, "P"},
        {"drops everyone", {}, "1", {}, "P"},
        {"new employees take the status sent", {}, "1", {"E10", "E3", "E11"}, "A"},
        {"a decision put aside by an earlier DEL moves with its employee", {"1"}, "2", {"E3", "E1"}, "P"},
    };
    const QString proc = QStringLiteral("sp_kv_InsUpdDelGrpEmpCourse");
    auto state = [] {
        return QueryRows("SELECT batchid || ':' || empid || ':' || status || ':' || coalesce(decidedby, '-')"
                         " FROM kv_grpempcourse WHERE regisno = 'ORGN' AND courseid = 'C1' AND datestart = '2027-03-01'"
                         " ORDER BY batchid, empid");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto call = [&c](const QString& emp, const QString& status, const QString& mode) {
            return QStringList{kOrg, "C1", kRun1, c.batch, emp, status, mode};
        };
        QVector<QStringList> rows{call("", "", "DEL")};
        for (const QString& e : c.emps)
            rows.append(call(e, c.status, "UPD"));
        rows.append(call("", "", "CHK"));
        // Each way from the fixture's participants, committed, then read.
        auto run = [&](bool oneStatement) {
            testdb::psql("DELETE FROM kv_grpempcourse WHERE regisno = 'ORGN';"
                         "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby)"
                         " VALUES ('ORGN', 'C1', '2027-03-01', 1, 'E3', 'AN', 'u2')");
            Transaction t;
            for (const QString& b : c.before)
                EXPECT_EQ(Save({kOrg, "C1", kRun1, b, "", "", "DEL"}), "ok");
            if (oneStatement) {
                EXPECT_EQ(Write(proc + "_rows", {ArgumentTable(rows)}), "ok");
            } else {
                for (const QStringList& r : rows)
                    EXPECT_EQ(Save(r), "ok");
            }
            EXPECT_TRUE(t.commit());
            return state();
        };
        const QStringList oneByOne = run(false);
        EXPECT_NE(oneByOne, QStringList{"1:E3:AN:u2"});   // every case changes something
        EXPECT_EQ(run(true), oneByOne);
    }
    // A batch beyond the run's two stands only while it holds someone: the calls' DEL empties
    // it, and their UPD then refuses it, so the save refuses it too.
    Participant("2027-03-01", 3, "E1", "P");
    const QStringList before = Participants();
    {
        Transaction t;
        EXPECT_FALSE(ExecRowsQuiet(proc, {{kOrg, "C1", kRun1, "3", "", "", "DEL"}, {kOrg, "C1", kRun1, "3", "E1", "P", "UPD"},
                                          {kOrg, "C1", kRun1, "3", "", "", "CHK"}},
                                   {"", "E1", ""}));
        EXPECT_EQ(gLastState, "22023");
        EXPECT_EQ(gFailedRow, "E1");
    }
    EXPECT_EQ(Participants(), before);
}

TEST_F(ParticipantsDb, AutomaticSaveReplacesTheRunKeepingDecisions)
{
    Participant("2027-03-01", 2, "E1", "P");
    {
        Transaction t;
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "0", "", "", "DEL1"}), "ok");
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "2", "E3", "P", "UPD"}), "ok");   // moved, still approved
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "1", "E10", "P", "UPD"}), "ok");
        EXPECT_EQ(Save({kOrg, "C1", kRun1, "0", "", "", "CHK1"}), "ok");
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(Participants(), (QStringList{"1:E10:P", "2:E3:AN"}));
}

TEST_F(ParticipantsDb, ConflictsOfABatchBecomeWorkRowsOfTheOwnProcess)
{
    Participant("2027-03-01", 2, "E2", "P");     // E2 in both batches of run 1
    Participant("2027-03-01", 1, "E2", "P");
    Participant("2027-03-04", 1, "E10", "P");    // E10 in the overlapping run 2
    Participant("2027-03-01", 1, "E10", "P");
    Participant("2027-03-01", 1, "E1", "RN");    // rejected here: no conflict
    Participant("2027-03-04", 2, "E1", "P");
    testdb::psql("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E9', 1)");   // another process's row
    const QString spid = QString::number(GetSpid());
    EXPECT_EQ(Rows("sp_kv_ChkGrpEmpCourse", {kOrg, "C1", kRun1, "1", spid}),
              (QStringList{"E10|Fay", "E2|Abel"}));
    EXPECT_EQ(QueryRows("SELECT controlid || ':' || reportid FROM kv_rpttempid ORDER BY reportid, controlid"),
              (QStringList{"E9:1", "E10:" + spid, "E2:" + spid}));
    EXPECT_EQ(Rows("sp_kv_ChkGrpEmpCourse", {kOrg, "C1", kRun1, "1", "1"}), QStringList{"ERR:42501"});
    EXPECT_EQ(Rows("sp_kv_ChkGrpEmpCourse", {kOrg, "C1", kRun1, "2", spid}), QStringList{"E2|Abel"});
}

TEST_F(ParticipantsDb, ApprovalListsPendingAndDecidesOnlyPendingRows)
{
    testdb::psql("UPDATE kv_grpempcourse SET status = 'P'");
    Participant("2027-03-01", 1, "E1", "P");
    const QString period = "01/03/2027 - 05/03/2027";
    EXPECT_EQ(Rows("sp_kv_Approve", {kOrg, "C1", period, "1", "", "", "EMP"}),
              (QStringList{"0|0|E1|Cara|Dept Two|Alpha|Two|Clerk|05/01/2015",
                           "0|0|E3|Bert|Dept One|Alpha|One|Clerk|09/07/2012"}));
    // Another workstation rejected E1 meanwhile: this screen's approval leaves it and is refused,
    // as is a decision on an employee the batch does not hold.
    testdb::psql("UPDATE kv_grpempcourse SET status = 'RN' WHERE empid = 'E1'");
    EXPECT_TRUE(Write("sp_kv_Approve", {kOrg, "C1", period, "1", "E1", "AN", "PROCESS"}).startsWith("KV914"));
    EXPECT_TRUE(Write("sp_kv_Approve", {kOrg, "C1", period, "1", "E9", "RN", "PROCESS"}).startsWith("KV914"));
    EXPECT_EQ(Write("sp_kv_Approve", {kOrg, "C1", period, "1", "E1", "P", "PROCESS"}), "ok");
    EXPECT_EQ(Write("sp_kv_Approve", {kOrg, "C1", period, "1", "E3", "AN", "PROCESS"}), "ok");
    EXPECT_EQ(Participants(), (QStringList{"1:E1:RN", "1:E3:AN"}));
    EXPECT_EQ(QueryValue("SELECT decidedby FROM kv_grpempcourse WHERE empid = 'E3'"), "u1");
    EXPECT_TRUE(Write("sp_kv_Approve", {kOrg, "C1", period, "1", "E3", "A", "PROCESS"}).startsWith("22023"));
    EXPECT_EQ(Rows("sp_kv_Approve", {kOrg, "C1", period, "1", "", "", "EMP"}), QStringList{});
}

TEST_F(ParticipantsDb, TransferMovesTheBatchWithStatuses)
{
    Participant("2027-03-01", 1, "E1", "RN");
    Participant("2027-03-01", 1, "E2", "P");
    Participant("2027-03-04", 2, "E2", "AN");
    auto transfer = [](const QString& srcBatch, const QString& start, const QString& end, const QString& batch) {
        return Write("sp_kv_updtransferemployee", {kOrg, "C1", kRun1, srcBatch, start, end, batch});
    };
    // Source = target, a target run or batch that does not exist: nothing moves.
    EXPECT_EQ(transfer("1", kRun1, "05/03/2027", "1"), "ok");
    EXPECT_TRUE(transfer("1", "10/03/2027", "12/03/2027", "1").startsWith("P0002"));
    EXPECT_TRUE(transfer("1", kRun2, "07/03/2027", "1").startsWith("P0002"));
    EXPECT_TRUE(transfer("1", kRun2, "06/03/2027", "3").startsWith("22023"));
    EXPECT_EQ(Participants(), (QStringList{"1:E1:RN", "1:E2:P", "1:E3:AN"}));
    // A row of another subsystem that hangs on a source participant refuses the whole move.
    testdb::psql("CREATE TABLE test_hang (regisno citext, courseid citext, datestart date, batchid integer,"
                 " empid citext, FOREIGN KEY (regisno, courseid, datestart, batchid, empid)"
                 " REFERENCES kv_grpempcourse DEFERRABLE INITIALLY DEFERRED);"
                 "INSERT INTO test_hang VALUES ('ORGN', 'C1', '2027-03-01', 1, 'E1')");
    EXPECT_TRUE(transfer("1", kRun2, "06/03/2027", "2").startsWith("23503"));
    EXPECT_EQ(Participants(), (QStringList{"1:E1:RN", "1:E2:P", "1:E3:AN"}));
    testdb::psql("DROP TABLE test_hang");
    // E2 is in the target already: only his source row goes.
    EXPECT_EQ(transfer("1", kRun2, "06/03/2027", "2"), "ok");
    EXPECT_EQ(Participants(), QStringList{});
    EXPECT_EQ(Participants("2027-03-04"), (QStringList{"2:E1:RN", "2:E2:AN", "2:E3:AN"}));
}

// Two workstations transfer the batches of two runs to one another at the same moment, again
// and again: the transfers follow one another (none ends in a deadlock) and every participant
// is kept, once, with his status.
TEST_F(ParticipantsDb, OppositeTransfersAtOnceFollowOneAnother)
{
    Participant("2027-03-01", 1, "E1", "RN");
    Participant("2027-03-01", 1, "E2", "P");
    Participant("2027-03-04", 1, "E10", "P");
    const QString there = QStringLiteral("SELECT sp_kv_updtransferemployee('%1', 'C1', '%2', '1', '%3', '06/03/2027', '1');\n")
                              .arg(kOrg, kRun1, kRun2);
    const QString back = QStringLiteral("SELECT sp_kv_updtransferemployee('%1', 'C1', '%2', '1', '%3', '05/03/2027', '1');\n")
                             .arg(kOrg, kRun2, kRun1);
    // Two workstations with many transfers each, then many workstations with a few.
    for (const auto& [sessions, calls] : {std::pair{2, 200}, std::pair{16, 20}}) {
        SCOPED_TRACE(sessions);
        QStringList scripts;
        for (int s = 0; s < sessions; ++s)
            scripts << (s % 2 ? back : there).repeated(calls);
        QStringList outputs;
        const QVector<int> codes = testdb::runConcurrently(scripts, &outputs);
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], 0) << i << ": " << outputs[i].toStdString();
        QStringList kept = Participants() + Participants("2027-03-04");
        kept.sort();
        EXPECT_EQ(kept, (QStringList{"1:E10:P", "1:E1:RN", "1:E2:P", "1:E3:AN"}));
    }
}

}   // namespace
