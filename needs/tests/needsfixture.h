/*
 * Builds the shared fixture for the needs tests. SetUp seeds reference rows with inserts that skip
 * existing ones, sets the global language and module, and then logs in u1. Helpers write rights,
 * periods, exemptions and needs by formatting their values straight into SQL. Other helpers read
 * needs and budgets back as text through queries with bound parameters. NeedsScreens adds a main
 * window that is created after this seeding and destroyed before the base teardown.
 */
#pragma once
// A connected database with one organisation of two cost centres, a few employees (one
// resigned, one moved to the other cost centre), courses flagged for needs or not, two users
// and the first of them logged in; short ways to call the functions.
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

#include <memory>

class NeedsFixture : public DbTest {
protected:
    // The helpers below hard-code 'ORGN' in their SQL, so changing this value alone would not move
    // the rows they write or read.
    static inline const QString kOrg = QStringLiteral("ORGN");

    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        // ON CONFLICT DO NOTHING lets the seed run again over rows an earlier test left without
        // failing, but it also leaves any changed rows as they are.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGN', 'Enn Org'), ('ORGP', 'Pee Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO ox_users (userid, username) VALUES ('u1', 'User One'), ('u2', 'User Two')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('ORGN', 'CCA', 'Alpha'),"
            " ('ORGN', 'CCB', 'Beta'), ('ORGN', 'CCC', 'Gamma') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGN', 'D1', 'Dept One'),"
            " ('ORGN', 'D2', 'Dept Two') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('ORGN', 'G1', 'One'),"
            " ('ORGN', 'G2', 'Two') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('ORGN', 'T1', 'Clerk'),"
            " ('ORGN', 'T2', 'Officer') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, titlecode,"
            " joindate, status, resigndate) VALUES"
            " ('ORGN', 'E1', 'Cara', 'D2', 'CCA', 'G2', 'T1', '2015-01-05', 'A', NULL),"
            " ('ORGN', 'E2', 'Abel', 'D1', 'CCA', 'G1', 'T2', '2018-03-01', 'A', NULL),"
            " ('ORGN', 'E3', 'Bert', 'D1', 'CCA', 'G1', 'T1', '2012-07-09', 'A', NULL),"
            " ('ORGN', 'E4', 'Dora', 'D2', 'CCA', 'G2', 'T2', '2010-02-02', 'R', '2025-06-30'),"
            " ('ORGN', 'E5', 'Emil', 'D1', 'CCB', 'G2', 'T1', '2019-09-09', 'A', NULL)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGN', 'SK1', 'Skill One'),"
            " ('ORGN', 'SK2', 'Skill Two') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn) VALUES"
            " ('ORGN', 'C1', 'Course One', 'SK1', 1000, 1), ('ORGN', 'C2', 'Course Two', 'SK2', 250.5, 1),"
            " ('ORGN', 'C3', 'Course Three', 'SK1', 80, 0) ON CONFLICT DO NOTHING;"));
        // This runs last, so u1 is the acting user for every test unless the test calls Login
        // again.
        Login(QStringLiteral("u1"));
    }

    // The user the connection acts for, as a login records it.
    static void Login(const QString& user)
    {
        // The client-side global and the server session are set together so that screens and
        // server functions see the same user.
        gUserID = user;
        testdb::setSessionUser(user);
    }
    static void Right(const QString& user, const QString& cc)
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_userassignfinance VALUES ('%1', 'ORGN', '%2')").arg(user, cc));
    }
    static void Period(int year, bool locked)
    {
        // The year fills both the key and the dates, so 2027 and true give ('ORGN', 2027,
        // '2027-01-01', '2027-03-31', '1').
        testdb::psql(QStringLiteral("INSERT INTO wn_tnaperiod VALUES ('ORGN', %1, '%1-01-01', '%1-03-31', '%2')")
                         .arg(year)
                         .arg(locked ? 1 : 0));
    }
    static void Exempt(int year, const QString& user)
    {
        // This records the year and user as a kv_unlockuser row for ORGN.
        testdb::psql(QStringLiteral("INSERT INTO kv_unlockuser VALUES ('ORGN', %1, '%2')").arg(year).arg(user));
    }
    // A need recorded directly (as another workstation or an earlier year left it).
    static void Need(const QString& course, const QString& cc, int year, const QString& emp)
    {
        // The entered-by user is always 'u1', whoever is logged in, so C2, CCA, 2027, E1 gives the
        // row ('ORGN', 'C2', 'CCA', 2027, 'E1', 'u1').
        testdb::psql(QStringLiteral("INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid,"
                                    " enteredby) VALUES ('ORGN', '%1', '%2', %3, '%4', 'u1')")
                         .arg(course, cc)
                         .arg(year)
                         .arg(emp));
    }
    static QStringList Needs(const QString& course, const QString& cc, int year)
    {
        // Rows are ordered by empid, so the result does not depend on the order in which needs
        // were saved.
        return QueryRows(QStringLiteral("SELECT empid::text FROM kv_tnatransaction WHERE regisno = 'ORGN'"
                                        " AND courseid = ? AND costcode = ? AND year = ? ORDER BY empid"),
                         {course, cc, QString::number(year)});
    }
    static QString Budget(const QString& cc, int year)
    {
        // The cast to text lets tests compare the stored amount as a string, such as "1500.00".
        return QueryValue(QStringLiteral("SELECT budget::text FROM kv_tnabudget WHERE regisno = 'ORGN'"
                                         " AND costcode = ? AND year = ?"),
                          {cc, QString::number(year)});
    }
    // Rows and Write are thin pass-throughs to FunctionRows and FunctionWrite with the same
    // arguments.
    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }
};

// The same, with a main window, for the screens.
class NeedsScreens : public NeedsFixture {
protected:
    void SetUp() override
    {
        NeedsFixture::SetUp();
        // The window is created after the base SetUp, so the seeded data, globals and login
        // already exist when it starts.
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // The window is released before the base teardown, so it is gone before the database
        // fixture tears down.
        main_.reset();
        NeedsFixture::TearDown();
    }

private:
    std::unique_ptr<mdiMain> main_;
};
