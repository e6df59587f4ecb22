// The competency functions through the query layer: the two master lists, the groupings and
// the course links.
#include "core/testing/sharedrole.h"
#include "competency/tests/competencyfixture.h"

namespace {

class CompetencyDb : public CompetencyFixture {
protected:
    // Keeps the first five characters of the write result: a five-character SQLSTATE such as
    // 23505, or "ok" unchanged.
    static QString State(const QString& proc, const QStringList& args) { return Write(proc, args).left(5); }
};

// One master list's functions and two of its seeded codes, so the same checks run for main and sub
// competencies; sel and selCamel are two spellings of the same select.
struct Kind {
    const char* name;
    const char* sel;
    const char* selCamel;
    const char* chk;
    const char* write;
    const char* first;   // an existing record ...
    const char* firstDesc;
    const char* second;  // ... and another
};
const Kind kKinds[] = {
    {"main", "sp_kv_selCompFrame", "sp_kv_SelCompFrame", "sp_kv_chkCompetency", "sp_kv_insUpdDelCompetencyType",
     "M1", "Main One", "M2"},
    {"sub", "sp_kv_selCompStructure", "sp_kv_SelCompStructure", "sp_kv_chkCompetencySub",
     "sp_kv_insUpdDelCompSubType", "S1", "Sub One", "S2"},
};

TEST_F(CompetencyDb, BothKindsFollowTheCheckRuleAndTheirKeys)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const QString chk = QString::fromLatin1(k.chk), write = QString::fromLatin1(k.write);
        const QString first = QString::fromLatin1(k.first), second = QString::fromLatin1(k.second);
        struct Case {
            QString id, desc, mode;
            QStringList answer;
        };
        // The check returns the existing code when an ADD repeats an id, ignoring case and
        // trailing spaces ("m1 " finds M1). It returns -999 when an ADD or an UPD of another
        // record repeats a description, ignoring case. Otherwise, including UPD of a record's own
        // description or DEL of an unused one, it returns nothing.
        const QList<Case> checks = {
            {first.toLower() + u' ', QStringLiteral("Brand new"), QStringLiteral("ADD"), {first}},
            {QStringLiteral("NEW"), QString::fromLatin1(k.firstDesc).toUpper(), QStringLiteral("ADD"), {QStringLiteral("-999")}},
            {QStringLiteral("NEW"), QStringLiteral("Brand new"), QStringLiteral("ADD"), {}},
            {first, QString::fromLatin1(k.firstDesc), QStringLiteral("UPD"), {}},
            {second, QString::fromLatin1(k.firstDesc), QStringLiteral("UPD"), {QStringLiteral("-999")}},
            {second, QString(), QStringLiteral("DEL"), {}},
        };
        for (const Case& c : checks)
            EXPECT_EQ(Rows(chk, {QStringLiteral("ORGC"), c.id, c.desc, c.mode}), c.answer) << c.id.toStdString() << c.mode.toStdString();

        struct WriteCase {
            QString id, desc, status, mode, outcome;
        };
        // Ids fit 10 characters and descriptions 50, and one more in either gives 22023.
        // "abcdefghij" collides with "ABCDEFGHIJ" (23505), so ids are compared without case.
        // Quotes, % and _ are stored as given. UPD of an unknown id gives P0002.
        const QList<WriteCase> writes = {
            {QStringLiteral("ABCDEFGHIJ"), QString(50, u'd'), QStringLiteral("0"), QStringLiteral("ADD"), QStringLiteral("ok")},
            {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("Eleven"), QStringLiteral("1"), QStringLiteral("ADD"), QStringLiteral("22023")},
            {QStringLiteral("X51"), QString(51, u'd'), QStringLiteral("1"), QStringLiteral("ADD"), QStringLiteral("22023")},
            {QStringLiteral("abcdefghij"), QStringLiteral("Again"), QStringLiteral("1"), QStringLiteral("ADD"), QStringLiteral("23505")},
            {QStringLiteral("Q\"1"), QStringLiteral("A\"B O'Brien %_"), QStringLiteral("1"), QStringLiteral("ADD"), QStringLiteral("ok")},
            {QStringLiteral("NOPE"), QStringLiteral("Gone"), QStringLiteral("1"), QStringLiteral("UPD"), QStringLiteral("P0002")},
        };
        for (const WriteCase& w : writes)
            EXPECT_EQ(State(write, {QStringLiteral("ORGC"), w.id, w.desc, w.status, w.mode}), w.outcome) << w.id.toStdString();

        // Stored literally, found by a literal prefix, through either spelling.
        EXPECT_EQ(Rows(QString::fromLatin1(k.selCamel), {QStringLiteral("ORGC"), QStringLiteral("A\"B O'Brien %_%"),
                                                         QStringLiteral("NAME")}),
                  QStringList{QStringLiteral("A\"B O'Brien %_")});
        // "%%" is taken literally, and no id starts with it.
        EXPECT_EQ(Rows(QString::fromLatin1(k.sel), {QStringLiteral("ORGC"), QStringLiteral("%%"), QStringLiteral("ID")}),
                  QStringList());
        // IDDETAIL trims and ignores case; it returns id|description|status.
        EXPECT_EQ(Rows(QString::fromLatin1(k.sel), {QStringLiteral("ORGC"), QStringLiteral(" abcdefghij "),
                                                    QStringLiteral("IDDETAIL")}),
                  QStringList{QStringLiteral("ABCDEFGHIJ|") + QString(50, u'd') + QStringLiteral("|0")});
        // ALL rows begin with the status and end with its word: the first row here is the inactive
        // ABCDEFGHIJ, status 0 shown as Inactive.
        EXPECT_EQ(Rows(QString::fromLatin1(k.sel), {QStringLiteral("ORGC"), QString(), QStringLiteral("ALL")}).first(),
                  QStringLiteral("0|ABCDEFGHIJ|") + QString(50, u'd') + QStringLiteral("|Inactive"));
    }
    // The sub list after both write loops, ordered by description: A"B O'Brien, then the fifty
    // d's, then Sub Four, One, Three, Two. The failed ids are absent.
    EXPECT_EQ(Codes(Rows("sp_kv_selCompStructure", {"ORGC", "", "IDDESC"})),
              QStringList({"Q\"1", "ABCDEFGHIJ", "S4", "S1", "S3", "S2"}));
}

// Every grouping and link refers to its records without cascading: each makes them in use.
TEST_F(CompetencyDb, GroupedOrLinkedRecordsAreInUse)
{
    // One row in each of the three link tables, each naming different records.
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M1", "S1", "UPD"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompetency", {"ORGC", "DIV", "DV1", "M2", "S2", "UPD"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "ORG", "", "S3", "C1", "UPD"}), "ok");
    struct Case {
        const char* chk;
        const char* id;
        bool inUse;
    };
    // S4 is the only record that no seeded row names, so only its check returns no row; one row
    // means in use.
    for (const Case& c : {Case{"sp_kv_chkCompetency", "M1", true}, Case{"sp_kv_chkCompetency", "M2", true},
                          Case{"sp_kv_chkCompetencySub", "S1", true}, Case{"sp_kv_chkCompetencySub", "S2", true},
                          Case{"sp_kv_chkCompetencySub", "S3", true}, Case{"sp_kv_chkCompetencySub", "S4", false},
                          Case{"sp_kv_chkcourse", "C1", true}})
        EXPECT_EQ(Rows(c.chk, {"ORGC", c.id, "", "DEL"}).size(), c.inUse ? 1 : 0) << c.id;
    // S3 is still linked to C1, so its delete breaks the foreign key (23503) instead of removing
    // the link.
    EXPECT_EQ(State("sp_kv_insUpdDelCompSubType", {"ORGC", "S3", "", "", "DEL"}), "23503");
}

// A save of a structure's course links locks the structure until it ends, as db/CHECKS.md
// locks an owner: another save of its links waits for it, while the groupings and an appraisal
// naming the structure go through at once.
TEST_F(CompetencyDb, ALinkSaveHoldsUpTheStructuresNextLinkSaveOnly)
{
    // A score level A so the appraisal has a level of ORGC to name.
    testdb::psql("INSERT INTO kv_scorelevel (regisno, levelid, description, place) VALUES ('ORGC', 'A', 'Good', 1)");
    const QString appraisal = AppraisalSave(QStringLiteral("S1"), QStringLiteral("A"));
    // The transaction stays open until commit below, so the two writes after it are held
    // uncommitted.
    Transaction links;   // this workstation's save of S1's course links, not yet committed
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "ORG", "", "S1", "", "DEL"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "ORG", "", "S1", "C1", "UPD"}), "ok");

    // The three named saves have to finish while the last statement, another save of S1's links
    // under DV1, has to wait for the open transaction.
    testdb::expectOnlyTheOwnersSavesWait(
        {
            {"a main's structures", "SELECT sp_kv_InsUpdDelGrpCompMainSub('ORGC', 'M1', '', 'DEL');\n"
                                    "SELECT sp_kv_InsUpdDelGrpCompMainSub('ORGC', 'M1', 'S1', 'UPD');"},
            {"a unit's grouping", "SELECT sp_kv_InsUpdDelGrpCompetency('ORGC', 'DIV', 'DV1', 'M1', '', 'DEL');\n"
                                  "SELECT sp_kv_InsUpdDelGrpCompetency('ORGC', 'DIV', 'DV1', 'M1', 'S1', 'UPD');"},
            {"an appraisal", appraisal},
        },
        "SELECT sp_kv_InsUpdDelGrpCourseComp('ORGC', 'DIV', 'DV1', 'S1', '', 'DEL');");

    ASSERT_TRUE(links.commit());
    // One row per table after the commit: the DV1 delete removed nothing and ORG//S1/C1 remains,
    // so the four counts join to "1111".
    EXPECT_EQ(QueryValue("SELECT concat((SELECT count(*) FROM kv_grpcoursecomp), (SELECT count(*) FROM kv_grpcompmainsub),"
                         " (SELECT count(*) FROM kv_grpcompetency), (SELECT count(*) FROM kv_empcompetency))"),
              "1111");
}

TEST_F(CompetencyDb, GroupingSelectsOfferActiveSubsNotYetChosenPerKey)
{
    // The padded lowercase codes are matched as M1 and S2. Mode A then offers the active subs not
    // chosen: S1 and S3, with S4 inactive and S2 taken. Mode S lists S2. They come in description
    // order: One, Three, Two.
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", " m1 ", " s2 ", "UPD"}), "ok");
    EXPECT_EQ(Codes(Rows("sp_kv_SelGrpCompMainSub", {"ORGC", "M1", "A"})), QStringList({"S1", "S3"}));
    EXPECT_EQ(Codes(Rows("sp_kv_SelGrpCompMainSub", {"ORGC", "M1", "S"})), QStringList({"S2"}));
    EXPECT_EQ(Codes(Rows("sp_kv_SelGrpCompMainSub", {"ORGC", "M2", "A"})), QStringList({"S1", "S3", "S2"}));
    // An empty main competency offers nothing.
    EXPECT_TRUE(Rows("sp_kv_SelGrpCompMainSub", {"ORGC", "", "A"}).isEmpty());

    // Units of each level, name first and code in the last 10 characters.
    EXPECT_EQ(Rows("sp_kv_SelGrpCompetency", {"ORGC", "DIV", "", "", "DIV"}),
              QStringList({"North        DV1", "South        DV2"}));
    EXPECT_EQ(Codes(Rows("sp_kv_SelGrpCourseComp", {"ORGC", "DEPT", "", "", "DEPT"})), QStringList{"DP1"});
    // No section is seeded for ORGC, so SEC lists nothing.
    EXPECT_TRUE(Rows("sp_kv_SelGrpCourseComp", {"ORGC", "SEC", "", "", "SEC"}).isEmpty());

    // One unit's set is not another's, nor the organisation's.
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCompetency", {"ORGC", "DIV", "DV1", "M1", "S1", "UPD"}), "ok");
    ASSERT_EQ(Write("sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "DIV", "DV1", "S1", "C2", "UPD"}), "ok");
    struct Case {
        const char* proc;
        const char* level;
        const char* unit;
        const char* key;
        const char* mode;
        QStringList codes;
    };
    // DV1 chose S1 and C2. DV2 therefore has an empty set, and the organisation level still offers
    // all three, since a unit's choice counts only for that unit. A unit level with no unit, or an
    // empty key, offers nothing.
    const Case cases[] = {
        {"sp_kv_SelGrpCompetency", "DIV", "DV1", "M1", "SELECTED", {"S1"}},
        {"sp_kv_SelGrpCompetency", "DIV", "DV1", "M1", "AVAILABLE", {"S3", "S2"}},
        {"sp_kv_SelGrpCompetency", "DIV", "DV2", "M1", "SELECTED", {}},
        {"sp_kv_SelGrpCompetency", "ORG", "", "M1", "AVAILABLE", {"S1", "S3", "S2"}},
        {"sp_kv_SelGrpCompetency", "DIV", "", "M1", "AVAILABLE", {}},
        {"sp_kv_SelGrpCourseComp", "DIV", "DV1", "S1", "SELECTED", {"C2"}},
        {"sp_kv_SelGrpCourseComp", "DIV", "DV1", "S1", "AVAILABLE", {"C1", "C3"}},
        {"sp_kv_SelGrpCourseComp", "ORG", "", "S1", "AVAILABLE", {"C1", "C3", "C2"}},
        {"sp_kv_SelGrpCourseComp", "ORG", "", "", "AVAILABLE", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(Rows(c.proc, {"ORGC", c.level, c.unit, c.key, c.mode})), c.codes)
            << c.proc << ' ' << c.level << ' ' << c.unit << ' ' << c.mode;
}

TEST_F(CompetencyDb, WritesRefuseKeysThatNameNothing)
{
    struct Case {
        const char* proc;
        QStringList args;
        const char* state;
    };
    // DP1 is a department, so naming it as a division gives P0002. An unknown level or mode, a
    // unit for ORG, or no unit for DIV gives 22023. Unknown subs, mains and courses in an UPD give
    // 23503. DEL2 on an unknown main returns ok, where DEL returns P0002.
    const Case cases[] = {
        {"sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M9", "", "DEL"}, "P0002"},
        {"sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M1", "S9", "UPD"}, "23503"},
        {"sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M9", "", "DEL2"}, "ok"},
        {"sp_kv_InsUpdDelGrpCompMainSub", {"ORGC", "M1", "", "XX"}, "22023"},
        {"sp_kv_InsUpdDelGrpCompetency", {"ORGC", "DIV", "", "M1", "", "DEL"}, "22023"},
        {"sp_kv_InsUpdDelGrpCompetency", {"ORGC", "DIV", "DP1", "M1", "S1", "UPD"}, "P0002"},
        {"sp_kv_InsUpdDelGrpCompetency", {"ORGC", "ORG", "DV1", "M1", "S1", "UPD"}, "22023"},
        {"sp_kv_InsUpdDelGrpCompetency", {"ORGC", "AREA", "", "M1", "S1", "UPD"}, "22023"},
        {"sp_kv_InsUpdDelGrpCompetency", {"ORGC", "ORG", "", "M9", "S1", "UPD"}, "23503"},
        {"sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "SEC", "X", "S1", "", "DEL"}, "P0002"},
        {"sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "ORG", "", "S9", "", "DEL"}, "P0002"},
        {"sp_kv_InsUpdDelGrpCourseComp", {"ORGC", "ORG", "", "S1", "C9", "UPD"}, "23503"},
        {"sp_kv_InsUpdDelGrpCourseComp", {"ORGC", " dept ", " dp1 ", " s1 ", " c1 ", "UPD"}, "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State(c.proc, c.args), c.state) << c.proc << ' ' << c.args.join(u',').toStdString();
    // The padded lowercase arguments were accepted; the single stored row, upper-cased by the
    // query, reads DEPT, DP1, S1, C1 with no spaces.
    EXPECT_EQ(QueryRows("SELECT upper(groupby || groupid || comsubid || courseid) FROM kv_grpcoursecomp"),
              QStringList{"DEPTDP1S1C1"});
    // The table itself refuses a unit for ORG and none for the other levels.
    EXPECT_EQ(testdb::ownerState("INSERT INTO kv_grpcompetency VALUES ('ORGC', 'DIV', '', 'M1', 'S1')"), "23514");
}

} // namespace
