/*
 * Builds the job-level test fixtures on a test database. SetUp empties the policy, group-level,
 * group-level-course and job-level tables on every run. It inserts the reference rows with ON
 * CONFLICT DO NOTHING, so they survive earlier runs without being duplicated. The static helpers
 * call stored procedures, and those that write fail the assertion unless the procedure returns
 * "ok". JobLevelScreens adds a main window, created after the database setup and destroyed before
 * the base teardown.
 */
#pragma once
// A connected database with two organisations, a few courses, job grades and job titles,
// no job levels yet, and short ways to call the functions.
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QListWidget>
#include <memory>

class JobLevelsFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        // ORGK's grade G1 shares its code with ORGJ's G1, so only the organisation tells the two
        // apart; ORGK gets no courses, skill or titles.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_trainingpolicy; DELETE FROM kv_grplevel; DELETE FROM kv_grplevelcourse;"
            "DELETE FROM kv_joblevel;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGJ', 'Jay Org'), ('ORGK', 'Kay Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGJ', 'SK', 'Skill')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGJ', 'C1', 'Course One', 'SK'), ('ORGJ', 'C2', 'Course Two', 'SK'),"
            " ('ORGJ', 'C3', 'Course Three', 'SK') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES ('ORGJ', 'G1', 'Grade One'),"
            " ('ORGJ', 'G2', 'Grade Two'), ('ORGJ', 'G3', 'Grade Three'), ('ORGK', 'G1', 'Other Grade')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES ('ORGJ', 'T1', 'Clerk'),"
            " ('ORGJ', 'T2', 'Officer') ON CONFLICT DO NOTHING;"));
    }

    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }
    // Adds a level type with "ADD", for ORGJ unless another organisation is given. ASSERT_EQ
    // inside a void helper returns only from the helper, so the calling test goes on after a
    // failure.
    static void Level(const QString& id, const QString& desc, const QString& org = QStringLiteral("ORGJ"))
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelLevelType"), {org, id, desc, QStringLiteral("ADD")}), "ok");
    }
    // Arguments reach the procedure in the order organisation, level, hours, budget type, base,
    // value, then "ADD"; the organisation is always ORGJ.
    static void Policy(const QString& level, const QString& hours, const QString& type, const QString& base,
                       const QString& value)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelTrainingPolicy"),
                        {QStringLiteral("ORGJ"), level, hours, type, base, value, QStringLiteral("ADD")}),
                  "ok");
    }
    // Always sends "UPD" for ORGJ, with the level, the `by` value and the code in that order.
    static void Group(const QString& level, const QString& by, const QString& code)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelGrpLevel"),
                        {QStringLiteral("ORGJ"), level, by, code, QStringLiteral("UPD")}),
                  "ok");
    }
    // Always sends "UPD" for ORGJ, course before level.
    static void Link(const QString& course, const QString& level)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelGrpLevelCourse"),
                        {QStringLiteral("ORGJ"), course, level, QStringLiteral("UPD")}),
                  "ok");
    }
    // The codes in the last 10 characters of each item, trimmed.
    static QStringList Codes(const QStringList& items)
    {
        // For example, an item whose last ten characters are "       MGR" yields "MGR"; an item
        // shorter than ten characters comes back whole, trimmed.
        QStringList out;
        for (const QString& i : items)
            out << i.right(10).trimmed();
        return out;
    }
};

// The same, with a main window for the status-bar hints, for the screens.
class JobLevelScreens : public JobLevelsFixture {
protected:
    void SetUp() override
    {
        JobLevelsFixture::SetUp();
        // Made only after the database setup has succeeded.
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // Released before the base teardown, so the window is gone before the database fixture is
        // torn down.
        main_.reset();
        JobLevelsFixture::TearDown();
    }
    static QString hint() { return ShownHint(); }
    static QString hintText(const QString& code) { return HintText(code); }
    // The codes of a list's items, in list order.
    static QStringList Codes(const QListWidget* list)
    {
        // Reads each item's code with CodeRight over the last 10 characters. Declaring this
        // overload would hide the QStringList one, which the using declaration below brings back.
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << CodeRight(list->item(i)->text(), 10);
        return out;
    }
    using JobLevelsFixture::Codes;
    // Selects exactly the items of a list whose codes are given.
    static void Mark(QListWidget* list, const QStringList& codes)
    {
        // Clearing first means items scrolled out of the loop's reach can't matter. Codes not
        // found in the list are ignored, and an empty list of codes leaves nothing selected.
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(codes.contains(CodeRight(list->item(i)->text(), 10)));
    }

private:
    // Owned by the fixture for the length of one test.
    std::unique_ptr<mdiMain> main_;
};
