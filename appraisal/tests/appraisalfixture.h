#pragma once
// A connected database with an organisation holding units, job levels, competency
// structures, score levels, revision periods and employees, a main window for the status-bar
// hints, and short ways to call the functions.
//
//   units      division DV1 > department DP1 > section SC1; department DP2 (no section)
//   levels     job level L1 (grade G1), L2 (title T1)
//   employees  E1 Ann (SC1, grade G1 -> L1), E2 Bob (SC1, grade G2 ungrouped, title T1 -> L2),
//              E3 Cid (DP2, no grade or title: no level), E4 Dee (no unit at all)
//   structures C1 "Alpha", C2 "Beta", C3 "Gamma", C4 "Delta" (inactive)
//   levels     V1 Poor (1), V2 Fair (2, training), V3 Good (3, performance mgt)
//   periods    2026 P1 "First half" and P2 "Second half" (open), 2020 OLD (closed)
//   users      BOSS sees everyone (the default gUserID), CLERK only department DP1 (E1, E2)
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>

#include <memory>

class AppraisalFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGA', 'Appraisal Org') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_division VALUES ('ORGA', 'DV1', 'Division One');"
            "INSERT INTO yv_department (regisno, deptcode, deptname, divcode) VALUES"
            " ('ORGA', 'DP1', 'Dept One', 'DV1'), ('ORGA', 'DP2', 'Dept Two', NULL);"
            "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES ('ORGA', 'SC1', 'Section One', 'DP1');"
            "INSERT INTO yv_jobgrade VALUES ('ORGA', 'G1', 'Grade One'), ('ORGA', 'G2', 'Grade Two');"
            "INSERT INTO yv_jobtitle VALUES ('ORGA', 'T1', 'Title One');"
            "INSERT INTO kv_joblevel VALUES ('ORGA', 'L1', 'Level One'), ('ORGA', 'L2', 'Level Two');"
            "INSERT INTO kv_grplevel (regisno, groupby, code, levelid) VALUES ('ORGA', 'JG', 'G1', 'L1'),"
            " ('ORGA', 'JT', 'T1', 'L2');"
            "INSERT INTO yv_employee (regisno, empid, empname, divcode, deptcode, sectioncode, gradecode, titlecode)"
            " VALUES ('ORGA', 'E1', 'Ann', 'DV1', 'DP1', 'SC1', 'G1', NULL),"
            " ('ORGA', 'E2', 'Bob', 'DV1', 'DP1', 'SC1', 'G2', 'T1'),"
            " ('ORGA', 'E3', 'Cid', NULL, 'DP2', NULL, NULL, NULL),"
            " ('ORGA', 'E4', 'Dee', NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO kv_competencysub (regisno, comsubid, description, status) VALUES"
            " ('ORGA', 'C1', 'Alpha', '1'), ('ORGA', 'C2', 'Beta', '1'), ('ORGA', 'C3', 'Gamma', '1'),"
            " ('ORGA', 'C4', 'Delta', '0');"
            "INSERT INTO kv_scorelevel (regisno, levelid, description, training, perfmgt, place) VALUES"
            " ('ORGA', 'V1', 'Poor', false, false, 1), ('ORGA', 'V2', 'Fair', true, false, 2),"
            " ('ORGA', 'V3', 'Good', false, true, 3);"
            "INSERT INTO kv_revperiod VALUES"
            " ('ORGA', 2026, 'P1', 'First half', '2026-01-01', '2026-06-30', '2099-12-31'),"
            " ('ORGA', 2026, 'P2', 'Second half', '2026-07-01', '2026-12-31', '2099-12-31'),"
            " ('ORGA', 2020, 'OLD', 'Long ago', '2020-01-01', '2020-12-31', '2021-01-31');"
            "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('DP1ONLY', 'ORGA', 'DP1');"
            "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('BOSS', 'Boss', 'ALL'),"
            " ('CLERK', 'Clerk', 'DP1ONLY');"));
        gUserID = QStringLiteral("BOSS");
        gUserAccess = QStringLiteral("ALL");
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        DbTest::TearDown();
    }

    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString State(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args).left(5); }

    // With SCREEN_SHOT_DIR set (a real display, e.g. Xvfb) saves what the display shows, with
    // `w` shown and raised, as <name>.png there.
    static void Shot(const QString& name, QWidget* w)
    {
        const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        w->raise();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + name + QStringLiteral(".png"));
    }

private:
    std::unique_ptr<mdiMain> main_;
};
