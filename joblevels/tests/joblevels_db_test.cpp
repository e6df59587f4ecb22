// The job level, training policy, grouping and course link functions through the query layer.
#include "core/testing/sharedrole.h"
#include "joblevels/tests/joblevelsfixture.h"

namespace {

const QString kLevelSel = QStringLiteral("sp_kv_selJobLevel");
const QString kLevelChk = QStringLiteral("sp_kv_chkJobLevel");
const QString kLevelWrite = QStringLiteral("sp_kv_insUpdDelLevelType");
const QString kPolicyWrite = QStringLiteral("sp_kv_insUpdDelTrainingPolicy");
const QString kGroupSel = QStringLiteral("sp_kv_SelGrpLevel");
const QString kGroupWrite = QStringLiteral("sp_kv_InsUpdDelGrpLevel");
const QString kLinkSel = QStringLiteral("sp_kv_SelGrpLevelCourse");
const QString kLinkWrite = QStringLiteral("sp_kv_InsUpdDelGrpLevelCourse");

class JobLevelsDb : public JobLevelsFixture {};

TEST_F(JobLevelsDb, LevelCheckFollowsTheRuleAndKeysBackIt)
{
    Level(" MGR ", " Manager  ");
    Level("EXEC", "Executive");
    Level("MGR", "Manager", "ORGK");   // another organisation

    struct Case { QString id, desc, mode; QStringList rows; };
    const QVector<Case> cases = {
        {"mgr ", "Anything", "ADD", {"MGR"}},           // id exists, in another case: 202
        {"NEW", "executive  ", "ADD", {"-999"}},        // another level's description: 216
        {"NEW", "New level", "ADD", {}},
        {"~~ALL~~", "Every level", "ADD", {"~~ALL~~"}}, // the all-levels code is never a level
        {"~~all~~ ", "Every level", "ADD", {"~~all~~"}},
        {"MGR", "MANAGER", "UPD", {}},                  // keeps its own description
        {"MGR", "Executive", "UPD", {"-999"}},
        {"MGR", "", "DEL", {}},                         // nothing refers to it yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(kLevelChk, {"ORGJ", c.id, c.desc, c.mode}), c.rows) << c.id.toStdString() << " " << c.mode.toStdString();

    // Written past the check, the keys and the write's own tests refuse.
    struct Refusal { QString id, desc, mode, state; };
    const QVector<Refusal> refusals = {
        {"mgr", "Other", "ADD", "23505"},
        {"NEW", "EXECUTIVE ", "ADD", "23505"},
        {"~~ALL~~", "Every level", "ADD", "22023"},
        {"ABCDEFGHIJK", "Eleven", "ADD", "22023"},
        {"NEW", QString(51, u'x'), "ADD", "22023"},
        {" ", "Blank id", "ADD", "22023"},
        {"NEW", " ", "ADD", "22023"},
        {"GONE", "Gone", "UPD", "P0002"},
        {"GONE", "", "DEL", "P0002"},
    };
    for (const Refusal& r : refusals)
        EXPECT_TRUE(Write(kLevelWrite, {"ORGJ", r.id, r.desc, r.mode}).startsWith(r.state)) << r.id.toStdString();
    EXPECT_TRUE(Write(kLevelWrite, {"ORGJ", "NEW", "executive", "ADD"}).contains("kv_joblevel_desc_uq"));
    EXPECT_EQ(Write(kLevelWrite, {"ORGJ", "ABCDEFGHIJ", QString(50, u'y'), "ADD"}), "ok");

    // In use by a policy, a grouping and a course link: the check answers the id, the key refuses.
    Level("P", "Policy level");
    Level("G", "Grouped level");
    Level("L", "Linked level");
    Policy("P", "8", "F", "", "100");
    Group("G", "JG", "G1");
    Link("C1", "L");
    for (const QString& id : {QStringLiteral("P"), QStringLiteral("G"), QStringLiteral("L")}) {
        EXPECT_EQ(Rows(kLevelChk, {"ORGJ", id, "", "DEL"}), QStringList{id});
        EXPECT_TRUE(Write(kLevelWrite, {"ORGJ", id, "", "DEL"}).startsWith("23503")) << id.toStdString();
    }
    EXPECT_EQ(Write(kLevelWrite, {"ORGJ", "mgr", "Chief", "UPD"}), "ok");
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "MGR", "IDDETAIL"}), QStringList{"MGR|Chief"});
    EXPECT_EQ(Write(kLevelWrite, {"ORGJ", " mgr ", "", "DEL"}), "ok");
    EXPECT_EQ(Rows(kLevelSel, {"ORGK", "", "ALL"}), QStringList{"0|MGR|Manager"});
}

TEST_F(JobLevelsDb, LevelKindsAnswerTheirColumns)
{
    Level("MGR", "Manager");
    Level("EXEC", "Executive");
    Level("x%_", "Percent");
    Level("xAny", "Wildcard bait");

    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "", "ALL"}),
              QStringList({"0|EXEC|Executive", "0|MGR|Manager", "0|x%_|Percent", "0|xAny|Wildcard bait"}));
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "m%", "ID"}), QStringList{"MGR"});
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "x%_%", "ID"}), QStringList{"x%_"});   // typed % and _ are literal
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "%", "NAME"}), QStringList({"Executive", "Manager", "Percent", "Wildcard bait"}));
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "manager ", "NAMEDETAIL"}), QStringList{"MGR|Manager"});
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "exec", "IDDETAIL"}), QStringList{"EXEC|Executive"});
    EXPECT_EQ(Rows(kLevelSel, {"ORGJ", "", "NOSUCH"}), QStringList{"ERR:22023"});

    // Items by description with the id in the last 10 characters; the training policy's
    // level list answers the same items.
    const QStringList items = Rows(kLevelSel, {"ORGJ", "", "IDDESC"});
    EXPECT_EQ(Codes(items), QStringList({"EXEC", "MGR", "x%_", "xAny"}));
    EXPECT_TRUE(items.value(1).startsWith("Manager"));
    EXPECT_EQ(Rows("sp_kv_selPolicy", {"ORGJ", "", "", "", "JOBLEVEL"}), items);
    EXPECT_EQ(Rows("sp_kv_selPolicy", {"ORGJ", "", "", "", "ALL"}), QStringList{"ERR:22023"});
    EXPECT_TRUE(Rows(kLevelSel, {"ORGK", "", "IDDESC"}).isEmpty());
}

TEST_F(JobLevelsDb, PolicyValuesAreCheckedByBudgetType)
{
    Level("MGR", "Manager");
    struct Case { QString hours, type, base, value, result; };
    const QVector<Case> cases = {
        {"40", "P", "BASIC", "100", "ok"},
        {"40", "P", "BASIC", "100.5", "22023"},        // a percentage above 100
        {"40", "p", "BASIC", "2.5", "ok"},
        {"12.5", "F", "", "250", "ok"},
        {"12.5", "F", "", "1000000", "ok"},            // an amount may pass 100
        {"40", "P", "", "10", "22023"},                 // a percentage needs its base
        {"40", "F", "BASIC", "10", "22023"},            // an amount has none
        {"40", "X", "", "10", "22023"},
        {"-1", "F", "", "10", "22023"},
        {"40", "F", "", "-5", "22023"},
        {"abc", "F", "", "10", "22023"},
        {"40", "F", "", "1e3", "22023"},
        {"", "F", "", "10", "22023"},
    };
    for (const Case& c : cases) {
        const QString got = Write(kPolicyWrite, {"ORGJ", "MGR", c.hours, c.type, c.base, c.value, "ADD"});
        EXPECT_TRUE(got.startsWith(c.result)) << c.type.toStdString() << " " << c.value.toStdString() << ": "
                                              << got.toStdString();
        if (got == "ok") {
            ASSERT_EQ(Write(kPolicyWrite, {"ORGJ", "MGR", "0", "", "", "0", "DEL"}), "ok");
        }
    }
    // The table refuses what the write would, should a row get past it.
    EXPECT_EQ(testdb::ownerState("INSERT INTO kv_trainingpolicy (regisno, levelid, traininghour, budgettype, basedon,"
                                 " value) VALUES ('ORGJ', 'MGR', 1, 'P', 'BASIC', 101)"),
              "23514");
}

TEST_F(JobLevelsDb, PolicyListDetailCheckAndWrites)
{
    Level("MGR", "Manager");
    Level("EXEC", "Executive");
    Policy("mgr", "40", "P", "BASIC", "2.50");
    Policy("~~ALL~~", "16", "F", "", "500");

    // The all-levels policy first, with the all-levels entry's text and code.
    EXPECT_EQ(Rows("sp_kv_selTrainingPolicy", {"ORGJ", "", "Eng", "ALL"}),
              QStringList({"0|<All Job Levels>    ~~ALL~~|16|Fixed amount||500",
                           "0|Manager        MGR|40|Percentage|Basic salary|2.5"}));
    EXPECT_EQ(Rows("sp_kv_selTrainingPolicy", {"ORGJ", "MGR", "Eng", "DETAIL"}), QStringList{"40|P|2.5|BASIC"});
    EXPECT_EQ(Rows("sp_kv_selTrainingPolicy", {"ORGJ", "EXEC", "Eng", "DETAIL"}), QStringList());
    EXPECT_EQ(Rows("sp_kv_chkTrainingPolicy", {"ORGJ", "mgr "}), QStringList{"MGR"});
    EXPECT_EQ(Rows("sp_kv_chkTrainingPolicy", {"ORGJ", "EXEC"}), QStringList());

    EXPECT_TRUE(Write(kPolicyWrite, {"ORGJ", "MGR", "1", "F", "", "1", "ADD"}).startsWith("23505"));
    EXPECT_TRUE(Write(kPolicyWrite, {"ORGJ", "GONE", "1", "F", "", "1", "ADD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kPolicyWrite, {"ORGJ", "EXEC", "1", "F", "", "1", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kPolicyWrite, {"ORGJ", "EXEC", "0", "", "", "0", "DEL"}).startsWith("P0002"));
    EXPECT_EQ(Write(kPolicyWrite, {"ORGJ", "MGR", "24", "F", "", "900", "UPD"}), "ok");
    EXPECT_EQ(Rows("sp_kv_selTrainingPolicy", {"ORGJ", "MGR", "Eng", "DETAIL"}), QStringList{"24|F|900|"});
    // A delete needs only the key: the list and the edit screen send 0, empty codes and 0.
    EXPECT_EQ(Write(kPolicyWrite, {"ORGJ", "~~ALL~~", "0", "", "", "0", "DEL"}), "ok");
    EXPECT_EQ(Rows("sp_kv_selTrainingPolicy", {"ORGJ", "", "Eng", "ALL"}).size(), 1);
}

TEST_F(JobLevelsDb, GroupingOffersUngroupedCodesAndReplacesOneSet)
{
    Level("L1", "Level One");
    Level("L2", "Level Two");
    Group("L1", "JG", "g1");
    Group("L2", "JG", "G2");
    Group("L1", "JT", "T1");

    // "A" leaves out what is grouped into any level; "S" lists the level's own.
    EXPECT_EQ(Codes(Rows(kGroupSel, {"ORGJ", "L1", "JG", "A"})), QStringList{"G3"});
    EXPECT_EQ(Rows(kGroupSel, {"ORGJ", "L1", "JG", "S"}), QStringList{"Grade One         G1"});
    EXPECT_EQ(Codes(Rows(kGroupSel, {"ORGJ", "L1", "JT", "A"})), QStringList{"T2"});
    EXPECT_EQ(Codes(Rows(kGroupSel, {"ORGJ", "L1", "JT", "S"})), QStringList{"T1"});
    EXPECT_TRUE(Rows(kGroupSel, {"ORGJ", "L1", "XX", "A"}).isEmpty());
    EXPECT_TRUE(Rows(kGroupSel, {"ORGJ", "", "JG", "A"}).isEmpty());

    // One grade sits in one level at most; the code must be in its master.
    EXPECT_TRUE(Write(kGroupWrite, {"ORGJ", "L1", "JG", "G2", "UPD"}).startsWith("23505"));
    EXPECT_TRUE(Write(kGroupWrite, {"ORGJ", "L1", "JG", "T1", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kGroupWrite, {"ORGJ", "GONE", "JG", "G3", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kGroupWrite, {"ORGJ", "GONE", "JG", "", "DEL"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kGroupWrite, {"ORGJ", "L1", "XX", "G3", "UPD"}).startsWith("22023"));

    // "DEL" empties the level's set for that group-by only.
    EXPECT_EQ(Write(kGroupWrite, {"ORGJ", "L1", "JG", "", "DEL"}), "ok");
    EXPECT_TRUE(Rows(kGroupSel, {"ORGJ", "L1", "JG", "S"}).isEmpty());
    EXPECT_EQ(Codes(Rows(kGroupSel, {"ORGJ", "L1", "JT", "S"})), QStringList{"T1"});
    EXPECT_EQ(Codes(Rows(kGroupSel, {"ORGJ", "L2", "JG", "S"})), QStringList{"G2"});
    // A grade the personnel data removes leaves its grouping with it.
    testdb::psql("DELETE FROM yv_jobgrade WHERE regisno = 'ORGJ' AND gradecode = 'G2'");
    EXPECT_TRUE(Rows(kGroupSel, {"ORGJ", "L2", "JG", "S"}).isEmpty());
}

TEST_F(JobLevelsDb, CourseLinksShowOnBothSidesAndEachSideClearsItsOwn)
{
    Level("L1", "Level One");
    Level("L2", "Level Two");
    Link("c1", "l1");
    Link("C1", "L2");
    Link("C2", "L1");

    EXPECT_EQ(Rows(kLinkSel, {"ORGJ", "C1", "S"}), QStringList({"Level One         L1", "Level Two         L2"}));
    EXPECT_TRUE(Rows(kLinkSel, {"ORGJ", "C1", "A"}).isEmpty());
    EXPECT_EQ(Codes(Rows(kLinkSel, {"ORGJ", "L1", "S2"})), QStringList({"C1", "C2"}));
    EXPECT_EQ(Codes(Rows(kLinkSel, {"ORGJ", "L1", "A2"})), QStringList{"C3"});
    EXPECT_TRUE(Rows(kLinkSel, {"ORGJ", "", "S2"}).isEmpty());
    EXPECT_EQ(Rows(kLinkSel, {"ORGJ", "C1", "X"}), QStringList{"ERR:22023"});

    EXPECT_TRUE(Write(kLinkWrite, {"ORGJ", "C1", "L1", "UPD"}).startsWith("23505"));
    EXPECT_TRUE(Write(kLinkWrite, {"ORGJ", "C9", "L1", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kLinkWrite, {"ORGJ", "C1", "L9", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write(kLinkWrite, {"ORGJ", "C9", "", "DEL"}).startsWith("P0002"));

    // "DEL" clears course C1 only; level L1 keeps C2.
    EXPECT_EQ(Write(kLinkWrite, {"ORGJ", "C1", "", "DEL"}), "ok");
    EXPECT_EQ(Codes(Rows(kLinkSel, {"ORGJ", "L1", "S2"})), QStringList{"C2"});
    EXPECT_TRUE(Rows(kLinkSel, {"ORGJ", "L2", "S2"}).isEmpty());
    // "DEL2" clears level L1 from the level's side.
    Link("C3", "L2");
    EXPECT_EQ(Write(kLinkWrite, {"ORGJ", "", "L1", "DEL2"}), "ok");
    EXPECT_TRUE(Rows(kLinkSel, {"ORGJ", "C2", "S"}).isEmpty());
    EXPECT_EQ(Codes(Rows(kLinkSel, {"ORGJ", "C3", "S"})), QStringList{"L2"});
}

} // namespace
