// Upgrades by db/load.sh: a database made by the earlier loader (which re-ran every file and
// created tables only when missing) keeps every row; each schema file runs once, in order; a
// load runs in one transaction, so a failing one leaves the database as it was and stops.
// The databases of earlier releases, kept as dumps (core/tests/data/dumps, made by
// scripts/keepdump.sh), upgrade keeping every row of every table.
#include "core/testing/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString kSuper = QStringLiteral("postgres");
// The loader and sql/ folders as the earlier loader left them (its last version), kept in the
// tree so that the test runs from a shallow clone or a source tarball as well.
const QString kEarlierLayout = QStringLiteral("core/tests/data/earlier-layout.tar.gz");
// Dumps of the databases of earlier releases: the demo's rows and an office's.
const QString kDumps = QStringLiteral("core/tests/data/dumps");
// Tables of seeded texts: the load corrects their texts, so only their keys must stay.
const QString kSeedTables = QStringLiteral(
    "'ox_syslanguage','ox_syslabel','ox_message','ox_speclabel','ox_reference','ox_tasks'");

// The loader's own tables, written afresh from the tree at every load: the record of the
// schema files, the map of who may call which function and the owners of save turns; and the
// turns held, which last no longer than a transaction.  An office's rows are elsewhere.
const QString kLoaderTables =
    QStringLiteral("'kv_schemaversion','kv_function_right','kv_turn_owner','kv_turn_held'");

class Upgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        source_ = qEnvironmentVariable("TRAINING_SOURCE_DIR");
        ASSERT_FALSE(source_.isEmpty()) << "TRAINING_SOURCE_DIR is not set";
        ASSERT_TRUE(tmp_.isValid());
        db_ = QStringLiteral("t_upgrade_%1").arg(QCoreApplication::applicationPid());
    }
    void TearDown() override
    {
        QString out;
        testdb::runTool(QStringLiteral("dropdb"), {"--force", "--if-exists", db_}, kSuper, &out);
    }

    // Runs a shell command (arguments as $1, $2, ...); fails the test when it fails.
    void shell(const QString& script, const QStringList& args = {})
    {
        QString out;
        ASSERT_EQ(testdb::runTool(QStringLiteral("bash"), QStringList{"-c", script, "bash"} + args, kSuper, &out), 0)
            << script.toStdString() << ": " << out.toStdString();
    }
    // A copy of the loader and of every sql/ folder of the tree, to add schema files to.
    QString copyOfTree()
    {
        const QString dir = tmp_.filePath(QStringLiteral("tree"));
        shell(QStringLiteral("mkdir -p \"$2\" && cd \"$1\" && tar -cf - db */sql | tar -xf - -C \"$2\""),
              {source_, dir});
        return dir;
    }
    static void addFile(const QString& path, const QString& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    int load(const QString& tree, QString* out, const QStringList& options = {})
    {
        return testdb::runTool(QStringLiteral("bash"), QStringList{tree + "/db/load.sh"} + options + QStringList{db_},
                               kSuper, out);
    }
    QString sql(const QString& query)
    {
        QString out;
        const int rc = testdb::runTool(QStringLiteral("psql"),
                                       {"-X", "-tA", "-v", "ON_ERROR_STOP=1", "-d", db_, "-c", query}, kSuper, &out);
        EXPECT_EQ(rc, 0) << query.toStdString() << ": " << out.toStdString();
        return out.trimmed();
    }
    // One query that lists every row of every table as "table|row", with the columns the
    // tables have now (only the keys of seeded texts).
    QString rowsQuery()
    {
        const QStringList tables = sql(QStringLiteral(
            "SELECT c.relname || ':' || string_agg(quote_ident(a.attname), ',' ORDER BY a.attnum)"
            "  FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace"
            "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
            " WHERE s.nspname = 'public' AND c.relkind = 'r' AND c.relname NOT IN (%2)"
            "   AND (c.relname NOT IN (%1) OR EXISTS (SELECT 1 FROM pg_constraint k"
            "        WHERE k.conrelid = c.oid AND k.contype = 'p' AND a.attnum = ANY (k.conkey)))"
            " GROUP BY c.relname").arg(kSeedTables, kLoaderTables)).split(u'\n');
        QStringList parts;
        for (const QString& t : tables) {
            const QString name = t.section(u':', 0, 0), cols = t.section(u':', 1);
            parts << QStringLiteral("SELECT '%1|' || ROW(%2)::text FROM %1").arg(name, cols);
        }
        return parts.join(QStringLiteral(" UNION ALL "));
    }
    QSet<QString> rows(const QString& query)
    {
        const QStringList list = sql(query).split(u'\n');
        return QSet<QString>(list.begin(), list.end());
    }
    QString applied()
    {
        return sql(QStringLiteral(
            "SELECT string_agg(subsystem || '/' || filename || '@' || appliedat, ',' ORDER BY appliedat) "
            "FROM kv_schemaversion"));
    }

    // Restores a kept dump into a new database of this test.
    void restore(const QString& dump)
    {
        QString out;
        testdb::runTool(QStringLiteral("dropdb"), {"--force", "--if-exists", db_}, kSuper, &out);
        shell(QStringLiteral("createdb \"$2\" && gzip -dc \"$1\" | psql -X -q -v ON_ERROR_STOP=1 -d \"$2\" >/dev/null"),
              {dump, db_});
    }
    // Every table's row count and a digest of its rows, over the columns it has now (only the
    // keys of seeded texts, whose texts a load corrects): "table|count|digest" by table.  The
    // columns are taken once, so the same query reads the same columns after an upgrade.
    QString tableDigestsQuery(bool whole = false)
    {
        QStringList parts;
        for (const QString& t : columnsOfTables(whole)) {
            const QString name = t.section(u':', 0, 0), cols = t.section(u':', 1);
            parts << QStringLiteral("SELECT '%1|' || count(*) || '|' || md5(coalesce(string_agg(r, E'\\n' ORDER BY r), '')) "
                                    "FROM (SELECT ROW(%2)::text AS r FROM %1) x").arg(name, cols);
        }
        return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
    }
    // "table:columns" of every table; `whole`: every column of every table, the record of
    // the schema files too.
    QStringList columnsOfTables(bool whole)
    {
        return sql(QStringLiteral(
            "SELECT c.relname || ':' || string_agg(quote_ident(a.attname), ',' ORDER BY a.attnum)"
            "  FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace"
            "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
            " WHERE s.nspname = 'public' AND c.relkind = 'r' AND (%2 OR c.relname NOT IN (%3)"
            "   AND (c.relname NOT IN (%1) OR EXISTS (SELECT 1 FROM pg_constraint k"
            "        WHERE k.conrelid = c.oid AND k.contype = 'p' AND a.attnum = ANY (k.conkey))))"
            " GROUP BY c.relname ORDER BY c.relname").arg(kSeedTables, whole ? "true" : "false", kLoaderTables)).split(u'\n');
    }
    // The schema's objects as text, one line each: tables with their columns, defaults and
    // rights, views, functions (their whole definition and rights), constraints, indexes.
    QStringList catalogue()
    {
        return sql(QStringLiteral(
            "SELECT x FROM ("
            " SELECT 'relation ' || c.relname::text || ' ' || c.relkind::text || ' ' || coalesce(c.relacl::text, '') || ' ' ||"
            "        coalesce((SELECT string_agg(a.attname::text || ' ' || format_type(a.atttypid, a.atttypmod) || ' '"
            "                  || a.attnotnull::text || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), ''), ', ' ORDER BY a.attnum)"
            "                   FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
            "                  WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped), '') AS x"
            "   FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace"
            " UNION ALL SELECT 'view ' || c.relname::text || ' ' || pg_get_viewdef(c.oid) FROM pg_class c"
            "  WHERE c.relkind = 'v' AND c.relnamespace = 'public'::regnamespace"
            " UNION ALL SELECT 'function ' || p.oid::regprocedure::text || ' ' || coalesce(p.proacl::text, '') || ' '"
            "        || md5(pg_get_functiondef(p.oid)) FROM pg_proc p"
            "  WHERE p.pronamespace = 'public'::regnamespace AND p.prokind IN ('f', 'p')"
            " UNION ALL SELECT 'constraint ' || conrelid::regclass::text || ' ' || conname::text || ' ' || pg_get_constraintdef(oid)"
            "   FROM pg_constraint WHERE connamespace = 'public'::regnamespace"
            " UNION ALL SELECT 'index ' || pg_get_indexdef(i.indexrelid) FROM pg_index i"
            "   JOIN pg_class c ON c.oid = i.indexrelid WHERE c.relnamespace = 'public'::regnamespace"
            ") o ORDER BY x")).split(u'\n');
    }

    QTemporaryDir tmp_;
    QString source_, db_;
};

} // namespace

TEST_F(Upgrade, DatabaseOfTheEarlierLoaderKeepsEveryRowAndGainsNewColumnsAndKeys)
{
    const QString earlier = tmp_.filePath(QStringLiteral("earlier"));
    shell(QStringLiteral("mkdir -p \"$3\" && tar -xzf \"$1/$2\" -C \"$3\""), {source_, kEarlierLayout, earlier});
    QString out;
    ASSERT_EQ(load(earlier, &out, {"--demo"}), 0) << out.toStdString();
    // The office's own rows, and a seeded text that an earlier version stored differently.
    sql(QStringLiteral(
        "INSERT INTO kv_course (regisno, courseid, description, skillid, content) "
        "  SELECT regisno, 'OWN1', 'Own course', skillid, '<p>kept</p>' FROM kv_skilltype LIMIT 1;"
        "INSERT INTO ox_message (msgid, langcode, msgtext) VALUES ('OWN', 'Eng', 'Our own text');"
        "UPDATE ox_message SET msgtext = 'An earlier text' WHERE msgid = '201' AND langcode = 'Eng'"));
    const QString query = rowsQuery();
    const QSet<QString> before = rows(query);
    ASSERT_GT(before.size(), 100);

    const QString tree = copyOfTree();
    addFile(tree + "/courses/sql/schema/900_probe.sql",
            "ALTER TABLE kv_course ADD COLUMN probe text NOT NULL DEFAULT 'new';\n"
            "ALTER TABLE kv_course ADD CONSTRAINT kv_course_probe_uq UNIQUE (regisno, probe, courseid);\n");
    ASSERT_EQ(load(tree, &out), 0) << out.toStdString();

    const QSet<QString> after = rows(query);
    for (const QString& row : before)
        EXPECT_TRUE(after.contains(row)) << "lost: " << row.toStdString();
    EXPECT_EQ(sql("SELECT count(*) FILTER (WHERE probe = 'new') || '/' || count(*) FROM kv_course"),
              sql("SELECT count(*) || '/' || count(*) FROM kv_course"));
    EXPECT_EQ(sql("SELECT count(*) FROM pg_constraint WHERE conname = 'kv_course_probe_uq'"), "1");
    EXPECT_EQ(sql("SELECT string_agg(msgid || '=' || msgtext, ',' ORDER BY msgid) FROM ox_message "
                  "WHERE msgid IN ('201', 'OWN')"),
              "201=Record not found.,OWN=Our own text");

    // Every schema file of the tree is recorded, in subsystem order then file name.
    const QStringList recorded = sql("SELECT subsystem || '/' || filename FROM kv_schemaversion ORDER BY appliedat")
                                     .split(u'\n');
    EXPECT_TRUE(recorded.contains("courses/900_probe.sql"));
    EXPECT_EQ(recorded.first(), "db/001_base.sql");
    QStringList expected;
    for (const QString& sub : QStringList{"db", "core", "courses", "providers", "reports"})
        for (const QString& f : QDir(tree + "/" + sub + "/sql/schema").entryList({"*.sql"}, QDir::Files, QDir::Name))
            expected << sub + "/" + f;
    for (const QString& f : expected)
        EXPECT_TRUE(recorded.contains(f)) << f.toStdString();
    EXPECT_EQ(recorded.indexOf("courses/001_base.sql") + 1, recorded.indexOf("courses/900_probe.sql"));
}

// The probe file would fail if it ran twice; the failing file's half-done change and every
// later file stay out.
TEST_F(Upgrade, SchemaFilesRunOnceAndAFailingOneLeavesNothingAndStopsTheLoad)
{
    const QString tree = copyOfTree();
    addFile(tree + "/courses/sql/schema/900_probe.sql", "ALTER TABLE kv_course ADD COLUMN probe text;\n");
    QString out;
    ASSERT_EQ(load(tree, &out, {"--demo"}), 0) << out.toStdString();
    const QString first = applied();
    ASSERT_TRUE(first.contains("courses/900_probe.sql@"));
    ASSERT_EQ(load(tree, &out, {"--demo"}), 0) << out.toStdString();
    EXPECT_EQ(applied(), first);

    const QString courses = sql("SELECT string_agg(courseid || '=' || description, ',' ORDER BY courseid) FROM kv_course");
    addFile(tree + "/courses/sql/schema/901_fails.sql",
            "ALTER TABLE kv_course ADD COLUMN half text;\n"
            "UPDATE kv_course SET description = description || ' (changed)';\n"
            "SELECT 1 / 0;\n");
    addFile(tree + "/providers/sql/schema/001_later.sql", "CREATE TABLE kv_later (x integer);\n");
    EXPECT_NE(load(tree, &out), 0);
    EXPECT_TRUE(out.contains("load failed in courses/sql/schema/901_fails.sql")) << out.toStdString();
    EXPECT_TRUE(out.contains("division by zero")) << out.toStdString();
    EXPECT_EQ(applied(), first);
    EXPECT_EQ(sql("SELECT string_agg(courseid || '=' || description, ',' ORDER BY courseid) FROM kv_course"), courses);
    EXPECT_EQ(sql("SELECT count(*) FROM pg_attribute WHERE attrelid = 'kv_course'::regclass AND attname = 'half'"), "0");
    EXPECT_EQ(sql("SELECT to_regclass('kv_later') IS NULL"), "t");
}

// Demo rows go into a new database once; later loads with --demo leave an office's rows as
// they are (nothing deleted comes back, nobody added is enrolled), and a database that holds
// data of its own never gets them.
TEST_F(Upgrade, DemoRowsLoadOnceIntoANewDatabaseAndNeverAgain)
{
    const QString tree = copyOfTree();
    QString out;
    ASSERT_EQ(load(tree, &out, {"--demo"}), 0) << out.toStdString();
    const QString enrolments = QStringLiteral("SELECT count(*) FROM kv_grpempcourse");
    ASSERT_NE(sql(enrolments), "0") << "the demo enrols employees in this month's runs";
    sql(QStringLiteral(
        "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('HQ', 'OWN01', 'Our Own Hire');"
        "DELETE FROM kv_grpempcourse WHERE ctid = (SELECT min(ctid) FROM kv_grpempcourse)"));
    const QString after = sql(enrolments);
    ASSERT_EQ(load(tree, &out, {"--demo"}), 0) << out.toStdString();
    EXPECT_EQ(sql(enrolments), after);
    EXPECT_EQ(sql("SELECT count(*) FROM kv_grpempcourse WHERE empid = 'OWN01'"), "0");

    // An office's database, made without the demo: --demo adds nothing to it.
    TearDown();
    ASSERT_EQ(load(tree, &out), 0) << out.toStdString();
    sql(QStringLiteral("INSERT INTO ox_organisation (regisno, orgname) VALUES ('OWN', 'Our Office')"));
    ASSERT_EQ(load(tree, &out, {"--demo"}), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("demo rows not loaded")) << out.toStdString();
    EXPECT_EQ(sql("SELECT string_agg(regisno::text, ',') FROM ox_organisation"), "OWN");
}

// Each kept dump of an earlier release upgrades with the loader of today: every row of every
// table stays (count and digest per table; seeded texts keep their keys), a second load
// changes nothing, and the workstations' role logs in and saves.
TEST_F(Upgrade, EveryKeptDumpUpgradesKeepingEveryRow)
{
    const QStringList dumps = QDir(source_ + "/" + kDumps).entryList({"*.sql.gz"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(dumps.isEmpty());
    const QString client = qEnvironmentVariable("TRAINING_TEST_USER");
    for (const QString& dump : dumps) {
        SCOPED_TRACE(dump.toStdString());
        restore(source_ + "/" + kDumps + "/" + dump);
        const QString digests = tableDigestsQuery();
        const QStringList before = sql(digests).split(u'\n');
        const QString all = rowsQuery();
        const QSet<QString> rowsBefore = rows(all);
        QString out;
        ASSERT_EQ(load(source_, &out, {"--client", client}), 0) << out.toStdString();

        const QStringList after = sql(digests).split(u'\n');
        ASSERT_EQ(after.size(), before.size());
        int tables = 0;
        qint64 kept = 0;
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (kSeedTables.contains(u'\'' + before[i].section(u'|', 0, 0) + u'\''))
                continue;   // its texts are corrected: its keys are checked below
            EXPECT_EQ(after[i], before[i]);
            ++tables;
            kept += before[i].section(u'|', 1, 1).toLongLong();
        }
        const QSet<QString> rowsAfter = rows(all);
        int lost = 0;
        for (const QString& row : rowsBefore)
            if (!rowsAfter.contains(row) && ++lost <= 10)
                ADD_FAILURE() << "lost: " << row.toStdString();
        EXPECT_EQ(lost, 0);
        std::printf("upgrade from %s: %d tables, %lld rows kept, every key of %lld seeded texts\n",
                    qPrintable(dump), tables, static_cast<long long>(kept),
                    static_cast<long long>(rowsBefore.size() - kept));

        // Loading again changes nothing.
        const QStringList objects = catalogue();
        const QString recorded = applied();
        ASSERT_EQ(load(source_, &out, {"--client", client}), 0) << out.toStdString();
        EXPECT_EQ(catalogue(), objects);
        EXPECT_EQ(sql(digests).split(u'\n'), after);
        EXPECT_EQ(applied(), recorded);

        // The workstations' role: refused without a login; then a login, a record added, an office's record changed and
        // two added in one statement.
        EXPECT_NE(testdb::runTool(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db_}, client, &out,
                                  "SELECT sp_kv_insUpdDelSkillType('HQ', 'UPG0', 'No login', '1', 'ADD');\n"),
                  0);
        EXPECT_THAT(out.toStdString(), ::testing::HasSubstr("not allowed"));
        EXPECT_EQ(testdb::runTool(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db_}, client, &out,
                                  "SELECT count(*) FROM sp_ox_chkLogin('admin', 'admin123');\n"
                                  "SELECT sp_kv_insUpdDelSkillType('HQ', 'UPG1', 'Added after the upgrade', '1', 'ADD');\n"
                                  "SELECT sp_kv_insUpdDelSkillType('HQ', 'OC001', 'Changed after the upgrade', '1', 'UPD');\n"
                                  "SELECT kv_call_rows('sp_kv_insUpdDelSkillType',"
                                  " '{{HQ,UPG2,Second,1,ADD},{HQ,UPG3,Third,1,ADD}}');\n"),
                  0)
            << out.toStdString();
        EXPECT_EQ(sql("SELECT string_agg(skillid || '=' || description, ',' ORDER BY skillid) FROM kv_skilltype "
                      "WHERE skillid IN ('OC001', 'UPG1', 'UPG2', 'UPG3')"),
                  "OC001=Changed after the upgrade,UPG1=Added after the upgrade,UPG2=Second,UPG3=Third");
    }
}

// A load that fails at its very end (after every schema file and every function of the tree
// ran) leaves an earlier release's database exactly as it was: its catalogue, every row of
// every table and the record of its schema files.  The failing file and line are named.
TEST_F(Upgrade, AFailedLoadLeavesTheCatalogueAndEveryRowAsTheyWere)
{
    const QStringList dumps = QDir(source_ + "/" + kDumps).entryList({"*.sql.gz"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(dumps.isEmpty());
    restore(source_ + "/" + kDumps + "/" + dumps.first());
    const QStringList objects = catalogue();
    const QString digests = tableDigestsQuery(true);
    const QString rowsBefore = sql(digests);
    ASSERT_GT(objects.size(), 500);

    const QString tree = copyOfTree();
    addFile(tree + "/doctitles/sql/99_fails.sql", "SELECT 1;\nSELECT 1 / 0;\n");
    QString out;
    EXPECT_NE(load(tree, &out, {"--client", qEnvironmentVariable("TRAINING_TEST_USER")}), 0);
    EXPECT_TRUE(out.contains("load failed in doctitles/sql/99_fails.sql (line 2): nothing of the load was applied"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("division by zero")) << out.toStdString();
    const QStringList now = catalogue();
    EXPECT_EQ(now, objects);
    for (const QString& o : objects)
        if (!now.contains(o))
            ADD_FAILURE() << "changed or gone: " << o.left(300).toStdString();
    EXPECT_EQ(sql(digests), rowsBefore);
}

// A function that the drop of another takes along (it returns the rows of a view built on
// that one) must come back under its signature, unless a later file replaces that signature
// on purpose: it names it to kv_drop_function and makes the function under the new one.
TEST_F(Upgrade, AFunctionTakenAlongComesBackUnlessItsSignatureIsReplacedOnPurpose)
{
    QString out;
    ASSERT_EQ(load(source_, &out), 0) << out.toStdString();
    const QString before = QStringLiteral(
        "CREATE FUNCTION kv_probe_base(text) RETURNS text LANGUAGE sql AS 'SELECT $1';"
        "CREATE VIEW kv_probe_v AS SELECT kv_probe_base('a') AS x;"
        "CREATE FUNCTION kv_probe_rows(text) RETURNS SETOF kv_probe_v LANGUAGE sql AS 'SELECT * FROM kv_probe_v';"
        "BEGIN;"
        "SELECT kv_drop_function('kv_probe_base(text)');"
        "CREATE FUNCTION kv_probe_base(text, text) RETURNS text LANGUAGE sql AS 'SELECT $1 || $2';"
        "CREATE VIEW kv_probe_v AS SELECT kv_probe_base('a', 'b') AS x;");
    const QString after = QStringLiteral(
        "CREATE FUNCTION kv_probe_rows(text, text) RETURNS SETOF kv_probe_v LANGUAGE sql AS 'SELECT * FROM kv_probe_v';"
        "SELECT kv_dropped_remade();"
        "ROLLBACK;"
        "DROP FUNCTION kv_probe_rows(text); DROP VIEW kv_probe_v; DROP FUNCTION kv_probe_base(text);");
    const struct {
        const char* replace;
        bool loads;
    } cases[] = {{"SELECT kv_drop_function('kv_probe_rows(text)');", true}, {"", false}};
    for (const auto& c : cases) {
        const int rc = testdb::runTool(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db_}, kSuper, &out,
                                       before + QString::fromLatin1(c.replace) + after);
        if (c.loads) {
            EXPECT_EQ(rc, 0) << out.toStdString();
        } else {
            EXPECT_NE(rc, 0);
            EXPECT_TRUE(out.contains("not made again by the load: kv_probe_rows(text)")) << out.toStdString();
            sql("DROP FUNCTION kv_probe_rows(text); DROP VIEW kv_probe_v; DROP FUNCTION kv_probe_base(text);");
        }
    }
}
