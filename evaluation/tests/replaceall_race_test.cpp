// Replace-all saves of the evaluation subsystem from several workstations at once: a trainee's
// ratings of one trainer and a new question group.  Each save either stands whole or is
// refused; two lists never merge.
#include "evaluation/tests/questionfixture.h"

namespace {

constexpr int kSessions = 8;

class ReplaceAllRace : public QuestionnaireFixture {
protected:
    void SetUp() override
    {
        QuestionnaireFixture::SetUp();
        testdb::psql(QStringLiteral("INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid)"
                                    " VALUES ('ORGE', 'C1', '2003-03-05', 1, 'T1') ON CONFLICT DO NOTHING"));
        for (const char* id : {"I1", "I2", "I3", "I4"})
            Item(QString::fromLatin1(id), QStringLiteral("Item %1").arg(QString::fromLatin1(id)));
    }
    static QString RatingCall(const QString& item, const QString& level, const QString& remark, const QString& mode)
    {
        return QStringLiteral("SELECT sp_kv_InsUpdDelTrainerResult('ORGE', 'C1', '05/03/2003', '1', 'E1', 'T1',"
                              " '%1', '%2', '%3', '%4');\n")
            .arg(item, level, remark, mode);
    }
    static QString Ratings()
    {
        return QueryRows(QStringLiteral("SELECT evaluateid || ':' || levelcode || ':' || remark FROM kv_trainerresult"
                                        " ORDER BY seq"))
            .join(u';');
    }
};

// Eight workstations save E1's rating of T1 at once, each its own list: the saves follow one
// another on the participant's lock, and the last list stands whole with its own order.  Each
// holds the lock a moment; a save that waits longer than a function's lock wait (five seconds)
// for those before it gives up and stores nothing.
TEST_F(ReplaceAllRace, RatingsOfOneTrainerSavedAtOnceLeaveOneWholeList)
{
    QStringList scripts, lists;
    for (int s = 0; s < kSessions; ++s) {
        QString script = QStringLiteral("BEGIN;\n") + RatingCall("", "", "", "DEL") +
                         QStringLiteral("SELECT pg_sleep(0.3);\n");
        QStringList list;
        for (int k = 0; k < 1 + s % 3; ++k) {
            const QString item = QStringLiteral("I%1").arg((s + k) % 4 + 1);
            const QString level = QString::number((s + k) % 5 + 1);
            const QString remark = QStringLiteral("s%1").arg(s);
            script += RatingCall(item, level, remark, "UPD");
            list << item + u':' + level + u':' + remark;
        }
        scripts << script + QStringLiteral("COMMIT;\n");
        lists << list.join(u';');
    }
    testdb::expectOneWholeList(scripts, lists, &Ratings);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) - count(DISTINCT seq) FROM kv_trainerresult")), "0");
}

// A rating of a participant that is gone is refused, not saved as an empty list.
TEST_F(ReplaceAllRace, RatingsOfAParticipantThatIsGoneAreRefused)
{
    EXPECT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelTrainerResult"),
                    {kOrg, "C1", "05/03/2003", "1", "E9", "T1", "", "", "", "DEL"})
                  .left(5),
              "P0002");
}

// Eight workstations save a new group of one text at once: one of them creates it with its
// questions; the others are refused as an existing record and add no question to it.
TEST_F(ReplaceAllRace, NewGroupsOfOneTextSavedAtOnceCreateOneGroupOnce)
{
    QStringList scripts, lists;
    for (int s = 0; s < kSessions; ++s) {
        QString script = QStringLiteral("BEGIN;\nSELECT sp_kv_insUpdDelQuestionType('ORGE', '0', '', '0', '', '', 'DEL');\n");
        QStringList list;
        for (int q = 1; q <= 2 + s % 2; ++q) {
            const QString text = QStringLiteral("s%1q%2").arg(s).arg(q);
            script += QStringLiteral("SELECT sp_kv_insUpdDelQuestionType('ORGE', '0', 'Trainer', '%1', '%2', '', 'ADD');\n"
                                     "SELECT pg_sleep(0.05);\n")
                          .arg(q)
                          .arg(text);
            list << QStringLiteral("%1:%2:").arg(q).arg(text);
        }
        scripts << script + QStringLiteral("COMMIT;\n");
        lists << list.join(u';');
    }
    QStringList outputs;
    const QVector<int> codes = testdb::runConcurrently(scripts, &outputs);
    int saved = -1;
    for (int i = 0; i < codes.size(); ++i) {
        if (codes[i] == 0) {
            EXPECT_EQ(saved, -1) << "two saves of a new group stood";
            saved = i;
        } else {
            EXPECT_TRUE(outputs[i].contains("kv_questiongroup_text_uq")) << outputs[i].toStdString();
        }
    }
    ASSERT_NE(saved, -1);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_questiongroup")), "1");
    EXPECT_EQ(Questions(GroupNo("Trainer")), lists[saved]);
}

// One workstation: a new group whose text a stored group has is refused and leaves that group
// as it was; a group created and saved again within one save takes every question.
TEST_F(ReplaceAllRace, NewGroupMayReuseOnlyTheGroupItsOwnSaveCreated)
{
    const int g = Group("Trainer", {{1, "a", ""}, {2, "b", ""}});
    EXPECT_EQ(Save(GroupSave(0, "trainer ", {{3, "x", ""}})), "23505");
    EXPECT_EQ(Questions(g), "1:a:;2:b:");
    // A rolled-back save forgets the group it created: the next save creates it anew.
    {
        Transaction t;
        ASSERT_TRUE(ExecSQLQuiet(Proc(QStringLiteral("sp_kv_insUpdDelQuestionType"),
                                      {kOrg, "0", "Course", "1", "c", "", "ADD"})));
        t.rollback();
    }
    EXPECT_EQ(Save(GroupSave(0, "Course", {{1, "c", ""}, {2, "d", ""}, {3, "e", ""}})), "ok");
    EXPECT_EQ(Questions(GroupNo("Course")), "1:c:;2:d:;3:e:");
    // Another organisation's group of the same text is no obstacle.
    EXPECT_EQ(Save(GroupSave(0, "Trainer", {{1, "f", ""}}, "ORGF")), "ok");
}

} // namespace
