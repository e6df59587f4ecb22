#pragma once
// A connected database with one organisation for the training record tests: two courses
// (the second counted in the training needs), two providers (one with quotes in its name,
// the first offering C1), employees in two departments and a resigned one, and two users:
// "hr" sees everyone, "clerk" only department D1.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

inline const QString kOrg = QStringLiteral("ORGR");
inline const QString kQuoted = QStringLiteral("O'Neil \"Best\" Training");

class RecordsFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ReadDateSetting();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gUserAccess = QStringLiteral("ALL");
        gUserID = QStringLiteral("hr");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGR', 'Records Org');"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGR', 'SK', 'Skill');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid, includetn) VALUES"
            " ('ORGR', 'C1', 'Safety', 'SK', 0), ('ORGR', 'C2', 'Leadership', 'SK', 1);"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES"
            " ('ORGR', 'P1', 'Alpha Training'), ('ORGR', 'P2', 'O''Neil \"Best\" Training');"
            "INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position) VALUES ('ORGR', 'C1', 'P1', 1);"
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGR', 'D1', 'Finance'),"
            " ('ORGR', 'D2', 'Sales');"
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, status) VALUES"
            " ('ORGR', 'E1', 'Ann', 'D1', 'A'), ('ORGR', 'E2', 'Bob', 'D1', 'A'),"
            " ('ORGR', 'E3', 'Cid', 'D2', 'A'), ('ORGR', 'E4', 'Dee', 'D1', 'R');"
            "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('FINONLY', 'ORGR', 'D1');"
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled) VALUES"
            " ('hr', 'HR', 'x', '0', 'ALL', '0'), ('clerk', 'Clerk', 'x', '0', 'FINONLY', '0');"));
    }

    // Runs a function quietly; gLastState tells why it failed.
    static bool Call(const char* proc, const QStringList& args)
    {
        return ExecSQLQuiet(Proc(QString::fromLatin1(proc), args));
    }
    // Every row of a function, columns joined by "|"; a failure fails the test.
    static QStringList Rows(const char* proc, const QStringList& args)
    {
        QStringList rows;
        if (!ExecSQLQuiet(Proc(QString::fromLatin1(proc), args))) {
            ADD_FAILURE() << proc << " failed: " << gLastError.toStdString();
            return rows;
        }
        while (NextRow())
            rows << gData.columns().join(u'|');
        return rows;
    }
    // The nine arguments of the write.
    static QStringList Write(const QString& emp, const QString& course, const QString& start, const QString& end,
                             const QString& provider, const QString& mode, const QString& ref = QString(),
                             const QString& remark = QString())
    {
        return {kOrg, emp, course, start, end, remark, provider, mode, ref};
    }
    static void AddRecord(const QString& emp, const QString& course, const QString& start, const QString& end,
                          const QString& ref = QString())
    {
        ASSERT_TRUE(Call("sp_kv_insUpdDelTrainingTransaction",
                         Write(emp, course, start, end, QStringLiteral("Alpha Training"), QStringLiteral("ADD"), ref)))
            << gLastError.toStdString();
    }
    // The stored records: employee|course|start|end|provider id|reference no, in key order.
    static QStringList Stored()
    {
        return QueryRows(QStringLiteral(
            "SELECT empid::text, courseid::text, to_char(datestart, 'DD/MM/YYYY'), to_char(dateend, 'DD/MM/YYYY'),"
            " providerid::text, referenceno FROM kv_trainingtransaction ORDER BY empid, courseid, datestart"));
    }
};
