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
            "INSERT INTO ox_users (userid, username) VALUES ('bulkuser', 'Bulk');"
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
            expected << k.stored(i);
        }
        Transaction tx;
        ASSERT_TRUE(ExecRows(k.fn, rows));
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(Stored(k), expected);
    }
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

} // namespace
