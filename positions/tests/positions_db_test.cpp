// The position functions through the query layer: the master list, the structures of a
// position with their scores, the employees' position records and the score limits.
#include "positions/tests/positionsfixture.h"

#include <QDate>

namespace {

// Calls the position stored procedures directly for organisation ORGP (the constant O): Rows
// returns result rows as strings and State returns "ok" or a state code. The tests cover the
// position master, the structures assigned to a position with their scores, employees' current and
// target position records, and the score limits. Each test seeds what it needs through the same
// write procedures, so a failing ASSERT stops the test before checks that depend on that data.
const QString O = QStringLiteral("ORGP");

class PositionsDb : public PositionsFixture {};

TEST_F(PositionsDb, PositionMasterSelectsChecksAndWrites)
{
    // ALL gives a leading 0 then id, description and remark; ID lists ids starting with the text
    // regardless of case, and IDDETAIL ignores a trailing space and adds the status.
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "", "ALL"}),
              QStringList({"0|P1|Clerk|r1", "0|P2|Manager|", "0|P3|Retired post|"}));
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "p", "ID"}), QStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "%%", "NAME"}), QStringList());  // a typed % is literal
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "MAN%", "NAME"}), QStringList({"Manager"}));
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "p1 ", "IDDETAIL"}), QStringList({"P1|Clerk|r1|1"}));
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "retired POST", "NAMEDETAIL"}), QStringList({"P3|Retired post||0"}));
    // An unknown mode yields a single ERR: row carrying the state.
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "", "BOGUS"}), QStringList({"ERR:22023"}));

    struct Check {
        const char *id, *desc, *mode, *answer;
    };
    // The check returns the clashing id when an ADD reuses an id (regardless of case), -999 when
    // the description belongs to another position, and no rows when the entry is free; P1 keeping
    // its own description on UPD is no clash.
    for (const Check& c : {Check{"p1", "New", "ADD", "P1"}, Check{"P9", "clerk", "ADD", "-999"},
                           Check{"P9", "New", "ADD", ""}, Check{"P2", "Clerk", "UPD", "-999"},
                           Check{"P1", "Clerk", "UPD", ""}})
        EXPECT_EQ(Rows("sp_kv_chkPosition", {O, c.id, c.desc, c.mode}).join(u','), QString::fromLatin1(c.answer))
            << c.id << c.mode;

    struct WriteCase {
        QString id, desc, remark, status, mode, state;
    };
    // A 21-character remark, an 11-character id and an empty description are refused with 22023;
    // UPD or DEL of an unknown id gives P0002.
    const QList<WriteCase> writes = {
        {"P4", "Analyst", QString(20, u'r'), "0", "ADD", "ok"},
        {"P5", "Other", QString(21, u'r'), "1", "ADD", "22023"},
        {"ABCDEFGHIJK", "Eleven", "", "1", "ADD", "22023"},
        {"P6", "", "", "1", "ADD", "22023"},
        {"P\"7", "O'Brien \"x\" %_", "", "1", "ADD", "ok"},
        {"P4", "Analyst II", "", "1", "UPD", "ok"},
        {"NOPE", "Gone", "", "1", "UPD", "P0002"},
        {"NOPE", "", "", "", "DEL", "P0002"},
    };
    for (const WriteCase& w : writes)
        EXPECT_EQ(State("sp_kv_insUpdDelPosition", {O, w.id, w.desc, w.remark, w.status, w.mode}), w.state)
            << w.id.toStdString() << w.mode.toStdString();
    // P4 was added and then updated, so the detail shows the update: Analyst II, remark cleared,
    // status 1.
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "P4", "IDDETAIL"}), QStringList({"P4|Analyst II||1"}));
    EXPECT_EQ(Rows("sp_kv_selPosition", {O, "P\"7", "IDDETAIL"}), QStringList({"P\"7|O'Brien \"x\" %_||1"}));
}

TEST_F(PositionsDb, StructuresAndLimitsGoWithThePositionButRecordsKeepItInUse)
{
    // P1 gets a structure and a limit, and E1 a record in P2, so the checks can tell which links
    // block a delete.
    ASSERT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "P1", "S1", "40", "UPD"}), "ok");
    ASSERT_EQ(State("sp_kv_InsUpdDelCompScore", {O, "P1", "~~ALL~~", "0", "50", "1", "0", "ADD"}), "ok");
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {O, "E1", "P2", "1", "01/01/1900", "01/02/2020", "", "ADD"}), "ok");

    // A delete check returns the id when blocked: structures and limits do not block P1, E1's
    // record blocks P2, and S1 is blocked by its use in P1.
    EXPECT_EQ(Rows("sp_kv_chkPosition", {O, "P1", "", "DEL"}), QStringList());
    EXPECT_EQ(Rows("sp_kv_chkPosition", {O, "P2", "", "DEL"}), QStringList({"P2"}));
    EXPECT_EQ(Rows("sp_kv_chkCompetencySub", {O, "S1", "", "DEL"}), QStringList({"S1"}));
    EXPECT_EQ(Rows("sp_kv_chkCompetencySub", {O, "S2", "", "DEL"}), QStringList());

    // Deleting P1 removes its structure and limit rows too, so both counts must sum to zero.
    EXPECT_EQ(State("sp_kv_insUpdDelPosition", {O, "P1", "", "", "", "DEL"}), "ok");
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_positioncomp").toInt()
                  + QueryValue("SELECT count(*) FROM kv_compminscore").toInt(), 0);
}

TEST_F(PositionsDb, StructureItemsCarryTheScoreBeforeTheCodeAndSavesReplaceTheSet)
{
    for (const auto& [sub, score] : {std::pair{"S1", "100"}, std::pair{"S2", "7"}})
        ASSERT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "P1", sub, score, "UPD"}), "ok");

    const QStringList selected = Rows("sp_kv_SelGrpPositionComp", {O, "P1", "SELECTED"});
    ASSERT_EQ(selected.size(), 2);
    // Each item ends with a 10-character score field and then a 10-character code field; for S1
    // the last 20 characters read 100 padded to 10, then S1 padded to 10.
    for (const QString& item : selected) {
        SCOPED_TRACE(item.toStdString());
        EXPECT_EQ(item.right(10).trimmed(), item.contains("One") ? "S1" : "S2");
        EXPECT_EQ(item.right(20).left(10).trimmed(), item.contains("One") ? "100" : "7");
    }
    const QStringList available = Rows("sp_kv_SelGrpPositionComp", {O, "P1", "AVAILABLE"});
    ASSERT_EQ(available.size(), 1);  // the inactive S4 is not offered
    EXPECT_EQ(available[0].right(10).trimmed(), "S3");
    // Available structures leave the score field blank.
    EXPECT_TRUE(available[0].right(20).left(10).trimmed().isEmpty());
    // SCORE mode gives the padded description and code, then | and the score.
    EXPECT_EQ(Rows("sp_kv_SelGrpPositionComp", {O, "P1", "SCORE"}).join(u','),
              QStringList({"Sub One         S1|100", "Sub Two         S2|7"}).join(u','));

    // A description shows whole (50 characters), so two that share their first 30 differ.
    const QString longer = QStringLiteral("Communication with customers and suppliers: B2B");
    testdb::psql(QStringLiteral("UPDATE kv_competencysub SET description = '%1' WHERE comsubid = 'S3'").arg(longer));
    // S3's 47-character description must come back whole at the start of its item.
    EXPECT_TRUE(Rows("sp_kv_SelGrpPositionComp", {O, "P1", "AVAILABLE"}).value(0).startsWith(longer));
    const QString twin = QStringLiteral("Communication with customers and suppliers: B2C");
    testdb::psql(QStringLiteral("UPDATE kv_competencysub SET description = '%1' WHERE comsubid = 'S1'").arg(twin));
    EXPECT_TRUE(Rows("sp_kv_SelGrpPositionComp", {O, "P1", "SELECTED"}).join(u',').contains(twin));

    struct Case {
        QString sub, score, mode, state;
    };
    // UPDSCORE changes the score of a structure the position has (085 stored as 85) and gives
    // P0002 for S3, which P1 lacks; a score over 100, empty, non-numeric or negative, or an
    // unknown mode, gives 22023.
    const QList<Case> cases = {
        {"S2", "085", "UPDSCORE", "ok"}, {"S2", "101", "UPDSCORE", "22023"}, {"S2", "", "UPDSCORE", "22023"},
        {"S2", "4x", "UPDSCORE", "22023"}, {"S3", "5", "UPDSCORE", "P0002"}, {"S3", "-1", "UPD", "22023"},
        {"S3", "5", "NOPE", "22023"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "P1", c.sub, c.score, c.mode}), c.state)
            << c.sub.toStdString() << c.score.toStdString();
    EXPECT_EQ(QueryValue("SELECT score FROM kv_positioncomp WHERE comsubid = 'S2'"), "85");

    // DEL with an empty code removes all of the position's structures; for an unknown position it
    // gives P0002.
    EXPECT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "P1", "", "0", "DEL"}), "ok");
    EXPECT_EQ(Rows("sp_kv_SelGrpPositionComp", {O, "P1", "SELECTED"}), QStringList());
    EXPECT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "NOPE", "", "0", "DEL"}), "P0002");
}

// The select, check and write procedure names of one record table; target marks the
// target-position table, whose answers differ in places.
struct Table {
    const char *sel, *chk, *write;
    bool target;
};
const Table kTables[] = {
    {"sp_kv_selEmpPosition", "sp_kv_chkEmpPosition", "sp_kv_insUpdDelEmpPosition", false},
    {"sp_kv_selTargetPosition", "sp_kv_chkTargetPosition", "sp_kv_insUpdDelTargetPosition", true},
};

TEST_F(PositionsDb, BothRecordTablesAnswerEveryKind)
{
    // E1's current position comes first, so that the target table accepts its records.
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {O, "E1", "P1", "1", "01/01/1900", "01/01/2015", "", "ADD"}), "ok");
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.sel);
        const QString w = QString::fromLatin1(t.write), s = QString::fromLatin1(t.sel);
        // The same three records go into each table; 1/6/2020 is listed as 01/06/2020, so dates
        // are read day first and shown with leading zeros.
        for (const QStringList& rec : {QStringList{"P3", "0", "01/03/2018", "old"}, QStringList{"P2", "1", "1/6/2020", "now"},
                                       QStringList{"P2", "0", "01/01/2019", ""}})
            ASSERT_EQ(State(w, {O, "E1", rec[0], rec[1], "01/01/1900", rec[2], rec[3], "ADD"}), "ok");

        struct Kind {
            QString emp, pos, kind;
            QStringList rows;
        };
        // ALL lists records newest first: 0, the description padded before the code, the current
        // flag, the date and the remark.
        QStringList all = {"0|Manager         P2|1|01/06/2020|now", "0|Manager         P2|0|01/01/2019|",
                           "0|Retired post         P3|0|01/03/2018|old"};
        // EMP_POSTN2 lists the records oldest first as id|flag|date|remark.
        QStringList postn2 = {"P3|0|01/03/2018|old", "P2|0|01/01/2019|", "P2|1|01/06/2020|now"};
        QString detail = "||||||05/04/2010|Local";
        if (!t.target) {
            all.append("0|Clerk         P1|0|01/01/2015|");  // saving P2 as current cleared P1's flag
            postn2.prepend("P1|0|01/01/2015|");
        } else {
            detail += "|Manager         P2";
        }
        detail.replace("||||||", "|||Q1|||");
        // With an employee, POSITION lists every position; without one it leaves out the inactive
        // P3. EMP_POSTN1 gives only the current record (none for E2), and DATE lists one
        // position's records oldest first.
        const QList<Kind> kinds = {
            {"E1", "", "POSITION", {"Clerk         P1", "Manager         P2", "Retired post         P3"}},
            {"", "", "POSITION", {"Clerk         P1", "Manager         P2"}},
            {"E1", "", "EMPDETAIL", {detail}},
            {"E1", "", "EMP_POSTN1", {"P2|1|01/06/2020|now"}},
            {"E2", "", "EMP_POSTN1", {}},
            {"E1", "P2", "DATE", {"0|01/01/2019|", "1|01/06/2020|now"}},
            {"E1", "", "ALL", all},
        };
        for (const Kind& k : kinds)
            EXPECT_EQ(Rows(s, {O, k.emp, k.pos, k.kind}), k.rows) << k.kind.toStdString() << k.emp.toStdString();
        if (!t.target) {
            // Saving P2 as current cleared P1's flag.
            EXPECT_EQ(Rows(s, {O, "E1", "", "EMP_POSTN2"}),
                      QStringList({"P1|0|01/01/2015|", "P3|0|01/03/2018|old", "P2|0|01/01/2019|", "P2|1|01/06/2020|now"}));
        } else {
            EXPECT_EQ(Rows(s, {O, "E1", "", "EMP_POSTN2"}), postn2);
        }
    }
}

TEST_F(PositionsDb, RecordChecksAndDatedWrites)
{
    // E1 needs a current position before the target table accepts its records, as the refusal for
    // E2 at the end shows.
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {O, "E1", "P1", "1", "01/01/1900", "01/01/2015", "", "ADD"}), "ok");
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.sel);
        const QString w = QString::fromLatin1(t.write), c = QString::fromLatin1(t.chk);
        ASSERT_EQ(State(w, {O, "E1", "P2", "0", "01/01/1900", "01/01/2020", "", "ADD"}), "ok");
        ASSERT_EQ(State(w, {O, "E1", "P2", "0", "01/01/1900", "01/01/2021", "", "ADD"}), "ok");

        struct Chk {
            QString old, now, mode;
            bool refused;
        };
        // The check returns rows when another E1/P2 record already has the new date: ADD on
        // 01/01/2020 clashes, UPD keeping its own date does not, and UPD moving 01/01/2020 onto
        // 01/01/2021 does.
        for (const Chk& k : {Chk{"01/01/1900", "01/01/2020", "ADD", true}, Chk{"01/01/1900", "02/01/2020", "ADD", false},
                             Chk{"01/01/2020", "01/01/2020", "UPD", false}, Chk{"01/01/2020", "01/01/2021", "UPD", true},
                             Chk{"01/01/2020", "05/01/2020", "UPD", false}})
            EXPECT_EQ(!Rows(c, {O, "E1", "P2", k.old, k.now, k.mode}).isEmpty(), k.refused)
                << k.old.toStdString() << k.now.toStdString() << k.mode.toStdString();

        struct WriteCase {
            QString flag, old, now, remark, mode, state;
        };
        // 01/01/2020 moves to 03/01/2020, so a second move from 01/01/2020 gives P0002.
        // 31/04/2020, an empty date and a 501-character remark give 22023. The two DELs then
        // remove the 2021 and 03/01/2020 records, the repeat gives P0002, and DATE lists nothing.
        const QList<WriteCase> writes = {
            {"0", "01/01/2020", "03/01/2020", "moved", "UPD", "ok"},
            {"0", "01/01/2020", "04/01/2020", "", "UPD", "P0002"},
            {"0", "01/01/1900", "31/04/2020", "", "ADD", "22023"},
            {"0", "01/01/1900", "", "", "ADD", "22023"},
            {"0", "01/01/1900", "06/01/2020", QString(501, u'r'), "ADD", "22023"},
            {"", "01/01/1900", "01/01/2021", "", "DEL", "ok"},   // history: by the new date
            {"0", "03/01/2020", "09/09/2099", "", "DEL", "ok"},  // screen: by the old date
            {"", "01/01/1900", "01/01/2021", "", "DEL", "P0002"},
        };
        for (const WriteCase& x : writes)
            EXPECT_EQ(State(w, {O, "E1", "P2", x.flag, x.old, x.now, x.remark, x.mode}), x.state)
                << x.old.toStdString() << x.now.toStdString() << x.mode.toStdString();
        EXPECT_EQ(Rows(QString::fromLatin1(t.sel), {O, "E1", "P2", "DATE"}), QStringList());
    }
    // E2 has no current position, so its target record is refused with P0001.
    EXPECT_EQ(State("sp_kv_insUpdDelTargetPosition", {O, "E2", "P2", "0", "01/01/1900", "01/01/2020", "", "ADD"}),
              "P0001");
}

TEST_F(PositionsDb, FourValueTargetWritesKeepOneCurrentTarget)
{
    const QString w = QStringLiteral("sp_kv_insUpdDelTargetPosition");
    // Formatted day first, as the selects return dates; the four-value writes below store today's
    // date.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(State(w, {O, "E1", "P2", "ADD"}), "P0001");  // no current position yet
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {O, "E1", "P1", "1", "01/01/1900", "01/01/2015", "", "ADD"}), "ok");
    ASSERT_EQ(State(w, {O, "E1", "P1", "0", "01/01/1900", today, "kept", "ADD"}), "ok");

    struct Step {
        QString pos, mode;
        QStringList all;
    };
    // Adding P2 makes it the current target and clears P1's flag; adding P2 again changes nothing;
    // adding P1 flips the flags back; DEL in this form returns ok and leaves both records as they
    // were.
    const QList<Step> steps = {
        {"P2", "ADD", {"0|Clerk         P1|0|" + today + "|kept", "0|Manager         P2|1|" + today + "|"}},
        {"P2", "ADD", {"0|Clerk         P1|0|" + today + "|kept", "0|Manager         P2|1|" + today + "|"}},
        {"P1", "ADD", {"0|Clerk         P1|1|" + today + "|kept", "0|Manager         P2|0|" + today + "|"}},
        {"P1", "DEL", {"0|Clerk         P1|1|" + today + "|kept", "0|Manager         P2|0|" + today + "|"}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(State(w, {O, "E1", s.pos, s.mode}), "ok") << s.pos.toStdString() << s.mode.toStdString();
        EXPECT_EQ(Rows("sp_kv_selTargetPosition", {O, "E1", "", "ALL"}), s.all) << s.pos.toStdString() << s.mode.toStdString();
    }
}

TEST_F(PositionsDb, ScoreLimitsAreFoundByTheirLoadedScore)
{
    ASSERT_EQ(State("sp_kv_InsUpdDelGrpPositionComp", {O, "P1", "S1", "40", "UPD"}), "ok");
    // POSITION lists every position as description then code; COMP lists only the structures P1
    // has.
    EXPECT_EQ(Rows("sp_kv_selCompScore", {O, "", "POSITION"}),
              QStringList({"Clerk         P1", "Manager         P2", "Retired post         P3"}));
    EXPECT_EQ(Rows("sp_kv_selCompScore", {O, "P1", "COMP"}), QStringList({"Sub One         S1"}));

    const QString w = QStringLiteral("sp_kv_InsUpdDelCompScore"), c = QStringLiteral("sp_kv_chkCompScore");
    struct Case {
        QString sub, old, score, training, perf, mode, state;
    };
    // The fourth value is the loaded score: UPD moves S1 from 60 to 70, so a second UPD from 60
    // finds nothing; S9 is refused with 23503.
    const QList<Case> cases = {
        {"S1", "999", "60", "1", "0", "ADD", "ok"},  // the loaded score is not read on ADD
        {"~~ALL~~", "0", "100", "0", "1", "ADD", "ok"},
        {"S1", "0", "101", "0", "0", "ADD", "22023"},
        {"S1", "0", "", "0", "0", "ADD", "22023"},
        {"S9", "0", "5", "0", "0", "ADD", "23503"},
        {"S1", "60", "70", "0", "1", "UPD", "ok"},
        {"S1", "60", "80", "0", "1", "UPD", "P0002"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(State(w, {O, "P1", k.sub, k.old, k.score, k.training, k.perf, k.mode}), k.state)
            << k.sub.toStdString() << k.score.toStdString() << k.mode.toStdString();
    // DETAIL lists the all-structures limit before S1.
    EXPECT_EQ(Rows("sp_kv_selCompScore", {O, "P1", "DETAIL"}),
              QStringList({"0|<All Sub Competencies>    ~~ALL~~|100|0|1", "0|Sub One         S1|70|0|1"}));

    // On ADD the check returns the structure when it already has that score; on UPD keeping the
    // limit's own score is no clash, even with changed flags.
    EXPECT_EQ(Rows(c, {O, "P1", "S1", "0", "70", "0", "0", "ADD"}), QStringList({"S1"}));
    EXPECT_EQ(Rows(c, {O, "P1", "S1", "0", "71", "0", "0", "ADD"}), QStringList());
    EXPECT_EQ(Rows(c, {O, "P1", "S1", "70", "70", "1", "1", "UPD"}), QStringList());
    // With loaded score 0 and score 70, the delete still removes the S1 70 limit; the repeat finds
    // nothing and gives P0002.
    EXPECT_EQ(State(w, {O, "P1", "S1", "0", "70", "0", "0", "DEL"}), "ok");
    EXPECT_EQ(State(w, {O, "P1", "S1", "0", "70", "0", "0", "DEL"}), "P0002");
}

}  // namespace
