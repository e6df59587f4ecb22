// Every write function of what a comparing save reads takes that save's turn itself, before it
// locks or writes a row: while another workstation's save holds the turn of a record (it has
// compared, and is about to write), a write of that record from anywhere waits for it, and a
// write of another record goes on.  The keys are those the screens send, so the turn the screen
// takes and the one its write takes are one.
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <thread>

namespace {

// On the demo data: its organisations, courses, runs, employees and the rest.
class WriterTurns : public DbTest {
protected:
    // The demo data is switched on only around DbTest::SetUp and off again right after it, so the
    // flag stays off for whatever else sets up; gUserAccess is then set to "ALL" for each test of
    // this fixture.
    void SetUp() override
    {
        testdb::useDemoData(true);
        DbTest::SetUp();
        testdb::useDemoData(false);
        gUserAccess = QStringLiteral("ALL");
    }
};

// Makes an SQL string literal by doubling each single quote, e.g. Mr. O'Brien becomes 'Mr.
// O''Brien'; a null or empty QString becomes ''. The copy is needed because replace() changes the
// string it is called on.
QString Quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The statement a workstation's save runs for the turn of `owner`'s `key`.
QString TurnOf(const QString& owner, const QStringList& key)
{
    // Each key part is quoted on its own, so an empty part (`none`) goes in as '' and not as NULL.
    QStringList parts;
    for (const QString& p : key)
        parts << Quoted(p);
    // For owner "sp_kv_insUpdDelSkillType" and key {"HQ", "MGMT"} this gives SELECT
    // sp_kv_saveTurn('sp_kv_insUpdDelSkillType', ARRAY['HQ','MGMT']::text[]); the cast keeps the
    // array typed even when the key is empty.
    return QStringLiteral("SELECT sp_kv_saveTurn(%1, ARRAY[%2]::text[])").arg(Quoted(owner), parts.join(u','));
}

// Run by the transaction that holds a turn: "ok" as soon as a statement of another connection
// waits for an advisory lock it holds (a turn), a failure when none does within the lock limit.
const QString kWaitedFor = QStringLiteral(
    "DO $$ BEGIN FOR i IN 1 .. 100 LOOP"
    "  IF EXISTS (SELECT 1 FROM pg_locks l WHERE NOT l.granted AND l.locktype = 'advisory'"
    "               AND pg_backend_pid() = ANY (pg_blocking_pids(l.pid))) THEN RETURN; END IF;"
    "  PERFORM pg_sleep(0.05);"
    " END LOOP;"
    " RAISE EXCEPTION 'no write waited for the turn'; END $$");

// One case of the first test. owner and write may differ: an sp_kv_InsDelGapAnalysis turn, for
// example, must hold up a write through sp_kv_insUpdDelEmpPosition or
// sp_kv_insUpdDelTargetPosition.
struct Writer {
    const char* owner;   // whose turn the comparing save holds
    QStringList key;     // as its screen sends it
    QStringList other;   // another record's key of that owner
    const char* write;   // a write function of the record, with arguments of the demo data
    // The write's arguments in the order FunctionWrite passes them; an entry `none` is a null
    // QString.
    QStringList args;
    const char* state = "ok";   // what the write answers once it has its turn
};

} // namespace

// Each case runs in two steps: a turn held on another record must not delay the write, and a turn
// held on the write's own record must.
TEST_F(WriterTurns, AWriteWaitsForTheTurnOfTheSaveThatComparesItsRecord)
{
    // A null string for arguments a write gets empty; in a key it quotes to ''.
    const QString none;
    // The same amount stands for each of the seven amount arguments of the cost type row that has
    // no date in its key.
    const QString amounts = QStringLiteral("50");
    // Grouped by screen area. Some writes appear twice with other arguments (ADD and USORT, ADD
    // and DEL, different argument counts), so each form of the call is tested under the turn. The
    // last field, where given, is the five-character answer the write gives once it has its turn,
    // in place of "ok".
    const QList<Writer> writers = {
        // courses
        {"sp_kv_insUpdDelSkillType", {"HQ", "MGMT"}, {"HQ", "TECH"}, "sp_kv_insUpdDelSkillType",
         {"HQ", "MGMT", "Turn test", "1", "UPD"}},
        {"sp_kv_insUpdDelCertType", {"HQ", "ATT"}, {"HQ", "COMP"}, "sp_kv_insUpdDelCertType",
         {"HQ", "ATT", "Turn test", "1", "UPD"}},
        {"sp_kv_insUpdDelObjectiveType", {"HQ", "EXCEL01"}, {"HQ", "LEAD01"}, "sp_kv_insUpdDelObjectiveType",
         {"HQ", "EXCEL01", "Draw a chart", none, "1", "USORT"}},
        {"sp_kv_insUpdDelObjectiveType", {"HQ", "EXCEL01"}, {"HQ", "LEAD01"}, "sp_kv_insUpdDelObjectiveType",
         {"HQ", "EXCEL01", "Read a chart", none, "0", "ADD"}},
        {"sp_kv_updCourseContent", {"HQ", "EXCEL01"}, {"HQ", "LEAD01"}, "sp_kv_updCourseContent",
         {"HQ", "EXCEL01", "<p>Turn test</p>"}},
        // providers
        {"sp_kv_insUpdDelTrainProType", {"HQ", "SKILLS"}, {"HQ", "INHOUSE"}, "sp_kv_insUpdDelTrainProType",
         {"HQ", "SKILLS", "Borneo Skills Academy", "E", "Mr. O'Brien", "Lot 12, Jalan Kolombong", none, "88450",
          "Kota Kinabalu", "Sabah", "Malaysia", "088-123 456", none, "1650", "1", "UPD"}},
        {"sp_kv_insUpdDelTrainerType", {"HQ", "TR101"}, {"HQ", "TR102"}, "sp_kv_insUpdDelTrainerType",
         {"HQ", "TR101", "Jason Wong Turn", none, "SKILLS", "UPD"}},
        {"sp_kv_InsUpdDelGrpTrainerPro", {"HQ", "SKILLS"}, {"HQ", "INHOUSE"}, "sp_kv_InsUpdDelGrpTrainerPro",
         {"HQ", "SKILLS", none, "DEL"}},
        {"sp_kv_InsUpdDelGrpTrainCourse", {"HQ", "EXCEL01"}, {"HQ", "LEAD01"}, "sp_kv_InsUpdDelGrpTrainCourse",
         {"HQ", "EXCEL01", none, "0", "DEL"}},
        {"sp_kv_insUpdDelProfileEdu", {"HQ", "TR101"}, {"HQ", "TR102"}, "sp_kv_insUpdDelProfileEdu",
         {"HQ", "TR101", "School", "Degree", "Major", "01/01/2000", "31/12/2003", none, none, none, none, none, "ADD"}},
        {"sp_kv_insUpdDelProfileExp", {"HQ", "TR101"}, {"HQ", "TR102"}, "sp_kv_insUpdDelProfileExp",
         {"HQ", "TR101", "01/01/2016", "31/12/2018", "Lecturer", "Taught", none, none, none, none, "ADD"}},
        // costs
        {"sp_kv_insUpdDelMaterialType", {"HQ", "BOOK01"}, {"HQ", "PEN01"}, "sp_kv_insUpdDelMaterialType",
         {"HQ", "BOOK01", "COURSE HANDBOOK", "36", "Printed", "UPD"}},
        {"sp_kv_InsUpdDelGrpMatCourse", {"HQ", "EXCEL01", "03/11/2025"}, {"HQ", "EXCEL01", "08/03/2027"},
         "sp_kv_InsUpdDelGrpMatCourse", {"HQ", "EXCEL01", "03/11/2025", none, "DEL"}},
        {"sp_kv_insUpdDelCostType", {"HQ", "EXCEL01", "03/11/2025"}, {"HQ", "EXCEL01", "08/03/2027"},
         "sp_kv_insUpdDelCostType", {"HQ", "EXCEL01", "03/11/2025", "FEE", "1600", "UPD"}},
        {"sp_kv_insUpdDelCostType", {"HQ", "EXCEL01", none}, {"HQ", "EXCEL01", "03/11/2025"}, "sp_kv_insUpdDelCostType",
         {"HQ", "EXCEL01", amounts, amounts, amounts, amounts, amounts, amounts, amounts, "UPD"}},
        // competency
        {"sp_kv_insUpdDelCompetencyType", {"HQ", "CORE"}, {"HQ", "LEAD"}, "sp_kv_insUpdDelCompetencyType",
         {"HQ", "CORE", "Turn test", "1", "UPD"}},
        {"sp_kv_insUpdDelCompSubType", {"HQ", "COACH"}, {"HQ", "COMM"}, "sp_kv_insUpdDelCompSubType",
         {"HQ", "COACH", "Turn test", "1", "UPD"}},
        {"sp_kv_InsUpdDelGrpCompMainSub", {"HQ", "CORE"}, {"HQ", "LEAD"}, "sp_kv_InsUpdDelGrpCompMainSub",
         {"HQ", "CORE", none, "DEL"}},
        {"sp_kv_InsUpdDelGrpCompetency", {"HQ", "ORG", none, "CORE"}, {"HQ", "ORG", none, "LEAD"},
         "sp_kv_InsUpdDelGrpCompetency", {"HQ", "ORG", none, "CORE", none, "DEL"}},
        {"sp_kv_InsUpdDelGrpCourseComp", {"HQ", "ORG", none, "COACH"}, {"HQ", "ORG", none, "COMM"},
         "sp_kv_InsUpdDelGrpCourseComp", {"HQ", "ORG", none, "COACH", none, "DEL"}},
        {"sp_kv_insUpdDelSetScoreLevel", {"HQ"}, {"PLANT2"}, "sp_kv_insUpdDelSetScoreLevel",
         {"HQ", none, none, "0", "0", "0", "UPDALL"}},
        {"sp_kv_insUpdDelRevisionType", {"HQ", "2025", "H1"}, {"HQ", "2025", "H2"}, "sp_kv_insUpdDelRevisionType",
         {"HQ", "2025", "H1", "Turn test", none, none, "01/01/2025", "30/06/2025", "31/08/2025", "UPD"}},
        {"sp_kv_insUpdDelCompGradeType", {"HQ", "ORG", "~~", "E", "COMM"}, {"HQ", "ORG", "~~", "E", "TEAM"},
         "sp_kv_insUpdDelCompGradeType", {"HQ", "ORG", "~~", "E", "COMM", "Turn test", "UPD"}},
        // appraisal
        {"sp_kv_insUpdDelPolicyType", {"HQ", "ORG", none, "E"}, {"HQ", "ORG", none, "M"}, "sp_kv_insUpdDelPolicyType",
         {"HQ", "ORG", none, "E", "40", "60", "UPD"}},
        {"sp_kv_insDelEmpCompetencySub", {"HQ", "E0001", "2026"}, {"HQ", "E0002", "2026"},
         "sp_kv_insDelEmpCompetencySub", {"HQ", "E0001", "2026", none, "DEL"}},
        {"sp_kv_InsUpdDelCompetency", {"HQ", "2025", "H1", "E0001"}, {"HQ", "2025", "H2", "E0001"},
         "sp_kv_InsUpdDelCompetency",
         {"HQ", "2025", "H1", "E0001", none, none, none, none, none, none, none, "DEL"}, "22023"},   // closed
        {"sp_kv_insDelEmpObjective", {"HQ", "E0001", "2026"}, {"HQ", "E0002", "2026"}, "sp_kv_insDelEmpObjective",
         {"HQ", "E0001", "2026", none, none, none, none, "0", "DEL"}},
        {"sp_kv_InsUpdDelObjective", {"HQ", "2025", "H1", "E0001"}, {"HQ", "2025", "H2", "E0001"},
         "sp_kv_InsUpdDelObjective",
         {"HQ", "2025", "H1", "E0001", none, none, none, none, none, none, "DEL"}},
        // positions: the gap analysis compares the current and the target position
        {"sp_kv_insUpdDelPosition", {"HQ", "CLERK"}, {"HQ", "SUPV"}, "sp_kv_insUpdDelPosition",
         {"HQ", "CLERK", "Turn test", none, "1", "UPD"}},
        {"sp_kv_InsUpdDelGrpPositionComp", {"HQ", "CLERK"}, {"HQ", "SUPV"}, "sp_kv_InsUpdDelGrpPositionComp",
         {"HQ", "CLERK", none, "0", "DEL"}},
        {"sp_kv_InsUpdDelCompScore", {"HQ", "CLERK"}, {"HQ", "SUPV"}, "sp_kv_InsUpdDelCompScore",
         {"HQ", "CLERK", "COMM", "50", "55", "1", "0", "UPD"}},
        {"sp_kv_insUpdDelEmpPosition", {"HQ", "E0001"}, {"HQ", "E0002"}, "sp_kv_insUpdDelEmpPosition",
         {"HQ", "E0001", "CLERK", "1", "06/01/2020", "06/01/2020", "Turn test", "UPD"}},
        {"sp_kv_InsDelGapAnalysis", {"HQ", "E0001"}, {"HQ", "E0002"}, "sp_kv_insUpdDelEmpPosition",
         {"HQ", "E0001", "CLERK", "1", "06/01/2020", "06/01/2020", "Turn test", "UPD"}},
        {"sp_kv_insUpdDelTargetPosition", {"HQ", "E0001"}, {"HQ", "E0002"}, "sp_kv_insUpdDelTargetPosition",
         {"HQ", "E0001", "SUPV", "1", none, "01/01/2026", none, "ADD"}},
        {"sp_kv_insUpdDelTargetPosition", {"HQ", "E0001"}, {"HQ", "E0002"}, "sp_kv_insUpdDelTargetPosition",
         {"HQ", "E0001", "SUPV", "ADD"}},
        {"sp_kv_InsDelGapAnalysis", {"HQ", "E0001"}, {"HQ", "E0002"}, "sp_kv_insUpdDelTargetPosition",
         {"HQ", "E0001", "SUPV", "ADD"}},
        // evaluation
        {"sp_kv_insUpdDelEvaluationType", {"HQ", "CLARITY"}, {"HQ", "KNOW"}, "sp_kv_insUpdDelEvaluationType",
         {"HQ", "CLARITY", "Turn test", "UPD"}},
        {"sp_kv_insUpdDelAnswerType", {"HQ", "AGREE"}, {"HQ", "RATE5"}, "sp_kv_insUpdDelAnswerType",
         {"HQ", "AGREE", "Agreement", "0", none, "0", "DEL"}},
        {"sp_kv_insUpdDelAnswerType", {"HQ", "AGREE"}, {"HQ", "RATE5"}, "sp_kv_insUpdDelAnswerType",
         {"HQ", "AGREE", "Agreement", "9", "Not sure", "9", "ADD"}},
        {"sp_kv_insUpdDelQuestionType", {"HQ", "1"}, {"HQ", "2"}, "sp_kv_insUpdDelQuestionType",
         {"HQ", "1", "Turn test", "9", "Anything else?", none, "ADD"}},
        {"sp_kv_insUpdDelQuestionType", {"HQ", "OVERALL"}, {"HQ", "PACE"}, "sp_kv_insUpdDelQuestionType",
         {"HQ", "OVERALL", "Turn test", none, "UPD"}},
        {"sp_kv_InsUpdDelTrainerResult", {"HQ", "LEAD01", "06/03/2023", "1", "E0001", "TR101"},
         {"HQ", "LEAD01", "06/03/2023", "1", "E0002", "TR101"}, "sp_kv_InsUpdDelTrainerResult",
         {"HQ", "LEAD01", "06/03/2023", "1", "E0001", "TR101", none, none, none, "DEL"}, "P0002"},
        {"sp_kv_insUpdDelEmpTrainEvaluation", {"HQ", "E0001", "LEAD01", "06/03/2023", "1", "1"},
         {"HQ", "E0001", "LEAD01", "06/03/2023", "1", "2"}, "sp_kv_insUpdDelEmpTrainEvaluation",
         {"HQ", "E0001", "LEAD01", "06/03/2023", "1", "1", none, none, none, "DEL"}, "P0002"},
        // scheduling
        {"sp_kv_insUpdDelScheduleType", {"HQ", "FIRST01", "22/01/2024"}, {"HQ", "FIRST01", "12/04/2027"},
         "sp_kv_insUpdDelScheduleType",
         {"HQ", "FIRST01", "22/01/2024", "22/01/2024", "OJT", "SKILLS", "4", "300", "01/12/2023", "12/01/2024", "4",
          "20", "1", "N", "1", "NONE", "COMP", "UPD", none, "C"}},
        {"sp_kv_insUpdDelDetailSchedule", {"HQ", "EXCEL01", "08/03/2027", "1"}, {"HQ", "EXCEL01", "08/03/2027", "2"},
         "sp_kv_insUpdDelDetailSchedule",
         {"HQ", "EXCEL01", "08/03/2027", "1", "08/03/2027", "09:00", "12:00", "20", "Training Room 5A", "UPD"}},
        {"sp_kv_insUpdDelDetailSchedule", {"HQ", "EXCEL01", "08/03/2027", "1"}, {"HQ", "EXCEL01", "08/03/2027", "2"},
         "sp_kv_insUpdDelTrainerSchedule", {"HQ", "EXCEL01", "08/03/2027", "1", none, "DEL"}},
        // job levels
        {"sp_kv_insUpdDelLevelType", {"HQ", "E"}, {"HQ", "M"}, "sp_kv_insUpdDelLevelType",
         {"HQ", "E", "Turn test", "UPD"}},
        {"sp_kv_insUpdDelTrainingPolicy", {"HQ", "~~ALL~~"}, {"HQ", "E"}, "sp_kv_insUpdDelTrainingPolicy",
         {"HQ", "~~ALL~~", "20", "F", none, "600", "UPD"}},
        {"sp_kv_InsUpdDelGrpLevel", {"HQ", "E", "JG"}, {"HQ", "E", "JT"}, "sp_kv_InsUpdDelGrpLevel",
         {"HQ", "E", "JG", none, "DEL"}},
        {"sp_kv_InsUpdDelGrpLevelCourse", {"HQ"}, {"PLANT2"}, "sp_kv_InsUpdDelGrpLevelCourse",
         {"HQ", none, "E", "DEL2"}},
        // document titles
        {"sp_kv_insUpdDelDocTitleMain", {"HQ", "FORM"}, {"HQ", "PLAN"}, "sp_kv_insUpdDelDocTitleMain",
         {"HQ", "FORM", "Turn test", none, "1", "UPD"}},
        {"sp_kv_insUpdDelDocTitleSub", {"HQ", "APPX"}, {"HQ", "NOTE"}, "sp_kv_insUpdDelDocTitleSub",
         {"HQ", "APPX", "Turn test", "1", "UPD"}},
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"HQ", "FORM"}, {"HQ", "PLAN"}, "sp_kv_InsUpdDelGrpDocTitleMainSub",
         {"HQ", "FORM", none, "DEL"}},
    };
    // Each case opens its own connections, so no turn carries over from one case to the next.
    for (const Writer& w : writers) {
        // The table holds Latin-1 literals; they become QStrings here for TurnOf and
        // FunctionWrite.
        const QString owner = QString::fromLatin1(w.owner), write = QString::fromLatin1(w.write);
        // Names the failing case in gtest's output, e.g. "sp_kv_insUpdDelSkillType HQ|MGMT|Turn
        // test|1|UPD under sp_kv_insUpdDelSkillType".
        SCOPED_TRACE(qPrintable(write + u' ' + w.args.join(u'|') + QStringLiteral(" under ") + owner));
        {
            // Another record's turn holds up nothing.
            testdb::OpenTransaction comparing;
            // The other connection's transaction takes the turn of another record of the same
            // owner; ASSERT stops the test if the turn cannot be taken, since nothing after it
            // would mean anything.
            ASSERT_EQ(comparing.run(TurnOf(owner, w.other)), "ok");
            // The write runs inside a transaction of the test's own connection; it and `comparing`
            // both go out of scope at the end of this block, before the record's own turn is taken
            // below.
            Transaction tx;
            // The answer is cut to five characters, so "ok" compares whole and a longer answer by
            // its leading code, e.g. "22023".
            EXPECT_EQ(FunctionWrite(write, w.args).left(5), QString::fromLatin1(w.state));
        }
        // The record's turn: the write waits until the save that holds it ends.
        testdb::OpenTransaction comparing;
        // Now the held turn is the one for the very key the write touches.
        ASSERT_EQ(comparing.run(TurnOf(owner, w.key)), "ok");
        // Written only by the watching thread and read only after the join, so no lock is needed
        // around it.
        QString waited;
        // The watcher runs on the comparing connection while this thread blocks in the write. Its
        // rollback is what ends the turn; without it the write would wait for good.
        std::thread watch([&] {
            // Returns "ok" once a statement of another connection waits on an advisory lock this
            // backend holds; after 100 rounds of 0.05 s (about five seconds) it raises instead,
            // and `waited` then holds that failure.
            waited = comparing.run(kWaitedFor);
            // Runs in either case, so a write that did wait is released and this test never hangs.
            comparing.run(QStringLiteral("ROLLBACK"));
        });
        // As in the first step, the write runs in a transaction of the test's own connection.
        Transaction tx;
        // Expected to block until the watcher's rollback frees the turn, then to go on with the
        // record as loaded.
        const QString written = FunctionWrite(write, w.args);
        // Joined before `waited` is read and before `comparing` goes out of scope, since the
        // thread uses both by reference.
        watch.join();
        // "ok" proves the write really waited on the turn and did not just run after it.
        EXPECT_EQ(waited, "ok");
        // Once the turn is free, the write must give the same answer as it gave with no turn held
        // on its record.
        EXPECT_EQ(written.left(5), QString::fromLatin1(w.state));
    }
}

// A list's delete of many records in one transaction takes no turn for a whole record: it goes
// through whatever the number of rows, also where a save's first step of the same write takes
// one (an answer type's), and the deletes of one set take that set's turn once.
TEST_F(WriterTurns, AListsDeleteOfManyRecordsStaysWithinTheTurnsOfATransaction)
{
    // Adds twelve records to each of three tables, named SK1 to SK12, AT1 to AT12 and SL1 to SL12;
    // the score levels take places 101 to 112.
    testdb::psql("INSERT INTO kv_skilltype (regisno, skillid, description, status)"
                 " SELECT 'HQ', 'SK' || g, 'Skill ' || g, '1' FROM generate_series(1, 12) g;"
                 "INSERT INTO kv_answertype (regisno, answerid, description)"
                 " SELECT 'HQ', 'AT' || g, 'Answers ' || g FROM generate_series(1, 12) g;"
                 "INSERT INTO kv_scorelevel (regisno, levelid, description, training, perfmgt, place)"
                 " SELECT 'HQ', 'SL' || g, 'Level ' || g, false, false, 100 + g FROM generate_series(1, 12) g");
    // All 36 deletes below share this one transaction, so every turn each write takes stays held
    // until the commit.
    Transaction tx;
    // The three kinds of delete take turns one after another, so their turns are held in the
    // transaction at the same time.
    for (int i = 1; i <= 12; ++i) {
        const QString n = QString::number(i);
        // Each skill type delete is for a different record, SK1 to SK12, under the same owner.
        EXPECT_EQ(FunctionWrite(QStringLiteral("sp_kv_insUpdDelSkillType"),
                                {QStringLiteral("HQ"), QStringLiteral("SK") + n, QString(), QStringLiteral("0"), QStringLiteral("DEL")}),
                  "ok");
        // The answer type write is the one whose save also takes a turn in its first step (see the
        // comment above the test); it must still go through twelve times.
        EXPECT_EQ(FunctionWrite(QStringLiteral("sp_kv_insUpdDelAnswerType"),
                                {QStringLiteral("HQ"), QStringLiteral("AT") + n, QString(), QStringLiteral("0"), QString(),
                                 QStringLiteral("0"), QStringLiteral("DEL")}),
                  "ok");
        // All twelve score levels are deleted under organisation HQ, whose turn key in the first
        // test is {"HQ"}.
        EXPECT_EQ(FunctionWrite(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"),
                                {QStringLiteral("HQ"), QStringLiteral("SL") + n, QString(), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("DEL")}),
                  "ok");
    }
    // A failed commit fails the test even if every delete answered "ok".
    EXPECT_TRUE(tx.commit());
    // The three counts are added in SQL and compared as the text "0", so any row left with one of
    // the prefixes, in any table, fails the check.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT (SELECT count(*) FROM kv_skilltype WHERE skillid LIKE 'SK%')"
                                        " + (SELECT count(*) FROM kv_answertype WHERE answerid LIKE 'AT%')"
                                        " + (SELECT count(*) FROM kv_scorelevel WHERE levelid LIKE 'SL%')")),
              "0");
}
