/*
 * Sets up a database test with one seeded organisation. SetUp runs the base setup, sets the
 * language, module and app globals, seeds the rows in a single psql script, sets the user globals
 * and only then builds the main window. TearDown reverses this. The static helpers read and write
 * one side of an employee's gap analysis, keyed by employee, position and kind, through stored
 * functions and direct queries. Each helper is bound to the organisation O.
 */
#pragma once
// A connected database with one organisation set up for gap analysis: sub competencies S1-S4,
// position P1 (requires S1, S2, S3) with score limits, P2 (requires S2, S3, S4), the inactive
// P3 (requires S1), the empty P4, P5 (requires S2, S3), and employees E1, E2 (current position P1; E1's target P2)
// and E3 (no current position).
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/testing/testdb.h"

#include <memory>

class GapFixture : public DbTest {
protected:
    // Organisation code passed first to every stored function call. The query helpers hard-code
    // 'ORGG' instead, so the two must stay equal.
    static inline const QString O = QStringLiteral("ORGG");

    void SetUp() override
    {
        DbTest::SetUp();
        // These globals are set before mdiMain is constructed at the end of SetUp.
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training");
        // Only the ox_organisation and ox_users inserts carry ON CONFLICT DO NOTHING, so an
        // existing row there is skipped. A duplicate in any other table fails the script. The
        // '~~ALL~~' rows of kv_compminscore hold limits for every structure of a position, next to
        // per-structure limits such as P1/S1.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGG', 'Gee Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGG', 'D1', 'Finance');"
            "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES ('ORGG', 'C1', 'Payroll', 'D1');"
            "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('ORGG', 'T1', 'Clerk II');"
            "INSERT INTO kv_competencysub (regisno, comsubid, description, status) VALUES"
            " ('ORGG', 'S1', 'Accounting', '1'), ('ORGG', 'S2', 'Budgeting', '1'),"
            " ('ORGG', 'S3', 'Communication', '1'), ('ORGG', 'S4', 'Delegation', '1');"
            "INSERT INTO kv_position (regisno, positionid, description, status) VALUES"
            " ('ORGG', 'P1', 'Accounts clerk', '1'), ('ORGG', 'P2', 'Finance manager', '1'),"
            " ('ORGG', 'P3', 'Old post', '0'), ('ORGG', 'P4', 'Empty post', '1'), ('ORGG', 'P5', 'Senior clerk', '1');"
            "INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
            " ('ORGG', 'P1', 'S1', 50), ('ORGG', 'P1', 'S2', 60), ('ORGG', 'P1', 'S3', 70),"
            " ('ORGG', 'P2', 'S2', 80), ('ORGG', 'P2', 'S3', 90), ('ORGG', 'P2', 'S4', 75),"
            " ('ORGG', 'P3', 'S1', 40), ('ORGG', 'P5', 'S2', 55), ('ORGG', 'P5', 'S3', 65);"
            "INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance) VALUES"
            " ('ORGG', 'P1', 'S1', 50, true, false), ('ORGG', 'P1', 'S1', 80, false, true),"
            " ('ORGG', 'P1', '~~ALL~~', 40, true, true), ('ORGG', 'P1', '~~ALL~~', 90, false, false),"
            " ('ORGG', 'P2', '~~ALL~~', 60, true, false);"
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, sectioncode, titlecode) VALUES"
            " ('ORGG', 'E1', 'Ann Gee', 'D1', 'C1', 'T1'), ('ORGG', 'E2', 'Bob Gee', 'D1', NULL, NULL),"
            " ('ORGG', 'E3', 'Cid Gee', NULL, NULL, NULL);"
            "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent) VALUES"
            " ('ORGG', 'E1', 'P1', '2020-01-01', true), ('ORGG', 'E2', 'P1', '2021-01-01', true);"
            "INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent) VALUES"
            " ('ORGG', 'E1', 'P2', '2022-01-01', true);"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGH', 'Aitch Org') ON CONFLICT DO NOTHING;"
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled)"
            " VALUES ('gapuser', 'Gap User', 'x', '0', 'ALL', '0') ON CONFLICT DO NOTHING;"));
        gUserID = QStringLiteral("gapuser");
        gUserAccess = QStringLiteral("ALL");
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // The window owned here is destroyed before the base teardown runs, the reverse of the
        // order SetUp created them in.
        main_.reset();
        DbTest::TearDown();
    }

    static QStringList Sel(const QString& emp, const QString& pos, const QString& sub, const QString& score,
                           const QString& mode)
    {
        // Prepends O to the five arguments and returns whatever rows sp_kv_selGapAnalysis yields,
        // one string per row.
        return FunctionRows(QStringLiteral("sp_kv_selGapAnalysis"), {O, emp, pos, sub, score, mode});
    }
    // One write: "ok" or the SQLSTATE of the refusal.
    static QString Write(const QString& emp, const QString& pos, const QString& sub, const QString& score,
                         const QString& training, const QString& perf, const QString& remark,
                         const QString& action, const QString& kind)
    {
        // left(5) keeps at most five characters and trimmed() drops surrounding blanks. So "ok"
        // passes unchanged, while a longer reply is cut to its first five characters.
        return FunctionWrite(QStringLiteral("sp_kv_InsDelGapAnalysis"),
                             {O, emp, pos, sub, score, training, perf, remark, action, kind})
            .left(5)
            .trimmed();
    }
    // The stored rows of a side: "structure|score|training|performance|remark", by structure.
    static QStringList Stored(const QString& emp, const QString& pos, const QString& kind)
    {
        // The ::int casts turn the boolean flags into 1 or 0. For example, a row with training
        // true and performance false reads "S1|10|1|0|" when its remark is empty. The placeholders
        // bind emp, pos and kind in that order.
        return QueryRows(QStringLiteral("SELECT comsubid, score, training::int, performance::int, remark"
                                        " FROM kv_gapanalysis WHERE regisno = 'ORGG' AND empid = ?"
                                        " AND positionid = ? AND kind = ? ORDER BY comsubid"),
                         {emp, pos, kind});
    }
    static QString StoredRemark(const QString& emp, const QString& pos, const QString& kind)
    {
        return QueryValue(QStringLiteral("SELECT coalesce(max(remark), '<none>') FROM kv_gapremark"
                                         " WHERE regisno = 'ORGG' AND empid = ? AND positionid = ? AND kind = ?"),
                          {emp, pos, kind});
    }

private:
    // Owned from SetUp until TearDown resets it.
    std::unique_ptr<mdiMain> main_;
};
