// Trainers' ratings in the database: the batch's trainers, the write's refusals, the replace
// of an item saved twice and the delete of a whole evaluation.
#include "evaluation/tests/evaluationfixture.h"

namespace {

// Adds to the evaluation fixture's batch 1 of C1 a second scheduled trainer T2, a trainer T3 who
// is known but not scheduled, an employee E2 enrolled with status RN, and the items KNOW and PACE.
// Each refusal case below then has exactly one thing missing.
class ResultsDb : public EvaluationFixture {
protected:
    void SetUp() override
    {
        EvaluationFixture::SetUp();
        gUserAccess = QStringLiteral("ALL");   // the trainee's ratings are for a user who may see him
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES"
            " ('ORGE', 'T2', 'Abu', 'P1'), ('ORGE', 'T3', 'Zed', 'P1') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGE', 'E2', 'Rej') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
            " VALUES ('ORGE', 'C1', '2003-03-05', 1, 'E2', 'RN') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid) VALUES"
            " ('ORGE', 'C1', '2003-03-05', 1, 'T1'), ('ORGE', 'C1', '2003-03-05', 1, 'T2') ON CONFLICT DO NOTHING;"));
        Item("KNOW", "Knowledge");
        Item("PACE", "Pace");
    }
    // Writes one rating through the write procedure for course C1, batch 1, starting 05/03/2003,
    // and returns Write's answer: "ok", or a text led by the database's error code (22023 or P0002
    // in these tests). With mode DEL and a blank item and level, it clears the trainee's whole
    // rating of that trainer.
    static QString Rate(const QString& emp, const QString& trainer, const QString& item, const QString& level,
                        const QString& remark = QString(), const QString& mode = QStringLiteral("UPD"))
    {
        return Write(QStringLiteral("sp_kv_InsUpdDelTrainerResult"),
                     {kOrg, "C1", "05/03/2003", "1", emp, trainer, item, level, remark, mode});
    }
    // Returns E1's saved ratings of one trainer, read with "Eng". Each row is the item text, the
    // level text and the remark joined by "|", as the expectations below build them.
    static QStringList Results(const QString& trainer = QStringLiteral("T1"))
    {
        return Rows(QStringLiteral("sp_kv_selTrainerResult"),
                    {kOrg, "C1", "05/03/2003", "1", "E1", trainer, "Eng", "ID"});
    }
};

TEST_F(ResultsDb, BatchTrainersAreListedByName)
{
    // T2 (Abu) comes before T1, so the rows are not in id order. Batch 2 has no scheduled trainer
    // and reads back as no rows at all.
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selTrainerSchedule", {kOrg, "C1", "05/03/2003", "1", "BATCHID"})),
              QStringList({"T2", "T1"}));
    EXPECT_EQ(Rows("sp_kv_selTrainerSchedule", {kOrg, "C1", "05/03/2003", "2", "BATCHID"}), QStringList());
}

TEST_F(ResultsDb, WriteRefusesWhatIsNotOfTheBatchOrTheLists)
{
    // Every case must be refused with code 22023 and a text that names the reason. An empty level
    // counts as no level, the same as 9.
    struct Case { QString emp, trainer, item, level, says; };
    const QVector<Case> cases = {
        {"E9", "T1", "KNOW", "3", "not a participant"},
        {"E2", "T1", "KNOW", "3", "not a participant"},   // a rejected participant
        {"E1", "T3", "KNOW", "3", "not a trainer of batch"},
        {"E1", "T1", "NONE", "3", "item \"NONE\" does not exist"},
        {"E1", "T1", "KNOW", "9", "not one of the evaluation levels"},
        {"E1", "T1", "KNOW", "", "not one of the evaluation levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.emp + c.trainer + c.item + c.level).toStdString());
        const QString answer = Rate(c.emp, c.trainer, c.item, c.level);
        EXPECT_TRUE(answer.startsWith("22023")) << answer.toStdString();
        EXPECT_TRUE(answer.contains(c.says)) << answer.toStdString();
    }
    // None of the refused writes left any row for E1's rating of T1.
    EXPECT_EQ(Results(), QStringList());
}

// Rows come back in saved order with the item and level texts of their lists; an item saved
// twice keeps the later row; DEL removes the one evaluation only.
TEST_F(ResultsDb, SavedRowsReadBackAndTheLaterOfOneItemIsKept)
{
    ASSERT_EQ(Rate("E1", "T1", "KNOW", "3", "first"), "ok");
    ASSERT_EQ(Rate("E1", "T1", "PACE", "2"), "ok");
    // The lower-case "know" finds KNOW's row and replaces the "first" rating; the replacement then
    // sits after PACE in saved order.
    ASSERT_EQ(Rate("E1", "T1", "know", "5", "later"), "ok");
    ASSERT_EQ(Rate("E1", "T2", "PACE", "4"), "ok");
    // In these expectations, entry i of the SCORE list is the text of level i + 1: level 2 reads
    // levels[1] and level 5 reads levels[4].
    const QStringList levels = Rows("sp_ox_selReference", {"SCORE", "1", "Eng"});
    const QString item = Rows("sp_kv_selTrainerItem", {kOrg, "", "IDDESC"}).first();   // KNOW
    // Worked order after the replace: PACE at level 2 with no remark, then KNOW at level 5 with
    // "later". The "first" row no longer appears.
    EXPECT_EQ(Results(), QStringList({Rows("sp_kv_selTrainerItem", {kOrg, "", "IDDESC"}).last() + "|" + levels[1] + "|",
                                      item + "|" + levels[4] + "|later"}));
    // The DEL clears E1's rating of T1 only, so the rating of T2 stays as its single row.
    ASSERT_EQ(Rate("E1", "T1", "", "", "", "DEL"), "ok");
    EXPECT_EQ(Results(), QStringList());
    EXPECT_EQ(Results("T2").size(), 1);
}

} // namespace
