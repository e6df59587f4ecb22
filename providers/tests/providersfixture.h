/*
 * Gives each providers test a database in which organisation ORGP has no training providers,
 * trainers, trainer education or experience rows, provider or course groupings, employees or
 * access groups, and in which the states and countries tables are empty. It also holds the
 * department, section, grade, title and skill rows that employees and courses refer to, plus a
 * second organisation ORGQ with nothing under it. SetUp clears and refills those tables. The
 * static helpers then either build argument lists for the stored functions or insert fixture rows
 * directly by SQL.
 */
#pragma once
// A connected database with one organisation whose providers, trainers, assignments and
// profiles start empty, and short ways to call the functions and make fixtures.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

// The organisation every helper uses by default; SetUp's SQL and the employee and course inserts
// spell out 'ORGP' literally, so changing this constant alone would split the two.
inline const QString kOrg = QStringLiteral("ORGP");

class ProvidersFixture : public DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs before anything here touches the database.
        DbTest::SetUp();
        ReadDateSetting();
        // Every test starts with access value ALL; a test that checks hidden employees narrows it
        // only after building its fixtures.
        gUserAccess = QStringLiteral("ALL");
        // Trainer-side tables and providers are emptied outright, while employees and access
        // groups are deleted only for ORGP. The organisation, skill and reference rows use ON
        // CONFLICT DO NOTHING, so repeated setups keep one copy of each and never fail on existing
        // rows.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_trainereducation; DELETE FROM kv_trainerexperience;"
            "DELETE FROM kv_grptraincourse; DELETE FROM kv_grptrainerprovider; DELETE FROM kv_trainer;"
            "DELETE FROM kv_trainingprovider; DELETE FROM ox_state; DELETE FROM ox_country;"
            "DELETE FROM yv_accessgroup WHERE regisno = 'ORGP'; DELETE FROM yv_employee WHERE regisno = 'ORGP';"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGP', 'Providers Org'),"
            " ('ORGQ', 'Quiet Org') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGP', 'SK', 'Skill')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGP', 'D1', 'Finance'),"
            " ('ORGP', 'D2', 'Sales') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES"
            " ('ORGP', 'S1', 'Payroll', 'D1') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('ORGP', 'G1', 'Grade One')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('ORGP', 'J1', 'Clerk')"
            " ON CONFLICT DO NOTHING;"));
    }

    // Runs a function quietly; gLastState tells why it failed.
    static bool Call(const char* proc, const QStringList& args)
    {
        // Returns the outcome instead of failing the test, so a test can assert a refusal itself;
        // Proc builds the call from the name and the arguments in order.
        return ExecSQLQuiet(Proc(QString::fromLatin1(proc), args));
    }
    // Every row of a function, columns joined by "|"; a failure fails the test.
    static QStringList Rows(const char* proc, const QStringList& args)
    {
        QStringList rows;
        // A failure marks the test failed but lets it go on, and the caller gets an empty list,
        // the same as a function that returned no rows.
        if (!ExecSQLQuiet(Proc(QString::fromLatin1(proc), args))) {
            ADD_FAILURE() << proc << " failed: " << gLastError.toStdString();
            return rows;
        }
        // Each row's columns are joined in their order, so a row with columns PI and Inside
        // becomes "PI|Inside".
        while (NextRow())
            rows << gData.columns().join(u'|');
        return rows;
    }
    static QStringList ProviderArgs(const QString& id, const QString& name, const QString& type,
                                    const QString& mode, const QString& org = kOrg)
    {
        // The argument list is org, id, name, type, then nine empty strings, then "0", "1" and the
        // mode: sixteen values in all, e.g. ORGP, PA, Alpha, E, nine blanks, 0, 1, ADD.
        QStringList a{org, id, name, type};
        a << QStringList(9) << QStringLiteral("0") << QStringLiteral("1") << mode;
        return a;
    }
    static void AddProvider(const QString& id, const QString& name, const QString& type,
                            const QString& org = kOrg)
    {
        // ASSERT_TRUE in a void helper returns only from this helper on failure, not from the
        // calling test; the function's error text is attached to the failure.
        ASSERT_TRUE(Call("sp_kv_insUpdDelTrainProType", ProviderArgs(id, name, type, QStringLiteral("ADD"), org)))
            << gLastError.toStdString();
    }
    static void AddTrainer(const QString& id, const QString& name, const QString& empid,
                           const QString& provider, const QString& org = kOrg)
    {
        // An empty empid is passed through as an empty string; the provider is the fifth argument
        // and the mode the sixth.
        ASSERT_TRUE(Call("sp_kv_insUpdDelTrainerType", {org, id, name, empid, provider, QStringLiteral("ADD")}))
            << gLastError.toStdString();
    }
    // An internal provider PI and an external one PE; employees E1 and E2 of Finance, whom the
    // access value SALES does not admit, and E10 of Sales, whom it admits.
    static void AddProvidersAndEmployeesOfSales()
    {
        AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
        AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
        AddEmployee(QStringLiteral("E1"));
        AddEmployee(QStringLiteral("E2"));
        // E10 is put in D2, the department the SALES access row below names; E1 and E2 take the
        // default D1.
        AddEmployee(QStringLiteral("E10"), QString(), QStringLiteral("D2"));
        testdb::psql(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('SALES', 'ORGP', 'D2')"));
    }
    static void AddEmployee(const QString& empid, const QString& name = QString(),
                            const QString& dept = QStringLiteral("D1"))
    {
        // Values are spliced into the SQL text with arg, not bound, so ids and names must hold no
        // single quote. An empty name becomes "Employee " plus the id. Because of ON CONFLICT DO
        // NOTHING, adding an existing employee again keeps the first row's name and department.
        testdb::psql(QStringLiteral("INSERT INTO yv_employee (regisno, empid, empname, deptcode, sectioncode,"
                                    " gradecode, titlecode) VALUES ('ORGP', '%1', '%2', '%3', 'S1', 'G1', 'J1')"
                                    " ON CONFLICT DO NOTHING")
                         .arg(empid, name.isEmpty() ? QStringLiteral("Employee ") + empid : name, dept));
    }
    static void AddCourse(const QString& id)
    {
        // The id fills both %1 markers, so course C1 is described as "Course C1"; it relies on the
        // skill SK that SetUp inserts.
        testdb::psql(QStringLiteral("INSERT INTO kv_course (regisno, courseid, description, skillid)"
                                    " VALUES ('ORGP', '%1', 'Course %1', 'SK') ON CONFLICT DO NOTHING").arg(id));
    }
};
