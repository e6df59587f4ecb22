// The database side of materials, run materials, cost lines and cost breakdowns: strict
// arguments, the check rule, the keys behind it, and whole replace-all saves.
#include "costs/tests/costsfixture.h"

namespace {

using CostsDb = CostsFixture;

// A list item: the description, then the id right-aligned in the last 10 characters.
QString Item(const QString& desc, const QString& id)
{
    return desc + u' ' + id.rightJustified(10);
}

// Texts that do not fit and amounts that are not plain non-negative decimals are refused;
// nothing is ever cut or guessed.
TEST_F(CostsDb, MaterialWriteTakesOnlyFittingTextsAndPlainAmounts)
{
    struct Case { QString id, desc, price, remark, result; };
    const QVector<Case> cases = {
        {"M1", "Book", "12.50", "remark", "ok"},
        {"M2", "Pen", "0", "", "ok"},
        {"M3", "Pad", "7.", "", "ok"},
        {"ABCDEFGHIJK", "Long id", "1", "", "22023"},
        {"M4", QString(51, u'd'), "1", "", "22023"},
        {"M4", "Remark", "1", QString(21, u'r'), "22023"},
        {"M4", "Empty price", "", "", "22023"},
        {"M4", "Exponent", "1e3", "", "22023"},
        {"M4", "Separator", "1,000", "", "22023"},
        {"M4", "Point", ".", "", "22023"},
        {"M4", "Negative", "-1", "", "22023"},
        {"  ", "Blank id", "1", "", "22023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.toStdString());
        EXPECT_TRUE(Write("sp_kv_insUpdDelMaterialType", {kOrg, c.id, c.desc, c.price, c.remark, "ADD"}).startsWith(c.result));
    }
    EXPECT_EQ(QueryRows("SELECT materialid::text, price::text, remark FROM kv_coursematerial ORDER BY 1").join(u';'),
              "M1|12.50|remark;M2|0.00|;M3|7.00|");
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, " m1 ", "IDDETAIL"}), QStringList{"M1|Book|12.50|remark"});
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "PEN", "NAMEDETAIL"}), QStringList{"M2|Pen|0.00|"});
    EXPECT_TRUE(Write("sp_kv_insUpdDelMaterialType", {kOrg, "GONE", "Gone", "1", "", "UPD"}).startsWith("P0002"));
}

TEST_F(CostsDb, MaterialSearchesMatchTheTypedPrefixLiterally)
{
    Material("A%1", "50% OFF KIT");
    Material("AB1", "5 PENS");
    Material("AB2", "BOOK", "1", "ORGD");
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "", "ALL"}), (QStringList{"0|A%1|50% OFF KIT", "0|AB1|5 PENS"}));
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "A%%", "ID"}), QStringList{"A%1"});
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "a%", "ID"}), (QStringList{"A%1", "AB1"}));
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "5_%", "NAME"}), QStringList{});
    EXPECT_EQ(Rows("sp_kv_selMaterial", {kOrg, "50%%", "NAME"}), QStringList{"50% OFF KIT"});
}

// The check answers as db/CHECKS.md says; a material on a run is in use, and the key refuses
// its delete when the check is skipped.
TEST_F(CostsDb, MaterialCheckAndKeysRefuseDuplicatesAndMaterialsOnARun)
{
    Material("M1", "Book");
    Material("M2", "Pen");
    OnRun("C1", kMarch, "M1");
    struct Case { QString id, desc, mode; QStringList rows; };
    const QVector<Case> cases = {
        {" m1 ", "Anything", "ADD", {"M1"}},
        {"M9", " BOOK ", "ADD", {"-999"}},
        {"M9", "New", "ADD", {}},
        {"M1", "book", "UPD", {}},
        {"M1", "PEN", "UPD", {"-999"}},
        {"M1", "", "DEL", {"M1"}},
        {"M2", "", "DEL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + c.mode).toStdString());
        EXPECT_EQ(Rows("sp_kv_chkMaterial", {kOrg, c.id, c.desc, c.mode}), c.rows);
    }
    EXPECT_TRUE(Write("sp_kv_insUpdDelMaterialType", {kOrg, "M1", "", "0", "", "DEL"}).startsWith("23503"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelMaterialType", {kOrg, "m9", "pen", "0", "", "ADD"}).contains("kv_coursematerial_desc_uq"));
    EXPECT_EQ(Write("sp_kv_insUpdDelMaterialType", {kOrg, "M2", "", "0", "", "DEL"}), "ok");
}

// A run's materials: the available and selected lists, the clear and the one-link write; a
// run that does not exist, or a missing start date, is refused; a run keeps its materials
// and cost lines in use.
TEST_F(CostsDb, RunMaterialsAreListedClearedAndKeepTheirRun)
{
    Material("M1", "Book");
    Material("M2", "Pen");
    Material("M3", "Apron");
    OnRun("C1", kMarch, "M2");
    OnRun("C1", kMay, "M1");
    EXPECT_EQ(Rows("sp_kv_SelGrpMaterialCourse", {kOrg, "C1", kMarch, "A"}),
              (QStringList{Item("Apron", "M3"), Item("Book", "M1")}));
    EXPECT_EQ(Rows("sp_kv_SelGrpMaterialCourse", {kOrg, "c1", kMarch, "S"}), QStringList{Item("Pen", "M2")});
    EXPECT_EQ(Write("sp_kv_InsUpdDelGrpMatCourse", {kOrg, "C1 ", kMarch, "", "DEL"}), "ok");
    EXPECT_EQ(RunMaterials(kMarch), "");
    EXPECT_EQ(RunMaterials(kMay), "M1");
    EXPECT_TRUE(Write("sp_kv_InsUpdDelGrpMatCourse", {kOrg, "C1", "", "M1", "UPD"}).startsWith("22023"));
    EXPECT_TRUE(Write("sp_kv_InsUpdDelGrpMatCourse", {kOrg, "C1", "06/03/2026", "M1", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write("sp_kv_InsUpdDelGrpMatCourse", {kOrg, "C1", kMarch, "M7", "UPD"}).startsWith("P0002"));

    Cost(kC2Run, "FEE", "10", "C2");
    EXPECT_EQ(Rows("sp_kv_chkSchedule", {kOrg, "C1", kMay, "", "", "DEL"}).size(), 1);
    EXPECT_EQ(Rows("sp_kv_chkSchedule", {kOrg, "C2", kC2Run, "", "", "DEL"}).size(), 1);
    EXPECT_EQ(Rows("sp_kv_chkSchedule", {kOrg, "C1", kMarch, "", "", "DEL"}).size(), 0);
}

// Several workstations save one run's materials at once: the last list stands whole.
TEST_F(CostsDb, ConcurrentSavesOfOneRunKeepOneWholeList)
{
    constexpr int kSessions = 4;
    for (int i = 1; i <= 2 * kSessions; ++i)
        Material(QStringLiteral("M%1").arg(i), QStringLiteral("Material %1").arg(i));
    auto write = [](const QString& code, const QString& mode) {
        return QStringLiteral("SELECT sp_kv_InsUpdDelGrpMatCourse('ORGC', 'C1', '%1', '%2', '%3');\n")
            .arg(kMarch, code, mode);
    };
    QStringList scripts, lists;
    for (int w = 0; w < kSessions; ++w) {
        const QStringList items{QStringLiteral("M%1").arg(2 * w + 1), QStringLiteral("M%1").arg(2 * w + 2)};
        lists << items.join(u',');
        QString script = QStringLiteral("BEGIN;\n") + write(QString(), "DEL") + QStringLiteral("SELECT pg_sleep(0.3);\n");
        for (const QString& item : items)
            script += write(item, "UPD");
        scripts << script + QStringLiteral("COMMIT;\n");
    }
    testdb::expectOneWholeList(scripts, lists, [] { return RunMaterials(kMarch); });
}

// Cost lines: one per cost type and run, its text cut to 50 characters in the language, its
// amount and its code; the check answers an added type that the run has; a code that is not a
// cost type, a line that is gone and an amount that is not one are refused.
TEST_F(CostsDb, CostLinesAreKeptPerRunAndCostType)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder) VALUES"
        " ('COSTTYPE', '1', 'LONG', 'Eng', '%1', 0) ON CONFLICT DO NOTHING").arg(QString(49, u'x') + QStringLiteral(" tail")));
    Cost(kMarch, "meal", "12.5");
    Cost(kMarch, "LONG", "1");
    Cost(kMay, "MEAL", "99");
    EXPECT_EQ(Rows("sp_kv_SelCost", {kOrg, "C1", kMarch, "ALL", "Eng"}),
              (QStringList{QString(49, u'x') + "|1.00|LONG", "Meals|12.50|MEAL"}));
    EXPECT_EQ(Rows("sp_kv_chkcost", {kOrg, "C1 ", kMarch, "MEAL", "ADD"}), QStringList{"MEAL"});
    EXPECT_EQ(Rows("sp_kv_chkcost", {kOrg, "C1", kMarch, "FEE", "ADD"}), QStringList{});
    EXPECT_EQ(Rows("sp_kv_chkcost", {kOrg, "C1", kMarch, "MEAL", "UPD"}), QStringList{});
    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", {kOrg, "C1", kMarch, "MEAL", "20", "UPD"}), "ok");
    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", {kOrg, "C1", kMarch, "LONG", "", "DEL"}), "ok");
    struct Case { QStringList args; QString state; };
    const QVector<Case> cases = {
        {{kOrg, "C1", kMarch, "MEAL", "5", "ADD"}, "23505"},
        {{kOrg, "C1", kMarch, "NOSUCH", "5", "ADD"}, "P0002"},
        {{kOrg, "C1", kMarch, "FEE", "5", "UPD"}, "P0002"},
        {{kOrg, "C1", kMarch, "FEE", "1e3", "ADD"}, "22023"},
        {{kOrg, "C1", kMarch, "FEE", "", "ADD"}, "22023"},
        {{kOrg, "C1", "", "FEE", "5", "ADD"}, "22023"},
        {{kOrg, "C3", kMarch, "FEE", "5", "ADD"}, "P0002"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Write("sp_kv_insUpdDelCostType", c.args).startsWith(c.state)) << c.args.join(u',').toStdString();
    EXPECT_EQ(CostLines(), "C1|05/03|MEAL|20.00;C1|03/05|MEAL|99.00");
}

// The breakdown of a course: none at first, stored whole by the empty mode, removed by "DEL",
// and gone with its course, which it does not keep in use.
TEST_F(CostsDb, BreakdownIsStoredRemovedAndGoesWithItsCourse)
{
    const QStringList amounts{"1", "2.5", "3", "4", "5", "6", "7"};
    EXPECT_EQ(Rows("sp_kv_SelCost", {kOrg, "C3", "IDDETAIL"}), QStringList{});
    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "c3 "} + amounts + QStringList{""}), "ok");
    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C3"} + amounts + QStringList{""}), "ok");
    EXPECT_EQ(Rows("sp_kv_SelCost", {kOrg, "C3", "IDDETAIL"}), QStringList{"1.00|2.50|3.00|4.00|5.00|6.00|7.00"});
    EXPECT_TRUE(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C3", "abc", "0", "0", "0", "0", "0", "0", ""})
                    .startsWith("22023"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C9"} + amounts + QStringList{""}).startsWith("P0002"));
    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C3", "", "", "", "", "", "", "", "DEL"}), "ok");
    EXPECT_TRUE(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C3", "", "", "", "", "", "", "", "DEL"})
                    .startsWith("P0002"));

    EXPECT_EQ(Write("sp_kv_insUpdDelCostType", QStringList{kOrg, "C3"} + amounts + QStringList{""}), "ok");
    EXPECT_EQ(Rows("sp_kv_chkcourse", {kOrg, "C3", "", "DEL"}), QStringList{});
    EXPECT_EQ(Rows("sp_kv_chkcourse", {kOrg, "C1", "", "DEL"}), QStringList{"C1"});
    EXPECT_EQ(Write("sp_kv_insUpdDelCourseType2", {kOrg, "C3", "", "", "0", "", "0", "DEL"}), "ok");
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_coursecostbreakdown"), "0");
}

} // namespace
