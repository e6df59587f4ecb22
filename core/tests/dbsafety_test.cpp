// Safety of the database side: what the loader grants the client's role, and how the write
// procedures treat arguments that are missing, too long or out of range.
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QCoreApplication>

namespace {

// Reduces a write to one string: "ok" on success, otherwise the SQLSTATE, a space and the server's
// message, so a check can use startsWith for the state and contains for the wording.
QString Write(const QString& proc, const QStringList& args)
{
    return ExecSQLQuiet(Proc(proc, args)) ? QStringLiteral("ok") : gLastState + u' ' + gLastError;
}

class WriteArguments : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Seeds ORG1 with skill TECH, course C1 with one objective (sortno 1) and provider P1,
        // which the UPD, USORT and DEL cases refer to. ON CONFLICT DO NOTHING and the NOT EXISTS
        // guard let the seeding run over rows already there.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'First') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORG1', 'TECH', 'Technical') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('ORG1', 'C1', 'Course', 'TECH') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_objective (regisno, courseid, objective, sortno) SELECT 'ORG1', 'C1', 'Obj', 1 "
            " WHERE NOT EXISTS (SELECT 1 FROM kv_objective);"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORG1', 'P1', 'Prov') "
            "ON CONFLICT DO NOTHING;"));
    }
    // One text covering what a refused write could alter (descriptions, cost, objective remarks
    // and sort numbers, provider distances, the count of kv_grptraincourse), so comparing it
    // before and after shows nothing was stored or cut.
    static QString snapshot()
    {
        return QueryRows(QStringLiteral(
            "SELECT (SELECT string_agg(skillid || '=' || description, ',' ORDER BY skillid) FROM kv_skilltype),"
            "       (SELECT string_agg(courseid || '=' || description || '=' || cost, ',' ORDER BY courseid) FROM kv_course),"
            "       (SELECT string_agg(objective || '=' || remark || '=' || sortno, ',' ORDER BY sortno) FROM kv_objective),"
            "       (SELECT string_agg(providerid || '=' || distance, ',' ORDER BY providerid) FROM kv_trainingprovider),"
            "       (SELECT count(*) FROM kv_grptraincourse)")).join(u'\n');
    }
};

} // namespace

// A text over the length its field allows, a blank required text and a number outside its
// column are refused with 22023 and a message naming the value; nothing is cut or stored.
// The lengths themselves are accepted.
TEST_F(WriteArguments, OverLongBlankAndOutOfRangeValuesAreRefusedReadably)
{
    // Each pair is a limit and one past it: ids 10, skill descriptions 50, objectives 100, remarks
    // and course descriptions 255.
    const QString s10(10, u'i'), s11(11, u'i'), s50(50, u'd'), s51(51, u'd');
    const QString s100(100, u'o'), s101(101, u'o'), s255(255, u'r'), s256(256, u'r');
    // word is the fragment the refusal must contain: the limit, "required", the offending value or
    // the field's name.
    struct Case { QString proc; QStringList args; QString word; };
    // Argument positions follow each procedure's parameters, and the last one picks the action.
    // Blanks include spaces and a CR/LF mix, so whitespace alone counts as missing. An empty cost
    // or sort number is refused, and so is position 0 as well as an empty one.
    const QVector<Case> refused = {
        {"sp_kv_insUpdDelSkillType", {"ORG1", s11, "Long id", "1", "ADD"}, "10 characters"},
        {"sp_kv_insUpdDelSkillType", {"ORG1", "NEW", s51, "1", "ADD"}, "50 characters"},
        {"sp_kv_insUpdDelSkillType", {"ORG1", "TECH", s51, "1", "UPD"}, "50 characters"},
        {"sp_kv_insUpdDelSkillType", {"ORG1", "  ", "Blank id", "1", "ADD"}, "required"},
        {"sp_kv_insUpdDelCertType", {"ORG1", "NEW", " ", "1", "ADD"}, "required"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", s11, "Long", "TECH", "1", "", "0", "ADD"}, "10 characters"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", "C2", s256, "TECH", "1", "", "0", "ADD"}, "255 characters"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", "C2", "", "TECH", "1", "", "0", "ADD"}, "required"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", "C1", "Course", "TECH", "-1", "", "0", "UPD"}, "-1"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", "C1", "Course", "TECH", "1000000000000", "", "0", "UPD"}, "1000000000000"},
        {"sp_kv_insUpdDelCourseType2", {"ORG1", "C1", "Course", "TECH", "", "", "0", "UPD"}, "cost"},
        {"sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", s101, "", "", "ADD"}, "100 characters"},
        {"sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "Obj", s256, "1", "UPD"}, "255 characters"},
        {"sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "Obj", "", "", "USORT"}, "sort number"},
        {"sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", "", "", "", "DEL"}, "sort number"},
        {"sp_kv_insUpdDelTrainProType", {"ORG1", "P1", "Prov", "I", "", "", "", "", "", "", "", "", "",
                                         "10000000000", "1", "UPD"}, "10000000000"},
        {"sp_kv_InsUpdDelGrpTrainCourse", {"ORG1", "C1", "P1", "", "UPD"}, "Position"},
        {"sp_kv_InsUpdDelGrpTrainCourse", {"ORG1", "C1", "P1", "0", "UPD"}, "Position"},
        {"sp_kv_InsUpdDelGrpTrainCourse", {"ORG1", "C1", "", "1", "UPD"}, "required"},
        {"sp_kv_insUpdDelProfileEdu", {"ORG1", "T1", " ", "BSc", "Science", "01/07/2004", "30/06/2008",
                                       "", "", "", "", "", "ADD"}, "School name is required"},
        {"sp_kv_insUpdDelProfileExp", {"ORG1", "T1", "01/07/2004", "30/06/2008", "Engineer", " \r\n ",
                                       "", "", "", "", "ADD"}, "Responsibilities is required"},
    };
    // Taken once, so a single comparison after the loop covers every refused case.
    const QString before = snapshot();
    for (const Case& c : refused) {
        const QString answer = Write(c.proc, c.args);
        // On failure this prints the procedure, the first 60 characters of the arguments and the
        // answer, so the long strings stay readable.
        EXPECT_TRUE(answer.startsWith(QStringLiteral("22023 ")) && answer.contains(c.word))
            << c.proc.toStdString() << " " << c.args.join(u'|').left(60).toStdString() << ": " << answer.toStdString();
    }
    EXPECT_EQ(snapshot(), before);

    // The limits themselves must pass; 999999999999.99 is the largest cost with two decimals that
    // stays below the refused 1000000000000.
    EXPECT_EQ(Write("sp_kv_insUpdDelSkillType", {"ORG1", s10, s50, "1", "ADD"}), "ok");
    EXPECT_EQ(Write("sp_kv_insUpdDelCourseType2", {"ORG1", "C2", s255, "TECH", "999999999999.99", "", "0", "ADD"}), "ok");
    EXPECT_EQ(Write("sp_kv_insUpdDelObjectiveType", {"ORG1", "C1", s100, s255, "", "ADD"}), "ok");
    // The objective added with an empty sort number is expected at sortno 2, after the seeded 1,
    // stored at its full 100 and 255 characters.
    EXPECT_EQ(QueryValue("SELECT length(objective) || '/' || length(remark) FROM kv_objective WHERE sortno = 2"), "100/255");
    // Reading the cost back as text shows it was stored exactly, not rounded.
    EXPECT_EQ(QueryValue("SELECT cost::text FROM kv_course WHERE courseid = 'C2'"), "999999999999.99");
}

// The loader gives the client's role the functions the program calls and no right to create
// schemas, temporary tables or objects that a function's name lookup would find first.
// Loading the demo data again changes nothing.
TEST(Loader, ClientRoleCannotCreateObjectsAndDemoDataReloadsUnchanged)
{
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR");
    ASSERT_FALSE(source.isEmpty()) << "TRAINING_SOURCE_DIR is not set";
    const QString client = qEnvironmentVariable("TRAINING_TEST_USER");
    // The process id in the name keeps concurrent runs from sharing a database.
    const QString db = QStringLiteral("t_loader_%1").arg(QCoreApplication::applicationPid());
    const QString load = source + QStringLiteral("/db/load.sh");
    const QString super = QStringLiteral("postgres");
    QString out;
    ASSERT_EQ(testdb::runTool(QStringLiteral("bash"), {load, "--demo", "--owner", client, db}, super, &out), 0) << out.toStdString();

    // Gives "table=count,..." for every ordinary table in public; query_to_xml runs a count on
    // each table named by value, and xpath takes the number out of its XML.
    const QString counts = QStringLiteral(
        "SELECT string_agg(format('%s=%s', c.relname, "
        "  (xpath('/row/n/text()', query_to_xml(format('SELECT count(*) AS n FROM %I', c.relname), false, true, '')))[1]::text),"
        "  ',' ORDER BY c.relname) FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
        " WHERE s.nspname = 'public' AND c.relkind = 'r'");
    ASSERT_EQ(testdb::runTool(QStringLiteral("psql"), {"-X", "-tA", "-d", db, "-c", counts}, super, &out), 0) << out.toStdString();
    const QString first = out;
    EXPECT_TRUE(first.contains(QStringLiteral("kv_course=6"))) << first.toStdString();
    // A second load with the same arguments must leave every count as the first one left it.
    ASSERT_EQ(testdb::runTool(QStringLiteral("bash"), {load, "--demo", "--owner", client, db}, super, &out), 0) << out.toStdString();
    ASSERT_EQ(testdb::runTool(QStringLiteral("psql"), {"-X", "-tA", "-d", db, "-c", counts}, super, &out), 0) << out.toStdString();
    EXPECT_EQ(out, first);

    // As the client: a schema of its own name would stand first on the search path.
    struct Case { QString sql; bool allowed; };
    // The refused cases are ways to place an object ahead on the search path: a schema named like
    // the role, a function or table in public, and a temporary table, whose schema is searched
    // first. The allowed cases log in first in the same session, and the write is rolled back so
    // the demo data stays.
    const QVector<Case> cases = {
        {QStringLiteral("CREATE SCHEMA \"%1\"").arg(client), false},
        {QStringLiteral("CREATE FUNCTION public.kv_arg_text(p text, q text) RETURNS text LANGUAGE sql AS 'SELECT p'"), false},
        {QStringLiteral("CREATE TABLE public.kv_probe (x int)"), false},
        {QStringLiteral("CREATE TEMP TABLE audit (userid text)"), false},
        // the system's functions, for a logged-in user
        {QStringLiteral("SELECT sp_ox_chkLogin('admin', 'admin123'); BEGIN;"
                        " SELECT sp_kv_insUpdDelObjectiveType('HQ', 'LEAD01', 'Probe', '', '', 'ADD'); ROLLBACK"), true},
        {QStringLiteral("SELECT sp_ox_chkLogin('admin', 'admin123'); SELECT * FROM sp_kv_selCourse('HQ', '', 'ALL')"), true},
    };
    for (const Case& c : cases) {
        // ON_ERROR_STOP makes psql exit nonzero at the first failed statement, so rc tells whether
        // every statement ran.
        const int rc = testdb::runTool(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db, "-c", c.sql}, client, &out);
        EXPECT_EQ(rc == 0, c.allowed) << c.sql.toStdString() << ": " << out.toStdString();
        if (!c.allowed) {
            // A refusal must be a privilege error, not some other failure such as a syntax error.
            EXPECT_TRUE(out.contains(QStringLiteral("permission denied"))) << out.toStdString();
        }
    }
    // --force ends any session still connected, so the drop is not blocked.
    testdb::runTool(QStringLiteral("dropdb"), {"--force", db}, super, &out);
}
