// Failures raised by the real server, read through the real driver, turned into the message
// a user sees: each entry of the map in core/dberrors.h.
#include "core/dberrors.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"
#include "core/texts.h"

namespace {

// Fixture whose tables carry a named constraint of each kind, so the failures below come from real
// statements hitting real constraints instead of being raised by hand.
class FailureMap : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The seeded parent row (id 1, name 'one', empid 'E1', qty 1) and the child that refers to
        // it are what the duplicate, in-use and not-found cases run into.
        testdb::makeProbeTable(QStringLiteral(
            "CREATE TABLE fm_parent (id int CONSTRAINT fm_parent_pkey PRIMARY KEY,"
            "  name text CONSTRAINT fm_parent_desc_uq UNIQUE,"
            "  empid text, qty int CONSTRAINT fm_parent_qty_check CHECK (qty > 0));"
            "CREATE UNIQUE INDEX fm_parent_emp_key ON fm_parent (empid);"
            "CREATE TABLE fm_child (id int CONSTRAINT fm_child_parent_fkey REFERENCES fm_parent);"
            "INSERT INTO fm_parent VALUES (1, 'one', 'E1', 1);"
            "INSERT INTO fm_child VALUES (1)"), QStringLiteral("fm_parent, fm_child"));
    }
};

// Builds an anonymous block that fails with the given SQLSTATE and the text 'refused', for
// failures no constraint can cause. For example, raise("55P03") fails with state 55P03. The code
// is pasted between quotes unescaped, so it must contain no quote.
QString raise(const char* errcode)
{
    return QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'refused' USING ERRCODE = '%1'; END $$")
        .arg(QLatin1String(errcode));
}

} // namespace

TEST_F(FailureMap, EachServerFailureShowsItsMessage)
{
    // The screen's own map. The check is named here in upper case, while the server reports it in
    // lower case, so the case expecting MsgTooLong holds only if the lookup ignores case.
    const ConstraintMessages own = {{QStringLiteral("fm_parent_emp_key"), QStringLiteral("106")},
                                    {QStringLiteral("FM_PARENT_QTY_CHECK"), MsgTooLong}};
    struct Case {
        const char* what;
        QString sql;
        ConstraintMessages own;
        QString state;
        QString msgId;   // "" : the server's own text
    };
    // Some statements appear twice, once with own and once with {}, to show that a screen's entry
    // wins and the general mapping applies without it. For 23503 the direction decides the
    // message: deleting or rekeying a referred parent gives MsgInUse, and a child naming a missing
    // parent gives MsgNotFound.
    const QList<Case> cases = {
        {"unique id", QStringLiteral("INSERT INTO fm_parent VALUES (1, 'x', 'E9', 1)"), own, "23505", MsgRecordExists},
        {"unique description", QStringLiteral("INSERT INTO fm_parent VALUES (2, 'one', 'E9', 1)"), own, "23505",
         MsgDuplicateEntry},
        {"screen's own unique index", QStringLiteral("INSERT INTO fm_parent VALUES (2, 'two', 'E1', 1)"), own,
         "23505", QStringLiteral("106")},
        {"own index unknown to the screen", QStringLiteral("INSERT INTO fm_parent VALUES (2, 'two', 'E1', 1)"), {},
         "23505", MsgRecordExists},
        {"foreign key on delete", QStringLiteral("DELETE FROM fm_parent WHERE id = 1"), own, "23503", MsgInUse},
        {"key of a referred row changed", QStringLiteral("UPDATE fm_parent SET id = 9 WHERE id = 1"), own, "23503",
         MsgInUse},
        // A row written that refers to a record no longer there: the record is gone, not in use.
        {"foreign key on insert", QStringLiteral("INSERT INTO fm_child VALUES (7)"), own, "23503", MsgNotFound},
        {"foreign key on update", QStringLiteral("UPDATE fm_child SET id = 7"), own, "23503", MsgNotFound},
        {"screen's own check", QStringLiteral("INSERT INTO fm_parent VALUES (3, 'three', 'E3', 0)"), own, "23514",
         MsgTooLong},
        {"other check", QStringLiteral("INSERT INTO fm_parent VALUES (3, 'three', 'E3', 0)"), {}, "23514",
         MsgCheckRefused},
        {"serialization failure", raise("40001"), own, "40001", MsgSaveCollided},
        {"deadlock", raise("40P01"), own, "40P01", MsgSaveCollided},
        {"lock not available", raise("55P03"), own, "55P03", MsgRecordLocked},
        {"changed on another workstation", raise("KV914"), own, "KV914", MsgChangedElsewhere},
        {"anything else", raise("P0001"), own, "P0001", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expectation is registered only after the quiet call and verified after ShowFailure,
        // so it checks what ShowFailure displays.
        ASSERT_FALSE(ExecSQLQuiet(Sql(c.sql)));
        EXPECT_EQ(gLastState, c.state);
        // An empty msgId means nothing in the map applies, so the server's own text 'refused' is
        // expected in a box.
        if (c.msgId.isEmpty())
            ui->expectBox(QStringLiteral("refused"));
        else
            ui->expectMessage(c.msgId);
        ShowFailure(c.own);
        ui->verify();
        // ShowFailure reads the state without clearing it, so the caller can still branch on it.
        EXPECT_EQ(gLastState, c.state);   // still there for the caller
    }
}

// ExecSQL shows a failure through the same map.
TEST_F(FailureMap, ExecSqlShowsMappedMessages)
{
    // ExecSQL shows the failure itself, so the expectation comes before the call; with no screen
    // map, the duplicate primary key gives the general MsgRecordExists.
    ui->expectMessage(MsgRecordExists);
    EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO fm_parent VALUES (1, 'x', 'E9', 1)"))));
    ui->expectMessage(MsgRecordLocked);
    EXPECT_FALSE(ExecSQL(Sql(raise("55P03"))));
}

// Needs no database: MeaningOfFailure classifies a state and a text directly.
TEST(FailureMeaning, LostConnectionsAndConstraintNames)
{
    for (const char* state : {"08000", "08001", "08003", "08006", "08S01", "57P01"})
        EXPECT_EQ(MeaningOfFailure(QString::fromLatin1(state), QString()).kind, FailureKind::ConnectionLost) << state;
    for (const char* state : {"53100", "53200", "57P02", "57014", "58030", "XX000"})
        EXPECT_EQ(MeaningOfFailure(QString::fromLatin1(state), QString()).kind, FailureKind::ServerFailure) << state;
    // Unsupported feature, bad password and missing privilege keep the server's own words.
    for (const char* state : {"0A000", "28P01", "42501"})
        EXPECT_EQ(MeaningOfFailure(QString::fromLatin1(state), QString()).kind, FailureKind::ServerText) << state;
    // The refusal of an employee outside the user's access is the no-access message; the
    // guard's refusals keep their own words.
    const FailureMeaning outside = MeaningOfFailure(
        QStringLiteral("42501"),
        QStringLiteral("ERROR: You are not allowed to do this: employee E0001 is outside your access group"));
    // For 42501 the text decides: the access-group refusal maps to MsgNoEmployeeAccess even with
    // an "ERROR: " prefix, while the other refusal keeps ServerText.
    EXPECT_EQ(outside.kind, FailureKind::Message);
    EXPECT_EQ(outside.msgId, MsgNoEmployeeAccess);
    EXPECT_EQ(MeaningOfFailure(QStringLiteral("42501"),
                               QStringLiteral("You are not allowed to do this: user clerk holds no task of a screen that does it"))
                  .kind,
              FailureKind::ServerText);
    // Three names are quoted here, and only b_fkey, the one after "constraint", is returned.
    EXPECT_EQ(ConstraintNamed(QStringLiteral(
                  "update or delete on table \"a\" violates foreign key constraint \"b_fkey\" on table \"b\"")),
              "b_fkey");
    // A text with no constraint name yields an empty string.
    EXPECT_EQ(ConstraintNamed(QStringLiteral("value too long")), "");
}
