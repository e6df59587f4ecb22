/*
 * Sets up, for each report test, one organisation's data in the connected database on top of the
 * base test setup, together with the session globals the report functions are called under. SetUp
 * runs the base setup first, then reads the date setting, sets the language, module, access and
 * user globals, and writes every row in one psql batch. Spid reads the connection's backend
 * process id as text, and the tests key their work rows by that number, so rows of other
 * connections stay apart.
 */
#pragma once
// A connected database with one organisation for the report tests: two courses, three runs
// (C1 on 05/01/2026 with two batches, C1 on 15/03/2026 and C2 on 03/06/2026), participants
// in every status, training records, run costs, two job levels over the grades, two cost
// centres, and competencies grouped by main, organisation and division.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"


// Every test gets a fresh copy of these rows through SetUp.
class ReportDataFixture : public DbTest {
protected:
    // The regisno of every row inserted below, passed by the tests as the organisation argument.
    static inline const QString kOrg = QStringLiteral("ORGP2");

    // The base setup must run first, because the globals and rows below are laid over what it
    // prepares.
    void SetUp() override
    {
        DbTest::SetUp();
        // Read here, before any test hands a date such as 05/01/2026 to the report functions.
        ReadDateSetting();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        // ALL matches the accessvalue of the hr row inserted below, so hr sees every employee
        // until a test changes that row.
        gUserAccess = QStringLiteral("ALL");
        // The user whose cost centre assignment and tasks the functions check; hr is given only
        // CC2 below.
        gUserID = QStringLiteral("hr");
        // E4 has status R, and the list of active employees leaves it out, giving E1, E2 and E3.
        // The grades map to levels, G1 to L1 and G2 to L2, so E1 and E3 fall under L1 and E2 under
        // L2. E2's record of 2025-03-15 matches no scheduled run, so it reports no hours. Batch
        // participants hold the statuses A, RN, AN and P, and E2 is an RN, so courses and plans
        // leave E2 out of their counts.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGP2', 'Report Org');"
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled) VALUES"
            " ('hr', 'HR', 'x', '0', 'ALL', '0');"
            "INSERT INTO yv_division (regisno, divcode, divname) VALUES ('ORGP2', 'DV1', 'Operations'),"
            " ('ORGP2', 'DV2', 'Support');"
            "INSERT INTO yv_department (regisno, deptcode, deptname, divcode) VALUES ('ORGP2', 'D1', 'Finance', 'DV2');"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('ORGP2', 'CC1', 'Plant'),"
            " ('ORGP2', 'CC2', 'Office');"
            "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('ORGP2', 'G1', 'Staff'),"
            " ('ORGP2', 'G2', 'Manager');"
            "INSERT INTO kv_joblevel (regisno, levelid, description) VALUES ('ORGP2', 'L1', 'Junior'),"
            " ('ORGP2', 'L2', 'Senior');"
            "INSERT INTO kv_grplevel (regisno, groupby, code, levelid) VALUES ('ORGP2', 'JG', 'G1', 'L1'),"
            " ('ORGP2', 'JG', 'G2', 'L2');"
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, status) VALUES"
            " ('ORGP2', 'E1', 'Ann', 'D1', 'CC1', 'G1', 'A'), ('ORGP2', 'E2', 'Bob', 'D1', 'CC1', 'G2', 'A'),"
            " ('ORGP2', 'E3', 'Cid', 'D1', 'CC2', 'G1', 'A'), ('ORGP2', 'E4', 'Dee', 'D1', 'CC1', 'G1', 'R');"
            "INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES ('hr', 'ORGP2', 'CC2');"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGP2', 'SK', 'Safety');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGP2', 'CT', 'Attendance');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGP2', 'C1', 'First Aid', 'SK'), ('ORGP2', 'C2', 'Fire Drill', 'SK');"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGP2', 'P1', 'Alpha');"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
            " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
            " VALUES ('ORGP2', 'C1', '2026-01-05', '2026-01-06', 'INT', 'P1', 8, 100, '2025-12-01', '2025-12-31', 1, 20, 1, 2, 'SBL', 'CT'),"
            " ('ORGP2', 'C1', '2026-03-15', '2026-03-15', 'INT', 'P1', 4, 50, '2026-02-01', '2026-02-20', 1, 20, 1, 1, 'SBL', 'CT'),"
            " ('ORGP2', 'C2', '2026-06-03', '2026-06-03', 'INT', 'P1', 6, 80, '2026-05-01', '2026-05-20', 1, 20, 1, 1, 'SBL', 'CT');"
            "INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 1, 10, 'Hall'), ('ORGP2', 'C1', '2026-01-05', 2, 10, 'Room 2');"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 1, 'E1', 'A'), ('ORGP2', 'C1', '2026-01-05', 1, 'E2', 'RN'),"
            " ('ORGP2', 'C1', '2026-01-05', 2, 'E3', 'AN'), ('ORGP2', 'C1', '2026-03-15', 1, 'E2', 'P'),"
            " ('ORGP2', 'C2', '2026-06-03', 1, 'E1', 'A');"
            "INSERT INTO kv_coursecost (regisno, courseid, datestart, costtype, amount) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 'FEE', 300), ('ORGP2', 'C1', '2026-01-05', 'MEAL', 45.5);"
            "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid) VALUES"
            " ('ORGP2', 'E1', 'C1', '2026-01-05', '2026-01-06', 'P1'), ('ORGP2', 'E1', 'C2', '2026-06-03', '2026-06-03', 'P1'),"
            " ('ORGP2', 'E3', 'C1', '2026-01-05', '2026-01-06', 'P1'), ('ORGP2', 'E2', 'C1', '2025-03-15', '2025-03-15', 'P1');"
            "INSERT INTO kv_competencymain (regisno, commainid, description) VALUES ('ORGP2', 'M1', 'Leading'),"
            " ('ORGP2', 'M2', 'Thinking');"
            "INSERT INTO kv_competencysub (regisno, comsubid, description) VALUES ('ORGP2', 'S1', 'Coaching'),"
            " ('ORGP2', 'S2', 'Planning'), ('ORGP2', 'S3', 'Analysis');"
            "INSERT INTO kv_grpcompmainsub (regisno, commainid, comsubid) VALUES ('ORGP2', 'M1', 'S1'),"
            " ('ORGP2', 'M1', 'S2'), ('ORGP2', 'M2', 'S2'), ('ORGP2', 'M2', 'S3');"
            "INSERT INTO kv_grpcompetency (regisno, groupby, groupid, commainid, comsubid) VALUES"
            " ('ORGP2', 'ORG', '', 'M1', 'S1'), ('ORGP2', 'DIV', 'DV1', 'M2', 'S3'), ('ORGP2', 'DIV', 'DV2', 'M1', 'S2');"));
    }

    // The process number of this connection.
    static QString Spid() { return QueryValue(QStringLiteral("SELECT pg_backend_pid()")); }
};
