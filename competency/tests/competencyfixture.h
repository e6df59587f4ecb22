/*
 * Gives each competency test the same starting data. SetUp empties the three link tables and both
 * competency lists, then seeds them again, and creates the main window whose status bar hint()
 * reads. The static helpers pass straight to the shared query-layer test functions, so tests give
 * only a function name and its arguments. TearDown destroys the window before the base class ends
 * the database session.
 */
#pragma once
// A connected database with two organisations (units, courses, main and sub competencies of
// ORGC), a main window for the status-bar hints, and short ways to call the functions.
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QListWidget>
#include <memory>

class CompetencyFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Tests compare shown texts with labels stored under langcode Eng, so the language is set
        // before any screen is made.
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training");
        // Link tables are emptied before the competencies they name, because a referenced row
        // cannot be deleted (23503). Organisations, units and courses use ON CONFLICT DO NOTHING,
        // so they can persist between tests; competency rows are inserted plainly because they
        // were just deleted. S4 is the only inactive sub, and ORGD reuses M1 and S1 so that lists
        // are checked per organisation.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_grpcoursecomp; DELETE FROM kv_grpcompetency; DELETE FROM kv_grpcompmainsub;"
            "DELETE FROM kv_competencysub; DELETE FROM kv_competencymain;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGC', 'Cee Org'), ('ORGD', 'Dee Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_division (regisno, divcode, divname) VALUES ('ORGC', 'DV1', 'North'),"
            " ('ORGC', 'DV2', 'South') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_department (regisno, deptcode, deptname, divcode) VALUES"
            " ('ORGC', 'DP1', 'Finance', 'DV1') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGC', 'SK', 'Skill')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGC', 'C1', 'Course One', 'SK'), ('ORGC', 'C2', 'Course Two', 'SK'),"
            " ('ORGC', 'C3', 'Course Three', 'SK') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_competencymain (regisno, commainid, description, status) VALUES"
            " ('ORGC', 'M1', 'Main One', '1'), ('ORGC', 'M2', 'Main Two', '1'), ('ORGD', 'M1', 'Other Main', '1');"
            "INSERT INTO kv_competencysub (regisno, comsubid, description, status) VALUES"
            " ('ORGC', 'S1', 'Sub One', '1'), ('ORGC', 'S2', 'Sub Two', '1'), ('ORGC', 'S3', 'Sub Three', '1'),"
            " ('ORGC', 'S4', 'Sub Four', '0'), ('ORGD', 'S1', 'Other Sub', '1');"));
        // Made after the seed; hint() reads its status bar, so the hint texts come from this
        // window.
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // The window goes first, while the base class still holds the database.
        main_.reset();
        DbTest::TearDown();
    }

    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }
    static QString hint() { return StatusLabelText().trimmed(); }
    static QStringList Codes(const QStringList& items) { return ItemCodes(items); }
    static QStringList Codes(const QListWidget* list) { return ItemCodes(list); }
    static void Mark(QListWidget* list, const QStringList& codes) { MarkItems(list, codes); }
    // Another workstation's save of the competency appraisal of ORGC's employee E1 in period
    // R1 of 2027 (made here, with the employee) naming a structure and a score level of ORGC.
    static QString AppraisalSave(const QString& sub, const QString& level)
    {
        // ON CONFLICT lets AppraisalSave run more than once per test.
        testdb::psql(QStringLiteral(
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGC', 'E1', 'Eve') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate)"
            " VALUES ('ORGC', 2027, 'R1', 'Year 2027', '2027-01-01', '2027-12-31', '2099-12-31')"
            " ON CONFLICT DO NOTHING;"));
        // Returns the two statements without running them: a DEL of E1's appraisal, then an UPD
        // naming the given sub and level.
        return QStringLiteral(
                   "SELECT sp_kv_InsUpdDelCompetency('ORGC', '2027', 'R1', 'E1', '', '0', '', '0', '0', '0', '', 'DEL');\n"
                   "SELECT sp_kv_InsUpdDelCompetency('ORGC', '2027', 'R1', 'E1', '%1', '1', '%2', '1', '0', '0', '', 'UPD');\n")
            .arg(sub, level);
    }

private:
    std::unique_ptr<mdiMain> main_;
};
