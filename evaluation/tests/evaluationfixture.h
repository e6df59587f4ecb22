#pragma once
// A connected database with two organisations, ORGE and ORGF, and no trainer evaluation items.
// ORGE has a course run (course C1 starting 05/03/2003, one batch) with the participant E1 and
// the trainer T1, so a rating can name an item.  Short ways to call the functions.
#include "core/config.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/ui/pickers.h"

#include <memory>

inline const QString kOrg = QStringLiteral("ORGE");

class EvaluationFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ReadDateSetting();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_trainerresult; DELETE FROM kv_trainerevaluateitem;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGE', 'Eval Org'), ('ORGF', 'Eff Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGE', 'SK', 'Skill') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGE', 'CT', 'Attendance') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES ('ORGE', 'C1', 'Safety first', 'SK')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGE', 'P1', 'Provider')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES ('ORGE', 'T1', 'Tan', 'P1')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGE', 'E1', 'Ewa') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
            " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
            " VALUES ('ORGE', 'C1', '2003-03-05', '2003-03-06', 'INT', 'P1', 8, 100, '2003-01-01', '2003-02-01',"
            " 1, 20, 1, 1, 'SBL', 'CT') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)"
            " VALUES ('ORGE', 'C1', '2003-03-05', 1, 'E1', 'A') ON CONFLICT DO NOTHING;"));
    }

    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }
    static void Item(const QString& id, const QString& desc, const QString& org = kOrg)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelEvaluationType"), {org, id, desc, QStringLiteral("ADD")}), "ok");
    }
    // A rating of T1 by E1 on the item.
    static void Rated(const QString& id)
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_trainerresult (regisno, courseid, datestart, batchid, empid,"
                                    " trainerid, evaluateid, levelcode, seq) VALUES ('ORGE', 'C1', '2003-03-05', 1,"
                                    " 'E1', 'T1', '%1', '3', 1)").arg(id));
    }
    // Every item: "org|id|description", sorted, joined by ";".
    static QString Items()
    {
        return QueryRows(QStringLiteral("SELECT regisno::text, evaluateid::text, description::text"
                                        " FROM kv_trainerevaluateitem ORDER BY 1, 2")).join(u';');
    }
};

// The same, with a main window for the status-bar hints, for the screens.
class EvaluationScreens : public EvaluationFixture {
protected:
    void SetUp() override
    {
        EvaluationFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        EvaluationFixture::TearDown();
    }
    static QString hint() { return StatusLabelText().trimmed(); }
    // The screen `name` as the menu opens it, on ORGE, with an id search for `emp` run (none
    // when empty).
    template <typename Screen>
    static Screen* Opened(const QString& name, const QString& emp)
    {
        auto* s = qobject_cast<Screen*>(ShowScreen(name));
        EXPECT_NE(s, nullptr);
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        if (!emp.isEmpty()) {
            s->cboEmpID->setEditText(emp);
            s->cmdEmpIDSearch_Click();
        }
        return s;
    }
    static QString hintText(const QString& code)
    {
        return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {code});
    }

private:
    std::unique_ptr<mdiMain> main_;
};
