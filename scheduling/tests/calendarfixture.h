#pragma once
// The scheduling fixture with the server's date set by the test, more courses (one whose
// description holds "[", "]" and " to ") and ways to add runs and participants directly.
#include "scheduling/frmTaskList.h"
#include "scheduling/frmTrainingCalendarDetail.h"
#include "scheduling/tests/schedulingfixture.h"

#include <QApplication>

class CalendarFixture : public SchedulingFixture {
protected:
    void SetUp() override
    {
        SchedulingFixture::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGS', 'C3', 'Intro [A] to B', 'SK'), ('ORGS', 'C4', 'Fourth', 'SK');"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('ORGS', 'CC1', 'Admin');"
            "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('ORGS', 'G1', 'Executive');"
            "UPDATE yv_employee SET costcode = 'CC1', gradecode = 'G1' WHERE empid = 'E1';"));
    }
    void TearDown() override
    {
        delete frmTrainingCalendarDetail::Instance();
        delete frmTaskList::Instance();
        SchedulingFixture::TearDown();
    }
    // The server's clock stands at noon of that day (ISO date).
    static void serverDate(const char* iso)
    {
        testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE"
                                    " AS $$ SELECT timestamp '%1 12:00' $$").arg(QLatin1String(iso)));
    }
    // A run of a course (ISO dates) with a number of batches.
    static void run(const char* course, const char* start, const char* end, int batches = 1)
    {
        testdb::psql(QStringLiteral(
                         "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid,"
                         " trainhour, costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,"
                         " numbatch, scheme, certid) VALUES ('ORGS', '%1', '%2', '%3', 'INT', 'P1', 8, 100,"
                         " '2025-01-01', '2025-01-02', 1, 20, 1, %4, 'SBL', 'CT')")
                         .arg(QLatin1String(course), QLatin1String(start), QLatin1String(end))
                         .arg(batches));
    }
    static void participant(const char* course, const char* start, int batch, const char* emp, const char* status)
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
                                    " VALUES ('ORGS', '%1', '%2', %3, '%4', '%5')")
                         .arg(QLatin1String(course), QLatin1String(start))
                         .arg(batch)
                         .arg(QLatin1String(emp), QLatin1String(status)));
    }
    // The open participant details (there must never be more than one).
    static int detailCount()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("frmTrainingCalendarDetail") ? 1 : 0;
        return n;
    }
};
