/*
 * Gives each position test a database where organisation ORGP has four sub competencies (S4
 * inactive), three positions (P3 inactive) and two employees, and a main window that lasts for the
 * whole test. SetUp sets the global language, module, application name and user access before it
 * seeds the rows, then builds the window. TearDown destroys the window before the base teardown
 * runs. Rows and State are short calls over FunctionRows and FunctionWrite.
 */
#pragma once
// A connected database with an organisation holding sub competencies, positions and
// employees, a main window for the status-bar hints, and short ways to call the functions.
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/testing/testdb.h"

#include <memory>

class PositionsFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training");
        gUserAccess = QStringLiteral("ALL");   // every employee of the fixture
        // ON CONFLICT DO NOTHING lets the organisation insert pass when ORGP already exists; the
        // other inserts have no such clause.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGP', 'Pee Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_competencysub (regisno, comsubid, description, status) VALUES"
            " ('ORGP', 'S1', 'Sub One', '1'), ('ORGP', 'S2', 'Sub Two', '1'),"
            " ('ORGP', 'S3', 'Sub Three', '1'), ('ORGP', 'S4', 'Sub Four', '0');"
            "INSERT INTO kv_position (regisno, positionid, description, remark, status) VALUES"
            " ('ORGP', 'P1', 'Clerk', 'r1', '1'), ('ORGP', 'P2', 'Manager', '', '1'),"
            " ('ORGP', 'P3', 'Retired post', '', '0');"
            "INSERT INTO yv_employee (regisno, empid, empname, joindate, qelid, citizenship) VALUES"
            " ('ORGP', 'E1', 'Ann', '2010-04-05', 'Q1', 'Local'), ('ORGP', 'E2', 'Bob', NULL, NULL, NULL);"));
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // The window is released first, so it is gone before DbTest::TearDown runs.
        main_.reset();
        DbTest::TearDown();
    }

    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    // Only the first five characters of the text from FunctionWrite are kept.
    static QString State(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args).left(5); }

private:
    std::unique_ptr<mdiMain> main_;
};
