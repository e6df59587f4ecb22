// The training needs functions through the query layer: rights and locks decided by the
// server, the employee lists and their sort keys, the figures and the training matrix.
#include "needs/tests/needsfixture.h"

#include "core/callrows.h"

#include <QRegularExpression>


namespace {

class NeedsDb : public NeedsFixture {
protected:
    static QString State(const QString& written) { return written == QLatin1String("ok") ? written : written.left(5); }
    static QString AddNeed(const QString& emp, const QString& year = QStringLiteral("2027"))
    {
        return State(Write(QStringLiteral("sp_kv_insdeltnatransaction"),
                           {kOrg, QStringLiteral("C1"), QStringLiteral("CCA"), year, emp, QStringLiteral("ADD"),
                            QStringLiteral("P")}));
    }
    static QString SetBudget(const QString& amount, const QString& year = QStringLiteral("2027"))
    {
        return State(Write(QStringLiteral("sp_kv_insdelbudget"),
                           {kOrg, QStringLiteral("CCA"), year, amount, QStringLiteral("0"), QStringLiteral("INSDEL")}));
    }
};

TEST_F(NeedsDb, WritesNeedTheRightAndAnOpenYearOfTheLoggedInUser)
{
    struct Case {
        const char* what;
        bool right;
        int lock;          // -1 no period, else its flag
        bool exempt;
        const char* expected;
    };
    const QList<Case> cases = {
        {"no right", false, -1, false, "42501"},
        {"right, no period", true, -1, false, "ok"},
        {"right, open period", true, 0, false, "ok"},
        {"right, locked period", true, 1, false, "55000"},
        {"right, locked period, exempt", true, 1, true, "ok"},
        {"no right, exempt", false, 1, true, "42501"},
    };
    int year = 2030;
    for (const Case& c : cases) {
        ++year;
        testdb::psql("DELETE FROM kv_userassignfinance");
        if (c.right)
            Right("u1", "CCA");
        Right("u2", "CCA");   // another user's right counts for nothing
        if (c.lock >= 0)
            Period(year, c.lock == 1);
        if (c.exempt)
            Exempt(year, "u1");
        // The user id argument names u2, who has the right: the server acts for u1 all the same.
        const QString y = QString::number(year);
        EXPECT_EQ(State(Write("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", y, "E1", "ADD", "P"})),
                  c.expected) << c.what;
        EXPECT_EQ(State(Write("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", y, "", "DEL", ""})), c.expected)
            << c.what;
        EXPECT_EQ(SetBudget("10", y), c.expected) << c.what;
        EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "", y, "u1", "EXPIRE"}).size(),
                  QString(c.expected) == "55000" ? 1 : 0) << c.what;
    }
    // Without a login nothing is written, whatever the user id argument says.
    testdb::followLoginState(false);
    testdb::setSessionUser(QString());
    EXPECT_EQ(SetBudget("10"), "42501");
}

TEST_F(NeedsDb, KindsActForTheLoggedInUserNotTheArgument)
{
    Right("u1", "CCB");
    Right("u2", "CCA");
    Right("u2", "CCC");
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "", "", "0", "u2", "COSTCENTER"}), QStringList{"CCB"});
    Login("u2");
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "", "", "0", "u1", "COSTCENTER"}), QStringList({"CCA", "CCC"}));
    // Years newest first; only the courses flagged for needs, by description.
    Period(2026, false);
    Period(2028, true);
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "", "", "0", "u2", "Year"}), QStringList({"2028", "2026"}));
    const QStringList items = Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "", "2027", "u2", "COURSE2"});
    EXPECT_EQ(items.size(), 2);
    EXPECT_EQ(CodeRight(items.value(0), 10), "C1");
    EXPECT_EQ(CodeRight(items.value(1), 10), "C2");
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "", "2027", "u2", "NOPE"}), QStringList{"ERR:22023"});
}

TEST_F(NeedsDb, ReplacementKeepsTheNeedsOfEmployeesWhoLeftAndAddsOnlyActiveOnes)
{
    Right("u1", "CCA");
    Need("C1", "CCA", 2027, "E1");
    Need("C1", "CCA", 2027, "E4");   // resigned since
    Need("C1", "CCA", 2027, "E5");   // moved to CCB since
    Need("C2", "CCA", 2027, "E2");   // another course
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "C1", "2027", "u1", "EMPID"}),
              QStringList({"1|E1|Cara|Active|Dept Two|G2|Clerk|05/01/2015||",
                           "0|E2|Abel|Active|Dept One|G1|Officer|01/03/2018||",
                           "0|E3|Bert|Active|Dept One|G1|Clerk|09/07/2012||"}));
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "C1", "2027", "u1", "SEMPID"}),
              QStringList({"1|E4|Dora|Resigned|Dept Two|G2|Officer|02/02/2010|30/06/2025|2",
                           "1|E5|Emil|Active|Dept One|G2|Clerk|09/09/2019||2"}));
    // What a save replaces and compares: every stored need of the course, whoever its employee is.
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "C1", "2027", "u1", "NEEDS"}),
              QStringList({"E1", "E4", "E5"}));

    ASSERT_EQ(Write("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "", "DEL", ""}), "ok");
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList({"E4", "E5"}));
    EXPECT_EQ(Needs("C2", "CCA", 2027), QStringList{"E2"});
    EXPECT_EQ(AddNeed("E3"), "ok");
    EXPECT_EQ(AddNeed("E4"), "ok");     // a kept need added again stays as it was
    EXPECT_EQ(AddNeed("E5"), "ok");
    EXPECT_EQ(AddNeed("E6"), "P0002");  // no such employee of the cost centre
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList({"E3", "E4", "E5"}));
    EXPECT_EQ(State(Write("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "E1", "ADD", "X"})), "22023");
}

TEST_F(NeedsDb, SortedListTakesOnlyTheFixedKeys)
{
    Right("u1", "CCA");
    Need("C1", "CCA", 2027, "E4");
    struct Case {
        const char* key;
        QStringList order;
    };
    const QList<Case> cases = {
        {"empid", {"E1", "E2", "E3", "E4"}},
        {"name", {"E2", "E3", "E1", "E4"}},
        {"department", {"E2", "E3", "E1", "E4"}},
        {"jobgrade", {"E2", "E3", "E1", "E4"}},
        {"jobtitle", {"E1", "E3", "E2", "E4"}},
        {"datejoin", {"E4", "E3", "E1", "E2"}},
        {"resigndate", {"E4", "E1", "E2", "E3"}},
        {"jobgrade,datejoin", {"E3", "E2", "E4", "E1"}},
    };
    for (const Case& c : cases) {
        QStringList ids, marks;
        for (const QString& r : Rows("sp_kv_seltnatransaction2", {kOrg, "CCA", "C1", "2027", "u1", c.key})) {
            ids << r.section(u'|', 1, 1);
            marks << r.section(u'|', 9, 9);
        }
        EXPECT_EQ(ids, c.order) << c.key;
        EXPECT_EQ(marks.count("2"), 1) << c.key;
        EXPECT_EQ(marks.value(ids.indexOf("E4")), "2") << c.key;
    }
    for (const char* bad : {"empid desc", "empid; DELETE FROM kv_course", "1", ""})
        EXPECT_EQ(Rows("sp_kv_seltnatransaction2", {kOrg, "CCA", "C1", "2027", "u1", bad}), QStringList{"ERR:22023"})
            << bad;
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_course"), "3");
}

TEST_F(NeedsDb, FiguresCountEveryNeedAndAnswerAMissingBudgetAsZero)
{
    Right("u1", "CCA");
    EXPECT_TRUE(Rows("sp_kv_selbudgetamount", {kOrg, "CCA", "2027"}).isEmpty());
    Need("C1", "CCA", 2027, "E1");
    Need("C2", "CCA", 2027, "E1");
    Need("C2", "CCA", 2027, "E4");
    Need("C2", "CCA", 2026, "E2");
    EXPECT_EQ(Rows("sp_kv_selbudgetamount", {kOrg, "CCA", "2027"}), QStringList{"0.00|1501.00"});
    EXPECT_EQ(SetBudget("1500"), "ok");
    EXPECT_EQ(SetBudget("1234.5"), "ok");
    EXPECT_EQ(Rows("sp_kv_selbudgetamount", {kOrg, "CCA", "2027"}), QStringList{"1234.50|1501.00"});
    for (const char* bad : {".", "-1", "abc", "", "12.505", "1000000000000"})   // 12.505 is not rounded away
        EXPECT_EQ(SetBudget(bad), "22023") << bad;
    EXPECT_EQ(Budget("CCA", 2027), "1234.50");
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "", "2027", "u1", "COURSE"}),
              QStringList({"Course One         C1|1000.00|1|1000.00", "Course Two         C2|250.50|2|501.00"}));
    EXPECT_EQ(Rows("sp_kv_seltnatransaction", {kOrg, "CCA", "", "2027", "u1", "COURSECATG", "SK2"}),
              QStringList({"Course Two         C2|250.50|2|501.00"}));
}

// Every call that reads or writes one cost centre's data answers only a user with a right on
// that cost centre, as the screen's cost-centre list offers only those: u1 and u2 hold the
// needs task (530) alone, u1 a right on CCA, u2 on CCB.  The rightful user's reads answer
// what the owner reads; a blank cost centre is nobody's (no cost centre has a blank code).
TEST_F(NeedsDb, EveryCallOfOneCostCentreAnswersOnlyAUserWithARightOnIt)
{
    testdb::tasksAsStored(true);
    testdb::psql("DELETE FROM ox_usertask WHERE userid IN ('u1', 'u2');"
                 "INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'u1', '530'), ('TRN', 'u2', '530');"
                 "INSERT INTO kv_tnabudget (regisno, costcode, year, budget) VALUES ('ORGN', 'CCA', 2027, 900)");
    Right("u1", "CCA");
    Right("u2", "CCB");
    Need("C1", "CCA", 2027, "E1");
    Need("C2", "CCA", 2027, "E5");   // moved to CCB since: a locked row of CCA
    const QStringList noNeeds = {"Course One         C1|1000.00|0|0.00", "Course Two         C2|250.50|0|0.00"};
    struct Read {
        const char* proc;
        QStringList args;    // "CC" stands for the cost centre
        QStringList blank;   // the answer for a blank cost centre
    };
    const QList<Read> reads = {
        {"sp_kv_seltnatransaction", {kOrg, "CC", "", "2027", "u1", "COURSE"}, noNeeds},
        {"sp_kv_seltnatransaction", {kOrg, "CC", "", "2027", "u1", "COURSECATG", "SK2"}, {noNeeds[1]}},
        {"sp_kv_seltnatransaction", {kOrg, "CC", "C1", "2027", "u1", "EMPID", ""}, {}},
        {"sp_kv_seltnatransaction", {kOrg, "CC", "C2", "2027", "u1", "SEMPID", ""}, {}},
        {"sp_kv_seltnatransaction", {kOrg, "CC", "C2", "2027", "u1", "NEEDS", ""}, {}},
        {"sp_kv_seltnatransaction2", {kOrg, "CC", "C1", "2027", "u1", "name"}, {}},
        {"sp_kv_selbudgetamount", {kOrg, "CC", "2027"}, {}},
    };
    const auto with = [](QStringList args, const QString& cc) {
        args.replaceInStrings(QRegularExpression(QStringLiteral("^CC$")), cc);
        return args;
    };
    for (const Read& r : reads) {
        const std::string what = (QString::fromLatin1(r.proc) + u' ' + r.args.join(u',')).toStdString();
        const QStringList owners = QueryRows(QStringLiteral("SELECT array_to_string(r, '|', '') FROM %1(%2) r")
                                                 .arg(QLatin1String(r.proc), QStringList(r.args.size(), "?").join(u',')),
                                             with(r.args, "CCA"));
        ASSERT_FALSE(owners.isEmpty()) << what;
        Login("u2");
        EXPECT_EQ(Rows(r.proc, with(r.args, "CCA")), QStringList{"ERR:42501"}) << what;
        Login("u1");
        EXPECT_EQ(Rows(r.proc, with(r.args, "CCA")), owners) << what;
        EXPECT_EQ(Rows(r.proc, with(r.args, "CCB")), QStringList{"ERR:42501"}) << what;
        EXPECT_EQ(Rows(r.proc, with(r.args, "")), r.blank) << what;
    }

    // The writes: refused to u2 with nothing changed, done for u1.
    const QList<std::pair<const char*, Statement>> writes = {
        {"a need", Proc("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "E2", "ADD", "P"})},
        {"needs of many", Proc("sp_kv_insdeltnatransaction_rows",
                               {ArgumentTable(QVector<QStringList>{QStringList{kOrg, "C1", "CCA", "2027", "E3", "ADD", "P"}})})},
        {"a replacement's delete", Proc("sp_kv_insdeltnatransaction", {kOrg, "C2", "CCA", "2027", "", "DEL", ""})},
        {"the budget", Proc("sp_kv_insdelbudget", {kOrg, "CCA", "2027", "1000", "0", "INSDEL"})},
    };
    const QString stored = QStringLiteral("SELECT (SELECT string_agg(courseid || empid, ',' ORDER BY courseid, empid) FROM kv_tnatransaction)"
                                          " || ' ' || (SELECT string_agg(budget::text, ',') FROM kv_tnabudget)");
    const QString before = QueryValue(stored);
    Login("u2");
    for (const auto& [what, call] : writes)
        EXPECT_EQ(ExecSQLQuiet(call) ? QStringLiteral("ok") : gLastState, "42501") << what;
    EXPECT_EQ(QueryValue(stored), before);
    Login("u1");
    for (const auto& [what, call] : writes)
        EXPECT_TRUE(ExecSQLQuiet(call)) << what << ": " << gLastError.toStdString();
    EXPECT_EQ(QueryValue(stored), "C1E1,C1E2,C1E3,C2E5 1000.00");
}

TEST_F(NeedsDb, TrainingMatrixShowsLevelFlagsAndTheLatestRunsDays)
{
    testdb::psql(
        "INSERT INTO kv_joblevel (regisno, levelid, description) VALUES ('ORGN', 'G', 'Gee'), ('ORGN', 'M', 'Em'),"
        " ('ORGN', 'E', 'Ee'), ('ORGN', 'S', 'Es'), ('ORGN', 'O', 'Oh'), ('ORGN', 'X', 'Ex');"
        "INSERT INTO kv_grplevelcourse VALUES ('ORGN', 'C1', 'G'), ('ORGN', 'C1', 'S'), ('ORGN', 'C2', 'O'),"
        " ('ORGN', 'C3', 'X');"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('ORGN', 'P1', 'Prov')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('ORGN', 'CT', 'Cert');"
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " VALUES ('ORGN', 'C1', '2026-01-05', '2026-01-09', 'INT', 'P1', 8, 1, '2025-12-01', '2025-12-31', 1, 9, 1,"
        " 1, 'S', 'CT'), ('ORGN', 'C1', '2026-05-04', '2026-05-05', 'INT', 'P1', 8, 1, '2026-04-01',"
        " '2026-04-30', 1, 9, 1, 1, 'S', 'CT');");
    EXPECT_EQ(Rows("sp_kv_seltrainingmatrix", {kOrg}),
              QStringList({"Skill One|Course One|1|0|0|1|0|2|1000.00", "Skill One|Course Three|0|0|0|0|0||80.00",
                           "Skill Two|Course Two|0|0|0|0|1||250.50"}));
}

TEST_F(NeedsDb, PeriodDatesTravelAsDayMonthYearAndEndNeverBeforeStart)
{
    const QString proc = QStringLiteral("sp_kv_insdelupdtnaperiod");
    EXPECT_EQ(Write(proc, {kOrg, "2027", "05/01/2027", "05/01/2027", "1", "ADD"}), "ok");
    EXPECT_EQ(Rows(proc, {kOrg, "2027", "", "", "0", "CHK"}), QStringList{"2027"});
    EXPECT_EQ(State(Write(proc, {kOrg, "2028", "05/01/2027", "04/01/2027", "0", "ADD"})), "23514");
    EXPECT_EQ(State(Write(proc, {kOrg, "2028", "01/13/2027", "14/01/2027", "0", "ADD"})), "22023");
    EXPECT_EQ(Write(proc, {kOrg, "2027", "01/02/2027", "28/02/2027", "0", "UPD"}), "ok");
    EXPECT_EQ(Rows("sp_kv_seltnaperiod", {kOrg, "0", "SELDETAIL"}), QStringList{"2027|01/02/2027|28/02/2027|0"});
    EXPECT_EQ(Write(proc, {kOrg, "2027", "", "", "0", "DEL"}), "ok");
    EXPECT_EQ(State(Write(proc, {kOrg, "2027", "", "", "0", "DEL"})), "P0002");
    EXPECT_TRUE(Rows(proc, {kOrg, "2027", "", "", "0", "CHK"}).isEmpty());
}

// A replacement of a cost centre's needs locks the cost centre until its save ends, as
// db/CHECKS.md locks an owner: another replacement of the cost centre waits for it, while an
// employee moved into it by the personnel side, a user's right on it and its budget go
// through at once.
TEST_F(NeedsDb, AReplacementHoldsUpTheCostCentresNextReplacementOnly)
{
    Right(QStringLiteral("u1"), QStringLiteral("CCA"));
    testdb::psql(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue)"
                                " VALUES ('concurrent', 'Concurrent', '!conc', '0', 'ALL')"));
    Right(QStringLiteral("concurrent"), QStringLiteral("CCA"));
    Transaction replacement;   // this workstation's save of course C1's needs, not yet committed
    ASSERT_EQ(Write("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "", "DEL", ""}), "ok");
    ASSERT_EQ(AddNeed(QStringLiteral("E1")), "ok");

    testdb::expectOnlyTheOwnersSavesWait(
        {
            {"an employee moved in", "UPDATE yv_employee SET costcode = 'CCA' WHERE regisno = 'ORGN' AND empid = 'E5';",
             true},
            {"a user's right", "SELECT sp_kv_insdeluserassignfinance('u2', 'ORGN', 'CCA', 'ADD');"},
            {"its budget", "SELECT sp_kv_insdelbudget('ORGN', 'CCA', '2027', '500', '0', 'INSDEL');"},
        },
        "SELECT sp_kv_insdeltnatransaction('ORGN', 'C2', 'CCA', '2027', '', 'DEL', '');");

    ASSERT_TRUE(replacement.commit());
    EXPECT_EQ(Needs(QStringLiteral("C1"), QStringLiteral("CCA"), 2027), QStringList{"E1"});
    EXPECT_EQ(QueryValue("SELECT costcode FROM yv_employee WHERE empid = 'E5'"), "CCA");
    EXPECT_EQ(Budget(QStringLiteral("CCA"), 2027), "500.00");
}

// A save of a year's exempt users takes the year's turn and locks the year's period until it
// ends: a single exemption of that year, a write of the list it replaces, waits for it (as
// another save of the list does), while an exemption of another year goes through at once.
TEST_F(NeedsDb, AnExemptionListSaveHoldsUpTheYearsExemptionsOnly)
{
    Period(2027, true);
    Period(2028, true);
    Transaction exemptions;   // this workstation's save of 2027's list, not yet committed
    ASSERT_EQ(Write("sp_kv_insdelselunlockuser", {kOrg, "2027", "", "DEL"}), "ok");
    ASSERT_EQ(Write("sp_kv_insdelselunlockuser", {kOrg, "2027", "u1", "ADD"}), "ok");

    testdb::expectOnlyTheOwnersSavesWait(
        {{"an exemption of another year", "SELECT sp_kv_insdelselunlockuser('ORGN', '2028', 'u2', 'ADD');"}},
        "SELECT sp_kv_insdelselunlockuser('ORGN', '2027', 'u2', 'ADD');");

    ASSERT_TRUE(exemptions.commit());
    EXPECT_EQ(QueryRows("SELECT year || ':' || userid FROM kv_unlockuser WHERE regisno = 'ORGN' ORDER BY year, userid"),
              (QStringList{"2027:u1", "2028:u2"}));
}

// Every write of what a needs screen's save compares takes that save's turn before it locks or
// writes anything: while another workstation's save holds the turn of a key, a write of that
// key waits for it and then goes through, and a write of another key does not wait.
TEST_F(NeedsDb, EveryWriteWaitsForTheTurnAComparingSaveHolds)
{
    Right("u1", "CCA");
    Right("u1", "CCB");
    Right("u2", "CCA");
    Period(2027, false);
    Period(2028, false);
    const auto ticks = [](const QString& year) {
        return Proc("sp_kv_insdeltnatransaction_rows",
                    {ArgumentTable(QVector<QStringList>{{kOrg, "C1", "CCA", year, "E1", "ADD", "P"},
                                                        {kOrg, "C1", "CCA", year, "E2", "ADD", "P"}})});
    };
    testdb::expectWritesWaitForTheirTurn({
        {"a replacement of needs", "sp_kv_insdeltnatransaction", "ARRAY['orgn', 'c1 ', 'CCA', '2027']",
         Proc("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "", "DEL", ""}),
         Proc("sp_kv_insdeltnatransaction", {kOrg, "C2", "CCA", "2027", "", "DEL", ""})},
        {"a need", "sp_kv_insdeltnatransaction", "ARRAY['ORGN', 'C1', 'CCA', '2027']",
         Proc("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCA", "2027", "E3", "ADD", "P"}),
         Proc("sp_kv_insdeltnatransaction", {kOrg, "C1", "CCB", "2027", "E5", "ADD", "P"})},
        {"the needs of many", "sp_kv_insdeltnatransaction", "ARRAY['ORGN', 'C1', 'CCA', '2027']", ticks("2027"),
         ticks("2028")},
        {"the budget", "sp_kv_insdelbudget", "ARRAY['ORGN', 'CCA', '2027']",
         Proc("sp_kv_insdelbudget", {kOrg, "CCA", "2027", "500", "0", "INSDEL"}),
         Proc("sp_kv_insdelbudget", {kOrg, "CCB", "2027", "500", "0", "INSDEL"})},
        {"a period's change", "sp_kv_insdelupdtnaperiod", "ARRAY['ORGN', '2027']",
         Proc("sp_kv_insdelupdtnaperiod", {kOrg, "2027", "01/01/2027", "30/06/2027", "0", "UPD"}),
         Proc("sp_kv_insdelupdtnaperiod", {kOrg, "2028", "01/01/2028", "30/06/2028", "0", "UPD"})},
        {"the exempt users' delete", "sp_kv_insdelselunlockuser", "ARRAY['ORGN', '2027']",
         Proc("sp_kv_insdelselunlockuser", {kOrg, "2027", "", "DEL"}),
         Proc("sp_kv_insdelselunlockuser", {kOrg, "2028", "", "DEL"})},
        {"an exempt user", "sp_kv_insdelselunlockuser", "ARRAY['ORGN', '2027']",
         Proc("sp_kv_insdelselunlockuser", {kOrg, "2027", "u2", "ADD"}),
         Proc("sp_kv_insdelselunlockuser", {kOrg, "2028", "u2", "ADD"})},
        {"a user's cost centres' delete", "sp_kv_insdeluserassignfinance", "ARRAY['U2', 'orgn']",
         Proc("sp_kv_insdeluserassignfinance", {"u2", kOrg, "", "DEL"}),
         Proc("sp_kv_insdeluserassignfinance", {"u2", "ORGP", "", "DEL"})},
        {"a user's cost centre", "sp_kv_insdeluserassignfinance", "ARRAY['u2', 'ORGN']",
         Proc("sp_kv_insdeluserassignfinance", {"u2", kOrg, "CCC", "ADD"}),
         Proc("sp_kv_insdeluserassignfinance", {"u1", kOrg, "CCC", "ADD"})},
    });
}

} // namespace
