// The gap analysis functions through the query layer: the employee's details and target,
// the rows and remarks of both sides, the training proposal and the writes of a side.
#include "appraisal/tests/gapfixture.h"

namespace {

class GapDb : public GapFixture {};

TEST_F(GapDb, DetailsTargetAndBothSidesRead)
{
    // The current position item is the one the target position screen shows.
    const QStringList targetDetail = FunctionRows("sp_kv_selTargetPosition", {O, "E1", "", "EMPDETAIL"});
    ASSERT_EQ(targetDetail.size(), 1);
    const QString currentItem = targetDetail[0].section(u'|', 8, 8);
    EXPECT_EQ(currentItem.right(10).trimmed(), "P1");
    EXPECT_EQ(Sel("E1", "", "", "0", "EMPDETAIL"), QStringList({"Finance|Payroll|Clerk II|" + currentItem}));
    EXPECT_EQ(Sel("E3", "", "", "0", "EMPDETAIL"), QStringList({"|||"}));
    EXPECT_EQ(Sel("NOBODY", "", "", "0", "EMPDETAIL"), QStringList());

    // The stored target is an item of the position list.
    const QStringList positions = FunctionRows("sp_kv_selTargetPosition", {O, "", "", "POSITION"});
    const QStringList target = Sel("E1", "", "", "0", "EMP_TARGETPOS");
    ASSERT_EQ(target.size(), 1);
    EXPECT_TRUE(positions.contains(target[0])) << target[0].toStdString();
    EXPECT_EQ(Sel("E2", "", "", "0", "EMP_TARGETPOS"), QStringList());

    ASSERT_EQ(Write("E1", "P1", "S2", "55", "1", "0", "so far", "ADD", "CURRENT"), "ok");
    const QStringList current = Sel("E1", "P1", "", "0", "CURRENT_COMP");
    const QStringList targetSide = Sel("E1", "P2", "", "0", "TARGET_COMP");
    ASSERT_EQ(current.size(), 3);
    ASSERT_EQ(targetSide.size(), 3);
    EXPECT_EQ(current[1].section(u'|', 1), "60|55|1|0");
    EXPECT_EQ(current[0].section(u'|', 1), "50||0|0");  // not analysed: no score, flags clear
    EXPECT_EQ(ItemCodes({current[0].section(u'|', 0, 0), targetSide[2].section(u'|', 0, 0)}),
              QStringList({"S1", "S4"}));
    // Budgeting and Communication are required by both: the same structure text on both sides.
    EXPECT_EQ(current[1].section(u'|', 0, 0), targetSide[0].section(u'|', 0, 0));
    EXPECT_EQ(current[2].section(u'|', 0, 0), targetSide[1].section(u'|', 0, 0));
    // The current side's rows are not the target side's, nor another employee's.
    EXPECT_EQ(Sel("E1", "P1", "", "0", "TARGET_COMP")[1].section(u'|', 2), "|0|0");
    EXPECT_EQ(Sel("E2", "P1", "", "0", "CURRENT_COMP")[1].section(u'|', 2), "|0|0");
    EXPECT_EQ(Sel("E1", "", "", "0", "CURRENT_COMP"), QStringList());  // an empty position
    EXPECT_EQ(Sel("E1", "P4", "", "0", "TARGET_COMP"), QStringList());

    ASSERT_EQ(Write("E1", "P1", "", "", "0", "0", "Needs \"practice\"", "ADD", "CURRENT_REMARK"), "ok");
    EXPECT_EQ(Sel("E1", "P1", "", "0", "CURRENT_REMARK"), QStringList({"Needs \"practice\""}));
    EXPECT_EQ(Sel("E1", "P1", "", "0", "TARGET_REMARK"), QStringList());
    EXPECT_EQ(Sel("E1", "P1", "", "0", "BOGUS"), QStringList({"ERR:22023"}));
}

TEST_F(GapDb, TrainingProposalTakesTheStructuresOwnLimitBeforeTheAllLimitThenTheLowest)
{
    // P1's limits: S1 below 50 (training), S1 below 80 (performance), every structure below
    // 40 (both) and below 90 (neither).  P2: every structure below 60 (training).
    struct Case {
        const char *pos, *sub, *score;
        QStringList rows;
    };
    const Case cases[] = {
        {"P1", "S1", "10", {"1|0"}},  // own 50 before the lower all-structures 40
        {"P1", "S1", "49", {"1|0"}},  {"P1", "S1", "50", {"0|1"}},  // equal to a limit is not below it
        {"P1", "S1", "79", {"0|1"}},  {"P1", "S1", "80", {"0|0"}},  // no own limit left: all-structures 90
        {"P1", "S1", "90", {}},       {"P1", "S1", "100", {}},
        {"P1", "S2", "0", {"1|1"}},   {"P1", "S2", "39", {"1|1"}},  {"P1", "S2", "40", {"0|0"}},
        {"P1", "S2", "007", {"1|1"}}, {"P1", "S2", "99999", {}},
        {"P2", "S1", "59", {"1|0"}},  {"P4", "S1", "1", {}},
        {"P1", "S2", "", {}},         {"P1", "S2", "4x", {"ERR:22023"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sel("E1", c.pos, c.sub, c.score, "TRAINING"), c.rows) << c.pos << ' ' << c.sub << ' ' << c.score;
}

TEST_F(GapDb, SidesAreWrittenByReplacementWithPlaceholdersIgnored)
{
    // The current side as the screen sends it: delete, three rows, remark delete and add
    // (the remark statements carry the last row's structure and score).
    const QStringList current[] = {{"S1", "100", "1", "0"}, {"S2", "0", "0", "1"}, {"S3", "45", "1", "1"}};
    ASSERT_EQ(Write("E1", "P1", "", "", "0", "0", "0", "DEL", "CURRENT"), "ok");
    for (const QStringList& r : current)
        ASSERT_EQ(Write("E1", "P1", r[0], r[1], r[2], r[3], "Keep going", "ADD", "CURRENT"), "ok");
    ASSERT_EQ(Write("E1", "P1", "S3", "45", "0", "0", "Keep going", "DEL", "CURRENT_REMARK"), "ok");
    ASSERT_EQ(Write("E1", "P1", "S3", "45", "0", "0", "Keep going", "ADD", "CURRENT_REMARK"), "ok");
    EXPECT_EQ(Stored("E1", "P1", "CURRENT"),
              QStringList({"S1|100|1|0|Keep going", "S2|0|0|1|Keep going", "S3|45|1|1|Keep going"}));
    EXPECT_EQ(StoredRemark("E1", "P1", "CURRENT"), "Keep going");

    // The target side: delete rows and remark with the empty placeholders, then one row.
    ASSERT_EQ(Write("E1", "P2", "S2", "70", "0", "0", "t", "ADD", "TARGET"), "ok");
    ASSERT_EQ(Write("E1", "P2", "", "", "0", "0", "0", "DEL", "TARGET"), "ok");
    ASSERT_EQ(Write("E1", "P2", "", "0", "0", "0", "Aim", "DEL", "TARGET_REMARK"), "ok");
    ASSERT_EQ(Write("E1", "P2", "S3", "20", "0", "1", "Aim", "ADD", "TARGET"), "ok");
    ASSERT_EQ(Write("E1", "P2", "", "0", "0", "0", "  Aim  ", "ADD", "TARGET_REMARK"), "ok");
    EXPECT_EQ(Stored("E1", "P2", "TARGET"), QStringList({"S3|20|0|1|Aim"}));
    EXPECT_EQ(StoredRemark("E1", "P2", "TARGET"), "Aim");
    EXPECT_EQ(Stored("E1", "P1", "CURRENT").size(), 3);  // the other side is untouched

    struct Refusal {
        QString emp, pos, sub, score, training, remark, action, kind, state;
    };
    const QList<Refusal> refusals = {
        {"E1", "P1", "S1", "101", "0", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "S1", "-1", "0", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "S1", "50.5", "0", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "S1", "", "0", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "S1", "5", "2", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "", "5", "0", "", "ADD", "CURRENT", "22023"},
        {"E1", "P1", "S1", "5", "0", QString(501, u'r'), "ADD", "TARGET", "22023"},
        {"E1", "P1", "S1", "5", "0", "", "ADD", "CURRENT", "23505"},  // S1 is stored already
        {"E1", "P1", "NOSUB", "5", "0", "", "ADD", "CURRENT", "23503"},
        {"E1", "NOPOS", "S1", "5", "0", "", "ADD", "TARGET", "23503"},
        {"E1", "P1", "", "", "0", "   ", "ADD", "CURRENT_REMARK", "22023"},
        {"E1", "P1", "", "", "0", "x", "ADD", "CURRENT_REMARK", "23505"},
        {"E1", "", "", "", "0", "", "DEL", "TARGET", "22023"},
        {"NOBODY", "P1", "", "", "0", "", "DEL", "CURRENT", "P0002"},
        {"E1", "P1", "", "", "0", "", "DEL", "BOTH", "22023"},
        {"E1", "P1", "", "", "0", "", "UPD", "CURRENT", "22023"},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(Write(r.emp, r.pos, r.sub, r.score, r.training, "0", r.remark, r.action, r.kind), r.state)
            << r.sub.toStdString() << ' ' << r.score.toStdString() << ' ' << r.kind.toStdString();
    EXPECT_EQ(Stored("E1", "P1", "CURRENT").size(), 3);
}

TEST_F(GapDb, GapRowsKeepTheirPositionAndSubCompetencyInUse)
{
    ASSERT_EQ(Write("E2", "P2", "S4", "10", "0", "0", "", "ADD", "TARGET"), "ok");
    ASSERT_EQ(Write("E2", "P4", "", "", "0", "0", "only a remark", "ADD", "TARGET_REMARK"), "ok");
    EXPECT_EQ(FunctionRows("sp_kv_chkPosition", {O, "P2", "", "DEL"}), QStringList({"P2"}));
    EXPECT_EQ(FunctionRows("sp_kv_chkPosition", {O, "P4", "", "DEL"}), QStringList({"P4"}));
    EXPECT_EQ(FunctionRows("sp_kv_chkCompetencySub", {O, "S4", "", "DEL"}), QStringList({"S4"}));
    EXPECT_EQ(FunctionRows("sp_kv_chkPosition", {O, "P3", "", "DEL"}), QStringList());
    EXPECT_EQ(FunctionWrite("sp_kv_insUpdDelPosition", {O, "P2", "", "", "", "DEL"}).left(5), "23503");
    // The position's structures are saved by replacement while gap rows refer to them.
    EXPECT_EQ(FunctionWrite("sp_kv_InsUpdDelGrpPositionComp", {O, "P2", "", "0", "DEL"}), "ok");
    EXPECT_EQ(Stored("E2", "P2", "TARGET"), QStringList({"S4|10|0|0|"}));
}

} // namespace
