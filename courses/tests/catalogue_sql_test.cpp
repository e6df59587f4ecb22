// The course catalogue's database procedures, called through the query layer.
#include "core/querylayer.h"
#include "core/testing/testdb.h"

namespace {

// Rows gives each result row as one string with fields joined by '|', as the expectations below
// show. Write gives "ok", or the failure text, which starts with its SQLSTATE and can name the key
// involved.
QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }

class CatalogueSql : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A second organisation shows that an id is only unique within its own organisation. ON
        // CONFLICT makes the insert do nothing when the rows are already there.
        QueryValue(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'First'), ('ORG2', 'Second') "
            "ON CONFLICT DO NOTHING"));
    }
    void category(const QString& id, const QString& desc, const QString& org = QStringLiteral("ORG1"))
    {
        // An ASSERT inside a helper returns only from the helper, so a failed fixture write is
        // reported while the calling test carries on.
        ASSERT_EQ(Write("sp_kv_insUpdDelSkillType", {org, id, desc, "1", "ADD"}), "ok");
    }
    void course(const QString& id, const QString& desc, const QString& cat)
    {
        // The arguments are organisation, id, description, category, cost, remark, include flag
        // and mode. The category is matched without case, since C1 is written with "tech", and the
        // remark " r " keeps its blanks in the table.
        ASSERT_EQ(Write("sp_kv_insUpdDelCourseType2", {"ORG1", id, desc, cat, "12.5", " r ", "1", "ADD"}), "ok");
    }
};

} // namespace

// Both simple master lists follow one check rule; the table is run against each of them.
TEST_F(CatalogueSql, CheckRuleForCategoriesAndCertificateTypes)
{
    // Both kinds run the same script; SCOPED_TRACE tags every failure with the kind.
    for (const QString& kind : {QStringLiteral("SkillType"), QStringLiteral("CertType")}) {
        SCOPED_TRACE(kind.toStdString());
        const QString sel = "sp_kv_sel" + kind, chk = "sp_kv_chk" + kind, wr = "sp_kv_insUpdDel" + kind;
        // Id and description are trimmed on write: "  TECH " and " Technical  " list below as TECH
        // and Technical.
        ASSERT_EQ(Write(wr, {"ORG1", "  TECH ", " Technical  ", "1", "ADD"}), "ok");
        // The fourth argument is the active flag; MGMT written with "0" lists as Inactive.
        ASSERT_EQ(Write(wr, {"ORG1", "MGMT", "Management", "0", "ADD"}), "ok");
        // ORG2's TECH never appears in ORG1's checks or listings.
        ASSERT_EQ(Write(wr, {"ORG2", "TECH", "Technical", "1", "ADD"}), "ok");   // other organisation

        // rows is the check's answer: the clashing id when the id is taken, "-999" when another id
        // holds the description, and nothing when the write may go ahead.
        struct Case { QString id, desc, mode; QStringList rows; };
        const QVector<Case> cases = {
            {"TECH", "Anything", "ADD", {"TECH"}},             // id exists: 202
            {"tech ", "Anything", "ADD", {"TECH"}},            // letter case and blanks ignored
            {"NEW", "technical  ", "ADD", {"-999"}},           // description of another id: 216
            {"NEW", "Brand new", "ADD", {}},
            {"TECH", "technical", "UPD", {}},                  // its own description
            {"TECH", "MANAGEMENT", "UPD", {"-999"}},           // another id's description
            {"TECH", "Technical", "DEL", {}},                  // nothing refers to it yet
        };
        // Checks store nothing, as the ALL listing after them shows, so each case sees only the
        // three writes above.
        for (const Case& c : cases)
            EXPECT_EQ(Rows(chk, {"ORG1", c.id, c.desc, c.mode}), c.rows) << c.id.toStdString() << " " << c.mode.toStdString();

        // ALL gives 0, id, description and Active or Inactive, in id order.
        EXPECT_EQ(Rows(sel, {"ORG1", "", "ALL"}),
                  QStringList({"0|MGMT|Management|Inactive", "0|TECH|Technical|Active"}));
        // ID and NAME take the search text as a prefix pattern without case: "t%" finds TECH, and
        // "%" finds every description.
        EXPECT_EQ(Rows(sel, {"ORG1", "t%", "ID"}), QStringList({"TECH"}));
        EXPECT_EQ(Rows(sel, {"ORG1", "%", "NAME"}), QStringList({"Management", "Technical"}));
        // The DETAIL modes match the whole text without case and give id, description and the flag
        // as 0 or 1.
        EXPECT_EQ(Rows(sel, {"ORG1", "technical", "NAMEDETAIL"}), QStringList({"TECH|Technical|1"}));
        EXPECT_EQ(Rows(sel, {"ORG1", "mgmt", "IDDETAIL"}), QStringList({"MGMT|Management|0"}));
        // The combo modes put the id in the last ten characters, which right(10).trimmed()
        // recovers. Row 1 is TECH because both MGMT and Management sort before it.
        const QString item = Rows(sel, {"ORG1", "", kind == "SkillType" ? "DESC_ID" : "IDDESC"}).value(1);
        EXPECT_EQ(item.right(10).trimmed(), "TECH");
        // An unknown mode comes back as a single ERR:22023 row, not a failed call.
        EXPECT_EQ(Rows(sel, {"ORG1", "", "NOSUCH"}), QStringList({"ERR:22023"}));

        // The keys back the check: a duplicate written past the check is refused by the database.
        EXPECT_TRUE(Write(wr, {"ORG1", "tech", "Other", "1", "ADD"}).startsWith("23505"));
        // A description that differs only in case and trailing blanks still hits the unique
        // description key.
        EXPECT_TRUE(Write(wr, {"ORG1", "NEW", "MANAGEMENT ", "1", "ADD"}).contains("_desc_uq"));
        // An UPD of an id that does not exist fails with P0002 and inserts nothing.
        EXPECT_TRUE(Write(wr, {"ORG1", "GONE", "x", "1", "UPD"}).startsWith("P0002"));
        // A delete ignores the description and the flag, so empty strings do.
        EXPECT_EQ(Write(wr, {"ORG1", "MGMT", "", "", "DEL"}), "ok");
        EXPECT_EQ(Rows(sel, {"ORG1", "", "ALL"}), QStringList({"0|TECH|Technical|Active"}));
    }
}

TEST_F(CatalogueSql, TypedTextsAreStoredAndFoundLiterally)
{
    // Quotes, a backslash, LIKE wildcards and non-ASCII text are stored as descriptions under ids
    // H1 to H5.
    const QStringList hostile = {"A\"B", "O'Brien", "x%_", "back\\slash", "Ünïcødé €"};
    int n = 0;
    for (const QString& h : hostile)
        category(QStringLiteral("H%1").arg(++n), h);
    // Bait for the prefix searches: if "x%_%" treated its % and _ as wildcards, it would also
    // match xAny.
    category("x%_id", "Percent id");
    category("xAny", "Wildcard bait");
    for (const QString& h : hostile)
        EXPECT_EQ(Rows("sp_kv_selSkillType", {"ORG1", h, "NAMEDETAIL"}).value(0).section(u'|', 1, 1), h);
    // A typed % or _ is no wildcard in a prefix search.
    EXPECT_EQ(Rows("sp_kv_selSkillType", {"ORG1", "x%_%", "ID"}), QStringList({"x%_id"}));
    // Only the trailing % acts as a wildcard; "x%_" is matched literally.
    EXPECT_EQ(Rows("sp_kv_selSkillType", {"ORG1", "x%_%", "NAME"}), QStringList({"x%_"}));
    // The C++ literal is back\%, so the backslash is matched literally and only the % is a
    // wildcard.
    EXPECT_EQ(Rows("sp_kv_selSkillType", {"ORG1", "back\\%", "NAME"}), QStringList({"back\\slash"}));
}

TEST_F(CatalogueSql, CourseKindsCheckAndWrite)
{
    category("TECH", "Technical");
    category("MGMT", "Management");
    course("C1", "Spreadsheets", "tech");
    course("C2", "Leading", "MGMT");

    // "<ALL>" and "" both list every course. A fourth, language argument adds the category's
    // description and the cost with two decimals.
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "<ALL>", "ALL"}), QStringList({"0|C1|Spreadsheets", "0|C2|Leading"}));
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "", "ALL", "Eng"}),
              QStringList({"0|C1|Spreadsheets|Technical|12.50", "0|C2|Leading|Management|12.50"}));
    // ALLBYCATEGORY takes a category id as its search text.
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "MGMT", "ALLBYCATEGORY"}), QStringList({"0|C2|Leading"}));
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "c%", "ID"}), QStringList({"C1", "C2"}));
    // IDDEPT, like ID, is a case-blind prefix search on the id.
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "c2%", "IDDEPT"}), QStringList({"C2"}));
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "lead%", "NAME"}), QStringList({"Leading"}));
    // The category comes back as the category stores it; the remark exactly as typed.
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "c1", "IDDETAIL"}), QStringList({"C1|Spreadsheets|TECH|12.5|r"}));
    // The listing above trims the remark, while the column keeps " r " as typed, as the brackets
    // show.
    EXPECT_EQ(QueryValue("SELECT '[' || remark || ']' FROM kv_course WHERE courseid = 'C1'"), "[ r ]");
    EXPECT_EQ(Rows("sp_kv_selCourse", {"ORG1", "SPREADSHEETS ", "NAMEDETAIL"}).value(0).left(2), "C1");
    // All four combo modes sort by description, so Leading (C2) comes first.
    for (const QString& kind : QStringList{"IDDESC", "IDDESC2", "IDDESC3", "IDDESC4"}) {
        const QStringList items = Rows("sp_kv_selCourse", {"ORG1", "", kind});
        ASSERT_EQ(items.size(), 2) << kind.toStdString();
        EXPECT_EQ(items[0].right(10).trimmed(), "C2");   // by description
    }
    EXPECT_EQ(QueryValue("SELECT includetn::text FROM kv_course WHERE regisno = ? AND courseid = ?", {"ORG1", "C1"}), "1");
    // The include flag as the training-record screens read it.
    EXPECT_EQ(QueryValue("select isnull(includeTN,0) from kv_course where regisno = ? and courseid = ?", {"ORG1", "C1"}), "1");

    // An ADD check of a taken id answers with the stored id, C1, even when asked with "c1".
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "c1", "x", "ADD"}), QStringList({"C1"}));
    // A description held by another course, apart from case and blanks, gives -999.
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "C3", "leading ", "ADD"}), QStringList({"-999"}));
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "C1", "Spreadsheets", "UPD"}), QStringList());
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "C1", "Leading", "UPD"}), QStringList({"-999"}));
    // A category in use by a course cannot go; a course's own objectives do not hold it.
    EXPECT_EQ(Rows("sp_kv_chkSkillType", {"ORG1", "TECH", "", "DEL"}), QStringList({"TECH"}));
    // Forced past the check, the delete fails with a foreign-key violation, because course C1
    // refers to TECH.
    EXPECT_TRUE(Write("sp_kv_insUpdDelSkillType", {"ORG1", "TECH", "", "", "DEL"}).startsWith("23503"));
    ASSERT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "Know formulas", "", "0", "ADD"}), "ok");
    // Once C1 has an objective, its DEL check still answers nothing.
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "C1", "", "DEL"}), QStringList());
    // A reference from another table makes the course in use, with no change to the check.
    testdb::psql("CREATE TABLE kv_test_run (regisno citext, courseid citext, "
                 "FOREIGN KEY (regisno, courseid) REFERENCES kv_course)");
    // The DEL check counts any table whose foreign key points at the course, and answers with the
    // id as asked ("c2").
    testdb::psql("INSERT INTO kv_test_run VALUES ('ORG1', 'C2')");
    EXPECT_EQ(Rows("sp_kv_chkcourse", {"ORG1", "c2", "", "DEL"}), QStringList({"c2"}));
    // The table is dropped because its row would otherwise block the deletes of C2 below.
    testdb::psql("DROP TABLE kv_test_run");

    // The delete takes the objectives and the content along; the older 17-argument write deletes alike.
    ASSERT_EQ(Write("sp_kv_insUpdDelCourseType2", {"ORG1", "C1", "", "", "0", "", "0", "DEL"}), "ok");
    // Deleting C1 also removed its objective.
    EXPECT_EQ(QueryValue("SELECT count(*)::text FROM kv_objective"), "0");
    QStringList legacy = {"ORG1", "C2"};
    // The legacy form takes 17 arguments: organisation, id, eleven blanks, "0", "", "0" and the
    // mode.
    for (int i = 0; i < 11; ++i) legacy << "";
    legacy << "0" << "" << "0" << "DEL";
    EXPECT_EQ(Write("sp_kv_insUpdDelCourseType", legacy), "ok");
    legacy.last() = "ADD";
    // The same arguments with ADD are refused with 22023.
    EXPECT_TRUE(Write("sp_kv_insUpdDelCourseType", legacy).startsWith("22023"));
    EXPECT_EQ(QueryValue("SELECT count(*)::text FROM kv_course"), "0");
    // An unknown category gives P0002; a negative or non-numeric cost gives 22023.
    EXPECT_TRUE(Write("sp_kv_insUpdDelCourseType2", {"ORG1", "C9", "Nine", "NOCAT", "1", "", "0", "ADD"}).startsWith("P0002"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelCourseType2", {"ORG1", "C9", "Nine", "MGMT", "-1", "", "0", "ADD"}).startsWith("22023"));
    EXPECT_TRUE(Write("sp_kv_insUpdDelCourseType2", {"ORG1", "C9", "Nine", "MGMT", "abc", "", "0", "ADD"}).startsWith("22023"));
}

TEST_F(CatalogueSql, ObjectivesNumberUpdateAndReorderInOneTransaction)
{
    category("TECH", "Technical");
    course("C1", "Spreadsheets", "TECH");
    // An ADD with sort "0" appends, so A, B and C get 1, 2 and 3.
    for (const QString& o : QStringList{"A", "B", "C"})
        ASSERT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", o, "", "0", "ADD"}), "ok");
    // The detail rows end with each objective's key, which stays with it whatever its place.
    const QStringList keys = QueryRows("SELECT objid::text FROM kv_objective ORDER BY objective");
    auto details = [&] {
        QStringList out;
        for (const QString& r : Rows("sp_kv_selObjective", {"ORG1", "C1", "IDDETAIL"})) {
            const QString key = r.section(u'|', -1);
            // The key is replaced by the letter of the objective that first held it. B's key is at
            // index 1, giving 'B', so "B|new remark|3|B" shows that B kept its key after moving.
            out << r.section(u'|', 0, -2) + u'|' + QChar(char16_t(u'A' + keys.indexOf(key)));
        }
        return out;
    };
    EXPECT_EQ(details(), QStringList({"A||1|A", "B||2|B", "C||3|C"}));
    // "b " clashes with B once case and blanks are ignored.
    EXPECT_EQ(Rows("sp_kv_chkObjective", {"ORG1", "C1", "b ", "ADD"}), QStringList({"-999"}));
    // Changing only the remark is no duplicate of itself; taking another's text is refused by the key.
    EXPECT_EQ(Rows("sp_kv_chkObjective", {"ORG1", "C1", "B", "UPD"}), QStringList());
    // The UPD names B's own number, 2, and changes only its remark.
    EXPECT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "B", "new remark", "2", "UPD"}), "ok");
    EXPECT_TRUE(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "a", "", "2", "UPD"}).contains("kv_objective_desc_uq"));
    // Reordering swaps numbers inside one transaction.
    {
        // Each USORT sets one number, and the numbers collide part way through: C takes 1 while A
        // still holds it. This only works because uniqueness is checked at the commit.
        Transaction tx;
        int n = 0;
        for (const QString& o : QStringList{"C", "A", "B"})
            ASSERT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", o, "", QString::number(++n), "USORT"}), "ok");
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(Rows("sp_kv_selObjective", {"ORG1", "C1", "ID"}), QStringList({"C", "A", "B"}));
    EXPECT_EQ(details().value(2), "B|new remark|3|B");
    ASSERT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "D", "", "0", "ADD"}), "ok");
    // A new ADD takes the next number after the highest, 4.
    EXPECT_EQ(Rows("sp_kv_selObjective", {"ORG1", "C1", "IDDETAIL"}).value(3).section(u'|', 0, 2), "D||4");
    // The DEL picks the row by sort number 1, which is C after the reorder; the text is empty.
    EXPECT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "", "", "1", "DEL"}), "ok");
    EXPECT_EQ(Rows("sp_kv_selObjective", {"ORG1", "C1", "ID"}), QStringList({"A", "B", "D"}));
}

// Sort numbers count from 1: an order save or a keyless change naming a number below that,
// or no whole number, is refused and stores nothing.
TEST_F(CatalogueSql, ObjectiveSortNumbersBelowOneAreRefused)
{
    category("TECH", "Technical");
    course("C1", "Spreadsheets", "TECH");
    ASSERT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "A", "", "0", "ADD"}), "ok");
    struct Case {
        const char* sort;
        const char* mode;
        const char* answer;   // "ok" or the SQLSTATE
    };
    // USORT refuses a number below 1, an empty one and a fraction with 22023, and so do UPD and
    // DEL; " +7 " is read as 7.
    for (const Case& c : {Case{"-5", "USORT", "22023"}, Case{"0", "USORT", "22023"}, Case{"", "USORT", "22023"},
                          Case{"1.5", "USORT", "22023"}, Case{"-1", "UPD", "22023"}, Case{"0", "DEL", "22023"},
                          Case{" +7 ", "USORT", "ok"}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.sort);
        const QString written = Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "A", "", c.sort, c.mode});
        // Only the first two characters are compared for "ok" and the first five for a SQLSTATE.
        EXPECT_EQ(written.left(written == "ok" ? 2 : 5), c.answer) << written.toStdString();
    }
    // Only the last case stored anything: A's number is now 7.
    EXPECT_EQ(QueryRows("SELECT objective || sortno FROM kv_objective"), QStringList({"A7"}));
}
