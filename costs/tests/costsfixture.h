/*
 * Gives the cost tests a fresh organisation setup per test and short helpers that write through
 * the stored procedures and read the tables back. CostsFixture::SetUp empties the cost tables,
 * inserts the fixed rows so that an insert of a row that already exists is skipped, and then adds
 * the runs, which need the course, provider and cert type before them. Material, OnRun and Cost
 * each expect the procedure to answer "ok". RunMaterials and CostLines turn table contents into
 * one sortable string for comparison. CostScreens builds on this: its main window is created after
 * the data and destroyed before it, in reverse order.
 */
#pragma once
// A connected database with two organisations.  ORGC has three courses: C1 "Safety first"
// with runs starting 05/03/2026 and 03/05/2026, C2 "Second course" with a run starting
// 10/02/2026, and C3 "Third course" without runs; ORGD has a course of its own.  No
// materials, cost lines or breakdowns yet; short ways to call the functions.
#include "core/config.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QListWidget>
#include <memory>

inline const QString kOrg = QStringLiteral("ORGC");
inline const QString kMarch = QStringLiteral("05/03/2026");
inline const QString kMay = QStringLiteral("03/05/2026");
inline const QString kC2Run = QStringLiteral("10/02/2026");

class CostsFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The globals are set before any run is written or any screen is built; hintText reads
        // labels in 'Eng', matching gLanguage.
        ReadDateSetting();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        // Only the cost tables are emptied; run-material links go before the materials they name.
        // The fixed rows use ON CONFLICT DO NOTHING because they stay in the database from earlier
        // tests.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_grpmaterialcourse; DELETE FROM kv_coursecost; DELETE FROM kv_coursecostbreakdown;"
            "DELETE FROM kv_coursematerial;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGC', 'Cost Org'), ('ORGD', 'Dee Org')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGC', 'SK', 'Skill'),"
            " ('ORGD', 'SK', 'Skill') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGC', 'CT', 'Attendance')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
            " ('ORGC', 'C1', 'Safety first', 'SK'), ('ORGC', 'C2', 'Second course', 'SK'),"
            " ('ORGC', 'C3', 'Third course', 'SK'), ('ORGD', 'D1', 'Dee course', 'SK') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGC', 'P1', 'Provider')"
            " ON CONFLICT DO NOTHING;"));
        AddRun(QStringLiteral("C1"), kMarch);
        AddRun(QStringLiteral("C1"), kMay);
        AddRun(QStringLiteral("C2"), kC2Run);
    }

    // Runs are never deleted, so a run already present is skipped. Otherwise the procedure would
    // be asked to add it a second time.
    static void AddRun(const QString& course, const QString& start)
    {
        if (QueryValue(QStringLiteral("SELECT count(*) FROM kv_courseschedule WHERE regisno = 'ORGC' AND courseid = ?"
                                      " AND datestart = to_date(?, 'DD/MM/YYYY')"),
                       {course, start}) != QLatin1String("0"))
            return;
        // The start date is given as both start and end, so each run lasts one day. An ASSERT
        // failure here ends only this helper, not the calling test.
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelScheduleType"),
                        {kOrg, course, start, start, QStringLiteral("INT"), QStringLiteral("P1"), QStringLiteral("8"),
                         QStringLiteral("100"), QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"),
                         QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("Y"),
                         QStringLiteral("1"), QStringLiteral("SBL"), QStringLiteral("CT"), QStringLiteral("ADD"),
                         QStringLiteral("REF"), QStringLiteral("O")}),
                  "ok");
    }
    static QStringList Rows(const QString& proc, const QStringList& args) { return FunctionRows(proc, args); }
    static QString Write(const QString& proc, const QStringList& args) { return FunctionWrite(proc, args); }
    // Price defaults to "1" and the organisation to ORGC; the print test passes ORGD to get a
    // material that must not appear.
    static void Material(const QString& id, const QString& desc, const QString& price = QStringLiteral("1"),
                         const QString& org = kOrg)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelMaterialType"), {org, id, desc, price, QString(), QStringLiteral("ADD")}),
                  "ok");
    }
    // The link is written in "UPD" mode with the run's course and start date.
    static void OnRun(const QString& course, const QString& start, const QString& material)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelGrpMatCourse"), {kOrg, course, start, material, QStringLiteral("UPD")}),
                  "ok");
    }
    static void Cost(const QString& start, const QString& type, const QString& amount,
                     const QString& course = QStringLiteral("C1"))
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_insUpdDelCostType"), {kOrg, course, start, type, amount, QStringLiteral("ADD")}),
                  "ok");
    }
    // The materials of a run, sorted, joined by ",".
    static QString RunMaterials(const QString& start, const QString& course = QStringLiteral("C1"))
    {
        // With no rows string_agg gives null, so coalesce returns "" instead; a run holding M2 and
        // M1 gives "M1,M2".
        return QueryValue(QStringLiteral("SELECT coalesce(string_agg(materialid::text, ',' ORDER BY materialid), '')"
                                         " FROM kv_grpmaterialcourse WHERE regisno = 'ORGC' AND courseid = ?"
                                         " AND datestart = to_date(?, 'DD/MM/YYYY')"),
                          {course, start});
    }
    // The cost lines of every run: "course date type amount", sorted, joined by ";".
    static QString CostLines()
    {
        // Ordering is by the real datestart, not the DD/MM text, so 05/03 comes before 03/05, as
        // in "C1|05/03|FEE|100.50;C1|03/05|FEE|70.00".
        return QueryRows(QStringLiteral("SELECT courseid::text, to_char(datestart, 'DD/MM'), costtype::text, amount::text"
                                        " FROM kv_coursecost ORDER BY 1, datestart, 3")).join(u';');
    }
};

// The same, with a main window for the status-bar hints, for the screens.
class CostScreens : public CostsFixture {
protected:
    void SetUp() override
    {
        CostsFixture::SetUp();
        // The main window is made after the database is ready, so the screens built by the tests
        // find it.
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        // The window is released before the base teardown, the reverse of SetUp.
        main_.reset();
        CostsFixture::TearDown();
    }
    // Whitespace is trimmed so the status text can be compared with the raw label text from
    // hintText.
    static QString hint() { return StatusLabelText().trimmed(); }
    static QString hintText(const QString& code)
    {
        return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {code});
    }
    // The codes of a list's items, in list order.
    static QStringList Codes(const QListWidget* list)
    {
        QStringList out;
        // Each code is read by CodeRight with width 10, the same call Mark uses, so Codes and Mark
        // agree on what an item's code is.
        for (int i = 0; i < list->count(); ++i)
            out << CodeRight(list->item(i)->text(), 10);
        return out;
    }
    // Selects exactly the items of a list whose codes are given.
    static void Mark(QListWidget* list, const QStringList& codes)
    {
        // Clearing first means an empty list of codes leaves nothing selected.
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(codes.contains(CodeRight(list->item(i)->text(), 10)));
    }

private:
    std::unique_ptr<mdiMain> main_;
};
