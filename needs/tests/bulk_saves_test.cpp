// The saves of many rows of one kind, each sent as one statement of the rows' calls of the
// kind's own write function: several thousand rows store exactly what was sent, and a bad
// row in the middle writes nothing and is named.
#include "core/callrows.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <functional>

namespace {

constexpr int kRows = 3000;

class BulkSaves : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BULK', 'Bulk Org');"
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('BULK', 'D1', 'Everyone');"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('BULK', 'CC1', 'All');"
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, status)"
            " SELECT 'BULK', 'B' || lpad(g::text, 5, '0'), 'Employee ' || g, 'D1', 'CC1', 'A'"
            " FROM generate_series(1, %1) g;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BULK', 'SK', 'Skill');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('BULK', 'CT', 'Attendance');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn)"
            " VALUES ('BULK', 'C1', 'Safety', 'SK', 10, 1);"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('BULK', 'P1', 'Provider');"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
            " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
            " VALUES ('BULK', 'C1', '2027-03-01', '2027-03-05', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01',"
            " 1, %1, 1, 2, 'SBL', 'CT');"
            "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('bulkuser', 'Bulk', 'ALL');"
            "INSERT INTO kv_userassignfinance VALUES ('bulkuser', 'BULK', 'CC1');"
            "INSERT INTO wn_tnaperiod VALUES ('BULK', 2027, '2026-10-01', '2026-12-31', '0');")
                         .arg(kRows));
        gUserID = QStringLiteral("bulkuser");
    }

    static QString Emp(int i) { return QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')); }
    // A remark that travels with blanks, quotes, commas, braces and backslashes.
    static QString Remark(int i)
    {
        static const QStringList odd{"", "a, b", "{x}", "\"q\"", "back\\slash", "NULL", "ñ €"};
        return odd[i % odd.size()] + QString::number(i);
    }

    struct Kind {
        const char* what;
        QString fn;
        std::function<QStringList(int)> row;     // the arguments of employee i (1-based)
        std::function<QString(int)> stored;      // what employee i's row reads back as
        QString readBack;                        // the stored rows, by employee
        int empCol;                              // the argument holding the employee id
        std::function<void()> before;            // what the kind needs first
    };

    static std::vector<Kind> Kinds()
    {
        return {
            {"needs", "sp_kv_insdeltnatransaction",
             [](int i) { return QStringList{"BULK", "C1", "CC1", "2027", Emp(i), "ADD", "P"}; },
             [](int i) { return Emp(i) + "|P|bulkuser"; },
             "SELECT empid || '|' || status || '|' || enteredby FROM kv_tnatransaction WHERE regisno = 'BULK'"
             " ORDER BY empid",
             4, [] {}},
            {"participants", "sp_kv_InsUpdDelGrpEmpCourse",
             [](int i) { return QStringList{"BULK", "C1", "01/03/2027", QString::number(1 + i % 2), Emp(i), "P", "UPD"}; },
             [](int i) { return Emp(i) + "|" + QString::number(1 + i % 2) + "|P"; },
             "SELECT empid || '|' || batchid || '|' || status FROM kv_grpempcourse WHERE regisno = 'BULK' ORDER BY empid",
             4, [] {}},
            {"records", "sp_kv_insUpdDelTrainingTransaction",
             [](int i) {
                 return QStringList{"BULK", Emp(i), "C1", "01/03/2027", "05/03/2027", Remark(i), "P1", "add",
                                    "R" + QString::number(i)};
             },
             [](int i) { return Emp(i) + "|" + Remark(i) + "|R" + QString::number(i); },
             "SELECT empid || '|' || remark || '|' || referenceno FROM kv_trainingtransaction WHERE regisno = 'BULK'"
             " ORDER BY empid",
             1, [] {}},
            {"participants of one batch", "sp_kv_InsUpdDelGrpEmpCourse",
             [](int i) { return QStringList{"BULK", "C1", "01/03/2027", "2", Emp(i), "A", "UPD"}; },
             [](int i) { return Emp(i) + "|2|A"; },
             "SELECT empid || '|' || batchid || '|' || status FROM kv_grpempcourse WHERE regisno = 'BULK' ORDER BY empid",
             4, [] { testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse WHERE regisno = 'BULK'")); }},
            {"records of one remark", "sp_kv_insUpdDelTrainingTransaction",
             [](int) {
                 return QStringList{"BULK", "", "C1", "02/03/2027", "05/03/2027", "a, \"b\" {c}", "Provider", "ADD", "R"};
             },
             [](int i) { return Emp(i) + "|2027-03-02|a, \"b\" {c}|P1"; },
             "SELECT empid || '|' || datestart || '|' || remark || '|' || providerid FROM kv_trainingtransaction"
             " WHERE regisno = 'BULK' AND datestart = '2027-03-02' ORDER BY empid",
             1, [] {}},
            {"attendance", "sp_kv_InsUpdDelTrainAtt",
             [](int i) {
                 return QStringList{"BULK", Emp(i), "C1", "01/03/2027", "1", "02/03/2027", i % 3 ? "1" : "0",
                                    i % 3 ? "0" : "1", Remark(i), "overall", "UPD"};
             },
             [](int i) { return Emp(i) + "|" + (i % 3 ? "1|0|" : "0|1|") + Remark(i); },
             "SELECT empid || '|' || attend || '|' || absent || '|' || remark FROM kv_trainattendance"
             " WHERE regisno = 'BULK' ORDER BY empid",
             1, [] {
                 testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse WHERE regisno = 'BULK';"
                                             "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid,"
                                             " status) SELECT 'BULK', 'C1', '2027-03-01', 1, empid, 'AN'"
                                             " FROM yv_employee WHERE regisno = 'BULK'"));
             }},
        };
    }
    static QStringList Stored(const Kind& k) { return QueryRows(k.readBack); }

    // Runs the saves, each in a session of its own, all at once; every one must go through,
    // and the rows `storedSql` reads, joined by ";", must be one of `sets` whole.
    static void ExpectOneWholeSet(const QStringList& scripts, const QStringList& sets, const QString& storedSql)
    {
        testdb::expectOneWholeList(scripts, sets, [&] { return QueryRows(storedSql).join(u';'); });
    }
};

TEST_F(BulkSaves, SeveralThousandRowsStoreExactlyWhatWasSent)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.what);
        k.before();
        QVector<QStringList> rows;
        QStringList expected;
        for (int i = 1; i <= kRows; ++i) {
            rows.append(k.row(i));
            rows.last()[k.empCol] = Emp(i);
            expected << k.stored(i);
        }
        Transaction tx;
        ASSERT_TRUE(ExecRows(k.fn, rows));
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(Stored(k), expected);
    }
}

TEST_F(BulkSaves, RepeatedTicksAndStoredNeedsAreLeftAsTheCallsLeaveThem)
{
    // Ticks of one save without its DEL: an employee twice (once in other case) and one whose
    // need is stored already.  The companion stores what the calls one by one store: the first
    // spelling of each employee once, the stored need as it was.
    auto row = [](const QString& emp) { return QStringList{"BULK", "C1", "CC1", "2027", emp, "ADD", "P"}; };
    const QVector<QStringList> rows{row("B00001"), row("b00003"), row("B00002"), row("B00003"), row("b00001")};
    const QString needs = "SELECT empid || '|' || enteredby FROM kv_tnatransaction WHERE regisno = 'BULK' ORDER BY empid";
    auto run = [&](bool oneStatement) {
        testdb::psql("DELETE FROM kv_tnatransaction WHERE regisno = 'BULK';"
                     "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby)"
                     " VALUES ('BULK', 'C1', 'CC1', 2027, 'B00002', 'other')");
        Transaction tx;
        if (oneStatement) {
            EXPECT_EQ(FunctionWrite("sp_kv_insdeltnatransaction_rows", {ArgumentTable(rows)}), "ok");
        } else {
            for (const QStringList& r : rows)
                EXPECT_EQ(FunctionWrite("sp_kv_insdeltnatransaction", r), "ok");
        }
        EXPECT_TRUE(tx.commit());
        return QueryRows(needs);
    };
    const QStringList oneByOne = run(false);
    EXPECT_EQ(oneByOne, (QStringList{"B00001|bulkuser", "B00002|other", "b00003|bulkuser"}));
    EXPECT_EQ(run(true), oneByOne);
}

TEST_F(BulkSaves, ABadRowInTheMiddleWritesNothingAndIsNamed)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.what);
        k.before();
        QVector<QStringList> rows;
        QStringList names;
        for (int i = 1; i <= kRows; ++i) {
            rows.append(k.row(i));
            rows.last()[k.empCol] = Emp(i);
            names << Emp(i);
        }
        rows[kRows / 2][k.empCol] = "Z9";   // no such employee
        ui->expectBox(names[kRows / 2]);
        EXPECT_FALSE(ExecRows(k.fn, rows, names));
        EXPECT_EQ(gFailedRow, names[kRows / 2]);
        EXPECT_EQ(Stored(k), QStringList{});
        ui->verify();
    }
}

// A function with a companion for many rows (kv_call_rows then writes the rows in one go):
// a save with a bad row of each kind the function checks fails as that row's own call fails
// (same SQLSTATE and message), names that row and writes nothing; the companion alone
// refuses those rows too, and writes what the calls would for good ones.
TEST_F(BulkSaves, ACompanionRefusesEveryBadRowAsItsCallDoes)
{
    constexpr int n = 20, bad = 11;   // the bad row, counting from 1
    struct Case {
        const char* what;
        QString fn;
        QStringList row;             // every row's arguments, the employee's left out
        int empCol;
        int failing;                 // the row that fails (the bad one, or 1 when all do)
        std::function<void(QStringList&)> spoil;   // makes the bad row bad (none: all are)
        QString setup, undo;         // fixture changes of the case, and their undoing
        QString stored;              // the rows the function writes, counted
    };
    const QStringList needs{"BULK", "C1", "CC1", "2027", "", "ADD", "P"};
    const QStringList participants{"BULK", "C1", "01/03/2027", "1", "", "P", "UPD"};
    const QStringList records{"BULK", "", "C1", "01/03/2027", "05/03/2027", "r", "P1", "add", "ref"};
    const QString needRows = "SELECT count(*) FROM kv_tnatransaction WHERE regisno = 'BULK'";
    const QString participantRows = "SELECT count(*) FROM kv_grpempcourse WHERE regisno = 'BULK'";
    const QString recordRows = "SELECT count(*) FROM kv_trainingtransaction WHERE regisno = 'BULK'";
    auto set = [](int col, const QString& v) { return [col, v](QStringList& r) { r[col] = v; }; };
    const std::vector<Case> cases{
        {"needs: unknown employee", "sp_kv_insdeltnatransaction", needs, 4, bad, set(4, "Z9"), "", "", needRows},
        {"needs: blank employee", "sp_kv_insdeltnatransaction", needs, 4, bad, set(4, " "), "", "", needRows},
        {"needs: employee id too long", "sp_kv_insdeltnatransaction", needs, 4, bad, set(4, "B000110000000"), "", "",
         needRows},
        {"needs: employee of another cost centre", "sp_kv_insdeltnatransaction", needs, 4, bad, nullptr,
         "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('BULK', 'CC2', 'Two');"
         "UPDATE yv_employee SET costcode = 'CC2' WHERE empid = 'B00011'",
         "UPDATE yv_employee SET costcode = 'CC1' WHERE empid = 'B00011'", needRows},
        {"needs: resigned employee", "sp_kv_insdeltnatransaction", needs, 4, bad, nullptr,
         "UPDATE yv_employee SET status = 'R' WHERE empid = 'B00011'",
         "UPDATE yv_employee SET status = 'A' WHERE empid = 'B00011'", needRows},
        {"needs: unknown status", "sp_kv_insdeltnatransaction", needs, 4, bad, set(6, "X"), "", "", needRows},
        {"needs: locked year", "sp_kv_insdeltnatransaction", needs, 4, 1, nullptr,
         "UPDATE wn_tnaperiod SET lock = '1' WHERE regisno = 'BULK'",
         "UPDATE wn_tnaperiod SET lock = '0' WHERE regisno = 'BULK'", needRows},
        {"needs: no right for the cost centre", "sp_kv_insdeltnatransaction", needs, 4, 1, nullptr,
         "DELETE FROM kv_userassignfinance WHERE userid = 'bulkuser'",
         "INSERT INTO kv_userassignfinance VALUES ('bulkuser', 'BULK', 'CC1')", needRows},
        {"participants: unknown employee", "sp_kv_InsUpdDelGrpEmpCourse", participants, 4, bad, set(4, "Z9"), "", "",
         participantRows},
        {"participants: blank employee", "sp_kv_InsUpdDelGrpEmpCourse", participants, 4, bad, set(4, ""), "", "",
         participantRows},
        {"participants: unknown status", "sp_kv_InsUpdDelGrpEmpCourse", participants, 4, bad, set(5, "AN"), "", "",
         participantRows},
        {"participants: not a batch of the run", "sp_kv_InsUpdDelGrpEmpCourse", participants, 4, bad, set(3, "9"), "",
         "", participantRows},
        {"participants: no such run", "sp_kv_InsUpdDelGrpEmpCourse", participants, 4, 1, nullptr,
         "DELETE FROM kv_courseschedule WHERE regisno = 'BULK'",
         "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
         " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
         " VALUES ('BULK', 'C1', '2027-03-01', '2027-03-05', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01',"
         " 1, 3000, 1, 2, 'SBL', 'CT')",
         participantRows},
        {"records: unknown employee", "sp_kv_insUpdDelTrainingTransaction", records, 1, bad, set(1, "Z9"), "", "",
         recordRows},
        {"records: the record exists", "sp_kv_insUpdDelTrainingTransaction", records, 1, bad, nullptr,
         "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid)"
         " VALUES ('BULK', 'B00011', 'C1', '2027-03-01', '2027-03-01', 'P1')",
         "DELETE FROM kv_trainingtransaction WHERE regisno = 'BULK'", recordRows + " AND remark = 'r'"},
        {"records: the same employee twice", "sp_kv_insUpdDelTrainingTransaction", records, 1, bad, set(1, "b00003"),
         "", "", recordRows},
        {"records: remark too long", "sp_kv_insUpdDelTrainingTransaction", records, 1, bad, set(5, QString(501, 'x')),
         "", "", recordRows},
        {"records: unknown provider", "sp_kv_insUpdDelTrainingTransaction", records, 1, 1, set(6, "P9"), "", "",
         recordRows},
        {"records: end before start", "sp_kv_insUpdDelTrainingTransaction", records, 1, 1, set(4, "28/02/2027"), "",
         "", recordRows},
        {"records: unknown course", "sp_kv_insUpdDelTrainingTransaction", records, 1, 1, set(2, "C9"), "", "",
         recordRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.setup.isEmpty())
            testdb::psql(c.setup);
        // every row good, or the bad row spoiled (every row, when all fail)
        auto make = [&c](bool spoiled) {
            QVector<QStringList> rows;
            for (int i = 1; i <= n; ++i) {
                rows.append(c.row);
                rows.last()[c.empCol] = Emp(i);
                if (spoiled && c.spoil && (c.failing == 1 || i == bad))
                    c.spoil(rows.last());
            }
            return rows;
        };
        const QVector<QStringList> rows = make(true);
        QStringList names;
        for (int i = 1; i <= n; ++i)
            names << Emp(i);
        const QString before = QueryValue(c.stored);
        const QString companion = QStringLiteral("SELECT FROM %1_rows(?)").arg(c.fn);
        // the failing row's own call, and what came before it, undone
        QString own;
        {
            Transaction tx;
            for (int i = 0; i < c.failing - 1; ++i)
                ASSERT_EQ(FunctionWrite(c.fn, rows[i]), "ok");
            own = FunctionWrite(c.fn, rows[c.failing - 1]);
        }
        ASSERT_NE(own, "ok");
        {
            Transaction tx;
            EXPECT_FALSE(ExecRowsQuiet(c.fn, rows, names));
            EXPECT_EQ(gFailedRow, names[c.failing - 1]);
            EXPECT_EQ(gLastState + ' ' + gLastError.mid(names[c.failing - 1].size() + 2), own);
        }
        {
            Transaction tx;
            EXPECT_FALSE(ExecSQLQuiet(Sql(companion, {ArgumentTable(rows)})));
        }
        EXPECT_EQ(QueryValue(c.stored), before);
        // the good rows: the companion alone writes what the calls would
        if (!c.undo.isEmpty())
            testdb::psql(c.undo);
        {
            Transaction tx;
            EXPECT_TRUE(ExecSQLQuiet(Sql(companion, {ArgumentTable(make(false))}))) << gLastError.toStdString();
            EXPECT_TRUE(tx.commit());
        }
        EXPECT_EQ(QueryValue(c.stored).toInt(), before.toInt() + n);
        testdb::psql(QStringLiteral("DELETE FROM kv_tnatransaction WHERE regisno = 'BULK';"
                                    "DELETE FROM kv_grpempcourse WHERE regisno = 'BULK';"
                                    "DELETE FROM kv_trainingtransaction WHERE regisno = 'BULK'"));
    }
}

// The duplicate check of the records by course (kv_check_rows with the check's companion):
// the first row, in row order, whose record exists answers, whether or not a later row is bad.
TEST_F(BulkSaves, ACheckCompanionAnswersTheFirstRowWhoseRecordExists)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid)"
        " VALUES ('BULK', 'B00007', 'C1', '2027-03-01', '2027-03-01', 'P1'),"
        " ('BULK', 'B00015', 'C1', '2027-03-01', '2027-03-01', 'P1')"));
    auto rows = [](int from, const QString& dateOfRow11) {
        QVector<QStringList> r;
        for (int i = from; i <= 20; ++i)
            r.append({"BULK", Emp(i).toLower(), "c1", i == 11 ? dateOfRow11 : "1/3/2027"});
        return r;
    };
    auto answer = [](const QVector<QStringList>& r) {
        if (!ExecSQLQuiet(CheckRows(QStringLiteral("sp_kv_chkTrainingTransaction"), r)))
            return QStringLiteral("ERR:") + gLastState;
        QStringList out;
        while (NextRow())
            out << gData[1] + '|' + gData[2];
        return out.join(',');
    };
    EXPECT_EQ(answer(rows(1, "1/3/2027")), "7|B00007");
    EXPECT_EQ(answer(rows(8, "1/3/2027")), "8|B00015");
    // rows of several dates (the companion takes one key only) are checked one by one
    EXPECT_EQ(answer(rows(1, "31/02/2027")), "7|B00007");
    EXPECT_EQ(answer(rows(8, "1/3/2026")), "8|B00015");
    EXPECT_EQ(answer(rows(16, "1/3/2027")), "");
}

// Eight workstations replace the needs of one course and cost centre at once, each its own
// ticks in one statement: the saves follow one another on the cost centre's lock, and the
// last set stands whole; two sets never merge.  Each holds its lock a moment; a save that waits
// longer than a function's lock wait (five seconds) for those before it stores nothing.
TEST_F(BulkSaves, NeedsSavedAtOnceFromEightConnectionsLeaveOneWholeSet)
{
    testdb::psql(QStringLiteral("UPDATE ox_users SET password = '!race', passwordkey = '0' WHERE userid = 'bulkuser'"));
    QStringList scripts, sets;
    for (int s = 0; s < 8; ++s) {
        QStringList rows, emps;
        for (int k = 0; k < 5 + s; ++k) {
            const QString emp = Emp(s * 20 + k + 1);
            rows << QStringLiteral("{BULK,C1,CC1,2027,%1,ADD,P}").arg(emp);
            emps << emp;
        }
        scripts << QStringLiteral("SELECT sp_ox_chkLogin('bulkuser', '!race');\n"
                                  "BEGIN;\n"
                                  "SELECT sp_kv_insdeltnatransaction('BULK', 'C1', 'CC1', '2027', '', 'DEL', '');\n"
                                  "SELECT pg_sleep(0.3);\n"
                                  "SELECT kv_call_rows('sp_kv_insdeltnatransaction', '{%1}');\n"
                                  "COMMIT;\n")
                       .arg(rows.join(u','));
        sets << emps.join(u';');
    }
    ExpectOneWholeSet(scripts, sets, QStringLiteral("SELECT empid FROM kv_tnatransaction WHERE regisno = 'BULK'"
                                                    " AND courseid = 'C1' ORDER BY empid"));
}

TEST_F(BulkSaves, ABatchSavedAtOnceFromEightConnectionsKeepsOneWholeSet)
{
    // Each connection saves batch 1 whole in one statement (its DEL, its employees, its CHK)
    // and holds its transaction open a moment; the sets overlap, so each save after the first
    // keeps some employees of the set before it and drops others.
    QStringList scripts, sets;
    for (int s = 0; s < 8; ++s) {
        QStringList rows{QStringLiteral("{BULK,C1,01/03/2027,1,\"\",\"\",DEL}")}, emps;
        for (int k = 0; k < 6; ++k) {
            const QString emp = Emp(s * 3 + k + 1);
            rows << QStringLiteral("{BULK,C1,01/03/2027,1,%1,P,UPD}").arg(emp);
            emps << emp;
        }
        rows << QStringLiteral("{BULK,C1,01/03/2027,1,\"\",\"\",CHK}");
        scripts << QStringLiteral("BEGIN;\n"
                                  "SELECT kv_call_rows('sp_kv_InsUpdDelGrpEmpCourse', '{%1}');\n"
                                  "SELECT pg_sleep(0.3);\n"
                                  "COMMIT;\n")
                       .arg(rows.join(u','));
        sets << emps.join(u';');
    }
    ExpectOneWholeSet(scripts, sets, QStringLiteral("SELECT empid FROM kv_grpempcourse WHERE regisno = 'BULK'"
                                                    " AND batchid = 1 ORDER BY empid"));
}

} // namespace
