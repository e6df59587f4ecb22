// A list screen's multi-row delete when a statement or the commit fails for a reason other
// than a record in use: the failure is shown once, and only rows that are in use are named
// in "210".
#include "evaluation/tests/questionfixture.h"

#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "evaluation/frmAnswerType1.h"

#include <functional>

namespace {

class ListDeleteFailure : public QuestionnaireScreens {
protected:
    void SetUp() override
    {
        QuestionnaireScreens::SetUp();
        AnswerType("A", "Agreement", {{1, "Yes"}});
        AnswerType("B", "Rating", {{1, "Poor"}});
        AnswerType("C", "Free text", {{1, "Any"}});
        AnswerType("D", "Kept", {{1, "Any"}});
        Group("Trainer", {{1, "Clear?", "B"}});
    }
    static QString Ids(const Grid* g)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r)
            out << g->text(2, r);
        return out.join(u',');
    }
    // Ticks the rows of these ids and deletes them, answering Yes.
    void DeleteTicked(frmAnswerType1& list, const QStringList& ids)
    {
        for (int r = 1; r <= list.grid->maxRows(); ++r)
            list.grid->setValue(1, r, ids.contains(list.grid->text(2, r)) ? "1" : "0");
        list.cmdDelete_Click();
    }
};

TEST_F(ListDeleteFailure, AFailedStatementIsShownOnceAndNotCalledInUse)
{
    frmAnswerType1 list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));

    // The delete of C fails on the server: A goes, B is in use, C stays without being named.
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION kv_test_boom() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'the disk is full' USING ERRCODE = '53100'; END $$;"
        "CREATE TRIGGER boom BEFORE DELETE ON kv_answertype FOR EACH ROW WHEN (OLD.answerid = 'C')"
        " EXECUTE FUNCTION kv_test_boom();"));
    // The failure shows once the delete has ended: A is gone for everyone while the box is up.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectBox("the disk is full").whileShown([] {
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_answertype WHERE answerid = 'A'")), "0");
    });
    ui->expectMessage(MsgInUse);
    DeleteTicked(list, {"A", "B", "C"});
    EXPECT_EQ(ui->shown.size(), 3);
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rRating")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(Ids(list.grid), "B,C,D");
    ui->verify();

    // A check that cannot run for any row: one message, no "210", nothing deleted.
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkAnswerType(p_regisno text, p_id text, p_third text,"
                                " p_mode text) RETURNS SETOF text[] LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'the check broke'; END $$"));
    ui->shown.clear();
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectBox("the check broke");
    DeleteTicked(list, {"B", "C", "D"});
    EXPECT_EQ(ui->shown.size(), 2);
    EXPECT_EQ(Ids(list.grid), "B,C,D");
}

// The commit refuses what the savepoints let through (a key tested at the commit): every row
// stays, the commit's failure is the one message, listing every ticked record as not deleted,
// and no "210" of the refused row follows it.
TEST_F(ListDeleteFailure, AFailedCommitSaysSoAndCallsNoRowInUse)
{
    frmAnswerType1 list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    // The check refuses A only; B's question is found by the key when the delete commits.
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkAnswerType(p_regisno text, p_id text, p_third text,"
                                " p_mode text) RETURNS SETOF text[] LANGUAGE sql AS"
                                " $$ SELECT ARRAY[p_id] WHERE p_id = 'A' $$"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    DeleteTicked(list, {"A", "B", "D"});
    EXPECT_EQ(ui->shown.size(), 2);
    EXPECT_TRUE(ui->shown.last().text.endsWith("\n\nNot deleted:\nAgreement\nRating\nKept\n\nNothing was deleted."))
        << ui->shown.last().text.toStdString();
    EXPECT_EQ(Ids(list.grid), "A,B,C,D");
    EXPECT_EQ(Questions(GroupNo("Trainer")), "1:Clear?:B");
}

// The connection is lost while the delete waits for records another workstation holds (a
// server restart during the wait): once connected again, the list shows every record, as
// stored, still ticked for the delete to be done again; nothing else is told.
TEST_F(ListDeleteFailure, ALostConnectionDuringTheWaitLeavesTheListAsStored)
{
    const QStringList more{"E", "F", "G", "H"};
    for (const QString& id : more)
        AnswerType(id, "Type " + id, {{1, "Any"}});
    const QString all = "A,B,C,D,E,F,G,H";
    frmAnswerType1 list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    ASSERT_EQ(Ids(list.grid), all);

    testdb::OpenTransaction other;
    ASSERT_EQ(other.run("SELECT 1 FROM kv_answertype WHERE answerid IN ('C', 'D', 'E', 'F', 'G', 'H') FOR UPDATE"),
              "ok");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectBox("anything it was saving has not been saved", AnswerYes);
    {
        testdb::EndWhileWaiting restart(GetSpid());
        testdb::RunAsUserAction([&] { DeleteTicked(list, all.split(u',')); });
    }
    ui->verify();
    EXPECT_EQ(ui->shown.size(), 2);
    EXPECT_EQ(Ids(list.grid), all);
    for (int r = 1; r <= list.grid->maxRows(); ++r)
        EXPECT_EQ(list.grid->value(1, r), "1") << "row " << r;
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT string_agg(answerid::text, ',' ORDER BY answerid) FROM kv_answertype")),
              all);
}

// A list's reload that finds the connection lost (the server restarted while the list was up):
// once connected again, the rows of the same select stay, and those of another select (another
// organisation chosen) never show under it.
TEST_F(ListDeleteFailure, AReloadThatFindsTheConnectionLostKeepsOnlyTheRowsOfItsOwnSelect)
{
    struct Case {
        const char* what;
        std::function<void(frmAnswerType1&)> action;
        QString shown;
    };
    const Case cases[] = {
        // (the edit screen, whose opening met the loss, is not shown; the list reloads)
        {"Add", [](frmAnswerType1& l) { l.cmdAdd_Click(); }, "A,B,C,D"},
        {"another organisation is chosen", [](frmAnswerType1& l) { SelectOrganisation(l.cboOrgan, "ORGF"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmAnswerType1 list;
        ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
        ASSERT_EQ(Ids(list.grid), "A,B,C,D");
        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
        ui->expectBox("has been lost", AnswerYes);
        testdb::RunAsUserAction([&] { c.action(list); });
        ui->verify();
        EXPECT_EQ(Ids(list.grid), c.shown);
    }
}

} // namespace
