// Answer types, question groups and single questions in the database: the select kinds, the
// checks, replace-all saves that keep numbers, and the keys of what is in use.
#include "evaluation/tests/questionfixture.h"

#include <thread>

namespace {

class QuestionnairesDb : public QuestionnaireFixture {};

QString TypeItem(const QString& desc, const QString& id)
{
    return desc.leftJustified(50) + u' ' + id.rightJustified(10);
}

TEST_F(QuestionnairesDb, AnswerTypeKindsAnswerTheirColumns)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}, {2, "Good"}, {5, "Excellent"}});
    AnswerType("S_2", "Agree", {{1, "Yes"}});
    ASSERT_EQ(Save(TypeSave("OTHER", "Other org", {{1, "x"}}, "ORGF")), "ok");
    // A later save reorders the choices: ANSWERDESC follows the positions.
    AnswerType("SCALE", "Scale", {{5, "Excellent"}, {1, "Poor"}, {2, "Good"}});
    struct Case { QString key, kind; QStringList rows; };
    const QVector<Case> cases = {
        {"", "ALL", {"0|S_2|Agree", "0|SCALE|Scale"}},
        {"s%", "ID", {"S_2", "SCALE"}},
        {"S_%", "ID", {"S_2"}},   // the typed underscore is no wildcard
        {"sc%", "NAME", {"Scale"}},
        {" scale ", "IDDETAIL", {"SCALE|Scale"}},
        {"agree", "NAMEDETAIL", {"S_2|Agree"}},
        {"nothing", "NAMEDETAIL", {}},
        {"SCALE", "ANSWERDESC", {"0|Excellent|5", "0|Poor|1", "0|Good|2"}},
        {"", "IDDESC", {TypeItem("Agree", "S_2"), TypeItem("Scale", "SCALE")}},
        {"", "OTHER", {"ERR:22023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        EXPECT_EQ(Rows("sp_kv_selAnswerType", {kOrg, c.key, c.kind}), c.rows);
    }
}

// ADD and UPD follow db/CHECKS.md; DEL refuses a type that a question of a group or a single
// question names; DELTYPE refuses a choice whose number an answer carries.
TEST_F(QuestionnairesDb, AnswerTypeCheckModes)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}, {2, "Good"}, {3, "Fine"}});
    AnswerType("YESNO", "Yes or no", {{1, "Yes"}, {2, "No"}});
    AnswerType("FREE", "Free", {{1, "Any"}});
    AnswerType("SINGLE", "Single", {{1, "Any"}});
    const int g = Group("Trainer", {{1, "Clear?", "SCALE"}, {2, "On time?", "YESNO"}});
    ASSERT_EQ(Write("sp_kv_insUpdDelQuestionType", {kOrg, "Q1", "Alone", "SINGLE", "ADD"}), "ok");
    Answered(g, 1, 2);
    struct Case { QString id, third, mode; QStringList rows; };
    const QVector<Case> cases = {
        {" scale ", "Anything", "ADD", {"SCALE"}},
        {"NEW", " yes OR no ", "ADD", {"-999"}},
        {"NEW", "New", "ADD", {}},
        {"SCALE", "scale", "UPD", {}},
        {"SCALE", "Free", "UPD", {"-999"}},
        {"SCALE", "", "DEL", {"SCALE"}},
        {"single", "", "DEL", {"single"}},
        {"FREE", "", "DEL", {}},
        {"SCALE", "2", "DELTYPE", {"2"}},
        {"SCALE", "3", "DELTYPE", {}},
        {"YESNO", "2", "DELTYPE", {}},   // the answer's question names another type
        {"SCALE", "two", "DELTYPE", {"ERR:22023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + c.mode + c.third).toStdString());
        EXPECT_EQ(Rows("sp_kv_chkAnswerType", {kOrg, c.id, c.third, c.mode}), c.rows);
    }
}

// A re-save keeps the choice numbers it is sent with; a type that questions name is not
// deleted (the key is tested when the delete commits); a save that fails leaves the type as
// it was.
TEST_F(QuestionnairesDb, AnswerTypeSavesKeepNumbersAndTypesInUseStay)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}, {2, "Good"}, {3, "Fine"}});
    Group("Trainer", {{1, "Clear?", "SCALE"}});
    AnswerType("SCALE", "Rating scale", {{3, "Fine"}, {1, "Poor"}, {4, "Great"}});
    EXPECT_EQ(Rows("sp_kv_selAnswerType", {kOrg, "SCALE", "ANSWERDESC"}),
              QStringList({"0|Fine|3", "0|Poor|1", "0|Great|4"}));
    EXPECT_EQ(Rows("sp_kv_selAnswerType", {kOrg, "SCALE", "IDDETAIL"}), QStringList{"SCALE|Rating scale"});
    struct Case { QString what; QVector<Call> calls; QString state; };
    const QString w = QStringLiteral("sp_kv_insUpdDelAnswerType");
    const QVector<Case> cases = {
        {"delete in use", {{w, {kOrg, "SCALE", "", "0", "", "0", "DEL"}}}, "23503"},
        {"twice the same number", TypeSave("SCALE", "Scale", {{1, "a"}, {1, "b"}}), "23505"},
        {"blank choice", TypeSave("SCALE", "Scale", {{1, "a"}, {2, "  "}}), "22023"},
        {"number 0", TypeSave("SCALE", "Scale", {{0, "a"}}), "22023"},
        {"description of 51", TypeSave("SCALE", QString(51, u'd'), {{1, "a"}}), "22023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        EXPECT_EQ(Save(c.calls), c.state);
        EXPECT_EQ(Rows("sp_kv_selAnswerType", {kOrg, "", "ALL"}), QStringList{"0|SCALE|Rating scale"});
        EXPECT_EQ(Rows("sp_kv_selAnswerType", {kOrg, "SCALE", "ANSWERDESC"}).size(), 3);
    }
    // Another type's description is refused by its key.
    AnswerType("FREE", "Free", {{1, "Any"}});
    EXPECT_EQ(Save(TypeSave("FREE", "rating SCALE", {{1, "a"}})), "23505");
    EXPECT_TRUE(Write(w, {kOrg, "FREE", "rating scale", "1", "a", "1", "ADD"}).contains("kv_answertype_desc_uq"));
    // Unused, it goes with its choices.
    EXPECT_EQ(Save({{w, {kOrg, "FREE", "", "0", "", "0", "DEL"}}}), "ok");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_answerchoice WHERE answerid = 'FREE'")), "0");
}

// A choice removed by a save of its type while an answer carrying its number is saved on another
// workstation: whichever comes first, no stored answer is left with a number that is no choice.
// The type's save held open (it removes choice 2): an answer waits for it, then takes a number it
// kept and is refused one it removed.  The answer's save held open: the type's save waits for it
// and its commit refuses the removal (23503, the screens' "210").
TEST_F(QuestionnairesDb, AChoiceIsNeverRemovedUnderAnAnswerSavedMeanwhile)
{
    gUserAccess = QStringLiteral("ALL");   // the answers are E1's
    const QVector<Row> all{{1, "Poor"}, {2, "Fair"}, {3, "Good"}};
    const QVector<Row> kept{{1, "Poor"}, {3, "Good"}};
    AnswerType("RATE", "Rating", all);
    const int g = Group("Trainer", {{1, "Clear?", "RATE"}});
    const auto choices = [] {
        return Rows("sp_kv_selAnswerType", {kOrg, "RATE", "ANSWERDESC"}).join(u',');
    };
    const auto stored = [] {
        return QueryRows(QStringLiteral("SELECT answerno::text FROM kv_emptrainevaluation")).join(u',');
    };
    struct Case { int answerNo; const char* state; const char* stored; };
    for (const Case& c : {Case{1, "ok", "1"}, Case{2, "22023", ""}}) {
        SCOPED_TRACE(c.answerNo);
        AnswerType("RATE", "Rating", all);
        testdb::psql(QStringLiteral("DELETE FROM kv_emptrainevaluation"));
        testdb::OpenTransaction other;
        for (const Call& call : TypeSave("RATE", "Rating", kept))
            ASSERT_EQ(other.run(CallSql(call)), "ok");
        QString committed;
        std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
        const Call answer = AnswerSave(g, 1, c.answerNo, "x");
        const QString result = Write(answer.first, answer.second);
        commit.join();
        EXPECT_EQ(committed, "ok");
        EXPECT_TRUE(result.startsWith(QLatin1String(c.state))) << result.toStdString();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(choices(), "0|Poor|1,0|Good|3");
    }

    AnswerType("RATE", "Rating", all);
    testdb::psql(QStringLiteral("DELETE FROM kv_emptrainevaluation"));
    testdb::OpenTransaction other;
    ASSERT_EQ(other.run(CallSql(AnswerSave(g, 1, 2, "Fair"))), "ok");
    QString committed;
    std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
    EXPECT_EQ(Save(TypeSave("RATE", "Rating", kept)), "23503");
    commit.join();
    EXPECT_EQ(committed, "ok");
    EXPECT_EQ(stored(), "2");
    EXPECT_EQ(choices(), "0|Poor|1,0|Fair|2,0|Good|3");
}

TEST_F(QuestionnairesDb, GroupKindsAnswerTheirColumns)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}});
    const int b = Group("Trainer", {{1, "Clear?", "SCALE"}, {2, "Any remarks?", ""}});
    const int a = Group("Course", {{1, "Useful?", ""}});
    ASSERT_EQ(Save(GroupSave(0, "Elsewhere", {{1, "x", ""}}, "ORGF")), "ok");
    // Question 2 moved to the top.
    ASSERT_EQ(Save(GroupSave(b, "Trainer", {{2, "Any remarks?", ""}, {1, "Clear?", "scale"}})), "ok");
    ASSERT_EQ(b, 1);
    ASSERT_EQ(a, 2);
    struct Case { QString group, text, kind; QStringList rows; };
    const QVector<Case> cases = {
        {"0", "", "GRPDESC", {"Course", "Trainer"}},
        {"0", "", "GRPDESCID", {QStringLiteral("Course").leftJustified(50) + "          2",
                                QStringLiteral("Trainer").leftJustified(50) + "          1"}},
        {"0", " trainer ", "GRPID", {"1"}},
        {"0", "Nobody", "GRPID", {}},
        {"1", "Trainer", "QUESTION", {"2|0|Any remarks?||2", "1|0|Clear?|" + TypeItem("Scale", "SCALE") + "|1"}},
        {"0", "course", "QUESTION", {"1|0|Useful?||1"}},   // a group not yet numbered: by its text
        {"", "Nobody", "QUESTION", {}},
        {"0", "", "ID", {"ERR:22023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + c.text).toStdString());
        EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, c.group, c.text, c.kind}), c.rows);
    }
}

TEST_F(QuestionnairesDb, GroupCheckModes)
{
    const int g = Group("Trainer", {{1, "Clear?", ""}, {2, "On time?", ""}});
    const int h = Group("Course", {{1, "Useful?", ""}});
    Answered(g, 2, 0);
    struct Case { QString group, text, number, mode; bool refused; };
    const QVector<Case> cases = {
        {"0", " COURSE ", "0", "ADD", true},
        {"0", "Venue", "0", "ADD", false},
        {QString::number(h), "course", "0", "ADD", false},   // a group without questions keeps its text
        {QString::number(g), "Course", "0", "UPD", true},
        {QString::number(g), "Trainer", "0", "UPD", false},
        {QString::number(g), "Trainer", "", "UPD", false},
        {QString::number(g), "Trainer", "2 ", "UPD", true},   // the order number as the screen sends it
        {QString::number(g), "Trainer", "1 ", "UPD", false},
        {QString::number(g), "Trainer", "2", "DELONE", true},
        {QString::number(g), "Trainer", "1", "DELONE", false},
        {QString::number(h), "Course", "1", "DELONE", false},
        {QString::number(g), "Trainer", "0", "DEL", true},
        {QString::number(h), "Course", "0", "DEL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.group + c.text + c.number + c.mode).toStdString());
        EXPECT_EQ(Rows("sp_kv_chkQuestionType", {kOrg, c.group, c.text, c.number, c.mode}).size(), c.refused ? 1 : 0);
    }
}

// Moves, additions and removals of unanswered questions keep every answer on its question;
// an answered question, and a group with answers, are not deleted.
TEST_F(QuestionnairesDb, GroupSavesKeepAnswersOnTheirQuestions)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}});
    const int g = Group("Trainer", {{1, "Clear?", "SCALE"}, {2, "On time?", ""}, {3, "Friendly?", ""}});
    Answered(g, 1, 1, "Poor");
    Answered(g, 3, 0, "Very");
    // Question 3 up to the top, 2 removed, a new one numbered 4 added, the group renamed.
    ASSERT_EQ(Save(GroupSave(g, "Trainers", {{3, "Friendly?", ""}, {1, "Clear?", "SCALE"}, {4, "Prepared?", ""}})),
              "ok");
    EXPECT_EQ(Questions(g), "3:Friendly?:;1:Clear?:SCALE;4:Prepared?:");
    EXPECT_EQ(Answers(), "Clear?=Poor;Friendly?=Very");
    EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, "0", "", "GRPDESC"}), QStringList{"Trainers"});

    const QString w = QStringLiteral("sp_kv_insUpdDelQuestionType");
    struct Case { QString what; QVector<Call> calls; QString state; };
    const QVector<Case> cases = {
        {"answered question left out", GroupSave(g, "Trainers", {{1, "Clear?", "SCALE"}, {4, "Prepared?", ""}}), "23503"},
        {"group with answers deleted", {{w, {kOrg, QString::number(g), "", "0", "", "", "DEL"}}}, "23503"},
        {"unknown answer type", GroupSave(g, "Trainers", {{3, "Friendly?", "NONE"}, {1, "Clear?", ""}}), "P0002"},
        {"twice one number", GroupSave(g, "Trainers", {{3, "a", ""}, {3, "b", ""}, {1, "c", ""}}), "23505"},
        {"question of 501", GroupSave(g, "Trainers", {{3, QString(501, u'q'), ""}, {1, "c", ""}}), "22023"},
        {"group text of 51", GroupSave(g, QString(51, u't'), {{3, "a", ""}, {1, "c", ""}}), "22023"},
        {"group gone", GroupSave(99, "Trainers", {{3, "a", ""}}), "P0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        EXPECT_EQ(Save(c.calls), c.state);
        EXPECT_EQ(Questions(g), "3:Friendly?:;1:Clear?:SCALE;4:Prepared?:");
    }
    // 500 characters and a 50-character group text are stored.
    EXPECT_EQ(Save(GroupSave(g, QString(50, u't'), {{3, QString(500, u'q'), ""}, {1, "Clear?", ""}})), "ok");
    // Without answers the group goes with its questions.
    testdb::psql(QStringLiteral("DELETE FROM kv_emptrainevaluation"));
    EXPECT_EQ(Save({{w, {kOrg, QString::number(g), "", "0", "", "", "DEL"}}}), "ok");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_question")), "0");
}

// A new group takes the organisation's next number; its text names one group.
TEST_F(QuestionnairesDb, NewGroupsAreNumberedAndNamedOnce)
{
    EXPECT_EQ(Group("Trainer", {{1, "a", ""}}), 1);
    EXPECT_EQ(Group("Course", {{1, "b", ""}, {2, "c", ""}}), 2);
    EXPECT_EQ(Questions(2), "1:b:;2:c:");
    ASSERT_EQ(Save(GroupSave(0, "Elsewhere", {{1, "x", ""}}, "ORGF")), "ok");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT groupno FROM kv_questiongroup WHERE regisno = 'ORGF'")), "1");
    // Renaming a group onto another's text is refused by the key.
    EXPECT_EQ(Save(GroupSave(1, "COURSE", {{1, "a", ""}})), "23505");
}

// Two workstations saving one group at the same moment: the saves run one after the other
// and the group holds one of the two lists whole.
TEST_F(QuestionnairesDb, ConcurrentSavesOfOneGroupLeaveOneWholeList)
{
    const int g = Group("Trainer", {{1, "a", ""}});
    const QStringList lists{"1:a;2:b;3:c", "4:d;1:a"};
    QStringList scripts;
    for (const QString& list : lists) {
        QString script = QStringLiteral("BEGIN;\nSELECT sp_kv_insUpdDelQuestionType('ORGE', '%1', '', '0', '', '', 'DEL');\n"
                                        "SELECT pg_sleep(0.3);\n")
                             .arg(g);
        for (const QString& q : list.split(u';'))
            script += QStringLiteral("SELECT sp_kv_insUpdDelQuestionType('ORGE', '%1', 'Trainer', '%2', '%3', '', 'ADD');\n")
                          .arg(g)
                          .arg(q.section(u':', 0, 0), q.section(u':', 1, 1));
        scripts << script + QStringLiteral("COMMIT;\n");
    }
    testdb::expectOneWholeList(scripts, lists, [] {
        return QueryRows(QStringLiteral("SELECT questionno || ':' || questiontext FROM kv_question ORDER BY position"))
            .join(u';');
    });
}

// The list of single questions: its three-argument kinds and five-argument write.
TEST_F(QuestionnairesDb, SingleQuestionsKindsAndWrites)
{
    AnswerType("SCALE", "Scale", {{1, "Poor"}});
    const QString w = QStringLiteral("sp_kv_insUpdDelQuestionType");
    ASSERT_EQ(Write(w, {kOrg, "Q1", "Was the Room warm?", "SCALE", "ADD"}), "ok");
    ASSERT_EQ(Write(w, {kOrg, "Q_2", "Any remarks?", "", "ADD"}), "ok");
    struct Case { QString key, kind; QStringList rows; };
    const QVector<Case> cases = {
        {"q%", "ID", {"Q1", "Q_2"}},
        {"Q_%", "ID", {"Q_2"}},
        {"was%", "NAME", {"Was the Room warm?"}},
        {" q1 ", "IDDETAIL", {"Q1|Was the Room warm?|" + TypeItem("Scale", "SCALE")}},
        {"any remarks?", "NAMEDETAIL", {"Q_2|Any remarks?|"}},
        {"", "GRPDESC", {"ERR:22023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, c.key, c.kind}), c.rows);
    }
    struct WriteCase { QStringList args; QString state; };
    const QVector<WriteCase> writes = {
        {{"Q1", "Any remarks?", "", "ADD"}, "23505"},
        {{"q1", "Other", "", "ADD"}, "23505"},
        {{"Q3", "x", "NONE", "ADD"}, "P0002"},
        {{"Q3", QString(501, u'd'), "", "ADD"}, "22023"},
        {{"Q3", "x", "", "UPD"}, "P0002"},
        {{"Q3", "", "", "DEL"}, "P0002"},
        {{"Q3", QString(500, u'd'), "SCALE", "ADD"}, "ok"},
        {{"Q1", "Was the room warm?", "", "UPD"}, "ok"},
        {{"Q_2", "", "", "DEL"}, "ok"},
    };
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(c.args.join(u' ').left(30).toStdString());
        EXPECT_EQ(Write(w, QStringList{kOrg} + c.args).left(5), c.state.left(5));
    }
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT questionid, left(description, 20), coalesce(answerid, '')"
                                       " FROM kv_questiontype ORDER BY 1")),
              QStringList({"Q1|Was the room warm?|", "Q3|dddddddddddddddddddd|SCALE"}));
}

} // namespace
