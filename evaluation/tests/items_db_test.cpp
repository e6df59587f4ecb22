// Trainer evaluation items in the database: the select kinds, the check rule and the keys.
#include "evaluation/tests/evaluationfixture.h"

namespace {

class ItemsDb : public EvaluationFixture {};

TEST_F(ItemsDb, SelectKindsAnswerTheirColumns)
{
    Item("KNOW", "Knowledge");
    Item("PACE", "Pace");
    Item("K_1", "Keen");
    Item("OTHER", "Other org", "ORGF");
    struct Case { QString key, kind; QStringList rows; };
    const QVector<Case> cases = {
        {"", "ALL", {"0|K_1|Keen", "0|KNOW|Knowledge", "0|PACE|Pace"}},
        {"k%", "ID", {"K_1", "KNOW"}},
        {"K_%", "ID", {"K_1"}},   // the typed underscore is no wildcard
        {"p%", "NAME", {"Pace"}},
        {" know ", "IDDETAIL", {"KNOW|Knowledge"}},
        {"pace", "NAMEDETAIL", {"PACE|Pace"}},
        {"nothing", "IDDETAIL", {}},
        {"", "IDDESC", {QStringLiteral("Keen").leftJustified(50) + "        K_1",
                        QStringLiteral("Knowledge").leftJustified(50) + "       KNOW",
                        QStringLiteral("Pace").leftJustified(50) + "       PACE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        EXPECT_EQ(Rows("sp_kv_selTrainerItem", {kOrg, c.key, c.kind}), c.rows);
    }
    // The id of an IDDESC row is its last 10 characters.
    EXPECT_EQ(CodeRight(Rows("sp_kv_selTrainerItem", {kOrg, "", "IDDESC"}).first(), 10), "K_1");
}

// The check answers as db/CHECKS.md says; an item that ratings name is in use, and the key
// refuses its delete when the check is skipped.
TEST_F(ItemsDb, CheckAndKeysRefuseDuplicatesAndRatedItems)
{
    Item("I1", "Knowledge");
    Item("I2", "Pace");
    Rated("I1");
    struct Case { QString id, desc, mode; QStringList rows; };
    const QVector<Case> cases = {
        {" i1 ", "Anything", "ADD", {"I1"}},
        {"I9", " KNOWLEDGE ", "ADD", {"-999"}},
        {"I9", "knowledge  ", "ADD", {"-999"}},
        {"I9", "New", "ADD", {}},
        {"I1", "knowledge", "UPD", {}},
        {"I1", "PACE", "UPD", {"-999"}},
        {"I1", "", "DEL", {"I1"}},
        {"I2", "", "DEL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + c.mode).toStdString());
        EXPECT_EQ(Rows("sp_kv_chkTrainerItem", {kOrg, c.id, c.desc, c.mode}), c.rows);
    }
    EXPECT_TRUE(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "I1", "", "DEL"}).startsWith("23503"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "i9", "pace", "ADD"}).contains("kv_trainerevaluateitem_desc_uq"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "I9", "x", "UPD"}).startsWith("P0002"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "ABCDEFGHIJK", "x", "ADD"}).startsWith("22023"));
    EXPECT_EQ(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "I1", "Subject knowledge", "UPD"}), "ok");
    EXPECT_EQ(Write("sp_kv_insUpdDelEvaluationType", {kOrg, "I2", "", "DEL"}), "ok");
    EXPECT_EQ(Items(), "ORGE|I1|Subject knowledge");
}

} // namespace
