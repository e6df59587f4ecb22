#pragma once
// A connected database with one organisation that has two courses, two providers (the first
// linked to course C1), three trainers (T1 of provider P1, T2 of P2, T3 of P2 but on P1's
// trainer list), three employees, and two runs of C1:
//   run 1: 05/01/2026 - 07/01/2026, 2 batches, at most 20 participants
//   run 2: 10/02/2026 - 10/02/2026, 1 batch, at most 5
// plus short ways to call the functions.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

inline const QString kOrg = QStringLiteral("ORGS");
inline const QString kRun1 = QStringLiteral("05/01/2026");
inline const QString kRun2 = QStringLiteral("10/02/2026");

class SchedulingFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ReadDateSetting();
        gLanguage = QStringLiteral("Eng");
        gUserID = QStringLiteral("nobody");
        gModule = QStringLiteral("TRN");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGS', 'Scheduling Org') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGS', 'SK', 'Skill');"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGS', 'CT', 'Attendance'),"
            " ('ORGS', 'CX', 'Competence');"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGS', 'C1', 'Safety first', 'SK'), ('ORGS', 'C2', 'Second course', 'SK');"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES"
            " ('ORGS', 'P1', 'Provider one'), ('ORGS', 'P2', 'Provider two');"
            "INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position) VALUES ('ORGS', 'C1', 'P1', 1);"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES"
            " ('ORGS', 'T1', 'Ann Trainer', 'P1'), ('ORGS', 'T2', 'Bob Trainer', 'P2'),"
            " ('ORGS', 'T3', 'Cid Trainer', 'P2');"
            "INSERT INTO kv_grptrainerprovider (regisno, providerid, trainerid) VALUES ('ORGS', 'P1', 'T3');"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGS', 'E1', 'Eve'),"
            " ('ORGS', 'E2', 'Finn'), ('ORGS', 'E3', 'Gus');"));
        AddRun(kRun1, QStringLiteral("07/01/2026"), QStringLiteral("2"), QStringLiteral("20"));
        AddRun(kRun2, kRun2, QStringLiteral("1"), QStringLiteral("5"));
    }

    // The 20 write arguments of a run of C1 with these dates, batches and maximum.
    static QStringList RunArgs(const QString& start, const QString& end, const QString& batches,
                               const QString& max, const QString& mode)
    {
        return {kOrg, QStringLiteral("C1"), start, end, QStringLiteral("INT"), QStringLiteral("P1"),
                QStringLiteral("8"), QStringLiteral("150.50"), QStringLiteral("01/12/2025"),
                QStringLiteral("31/12/2025"), QStringLiteral("1"), max, QStringLiteral("2"),
                QStringLiteral("Y"), batches, QStringLiteral("SBL"), QStringLiteral("CT"), mode,
                QStringLiteral("REF-1"), QStringLiteral("O")};
    }
    static void AddRun(const QString& start, const QString& end, const QString& batches, const QString& max)
    {
        testdb::EveryTaskForFixtures fixture;
        ASSERT_TRUE(Call("sp_kv_insUpdDelScheduleType", RunArgs(start, end, batches, max, QStringLiteral("ADD"))))
            << gLastError.toStdString();
    }
    // A participant of run 1 (day/month/year start) in a batch.
    static void AddParticipant(const QString& empid, int batch, const QString& status = QStringLiteral("P"),
                               const QString& start = QStringLiteral("2026-01-05"))
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid,"
                                    " status) VALUES ('ORGS', 'C1', '%1', %2, '%3', '%4')")
                         .arg(start).arg(batch).arg(empid, status));
    }
    // One daily-times row of a batch of run 1.
    static void SaveTime(int batch, const QString& date, const QString& from, const QString& to,
                         const QString& max = QStringLiteral("10"), const QString& venue = QStringLiteral("Hall"))
    {
        testdb::EveryTaskForFixtures fixture;
        ASSERT_TRUE(Call("sp_kv_insUpdDelDetailSchedule", {kOrg, QStringLiteral("C1"), kRun1, QString::number(batch),
                                                           date, from, to, max, venue, QStringLiteral("UPD")}))
            << gLastError.toStdString();
    }

    // Runs a function quietly; gLastState tells why it failed.
    static bool Call(const char* proc, const QStringList& args)
    {
        return ExecSQLQuiet(Proc(QString::fromLatin1(proc), args));
    }
    // Every row of a function, columns joined by "|"; a failure fails the test.
    static QStringList Rows(const char* proc, const QStringList& args)
    {
        return FunctionRows(QString::fromLatin1(proc), args);
    }
    // A select of sp_kv_selDetailSchedule for course C1.
    static QStringList Detail(const QString& start, int batch, const char* mode)
    {
        return Rows("sp_kv_selDetailSchedule",
                    {kOrg, QStringLiteral("C1"), start, QString::number(batch), QString::fromLatin1(mode)});
    }
};
