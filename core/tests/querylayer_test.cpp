// The query layer against the real database through the real ODBC driver.
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"
#include "core/ui/keptentries.h"

#include <cstring>

class QueryLayer : public DbTest {
protected:
    // Another connection ends this one's server session, as an administrator or a restart would.
    static void terminateConnection(const QString& alsoSql = QString())
    {
        testdb::psql(alsoSql + QStringLiteral("SELECT pg_terminate_backend(%1)").arg(GetSpid()));
    }
};


TEST_F(QueryLayer, ArrayRowsSpreadIntoColumnsWithNullsAndBlanksAsEmpty)
{
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral(
        "SELECT ARRAY['a', NULL, '   ', '  lead', 'x\"y,z', 'tail  '] FROM generate_series(1, 3)"))));
    EXPECT_EQ(gNumCols, 6);
    FetchRow();
    ASSERT_TRUE(gFound);
    EXPECT_EQ(gData[1], "a");
    EXPECT_EQ(gData[2], "");
    EXPECT_EQ(gData[3], "");
    EXPECT_EQ(gData[4], "lead");
    EXPECT_EQ(gData[5], "x\"y,z");
    EXPECT_EQ(gData[6], "tail");
    EXPECT_EQ(gData[7], "");   // beyond the row
}

TEST_F(QueryLayer, FetchRowKeepsTheLastOfSeveralRows)
{
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[g::text, 'r' || g] FROM generate_series(1, 3) g"))));
    FetchRow();
    EXPECT_TRUE(gFound);
    EXPECT_EQ(gData[1], "3");
    EXPECT_EQ(gData[2], "r3");
}

TEST_F(QueryLayer, NoRowLeavesFoundFalseAndEveryColumnEmpty)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 'x'::text, 'y'::text"))));
    FetchRow();
    ASSERT_EQ(gData[1], "x");
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 'x'::text, 'y'::text WHERE false"))));
    FetchRow();
    EXPECT_FALSE(gFound);
    EXPECT_EQ(gNumCols, 2);
    EXPECT_EQ(gData[1], "");
    EXPECT_EQ(gData[2], "");
}

TEST_F(QueryLayer, PlainColumnsAndBoundArgumentsStayLiteral)
{
    const QString hostile = QStringLiteral("x'); drop table ox_message; --\" ü€");
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT ?::text, length(?::text)"), {hostile, hostile})));
    FetchRow();
    EXPECT_EQ(gData[1], hostile);
    EXPECT_EQ(gData[2], QString::number(hostile.size()));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM ox_message")).toInt() > 0, true);
}

TEST_F(QueryLayer, ValuesLongerThanTheBufferAreReadWhole)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT repeat('ab€', 30000), ARRAY[repeat('z', 70000)]::text"))));
    FetchRow();
    EXPECT_EQ(gData[1].size(), 90000);
    EXPECT_TRUE(gData[1].endsWith(QStringLiteral("ab€")));
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[repeat('z', 70000), 'end']"))));
    FetchRow();
    EXPECT_EQ(gData[1].size(), 70000);
    EXPECT_EQ(gData[2], "end");
    const QString big = QString(60000, u'q') + QStringLiteral("ß");
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT ?::text"), {big})));
    FetchRow();
    EXPECT_EQ(gData[1], big);
}

// Rows are fetched in blocks into slots of a fixed width: values just below, at and above a
// slot, multi-byte characters cut by its end, and many rows past one block read back exactly.
TEST_F(QueryLayer, ValuesAroundTheBoundWidthReadBackExactly)
{
    struct Case { int asciiBefore; const char* tail; };
    const Case cases[] = {
        {254, ""}, {255, ""}, {256, ""}, {257, ""},
        {254, "€"}, {255, "€"}, {253, "ßü"}, {2046, "€€"}, {2047, "€"}, {5000, "😀x"},
    };
    for (const Case& c : cases) {
        const QString value = QString(c.asciiBefore, u'a') + QString::fromUtf8(c.tail);
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT ?::text, 'after'::text"), {value})));
        FetchRow();
        EXPECT_EQ(gData[1], value) << c.asciiBefore << c.tail;
        EXPECT_EQ(gData[2], "after");
        ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[?::text, 'after']"), {value})));
        FetchRow();
        EXPECT_EQ(gData[1], value) << "array " << c.asciiBefore << c.tail;
        EXPECT_EQ(gData[2], "after");
    }
    // Long and short values mixed over several blocks keep their rows.
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral(
        "SELECT n::text, CASE WHEN n % 997 = 0 THEN repeat('é', 400 + n % 300) ELSE 'v' || n END "
        "FROM generate_series(1, 5000) s(n) ORDER BY s.n"))));
    ASSERT_EQ(ResultRowCount(), 5000);
    for (int g = 1; g <= 5000; ++g) {
        const QStringList& row = ResultRows()[g - 1];
        ASSERT_EQ(row[0], QString::number(g));
        ASSERT_EQ(row[1], g % 997 == 0 ? QString(400 + g % 300, u'é') : QStringLiteral("v%1").arg(g)) << g;
    }
}

TEST_F(QueryLayer, NullAndEmptyTextReadAsEmpty)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT NULL::text, ''::text, '   '::text, ' x '::text"))));
    FetchRow();
    EXPECT_TRUE(gData[1].isEmpty());
    EXPECT_TRUE(gData[2].isEmpty());
    EXPECT_TRUE(gData[3].isEmpty());
    EXPECT_EQ(gData[4], "x");
    Statement kept = Sql(QStringLiteral("SELECT NULL::text, ''::text, '   '::text, ' x '::text"));
    kept.keepBlanks = true;
    ASSERT_TRUE(ExecSQL(kept));
    FetchRow();
    EXPECT_TRUE(gData[1].isEmpty());
    EXPECT_TRUE(gData[2].isEmpty());
    EXPECT_EQ(gData[3], "   ");
    EXPECT_EQ(gData[4], " x ");
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT NULL::text[] UNION ALL SELECT ARRAY['a','b']"))));
    ASSERT_EQ(ResultRowCount(), 2);
    EXPECT_EQ(ResultRows()[0], QStringList({"", ""}));   // a NULL row is as wide as the others
    EXPECT_EQ(ResultRows()[1], QStringList({"a", "b"}));
}

TEST_F(QueryLayer, ServerErrorIsShownAndColumnCountKept)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 'a'::text, 'b'::text, 'c'::text"))));
    ui->expectBox(QStringLiteral("syntax error"));
    EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELEC nonsense"))));
    EXPECT_EQ(gNumCols, 3);
    EXPECT_EQ(gLastState, "42601");
    FetchRow();
    EXPECT_FALSE(gFound);
    // The next statement on the handle works.
    EXPECT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
}

TEST_F(QueryLayer, RaisedErrorsKeepTheirStateAndMessage)
{
    EXPECT_FALSE(ExecSQLQuiet(Proc(QStringLiteral("sp_DateDiff"), {"day", "31/02/2020", "01/01/2020"})));
    EXPECT_EQ(gLastState, "22023");
    EXPECT_EQ(gLastError, "first date \"31/02/2020\" is not a valid date");
}

TEST_F(QueryLayer, NoticesCountAsSuccess)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral(
        "DO $$ BEGIN RAISE NOTICE 'just so you know'; END $$"))));
    testdb::psql(QStringLiteral(
        "CREATE OR REPLACE FUNCTION sp_test_noisy() RETURNS SETOF text[] LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE NOTICE 'hello'; RETURN NEXT ARRAY['one']; RETURN NEXT ARRAY['two']; END $$"));
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT * FROM sp_test_noisy()"))));
    FetchRow();
    EXPECT_TRUE(gFound);
    EXPECT_EQ(gData[1], "two");
}

TEST_F(QueryLayer, OnlyFunctionCallsSpreadArrays)
{
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 'CaseFree'::citext"))));   // a type the driver calls unknown
    FetchRow();
    EXPECT_EQ(gData[1], "CaseFree");
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT ARRAY['a','b']"))));
    FetchRow();
    EXPECT_EQ(gData[1], "{a,b}");
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_ox_selMessage"), {QStringLiteral("201"), QStringLiteral("Eng")})));
    FetchRow();
    EXPECT_EQ(gData[1], "Record not found.");
}

TEST_F(QueryLayer, VoidFunctionsAnswerNoColumns)
{
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("pg_sleep"), {QStringLiteral("0")})));
    EXPECT_EQ(gNumCols, 0);
    FetchRow();
    EXPECT_FALSE(gFound);
}

TEST_F(QueryLayer, TransactionRollsBackUnlessCommitted)
{
    testdb::makeProbeTable(QStringLiteral("CREATE TABLE IF NOT EXISTS tx_probe (v text PRIMARY KEY)"),
                           QStringLiteral("tx_probe"));
    {
        Transaction tx;
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO tx_probe VALUES ('first')"))));
        ui->expectMessage(QStringLiteral("202"));   // a unique key: the map's message
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO tx_probe VALUES ('first')"))));
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM tx_probe")), "0");
    {
        Transaction outer;
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO tx_probe VALUES ('kept')"))));
        {
            Transaction inner;
            ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO tx_probe VALUES ('undone')"))));
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT v FROM tx_probe ORDER BY v")), QStringList{"kept"});
}

// No box waits for its user inside a transaction: the save is rolled back before the box shows,
// and its scopes commit nothing after it.  A failure's box tells why; after any other box (a
// question) the save's next statement or its commit says that the save was stopped.
TEST_F(QueryLayer, ABoxEndsTheSaveUnderWayBeforeItWaits)
{
    testdb::makeProbeTable(QStringLiteral("CREATE TABLE IF NOT EXISTS box_probe (v text PRIMARY KEY)"),
                           QStringLiteral("box_probe"));
    const Statement insertA = Sql(QStringLiteral("INSERT INTO box_probe VALUES ('a')"));
    const Statement insertB = Sql(QStringLiteral("INSERT INTO box_probe VALUES ('b')"));
    auto stored = [] { return QueryValue(QStringLiteral("SELECT count(*)::text FROM box_probe")); };
    // Another workstation writes the row this save holds while the box is up.
    auto otherWritesA = [&] {
        const testdb::OtherSession other = testdb::runInOtherSession(QStringLiteral(
            "INSERT INTO box_probe VALUES ('a'); DELETE FROM box_probe;\n"));
        EXPECT_FALSE(TransactionOpen());
        EXPECT_EQ(other.code, 0) << other.output.toStdString();
    };
    {
        SCOPED_TRACE("a refused statement");
        Transaction save;
        ASSERT_TRUE(ExecSQL(insertA));
        ui->expectBox(QStringLiteral("division by zero")).whileShown(otherWritesA);
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1/0"))));
        EXPECT_FALSE(ExecSQL(insertB));   // no second box: the save has stopped
        EXPECT_FALSE(save.commit());
        ui->verify();
    }
    {
        SCOPED_TRACE("a question, then the rest of the save");
        Transaction save;
        ASSERT_TRUE(ExecSQL(insertA));
        ui->expectMessage(MsgConfirmDelete, AnswerYes).whileShown([] { EXPECT_FALSE(TransactionOpen()); });
        ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNo);
        ui->expectBox(QStringLiteral("The save was stopped"));
        EXPECT_FALSE(ExecSQL(insertB));
        EXPECT_FALSE(save.commit());
        ui->verify();
    }
    {
        SCOPED_TRACE("a question, then the commit");
        Transaction save;
        ASSERT_TRUE(ExecSQL(insertA));
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNo);
        ui->expectBox(QStringLiteral("The save was stopped"));
        EXPECT_FALSE(save.commit());
        ui->verify();
    }
    EXPECT_EQ(stored(), "0");
    // The next save goes through.
    Transaction next;
    EXPECT_TRUE(ExecSQL(insertB));
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(stored(), "1");
}

TEST_F(QueryLayer, ServerDateMovesTheApplicationClockOnly)
{
    ui->now = QDateTime(QDate(2001, 1, 1), QTime(8, 0, 30));
    const QString today = GetServerDate(103);
    const QString serverToday = QueryValue(QStringLiteral("SELECT to_char(localtimestamp, 'DD/MM/YYYY')"));
    EXPECT_EQ(today, serverToday);
    const QDateTime app = AppNow();
    EXPECT_EQ(app.toString(QStringLiteral("dd/MM/yyyy")), serverToday);
    EXPECT_EQ(app.time().second(), 0);   // the server's time to the minute
    EXPECT_GT(GetSpid(), 0);
    EXPECT_EQ(GetSpid(), RetrieveSpid());
}

TEST(PgArray, ParsesTheServerTextForm)
{
    struct Case { const char* text; QStringList expected; };
    const Case cases[] = {
        {"{}", {}},
        {"{a}", {"a"}},
        {"{a,NULL,\"NULL\"}", {"a", "", "NULL"}},
        {"{\"b c\",\"x\\\"y\",\"back\\\\slash\"}", {"b c", "x\"y", "back\\slash"}},
        {"{\"\",\"{}\",\",\"}", {"", "{}", ","}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePgArray(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_EQ(ParsePgArrayUtf8(c.text, qsizetype(std::strlen(c.text)), false), c.expected) << c.text;
    }
}

// What the server writes for elements with quotes, backslashes, commas, braces, blanks and
// NULLs comes back into the right columns.
TEST_F(QueryLayer, ArrayElementsWithQuotesBackslashesCommasAndBracesSpreadIntoTheirColumns)
{
    const QStringList values = {"x\"y", "back\\slash", "a,b", "{braced}", "NULL", "ü € 😀", "\\\"", "} {"};
    QStringList markers;
    for (int i = 0; i < values.size(); ++i)
        markers << QStringLiteral("?::text");
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[") + markers.join(u',')
                                      + QStringLiteral(", NULL, 'end']"), values)));
    FetchRow();
    ASSERT_EQ(gNumCols, values.size() + 2);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(gData[i + 1], values[i]) << i;
    EXPECT_EQ(gData[values.size() + 1], "");
    EXPECT_EQ(gData[values.size() + 2], "end");
}

// The server ends the session in the middle of a save: the failing statement is told once
// (never with the driver's text), the user connects again, the rest of the save fails and
// nothing of it is committed; the next save works.
TEST_F(QueryLayer, LostConnectionBreaksTheSaveUnderWayAndConnectsAgain)
{
    testdb::makeProbeTable(QStringLiteral("CREATE TABLE lost_probe (v text)"), QStringLiteral("lost_probe"));
    const qint32 before = GetSpid();
    {
        Transaction save;
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO lost_probe VALUES ('a')"))));
        terminateConnection();
        ui->expectBox(QStringLiteral("The connection to the database server has been lost"), AnswerYes);
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO lost_probe VALUES ('b')"))));
        EXPECT_TRUE(IsConnected());
        {
            Transaction inner;
            EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO lost_probe VALUES ('c')"))));
            EXPECT_FALSE(inner.commit());
        }
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO lost_probe VALUES ('d')"))));
        EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(ui->shown.size(), 1);
    EXPECT_NE(GetSpid(), before);
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT v FROM lost_probe")), QStringList{});
    {
        Transaction save;
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO lost_probe VALUES ('e')"))));
        EXPECT_TRUE(save.commit());
    }
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT v FROM lost_probe")), QStringList{"e"});
}

// The user may end the program instead, also when the server cannot be reached again.
TEST_F(QueryLayer, LostConnectionEndsTheProgramWhenTheUserSaysSo)
{
    struct Case {
        const char* what;
        QString blockNewConnections;
        QList<std::pair<QString, int>> boxes;
    };
    const QList<Case> cases = {
        {"no at once", QString(), {{QStringLiteral("has been lost"), AnswerNo}}},
        {"no when unreachable",
         QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT 0;").arg(testdb::databaseName()),
         {{QStringLiteral("has been lost"), AnswerYes}, {QStringLiteral("cannot be reached"), AnswerNo}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::connect();
        terminateConnection(c.blockNewConnections);
        for (const auto& [text, answer] : c.boxes)
            ui->expectBox(text, answer);
        EXPECT_THROW(ExecSQLQuiet(Sql(QStringLiteral("SELECT 1"))), ProgramEnded);
        EXPECT_FALSE(IsConnected());
        ui->verify();
    }
    testdb::psql(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(testdb::databaseName()));
}

// A screen's load knows whether it met a lost connection (the screen registry then leaves no
// empty shell), also when only the rest of its stopped action, sending nothing, meets it, and
// so does the load of the screen that opened it; a loss met by the action of a modal screen
// that the load waits for is not the load's, which goes on on the new connection.  Entries
// kept for a record outlive a load that met the loss: it shows nothing of what is stored.
TEST_F(QueryLayer, ALoadKnowsWhetherItMetALostConnection)
{
    const QString key = QStringLiteral("screen\trecord");
    KeptEntries::keep(key, {QStringLiteral("stored")}, {QStringLiteral("typed")});
    testdb::RunAsUserAction([&] {
        const LoadWatch opener;
        {
            const LoadWatch load;
            terminateConnection();
            ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
            EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
            EXPECT_TRUE(load.lossMet());
        }
        EXPECT_TRUE(opener.lossMet());
        const LoadWatch next;   // the opener's load goes on: its next screen meets the stopped rest
        EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
        EXPECT_TRUE(next.lossMet());
        EXPECT_EQ(KeptEntries::find(key, {QString()}, QStringLiteral("record")), std::nullopt);
    });
    EXPECT_EQ(KeptEntries::find(key, {QStringLiteral("stored")}, QStringLiteral("record")), QStringList{QStringLiteral("typed")});

    testdb::RunAsUserAction([&] {
        const LoadWatch load;
        EXPECT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
        terminateConnection();
        ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
        testdb::RunAsUserAction([] { EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("SELECT 1")))); });
        EXPECT_FALSE(load.lossMet());
        EXPECT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT 1"))));
    });
    EXPECT_FALSE(LoadWatch::anyLossMet());
    ui->verify();
    KeptEntries::dropAll();
}

// Hygiene of the statement: a function name is checked in every build, and arguments
// beyond what a statement can bind refuse it instead of running it without them.
TEST_F(QueryLayer, StatementsThatCannotBeRunAsWrittenAreRefused)
{
    EXPECT_FALSE(ExecSQLQuiet(Proc(QStringLiteral("now()--"))));
    EXPECT_EQ(gLastState, "42602");
    EXPECT_FALSE(ExecSQLQuiet(Sql(QStringLiteral("SELECT ?::text"), QStringList(65536, QStringLiteral("x")))));
    EXPECT_EQ(gLastState, "54023");
    EXPECT_TRUE(ExecSQLQuiet(Sql(QStringLiteral("SELECT 1"))));
}
