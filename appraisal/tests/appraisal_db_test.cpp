// The development policy and appraisal functions through the query layer.
#include "appraisal/tests/appraisalfixture.h"

namespace {

// The organisation code that every procedure call and every row of the fixture is placed under.
const QString O = QStringLiteral("ORGA");

// An item as the database builds it: the text, a blank, the code in the last 10 characters.
QString It(const char* text, const char* code)
{
    // rightJustified(10) pads the code on the left to ten characters and never cuts a longer one,
    // so It("Alpha", "C1") is "Alpha", one blank, eight blanks, then "C1".
    return QString::fromLatin1(text) + u' ' + QString::fromLatin1(code).rightJustified(10);
}

class AppraisalDb : public AppraisalFixture {
protected:
    static QString CompMax(const QString& emp)
    {
        // Rows are joined with commas, so no row at all gives "" and one policy gives "ow|cw".
        return Rows("sp_kv_selCompetency", {O, "2026", "P1", emp, "Eng", "MAXSCORE"}).join(u',');
    }
    static QString ObjMax(const QString& emp)
    {
        return Rows("sp_kv_selDevObjective", {O, "2026", "P1", emp, "0", "MAXSCORE"}).join(u',');
    }
    static QString AddPolicy(const QString& by, const QString& unit, const QString& level, const QString& ow,
                             const QString& cw)
    {
        // Returns "ok" on success, otherwise the state code the procedure raised, which the tests
        // compare as text.
        return State("sp_kv_insUpdDelPolicyType", {O, by, unit, level, ow, cw, "ADD"});
    }
};

TEST_F(AppraisalDb, PolicyOfAnEmployeeIsTheNearestUnitWithItsLevelBeforeAllLevels)
{
    EXPECT_EQ(CompMax("E1"), "");   // no policy, no row
    // From the farthest to the nearest: each step takes over for E1 (level L1 by grade).
    struct Step {
        const char *by, *unit, *level, *ow;
    };
    // The order matters: each step is nearer to E1 than the steps before it, so each new policy
    // must take over. In the reverse order the first add would already win, and the check on the
    // following line would fail from the second step on.
    const Step steps[] = {
        {"ORG", "", "~~ALL~~", "10"}, {"ORG", "", "L1", "11"},   {"DIV", "DV1", "~~ALL~~", "12"},
        {"DIV", "DV1", "L1", "13"},   {"DEPT", "DP1", "~~ALL~~", "14"}, {"DEPT", "DP1", "L1", "15"},
        {"SEC", "SC1", "~~ALL~~", "16"}, {"SEC", "SC1", "L1", "17.5"},
    };
    for (const Step& s : steps) {
        const QString ow = QString::fromLatin1(s.ow);
        // The competency share is whatever makes 100: "17.5" gives QString::number(82.5) ==
        // "82.5", so the expected pair is "17.5|82.5".
        const QString cw = QString::number(100 - ow.toDouble());
        ASSERT_EQ(AddPolicy(s.by, s.unit, s.level, ow, cw), "ok") << s.by << s.level;
        // The competency and objective queries must agree on the policy they resolve.
        EXPECT_EQ(CompMax("E1"), ow + "|" + cw) << s.by << s.level;
        EXPECT_EQ(ObjMax("E1"), ow + "|" + cw) << s.by << s.level;
    }
    // E2's grade is not grouped: its title gives L2, which has no policy of its own yet.
    EXPECT_EQ(CompMax("E2"), "16|84");
    ASSERT_EQ(AddPolicy("SEC", "SC1", "L2", "18", "82"), "ok");
    EXPECT_EQ(CompMax("E2"), "18|82");
    // E3 has no level and no division: its department's all-levels policy.
    EXPECT_EQ(CompMax("E3"), "10|90");
    // Only the all-levels policy of DP2 is added, so E3 moves from the organisation's 10|90 to it.
    ASSERT_EQ(AddPolicy("DEPT", "DP2", "~~ALL~~", "30", "70"), "ok");
    EXPECT_EQ(CompMax("E3"), "30|70");
    // E4 is untouched by the DP2 policy and keeps the organisation-wide pair.
    EXPECT_EQ(CompMax("E4"), "10|90");
    EXPECT_EQ(CompMax("NOBODY"), "");
}

TEST_F(AppraisalDb, PolicyListDetailCheckAndStrictWrites)
{
    // Level codes given in lower case are accepted; the list below shows them as "~~ALL~~" and
    // "L2".
    ASSERT_EQ(AddPolicy("ORG", "", "~~all~~", "60", "40"), "ok");
    ASSERT_EQ(AddPolicy("ORG", "", "l2", "60.5", "39.5"), "ok");
    ASSERT_EQ(AddPolicy("DIV", "DV1", "L1", "100", "0"), "ok");
    // The "ALL" mode lists only the ORG policies as "0|item|ow|cw"; the DIV policy added above is
    // not among them.
    EXPECT_EQ(Rows("sp_kv_selPolicy", {O, "ORG", "", "", "ALL"}),
              QStringList({"0|" + It("<All Job Levels>", "~~ALL~~") + "|60|40", "0|" + It("Level Two", "L2") + "|60.5|39.5"}));
    EXPECT_EQ(Rows("sp_kv_selPolicy", {O, "ORG", "", "L2", "IDDETAIL"}), QStringList({"60.5|39.5"}));
    EXPECT_EQ(Rows("sp_kv_selPolicy", {O, "DIV", "DV1", "LevelID", "DIV"}),
              QStringList({It("Division One", "DV1")}));
    EXPECT_EQ(Rows("sp_kv_selPolicy", {O, "", "", "", "JOBLEVEL"}).size(), 2);
    // The check returns the level code when that unit and level already have a policy, even with
    // the grouping typed as "org", and nothing when they do not.
    EXPECT_EQ(Rows("sp_kv_chkPolicyType", {O, "org", "", "L2"}), QStringList({"L2"}));
    EXPECT_EQ(Rows("sp_kv_chkPolicyType", {O, "ORG", "", "L1"}), QStringList());

    struct Write {
        QStringList args;
        const char* state;
    };
    // The writes run in order against the policies added above and against one another. ORG/L2 ADD
    // gives 23505 because it already exists; ORG/L2 UPD then succeeds and DEL removes it. ORG/L1
    // never had a policy, so UPD and DEL give P0002. "-10" with "110" totals 100 but is still
    // refused with 22023.
    const QList<Write> writes = {
        {{"ORG", "", "L1", "60", "41", "ADD"}, "22023"},     // not 100
        {{"ORG", "", "L1", "6O", "40", "ADD"}, "22023"},     // not a number
        {{"ORG", "", "L1", "", "", "ADD"}, "22023"},
        {{"ORG", "", "L1", "-10", "110", "ADD"}, "22023"},
        {{"ORG", "", "NOPE", "50", "50", "ADD"}, "P0002"},
        {{"DIV", "NOPE", "L1", "50", "50", "ADD"}, "P0002"},
        {{"DIV", "", "L1", "50", "50", "ADD"}, "22023"},     // a unit is required
        {{"ORG", "DV1", "L1", "50", "50", "ADD"}, "22023"},  // ORG has no unit
        {{"XYZ", "", "L1", "50", "50", "ADD"}, "22023"},
        {{"ORG", "", "L2", "50", "50", "ADD"}, "23505"},
        {{"ORG", "", "L1", "50", "50", "UPD"}, "P0002"},
        {{"ORG", "", "L2", "70", "30", "UPD"}, "ok"},
        {{"ORG", "", "L1", "0", "0", "DEL"}, "P0002"},
        {{"ORG", "", "L2", "0", "0", "DEL"}, "ok"},
    };
    // Each write is prefixed with the organisation.
    for (const Write& w : writes)
        EXPECT_EQ(State("sp_kv_insUpdDelPolicyType", QStringList{O} + w.args), w.state) << w.args.join(u',').toStdString();
    // A level with a policy is in use.
    testdb::psql("INSERT INTO kv_joblevel VALUES ('ORGA', 'L3', 'Level Three')");
    // Before L3 has a policy, the in-use check for deleting it returns nothing; after the policy
    // is added it returns "L3".
    EXPECT_EQ(Rows("sp_kv_chkJobLevel", {O, "L3", "", "DEL"}), QStringList());
    ASSERT_EQ(AddPolicy("DEPT", "DP2", "L3", "50", "50"), "ok");
    EXPECT_EQ(Rows("sp_kv_chkJobLevel", {O, "L3", "", "DEL"}), QStringList({"L3"}));
}

TEST_F(AppraisalDb, StructuresOfAnEmployeeAndTheAppraisalRows)
{
    // With nothing assigned, "A" lists all three codes. Adding C1 and C3 moves them from the "A"
    // list to the "S" list and leaves C2 in "A".
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selEmpCompetencySub", {O, "E1", "2026", "A"})), QStringList({"C1", "C2", "C3"}));
    for (const char* sub : {"C1", "C3"})
        ASSERT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "2026", sub, "ADD"}), "ok");
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selEmpCompetencySub", {O, "E1", "2026", "A"})), QStringList({"C2"}));
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selEmpCompetencySub", {O, "E1", "2026", "S"})), QStringList({"C1", "C3"}));
    EXPECT_EQ(Rows("sp_kv_selEmpCompetencySub", {O, "E1", "2025", "S"}), QStringList());
    // "DEL1" with a blank code reports "ok" yet leaves the assignments of that year as they were.
    EXPECT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "2026", "", "DEL1"}), "ok");
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selEmpCompetencySub", {O, "E1", "2026", "S"})), QStringList({"C1", "C3"}));

    // A new appraisal lists the assigned structures with nothing filled in.
    const QStringList args = {O, "2026", "P1", "E1", "Eng", "DETAIL"};
    // A DETAIL row reads item|weightage|level item|score|flag|flag|remark. An unsaved structure
    // has empty fields and both flags 0.
    EXPECT_EQ(Rows("sp_kv_selCompetency", args),
              QStringList({It("Alpha", "C1") + "||||0|0|", It("Gamma", "C3") + "||||0|0|"}));
    // The blanket DEL empties the period before the per-row UPDs, which is how a whole appraisal
    // is saved.
    ASSERT_EQ(State("sp_kv_InsUpdDelCompetency", {O, "2026", "P1", "E1", "", "0", "", "0", "0", "0", "", "DEL"}), "ok");
    // The stored row is read back below trimmed ("well done"), with "v3" as V3 and ".6" as 0.6.
    ASSERT_EQ(State("sp_kv_InsUpdDelCompetency",
                    {O, "2026", "P1", "E1", "C1", "0.4", "V2", "2", "1", "0", " well done ", "UPD"}), "ok");
    ASSERT_EQ(State("sp_kv_InsUpdDelCompetency",
                    {O, "2026", "P1", "E1", "C3", ".6", "v3", "3", "0", "1", "", "UPD"}), "ok");
    for (const char* score : {"-1", "100.5", "1000000000000"})   // no score a level gives
        EXPECT_EQ(State("sp_kv_InsUpdDelCompetency",
                        {O, "2026", "P1", "E1", "C3", ".6", "v3", score, "0", "1", "", "UPD"}), "22023")
            << score;
    // A structure assigned after the save joins the saved rows; one unassigned keeps its row.
    ASSERT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "2026", "", "DEL"}), "ok");
    // C3 is no longer assigned after this, but its saved row still appears, and C2 joins as an
    // empty row.
    for (const char* sub : {"C1", "C2"})
        ASSERT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "2026", sub, "ADD"}), "ok");
    EXPECT_EQ(Rows("sp_kv_selCompetency", args),
              QStringList({It("Alpha", "C1") + "|0.4|" + It("Fair", "V2") + "|2|1|0|well done",
                           It("Beta", "C2") + "||||0|0|", It("Gamma", "C3") + "|0.6|" + It("Good", "V3") + "|3|0|1|"}));
    EXPECT_EQ(ItemCodes(Rows("sp_kv_selCompetency", {O, "2026", "P1", "E1", "Eng", "COMP"})),
              QStringList({"C1", "C2", "C3"}));
    // The unsaved period P2 lists only the two structures now assigned, C1 and C2.
    EXPECT_EQ(Rows("sp_kv_selCompetency", {O, "2026", "P2", "E1", "Eng", "DETAIL"}).size(), 2);
    // Used structures, levels and periods are in use.
    EXPECT_EQ(Rows("sp_kv_chkCompetencySub", {O, "C3", "", "DEL"}), QStringList({"C3"}));
    // Deleting level V3 while a saved row uses it gives 23503, PostgreSQL's foreign-key violation.
    EXPECT_EQ(State("sp_kv_insUpdDelSetScoreLevel", {O, "V3", "", "0", "0", "0", "DEL"}), "23503");
    EXPECT_EQ(Rows("sp_kv_chkRevision", {O, "2026", "P1", "", "DEL"}), QStringList({"P1"}));
}

TEST_F(AppraisalDb, ClosedPeriodsAndStrictAppraisalWrites)
{
    // A closed period returns its closing date as dd/MM/yyyy; an open one returns no row.
    EXPECT_EQ(Rows("sp_kv_selCompetency", {O, "2020", "OLD", "", "", "CHKDATE"}), QStringList({"31/01/2021"}));
    EXPECT_EQ(Rows("sp_kv_selCompetency", {O, "2026", "P1", "", "", "CHKDATE"}), QStringList());

    // Field positions: 1 year, 2 period, 3 employee, 4 structure, 5 weightage, 6 level, 7 score, 8
    // and 9 flags, 10 remark, 11 mode. Each case below changes one of them.
    const QStringList row = {O, "2026", "P1", "E1", "C1", "0.5", "V1", "1", "0", "0", "", "UPD"};
    struct Case {
        int index;
        QString value;
        const char* state;
    };
    // Unknown keys give P0002, malformed values give 22023. "2020" with P1 is an unknown revision,
    // unlike the closed 2020/OLD below.
    const QList<Case> cases = {
        {1, "2020", "P0002"},   {2, "OLD", "P0002"},    {3, "NOBODY", "P0002"}, {4, "C9", "P0002"},
        {5, "0,5", "22023"},    {5, "1.5", "22023"},    {5, "", "22023"},       {6, "V9", "P0002"},
        {7, "x", "22023"},      {8, "2", "22023"},      {10, QString(256, u'r'), "22023"},
        {1, "20x6", "22023"},   {11, "ADD", "22023"},
    };
    for (const Case& c : cases) {
        QStringList args = row;
        args[c.index] = c.value;
        // left(10) keeps the 256-character remark out of the failure message.
        EXPECT_EQ(State("sp_kv_InsUpdDelCompetency", args), c.state) << c.index << " " << c.value.left(10).toStdString();
    }
    QStringList closed = row;
    closed[1] = "2020";
    closed[2] = "OLD";
    // The closed period exists, so it is refused as a value (22023) rather than as a missing key.
    EXPECT_EQ(State("sp_kv_InsUpdDelCompetency", closed), "22023");
    // Every write above was refused, so nothing was stored.
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empcompetency"), "0");
    EXPECT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "2026", "C9", "ADD"}), "P0002");
    // A two-digit year is refused as a value, not as an unknown key.
    EXPECT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "E1", "26", "C1", "ADD"}), "22023");
    EXPECT_EQ(State("sp_kv_insDelEmpCompetencySub", {O, "NOBODY", "2026", "", "DEL"}), "P0002");
}

TEST_F(AppraisalDb, ItemNumbersStayWithTheirKeyResultAreaAndAreNeverGivenTwice)
{
    const auto save = [](const QList<QStringList>& rows) {
        // A save replaces the employee's whole set: one DEL, then an ADD per row, with the row's
        // number passed in two places. A failing ASSERT here only leaves the lambda, not the test.
        ASSERT_EQ(State("sp_kv_insDelEmpObjective", {O, "E1", "2026", "", "", "", "", "0", "DEL"}), "ok");
        for (const QStringList& r : rows)
            ASSERT_EQ(State("sp_kv_insDelEmpObjective", {O, "E1", "2026", r[0], r[1], r[2], r[3], r[3], "ADD"}), "ok")
                << r.join(u',').toStdString();
    };
    const auto numbers = [] {
        QStringList out;
        for (const QString& r : Rows("sp_kv_selEmpObjective", {O, "E1", "2026"}))
            out << r.section(u'|', 1, 1) + "=" + r.section(u'|', 5, 5);
        return out.join(u',');
    };
    // "0" asks for a new number, so the three rows get 1, 2 and 3 in order.
    save({{"Sales", "Grow", "d1", "0"}, {"Cost", "Cut", "", "0"}, {"Staff", "Keep", "", "0"}});
    EXPECT_EQ(numbers(), "Sales=1,Cost=2,Staff=3");
    EXPECT_EQ(Rows("sp_kv_selEmpObjective", {O, "E1", "2026"}).first(), "0|Sales|Grow|...|d1|1");
    // Appraise Staff (3); then remove the middle row and add one: Staff keeps 3, the new one gets 4.
    ASSERT_EQ(State("sp_kv_InsUpdDelObjective", {O, "2026", "P1", "E1", "3", "5/6/2026", "1", "V2", "2", "", "UPD"}), "ok");
    // Cost (2) is dropped. Cash asks for a number and gets 4, one past the highest given so far,
    // not the freed 2.
    save({{"Sales", "Grow", "d1", "1"}, {"Staff", "Keep", "", "3"}, {"Cash", "Count", "", "0"}});
    EXPECT_EQ(numbers(), "Sales=1,Staff=3,Cash=4");
    EXPECT_EQ(Rows("sp_kv_selDevObjective", {O, "2026", "P1", "E1", "0", "DETAIL"}),
              QStringList({"Staff|Keep|05/06/2026|1|" + It("Fair", "V2") + "|2||3"}));
    EXPECT_EQ(Rows("sp_kv_selDevObjective", {O, "2026", "P2", "E1", "0", "DETAIL"}), QStringList());
    // P2 has no appraisal, so DETAIL is empty, while DATA lists the key result areas with their
    // numbers last.
    EXPECT_EQ(Rows("sp_kv_selDevObjective", {O, "2026", "P2", "E1", "0", "DATA"}),
              QStringList({"Sales|Grow||||||1", "Staff|Keep||||||3", "Cash|Count||||||4"}));
    EXPECT_EQ(Rows("sp_kv_selDevObjective", {O, "2026", "P1", "E1", "1", "DESC"}), QStringList({"d1"}));
    // A number given before and unused in the save stays (2); one never given (99) and one
    // given twice in a save (the second 3) get new ones.
    save({{"A", "a", "", "2"}, {"B", "b", "", "99"}, {"C", "c", "", "3"}, {"D", "d", "", "3"}});
    // Rows come back ordered by number. A keeps 2 and C keeps 3. B's 99 was never given and D
    // repeats 3, so they get 5 and 6, after the highest number ever given (4).
    EXPECT_EQ(numbers(), "A=2,C=3,B=5,D=6");
    // The delete of the set keeps the numbers given.
    ASSERT_EQ(State("sp_kv_insDelEmpObjective", {O, "E1", "2026", "", "", "", "", "0", "DEL1"}), "ok");
    EXPECT_EQ(numbers(), "");
    save({{"E", "e", "", "0"}});
    EXPECT_EQ(numbers(), "E=7");

    struct Case {
        QStringList args;
        const char* state;
    };
    // A blank or blank-only key result area or objective, a text of 256 characters, a fractional
    // number, and UPD as mode are each refused with 22023.
    const QList<Case> cases = {
        {{"", "obj", "", "", "0", "ADD"}, "22023"},
        {{"kra", " ", "", "", "0", "ADD"}, "22023"},
        {{QString(256, u'k'), "obj", "", "", "0", "ADD"}, "22023"},
        {{"kra", "obj", QString(256, u'd'), "", "0", "ADD"}, "22023"},
        {{"kra", "obj", "", "", "1.5", "ADD"}, "22023"},
        {{"kra", "obj", "", "", "0", "UPD"}, "22023"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State("sp_kv_insDelEmpObjective", QStringList{O, "E1", "2026"} + c.args), c.state)
            << c.args.join(u',').left(40).toStdString();
    EXPECT_EQ(State("sp_kv_insDelEmpObjective", {O, "NOBODY", "2026", "k", "o", "", "", "0", "ADD"}), "P0002");

    // Field positions: 4 item number, 5 target date, 6 weightage, 7 level, 8 score, 9 remark. Item
    // 7 is E, saved above.
    const QStringList upd = {O, "2026", "P1", "E1", "7", "31/12/2026", "0.5", "V1", "1", "", "UPD"};
    struct Write {
        int index;
        QString value;
        const char* state;
    };
    // Item 2 no longer exists and a blank item or level is an unknown key (P0002). A 31 February,
    // a blank date, "abc" as weightage and a blank score are refused as values. The unchanged row
    // then succeeds.
    for (const Write& w : {Write{4, "2", "P0002"}, Write{4, "", "P0002"}, Write{5, "31/02/2026", "22023"},
                           Write{5, "", "22023"}, Write{6, "abc", "22023"}, Write{7, "", "P0002"},
                           Write{8, "", "22023"}, Write{4, "7", "ok"}}) {
        QStringList args = upd;
        args[w.index] = w.value;
        EXPECT_EQ(State("sp_kv_InsUpdDelObjective", args), w.state) << w.index << " " << w.value.toStdString();
    }
}

} // namespace
