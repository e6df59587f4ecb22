// Saves of many rows in one statement (ExecRows, CheckRows) against the real server: each
// row's own checks, a failing row naming itself with nothing written, values arriving exactly
// as sent (or refused when the driver would change them), a lock or a collision ending the
// save after one wait, and a save inside a transaction whose connection is lost.
#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

namespace {

class CallRows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A write with a check of its own: the amount must be a whole number below 1000.
        testdb::psql(QStringLiteral(
            "CREATE TABLE test_rows (n integer PRIMARY KEY, v text NOT NULL, amount integer NOT NULL);"
            "CREATE FUNCTION sp_test_put(p_n text, p_v text, p_amount text) RETURNS void LANGUAGE plpgsql AS $$"
            " BEGIN"
            "  IF p_amount !~ '^[0-9]+$' OR p_amount::integer >= 1000 THEN"
            "    RAISE EXCEPTION 'amount \"%\" is not a whole number below 1000', p_amount USING ERRCODE = '22023';"
            "  END IF;"
            "  INSERT INTO test_rows VALUES (p_n::integer, p_v, p_amount::integer);"
            " END $$;"
            "CREATE FUNCTION sp_test_chk(p_n text) RETURNS SETOF text[] LANGUAGE sql AS $$"
            " SELECT ARRAY[v, amount::text] FROM test_rows WHERE n = p_n::integer $$;"
            "GRANT ALL ON test_rows TO PUBLIC;"));
    }
    static QStringList Stored() { return QueryRows(QStringLiteral("SELECT n || '|' || v || '|' || amount FROM test_rows ORDER BY n")); }
};

TEST_F(CallRows, ABadRowInTheMiddleWritesNothingAndIsNamed)
{
    const QVector<QStringList> rows{{"1", "a", "10"}, {"2", "b", "20"}, {"3", "c", "x"}, {"4", "d", "40"}};
    struct Case {
        const char* what;
        QStringList names;
        QString named;
    } cases[] = {
        {"names of the caller", {"E1", "E2", "E3", "E4"}, "E3"},
        {"numbered", {}, "Row 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->expectBox(c.named + QStringLiteral(": amount \"x\" is not a whole number below 1000"));
        EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_put"), rows, c.names));
        EXPECT_EQ(gLastState, "22023");
        EXPECT_EQ(gFailedRow, c.named);
        EXPECT_EQ(Stored(), QStringList{});
        ui->verify();
    }
    // A key the table already holds: the key's own message, the row named after it.
    testdb::psql(QStringLiteral("INSERT INTO test_rows VALUES (2, 'old', 1)"));
    EXPECT_FALSE(ExecRowsQuiet(QStringLiteral("sp_test_put"), {{"1", "a", "1"}, {"2", "b", "2"}}, {"first", "second"}));
    EXPECT_EQ(gLastState, "23505");
    EXPECT_EQ(gFailedRow, "second");
    EXPECT_EQ(Stored(), QStringList{"2|old|1"});
    // The next statement names no row.
    EXPECT_TRUE(ExecRows(QStringLiteral("sp_test_put"), {{"5", "e", "5"}}));
    EXPECT_EQ(gFailedRow, "");
}

TEST_F(CallRows, SeveralThousandRowsArriveExactlyAsSent)
{
    const QStringList odd{"", " ", "a,b", "{x}", "\"quoted\"", "back\\slash", "NULL", "tab\there", "línea ñ €",
                          "new\nline", "  both  "};
    QVector<QStringList> rows;
    QStringList expected;
    for (int n = 1; n <= 5000; ++n) {
        const QString v = odd[n % odd.size()] + QString::number(n % 7 == 0 ? n : 0).repeated(n % 3);
        rows.append({QString::number(n), v, QString::number(n % 1000)});
        expected << QStringLiteral("%1|%2|%3").arg(n).arg(v).arg(n % 1000);
    }
    ASSERT_TRUE(ExecRows(QStringLiteral("sp_test_put"), rows));
    // Read back untrimmed: the values kept their blanks.
    ASSERT_TRUE(ExecSQL([] {
        Statement s = Sql(QStringLiteral("SELECT n::text || '|' || v || '|' || amount FROM test_rows ORDER BY n"));
        s.keepBlanks = true;
        return s;
    }()));
    QStringList stored;
    for (const QStringList& r : ResultRows())
        stored << r.first();
    EXPECT_EQ(stored, expected);
    // No rows: nothing sent, and a success.
    EXPECT_TRUE(ExecRows(QStringLiteral("sp_test_put"), {}));
}

// The driver cuts a text at a NUL and merges half of a UTF-16 pair with its neighbour: such a
// text is refused before it is sent, by one call and by a save of many rows alike, with the
// message that names the row and shows the text; any other text is stored exactly as sent.
TEST_F(CallRows, TextsAreStoredAsSentOrRefusedNeverChanged)
{
    const QChar nul(0), high(0xD800), low(0xDC00);
    struct Case {
        const char* what;
        QString text;
        QString shown;   // how the refusal shows the text ("" when it is stored)
    } cases[] = {
        {"tab, newline, return and other control characters", "a\tb\nc\rd\x01" "e\x7f" "f", ""},
        {"a character beyond the basic plane", QString::fromUtf8("Pair \xF0\x90\x80\x80 ok"), ""},
        {"a NUL", QStringLiteral("Before") + nul + QStringLiteral("After"), "\"Before[U+0000]After\""},
        {"half of a pair in the middle", QStringLiteral("Sur") + high + QStringLiteral("rogate"), "\"Sur[U+D800]rogate\""},
        {"half of a pair at the end", QStringLiteral("End") + high, "\"End[U+D800]\""},
        {"the other half alone", QStringLiteral("Low") + low + QStringLiteral("x"), "\"Low[U+DC00]x\""},
        {"a pair the wrong way round", QStringLiteral("Rev") + low + high, "\"Rev[U+DC00][U+D800]\""},
    };
    auto stored = [] {
        Statement s = Sql(QStringLiteral("SELECT v FROM test_rows ORDER BY n"));
        s.keepBlanks = true;
        EXPECT_TRUE(ExecSQL(s));
        QStringList out;
        for (const QStringList& r : ResultRows())
            out << r.first();
        return out;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool refused = !c.shown.isEmpty();
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("DELETE FROM test_rows"))));

        // One call.
        if (refused)
            ui->expectMessage(MsgTextNotStorable);
        EXPECT_EQ(ExecSQL(Proc(QStringLiteral("sp_test_put"), {QString::number(++n), c.text, "1"})), !refused);
        if (refused) {
            EXPECT_EQ(gLastState, "22021");
            ASSERT_FALSE(ui->shown.isEmpty());
            EXPECT_TRUE(ui->shown.last().text.contains(c.shown)) << ui->shown.last().text.toStdString();
            EXPECT_EQ(stored(), QStringList{});
        } else {
            EXPECT_EQ(stored(), QStringList{c.text});
            EXPECT_EQ(QueryValue(QStringLiteral("SELECT octet_length(v) FROM test_rows")),
                      QString::number(c.text.toUtf8().size()));
        }
        ui->verify();

        // The same text in the second of three rows of one save.
        ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("DELETE FROM test_rows"))));
        const QVector<QStringList> rows{{"101", "first", "1"}, {"102", c.text, "2"}, {"103", "third", "3"}};
        if (refused)
            ui->expectMessage(MsgTextNotStorable);
        EXPECT_EQ(ExecRows(QStringLiteral("sp_test_put"), rows, {"E1", "E2", "E3"}), !refused);
        if (refused) {
            EXPECT_EQ(gLastState, "22021");
            EXPECT_EQ(gFailedRow, "E2");
            ASSERT_FALSE(ui->shown.isEmpty());
            EXPECT_TRUE(ui->shown.last().text.contains("\nE2: The text " + c.shown)) << ui->shown.last().text.toStdString();
            EXPECT_EQ(stored(), QStringList{});
        } else {
            EXPECT_EQ(stored(), (QStringList{"first", c.text, "third"}));
        }
        ui->verify();
    }
}

TEST_F(CallRows, ChecksStopAtTheFirstRowThatAnswers)
{
    ASSERT_TRUE(ExecRows(QStringLiteral("sp_test_put"), {{"2", "two", "2"}, {"4", "four", "4"}}));
    ASSERT_TRUE(ExecSQL(CheckRows(QStringLiteral("sp_test_chk"), {{"1"}, {"3"}, {"4"}, {"2"}})));
    ASSERT_EQ(ResultRowCount(), 1);
    ASSERT_TRUE(NextRow());
    EXPECT_EQ(gData[1], "3");   // the third row's check answered first
    EXPECT_EQ(gData[2], "four");
    EXPECT_EQ(gData[3], "4");
    ASSERT_TRUE(ExecSQL(CheckRows(QStringLiteral("sp_test_chk"), {{"1"}, {"3"}})));
    EXPECT_EQ(ResultRowCount(), 0);
}

TEST_F(CallRows, OnlyFunctionsOfTheRowsLengthAreCalled)
{
    struct Case {
        const char* what;
        QString fn;
        QVector<QStringList> rows;
        QString state;
    } cases[] = {
        {"not a name", "sp_test_put(1,2,3); DROP TABLE test_rows; --", {{"1", "a", "1"}}, "42602"},
        {"another length", "sp_test_put", {{"1", "a"}}, "42883"},
        {"rows of different lengths", "sp_test_put", {{"1", "a", "1"}, {"2", "b"}}, "22P02"},
        {"a helper that only the system's own functions run", "kv_text_codes", {{"x"}}, "42501"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ExecRowsQuiet(c.fn, c.rows));
        EXPECT_EQ(gLastState, c.state);
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM test_rows")), "0");
}

// A failure of the server itself (out of disk or memory, cancelled, internal) is no row's: it
// is shown as the server's, naming no row.  A row's own failure still names the row, and no
// message shows an empty detail line.
TEST_F(CallRows, FailuresOfTheServerNameNoRow)
{
    // The second row meets the failure, with the hint the server gives (or none).
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION sp_test_fail(p_n text, p_state text, p_hint text) RETURNS void LANGUAGE plpgsql AS $$"
        " BEGIN"
        "  INSERT INTO test_rows VALUES (p_n::integer, 'x', 1);"
        "  IF p_state <> '' THEN"
        "    RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device'"
        "      USING ERRCODE = p_state, HINT = p_hint;"
        "  END IF;"
        " END $$;"));
    struct Case {
        const char* what;
        QString state;
        QString hint;
        QString message;   // "" for the server's text alone
        QString shown;     // how the failure begins in the box
    } cases[] = {
        {"disk full", "53100", "Check free disk space.", "910", "could not extend file"},
        {"out of memory", "53200", "", "910", "could not extend file"},
        {"cancelled", "57014", "", "910", "could not extend file"},
        {"internal error", "XX000", "", "910", "could not extend file"},
        {"the row's own, with a hint only", "22023", "Use another file.", "", "Row 2: could not extend file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message.isEmpty())
            ui->expectBox(c.shown);
        else
            ui->expectMessage(c.message);
        EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_fail"), {{"1", "", ""}, {"2", c.state, c.hint}}));
        ui->verify();
        EXPECT_EQ(gLastState, c.state);
        ASSERT_FALSE(ui->shown.isEmpty());
        const QString text = ui->shown.last().text;
        EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("row "), Qt::CaseInsensitive), c.message.isEmpty()) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("DETAIL"))) << text.toStdString();
        EXPECT_EQ(Stored(), QStringList{});
    }
}

// A failure that is no row's own, met by a function's companion for many rows, ends the save
// as raised, after the one wait: a lock another workstation holds past the function's wait
// (55P03, "903"), or a collision with another transaction (40001, "902").  The rows are not
// tried again one by one, which would wait a second time with the first rows' locks held, or
// store what the collision refused; the failure names no row.
TEST_F(CallRows, ALockOrACollisionIsNotTriedAgainRowByRow)
{
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION sp_test_put_rows(p_rows text[]) RETURNS void LANGUAGE plpgsql AS $$"
        " BEGIN"
        "  IF 'collide' = ANY (p_rows) THEN"
        "    RAISE EXCEPTION 'could not serialize access due to concurrent update' USING ERRCODE = '40001';"
        "  END IF;"
        "  INSERT INTO test_rows SELECT p_rows[i][1]::integer, p_rows[i][2], p_rows[i][3]::integer"
        "    FROM generate_subscripts(p_rows, 1) i;"
        " END $$;"));
    const QVector<QStringList> rows{{"1", "a", "1"}, {"2", "b", "2"}, {"3", "c", "3"}};
    {
        // Another workstation's save holds the second row's key, uncommitted.
        testdb::OpenTransaction other;
        ASSERT_EQ(other.run(QStringLiteral("INSERT INTO test_rows VALUES (2, 'held', 9)")), "ok");
        ui->expectMessage(MsgRecordLocked);
        EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_put"), rows, {"E1", "E2", "E3"}));
        ui->verify();
        EXPECT_EQ(gLastState, "55P03") << gLastError.toStdString();
        EXPECT_EQ(gFailedRow, "");
        EXPECT_FALSE(gLastError.contains(QStringLiteral("row "), Qt::CaseInsensitive)) << gLastError.toStdString();
    }
    EXPECT_EQ(Stored(), QStringList{});

    ui->expectMessage(MsgSaveCollided);
    EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_put"), {{"1", "a", "1"}, {"2", "collide", "2"}}, {"E1", "E2"}));
    ui->verify();
    EXPECT_EQ(gLastState, "40001");
    EXPECT_EQ(gFailedRow, "");
    EXPECT_EQ(Stored(), QStringList{});

    // With the workstation gone, the same save goes through in one go.
    EXPECT_TRUE(ExecRows(QStringLiteral("sp_test_put"), rows));
    EXPECT_EQ(Stored(), (QStringList{"1|a|1", "2|b|2", "3|c|3"}));
}

TEST_F(CallRows, ALostConnectionInsideTheSaveLeavesNothingWritten)
{
    // The third row ends the session, as a server restart at that moment would.
    testdb::psql(QStringLiteral(
        "CREATE SEQUENCE test_lost_once; GRANT ALL ON SEQUENCE test_lost_once TO PUBLIC;"
        "CREATE FUNCTION test_lose() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        "  IF NEW.n = 3 AND nextval('test_lost_once') = 1 THEN"
        "    PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF;"
        "  RETURN NEW; END $$;"
        "CREATE TRIGGER test_lose BEFORE INSERT ON test_rows FOR EACH ROW EXECUTE FUNCTION test_lose();"));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    {
        Transaction tx;
        ASSERT_TRUE(ExecRows(QStringLiteral("sp_test_put"), {{"1", "a", "1"}}));
        EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_put"), {{"2", "b", "2"}, {"3", "c", "3"}}));
        EXPECT_FALSE(ExecRows(QStringLiteral("sp_test_put"), {{"4", "d", "4"}}));   // not on the new connection
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(Stored(), QStringList{});
    ui->verify();
}

} // namespace
