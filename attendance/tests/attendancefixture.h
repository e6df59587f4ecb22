#pragma once
// A connected database for the attendance tests: one organisation with two courses and
//   run C1 05/01/2026 - 08/01/2026 with two batches: batch 1 has daily times on 05, 06 and
//     08/01 (so 07/01 is not one of its days), batch 2 has none (all four days);
//     participants E1 (approved) and E2 (pending) in batch 1, E3 rejected in batch 1, E4 in batch 2;
//   run C2 02/03/2026 - 03/03/2026 with one batch and E1 in it;
//   E5, who takes part in nothing.
// Stored days: E1 on 05/01 present ("On time"), E1 on 06/01 with both flags, E2 on 05/01
// absent ("Sick"); E1's overall remark "Keen" was written on 05/01, after an empty one.
#include "core/config.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <memory>

namespace att {

inline const QString kOrg = QStringLiteral("ORGA");
inline const QString kRun = QStringLiteral("05/01/2026");
inline const QString kPeriod = QStringLiteral("05/01/2026 - 08/01/2026");
inline const QString kSel = QStringLiteral("sp_kv_selTrainTran");
inline const QString kWrite = QStringLiteral("sp_kv_InsUpdDelTrainAtt");

class AttendanceFixture : public DbTest {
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
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGA', 'Attendance Org');"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGA', 'SK', 'Skill');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGA', 'CT', 'Attendance');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGA', 'C1', 'Safety', 'SK'), ('ORGA', 'C2', 'Leadership', 'SK');"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGA', 'P1', 'Alpha');"
            "INSERT INTO yv_employee (regisno, empid, empname, status) VALUES ('ORGA', 'E1', 'Ann', 'A'),"
            " ('ORGA', 'E2', 'Bob', 'A'), ('ORGA', 'E3', 'Cid', 'A'), ('ORGA', 'E4', 'Dee', 'A'),"
            " ('ORGA', 'E5', 'Eve', 'A');"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
            " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
            " VALUES ('ORGA', 'C1', '2026-01-05', '2026-01-08', 'INT', 'P1', 8, 100, '2025-12-01', '2025-12-31', 1, 20,"
            " 1, 2, 'SBL', 'CT'), ('ORGA', 'C2', '2026-03-02', '2026-03-03', 'INT', 'P1', 8, 100, '2026-02-01',"
            " '2026-02-20', 1, 20, 1, 1, 'SBL', 'CT');"
            "INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue) VALUES"
            " ('ORGA', 'C1', '2026-01-05', 1, 10, 'Hall');"
            "INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend)"
            " SELECT 'ORGA', 'C1', '2026-01-05', 1, d, '09:00', '12:00'"
            " FROM unnest(ARRAY[DATE '2026-01-05', DATE '2026-01-06', DATE '2026-01-08']) d;"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('ORGA', 'C1', '2026-01-05', 1, 'E1', 'AN'), ('ORGA', 'C1', '2026-01-05', 1, 'E2', 'P'),"
            " ('ORGA', 'C1', '2026-01-05', 1, 'E3', 'RN'), ('ORGA', 'C1', '2026-01-05', 2, 'E4', 'A'),"
            " ('ORGA', 'C2', '2026-03-02', 1, 'E1', 'AN');"
            "INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid, attdate, attend, absent,"
            " remark, overallremark, writtenat) VALUES"
            " ('ORGA', 'C1', '2026-01-05', 1, 'E1', '2026-01-05', 1, 0, 'On time', 'Keen', '2026-01-05 17:00'),"
            " ('ORGA', 'C1', '2026-01-05', 1, 'E1', '2026-01-06', 1, 1, '', '', '2026-01-06 17:00'),"
            " ('ORGA', 'C1', '2026-01-05', 1, 'E2', '2026-01-05', 0, 1, 'Sick', '', '2026-01-05 17:00');"));
    }

    // The rows of a select mode, columns joined by "|" ("ERR:<state>" on a failure).
    static QStringList Sel(const QString& emp, const QString& course, const QString& start, const QString& batch,
                           const QString& day, const QString& mode)
    {
        return FunctionRows(kSel, {kOrg, emp, course, start, batch, day, mode});
    }
    // The eleven write arguments.
    static QStringList WriteArgs(const QString& emp, const QString& batch, const QString& day, const QString& attend,
                                 const QString& absent, const QString& remark, const QString& overall,
                                 const QString& mode, const QString& course = QStringLiteral("C1"),
                                 const QString& start = kRun)
    {
        return {kOrg, emp, course, start, batch, day, attend, absent, remark, overall, mode};
    }
    // The stored records of run C1: employee|batch|day|attend|absent|remark|overall, in key order.
    static QStringList Stored()
    {
        return QueryRows(QStringLiteral(
            "SELECT empid::text, batchid::text, to_char(attdate, 'DD/MM/YYYY'), attend::text, absent::text, remark,"
            " overallremark FROM kv_trainattendance WHERE courseid = 'C1' ORDER BY batchid, empid, attdate"));
    }
};

// The same, with a main window for the status-bar hints, for the screens.
class AttendanceScreenFixture : public AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        AttendanceFixture::TearDown();
    }

private:
    std::unique_ptr<mdiMain> main_;
};

} // namespace att
