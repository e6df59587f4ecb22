// The data of the registration and approval listings and of the training needs report: the
// status a listing is restricted by, the year, the user's employees and the chosen courses
// read once; the unit lists and the needs of each grouping category.
#include "reports/tests/reportdatafixture.h"

namespace {

class RegistrationNeedsData : public ReportDataFixture {
protected:
    void SetUp() override
    {
        ReportDataFixture::SetUp();
        me_ = Spid();
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('sales', 'Sales clerk', 'GRPD2');"
            "INSERT INTO yv_department (regisno, deptcode, deptname, divcode, active) VALUES"
            " ('ORGP2', 'D2', 'Stores', 'DV1', '1'), ('ORGP2', 'D3', 'Closed Shop', 'DV1', '0');"
            "UPDATE yv_division SET active = '0' WHERE regisno = 'ORGP2' AND divcode = 'DV2';"
            "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES"
            " ('ORGP2', 'S1', 'Ledger', 'D1'), ('ORGP2', 'S2', 'Bins', 'D2');"
            "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('GRPD2', 'ORGP2', 'D2');"
            "UPDATE yv_employee SET divcode = 'DV2', sectioncode = 'S1' WHERE regisno = 'ORGP2' AND empid IN ('E1', 'E2');"
            "UPDATE yv_employee SET divcode = 'DV1', deptcode = 'D2', sectioncode = 'S2'"
            " WHERE regisno = 'ORGP2' AND empid = 'E3';"
            "UPDATE kv_course SET cost = 250.5 WHERE regisno = 'ORGP2' AND courseid = 'C1';"
            "UPDATE kv_course SET cost = 100 WHERE regisno = 'ORGP2' AND courseid = 'C2';"
            "INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend) VALUES ('ORGP2', 2026, '2025-10-01', '2025-12-31');"
            "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby) VALUES"
            " ('ORGP2', 'C1', 'CC1', 2026, 'E1', 'hr'), ('ORGP2', 'C2', 'CC1', 2026, 'E1', 'hr'),"
            " ('ORGP2', 'C1', 'CC2', 2026, 'E3', 'hr'), ('ORGP2', 'C2', 'CC1', 2026, 'E2', 'hr'),"
            " ('ORGP2', 'C1', 'CC1', 2025, 'E2', 'hr');"));
    }

    void choose(const QStringList& codes) const
    {
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"DEL", "", me_}), "ok");
        for (const QString& code : codes)
            ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", code, me_}), "ok");
    }

    QString me_;
};

TEST_F(RegistrationNeedsData, ListingsTakeTheStatusYearChosenCoursesAndTheUsersEmployees)
{
    // C1 chosen twice is read once; C2 is not chosen.  Rows another process number chose do not count.
    choose({"C1", "C1"});
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid VALUES ('C2', 1)"));
    struct Case {
        QString year, user, status;
        QStringList rows;   // statusname|datestart|batchid|empid|status|needed
    };
    const QList<Case> cases = {
        {"2026", "hr", "A", {"Approved|2026-01-05|1|E1|Approved|Yes", "Approved|2026-01-05|2|E3|Approved|Yes"}},
        {"2026", "hr", "P", {"Pending|2026-03-15|1|E2|Pending|No"}},
        {"2026", "hr", "R", {"Rejected|2026-01-05|1|E2|Rejected|No"}},
        {"2026", "hr", "ALL", {"All|2026-01-05|1|E1|Approved|Yes", "All|2026-01-05|1|E2|Rejected|No",
                               "All|2026-01-05|2|E3|Approved|Yes", "All|2026-03-15|1|E2|Pending|No"}},
        // the user sees the employees of department D2 only; an unknown user sees none
        {"2026", "sales", "ALL", {"All|2026-01-05|2|E3|Approved|Yes"}},
        // a user other than the logged-in one is refused
        {"2026", "nobody", "ALL", {"ERR:42501"}},
        // another year, or none: nothing
        {"2025", "hr", "ALL", {}},
        {"", "hr", "ALL", {}},
        // a status or a year the listing does not know is refused
        {"2026", "hr", "X", {"ERR:22023"}},
        {"26x", "hr", "A", {"ERR:22023"}},
    };
    for (const QString fn : {"kv_rpt_hrdapprove", "kv_rpt_trainingcourse"}) {
        for (const Case& c : cases) {
            const QString what = fn + u' ' + c.year + u' ' + c.user + u' ' + c.status;
            // A listing is the logged-in user's own; "nobody" is asked for while hr is logged in.
            gUserID = c.user == QLatin1String("nobody") ? QStringLiteral("hr") : c.user;
            QStringList rows;
            for (const QString& row : FunctionRows(fn, {kOrg, c.year, me_, c.user, c.status})) {
                const QStringList f = row.split(u'|');
                rows << (f.size() < 13 ? row : QStringList{f[0], f[3], f[5], f[6], f[9], f[12]}.join(u'|'));
            }
            EXPECT_EQ(rows, c.rows) << what.toStdString();
        }
    }
    // The approved participant's decision comes along.
    testdb::psql(QStringLiteral("UPDATE kv_grpempcourse SET decidedby = 'hr', decidedat = '2025-12-20 10:00'"
                                " WHERE regisno = 'ORGP2' AND empid = 'E3'"));
    gUserID = QStringLiteral("hr");
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT coursename, empname, deptname, decidedby, decidedon::text"
                                           " FROM kv_rpt_hrdapprove(?, '2026', ?, 'hr', 'A')"),
                            {kOrg, me_})));
    QStringList decided;
    for (const QStringList& row : ResultRows())
        decided << row.join(u'|');
    EXPECT_EQ(decided, (QStringList{"First Aid|Ann|Finance||", "First Aid|Cid|Stores|hr|2025-12-20"}));
}

TEST_F(RegistrationNeedsData, UnitListsOfferEverySectionAndTheActiveDivisionsAndDepartments)
{
    const QString proc = QStringLiteral("sp_kv_selRptUnit");
    EXPECT_EQ(ItemCodes(FunctionRows(proc, {kOrg, "SECTOR"})), (QStringList{"S2", "S1"}));
    EXPECT_EQ(ItemCodes(FunctionRows(proc, {kOrg, "DIVISION"})), QStringList{"DV1"});
    EXPECT_EQ(ItemCodes(FunctionRows(proc, {kOrg, "DEPARTMENT"})), (QStringList{"D1", "D2"}));
    EXPECT_EQ(FunctionRows(proc, {kOrg, "COMPANY"}), QStringList{"ERR:22023"});
}

TEST_F(RegistrationNeedsData, NeedsComeUnderTheOrganisationOrUnderEachChosenUnit)
{
    const QString data = QStringLiteral(
        "SELECT unitkind, unitcode, unitname, courseid, empid, costcode, cost FROM kv_rpt_trainingneeds(?, ?, ?, ?)");
    struct Case {
        QString year, category;
        QStringList chosen;
        QStringList rows;
    };
    const QList<Case> cases = {
        // the whole organisation whatever is chosen; the course's cost for each need
        {"2026", "COMPANY", {"D1"},
         {"Organisation|ORGP2|Report Org|C2|E1|CC1|100.00", "Organisation|ORGP2|Report Org|C2|E2|CC1|100.00",
          "Organisation|ORGP2|Report Org|C1|E1|CC1|250.50", "Organisation|ORGP2|Report Org|C1|E3|CC2|250.50"}},
        {"2025", "COMPANY", {}, {"Organisation|ORGP2|Report Org|C1|E2|CC1|250.50"}},
        {"", "COMPANY", {}, {}},
        // each chosen unit once, by its employees' unit; a unit without needs shows nothing
        {"2026", "DEPARTMENT", {"D2", "D2", "D3"}, {"Department|D2|Stores|C1|E3|CC2|250.50"}},
        {"2026", "DIVISION", {"DV2"},
         {"Division|DV2|Support|C2|E1|CC1|100.00", "Division|DV2|Support|C2|E2|CC1|100.00",
          "Division|DV2|Support|C1|E1|CC1|250.50"}},
        {"2026", "SECTOR", {"S2", "S1"},
         {"Sector|S2|Bins|C1|E3|CC2|250.50", "Sector|S1|Ledger|C2|E1|CC1|100.00",
          "Sector|S1|Ledger|C2|E2|CC1|100.00", "Sector|S1|Ledger|C1|E1|CC1|250.50"}},
        {"2026", "SECTOR", {}, {}},
    };
    for (const Case& c : cases) {
        choose(c.chosen);
        EXPECT_EQ(QueryRows(data, {kOrg, c.year, c.category, me_}), c.rows)
            << c.year.toStdString() << ' ' << c.category.toStdString();
    }
    // Another process number's units never count.
    choose({});
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid VALUES ('D1', 1)"));
    EXPECT_TRUE(QueryRows(data, {kOrg, "2026", "DEPARTMENT", me_}).isEmpty());
    for (const QStringList& bad : {QStringList{kOrg, "2026", "UNIT", me_}, QStringList{kOrg, "two", "COMPANY", me_}})
        EXPECT_EQ(FunctionRows(QStringLiteral("kv_rpt_trainingneeds"), bad), QStringList{"ERR:22023"});
}

} // namespace
