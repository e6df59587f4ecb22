#pragma once
// The needs fixture with what course participants need: two job levels (grade G1 and title T1
// grouped into them) both linked to course C1, needs for C1, a provider and two overlapping
// runs of C1 of two batches each (run 1 with a saved maximum of 2 for batch 1 and employee E3
// approved in it), an employee of another organisation.
#include "core/config.h"
#include "needs/tests/needsfixture.h"

class ParticipantsFixture : public NeedsFixture {
protected:
    static inline const QString kRun1 = QStringLiteral("01/03/2027");   // to 05/03/2027, maximum 5
    static inline const QString kRun2 = QStringLiteral("04/03/2027");   // to 06/03/2027, maximum 3

    void SetUp() override
    {
        NeedsFixture::SetUp();
        ReadDateSetting();
        testdb::psql(QStringLiteral(
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, titlecode, status)"
            " VALUES ('ORGN', 'E10', 'Fay', 'D1', 'CCA', 'G1', 'T1', 'A'),"
            " ('ORGN', 'E11', 'Gil', 'D2', 'CCB', 'G2', 'T2', 'A'),"
            " ('ORGP', 'E6', 'Other Org', NULL, NULL, NULL, NULL, 'A');"
            "INSERT INTO kv_joblevel (regisno, levelid, description) VALUES ('ORGN', 'L1', 'Staff'),"
            " ('ORGN', 'L2', 'Clerical'), ('ORGN', 'L3', 'Officers');"
            "INSERT INTO kv_grplevel (regisno, groupby, code, levelid) VALUES ('ORGN', 'JG', 'G1', 'L1'),"
            " ('ORGN', 'JT', 'T1', 'L2'), ('ORGN', 'JT', 'T2', 'L3');"
            "INSERT INTO kv_grplevelcourse (regisno, courseid, levelid) VALUES ('ORGN', 'C1', 'L1'),"
            " ('ORGN', 'C1', 'L2'), ('ORGN', 'C2', 'L3');"
            "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby) VALUES"
            " ('ORGN', 'C1', 'CCA', 2027, 'E10', 'u1'), ('ORGN', 'C1', 'CCB', 2027, 'E11', 'u1'),"
            " ('ORGN', 'C1', 'CCA', 2027, 'E4', 'u1'), ('ORGN', 'C1', 'CCA', 2026, 'E1', 'u1');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGN', 'CT', 'Attendance');"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGN', 'P1', 'Prov');"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid,"
            " trainhour, costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,"
            " numbatch, scheme, certid) VALUES"
            " ('ORGN', 'C1', '2027-03-01', '2027-03-05', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01', 1, 5, 1,"
            " 2, 'SBL', 'CT'),"
            " ('ORGN', 'C1', '2027-03-04', '2027-03-06', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01', 1, 3, 1,"
            " 2, 'SBL', 'CT');"
            "INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue) VALUES"
            " ('ORGN', 'C1', '2027-03-01', 1, 2, 'Hall');"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby)"
            " VALUES ('ORGN', 'C1', '2027-03-01', 1, 'E3', 'AN', 'u2');"));
    }

    // The participants of a run of C1 (ISO start date): "batch:empid:status", by batch and id.
    static QStringList Participants(const QString& isoStart = QStringLiteral("2027-03-01"))
    {
        return QueryRows(QStringLiteral("SELECT batchid || ':' || empid || ':' || status FROM kv_grpempcourse"
                                        " WHERE regisno = 'ORGN' AND courseid = 'C1' AND datestart = ?::date"
                                        " ORDER BY batchid, empid"),
                         {isoStart});
    }
    static void Participant(const QString& isoStart, int batch, const QString& emp, const QString& status)
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid,"
                                    " status) VALUES ('ORGN', 'C1', '%1', %2, '%3', '%4')")
                         .arg(isoStart).arg(batch).arg(emp, status));
    }
    static void Trainapp(const QString& value)
    {
        testdb::psql(QStringLiteral("INSERT INTO ox_mastersetting (mastercode, regisno, value1)"
                                    " VALUES ('TRAINAPP', 'ORGN', '%1')").arg(value));
    }
    // The ids of employee items (first 10 characters, trimmed).
    static QStringList Ids(const QStringList& items)
    {
        QStringList ids;
        for (const QString& item : items)
            ids << (item.startsWith(QLatin1String("ERR:")) ? item : item.left(10).trimmed());
        return ids;
    }
    static QString Save(const QStringList& args) { return Write(QStringLiteral("sp_kv_InsUpdDelGrpEmpCourse"), args); }
};
