// The database side of the report screens: the listing rows of both argument forms, the
// chosen codes read once, and the data of the training hours, training data, course, plan,
// fund form and competency grouping reports, the development transaction rows, and the data of
// the batch schedule and attendance reports.
#include "reports/tests/reportdatafixture.h"

#include "core/testing/sharedrole.h"

namespace {

using ReportData = ReportDataFixture;

// The employee ids in the first 10 characters of employee items.
QStringList EmployeeIds(const QStringList& items)
{
    QStringList ids;
    for (const QString& item : items)
        ids << item.left(10).trimmed();
    return ids;
}

QStringList Listing(const QString& spid)
{
    return QueryRows(QStringLiteral("SELECT courseid, datestart, batchid, empid, status FROM kv_temptraintrans"
                                    " WHERE reportid = ?::integer ORDER BY datestart, batchid, empid"),
                     {spid});
}

TEST_F(ReportData, ListingRowsComeFromBothArgumentFormsAndLeaveOnlyWithTheirProcessNumber)
{
    const QString me = Spid();
    const QString run1 = QStringLiteral("C1|2026-01-05|1|E1|Approved");
    const QString rej = QStringLiteral("C1|2026-01-05|1|E2|Rejected");
    const QString run2 = QStringLiteral("C1|2026-01-05|2|E3|Approved");
    const QString march = QStringLiteral("C1|2026-03-15|1|E2|Pending");
    struct Case {
        QStringList args;
        QString result;          // "ok" or the SQLSTATE
        QStringList listing;     // this process number's rows afterwards
    };
    const QList<Case> cases = {
        // one run's batch, by its start date or by its period
        {{"ADD", kOrg, "05/01/2026", "c1", "1", me}, "ok", {run1, rej}},
        {{"ADD", kOrg, "05/01/2026 - 06/01/2026", "C1", "2", me}, "ok", {run1, rej, run2}},
        {{"DEL", "", "", "", "0", me}, "ok", {}},
        // a course over a date range and a batch range; equal bounds are one day or one batch
        {{"ADD", kOrg, "01/01/2026", "31/03/2026", "C1", "1", "1", me}, "ok", {run1, rej, march}},
        {{"DEL", "", "", "", "", "0", "0", me}, "ok", {}},
        {{"ADD", kOrg, "05/01/2026", "05/01/2026", "C1", "2", "2", me}, "ok", {run2}},
        {{"ADD", kOrg, "06/01/2026", "31/12/2026", "C2", "1", "9", me}, "ok", {run2, "C2|2026-06-03|1|E1|Approved"}},
        {{"DEL", "", "", "", "0", me}, "ok", {}},
        // refusals write nothing
        {{"ADD", kOrg, "31/02/2026", "C1", "1", me}, "22023", {}},
        {{"ADD", kOrg, "05/01/2026", "C1", "0", me}, "22023", {}},
        {{"ADD", kOrg, "05/01/2026", "31/01/2026", "C1", "", "2", me}, "22023", {}},
        {{"UPD", kOrg, "05/01/2026", "C1", "1", me}, "22023", {}},
        {{"ADD", kOrg, "05/01/2026", "C1", "1", ""}, "22023", {}},
    };
    for (const Case& c : cases) {
        const QString got = FunctionWrite(QStringLiteral("sp_kv_InsDelTempTrainTrns"), c.args);
        EXPECT_TRUE(got.startsWith(c.result)) << c.args.join(u',').toStdString() << ": " << got.toStdString();
        EXPECT_EQ(Listing(me), c.listing) << c.args.join(u',').toStdString();
    }

    // Another connection's rows stay through this one's delete and its login purge.
    testdb::psql(QStringLiteral("INSERT INTO kv_temptraintrans (reportid, regisno, courseid, coursename, datestart,"
                                " dateend, batchid, empid, empname, status) VALUES (1, 'ORGP2', 'C1', 'x', '2026-01-05',"
                                " '2026-01-05', 1, 'E9', 'x', 'x');"));
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempTrainTrns"), {"ADD", kOrg, "05/01/2026", "C1", "1", me}), "ok");
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_clearRptTempID"), {}), "ok");
    EXPECT_TRUE(Listing(me).isEmpty());
    EXPECT_EQ(Listing(QStringLiteral("1")).size(), 1);
}

TEST_F(ReportData, TrainingDataReadsEachChosenEmployeeOnceAndItsDeleteEmptiesTheChoice)
{
    const QString me = Spid();
    const QString proc = QStringLiteral("sp_kv_rpt_EmployeeTrainingData");
    // The list offers the active employees the user may see.
    EXPECT_EQ(EmployeeIds(FunctionRows(proc, {kOrg, "hr", "", "SELEMP"})), (QStringList{"E1", "E2", "E3"}));
    for (const QString emp : {"E1", "E1", "E3"})
        ASSERT_EQ(FunctionWrite(proc, {kOrg, emp, me, "ADD"}), "ok");
    const QString data = QStringLiteral("SELECT empid, courseid, datestart, trainhour FROM kv_rpt_employeetrainingdata(?, ' ', ?, 'RPT')");
    EXPECT_EQ(QueryRows(data, {kOrg, me}),
              (QStringList{"E1|C1|2026-01-05|8", "E1|C2|2026-06-03|6", "E3|C1|2026-01-05|8"}));
    ASSERT_EQ(FunctionWrite(proc, {kOrg, "", me, "DEL"}), "ok");
    EXPECT_TRUE(QueryRows(data, {kOrg, me}).isEmpty());
    EXPECT_TRUE(FunctionWrite(proc, {kOrg, "", me, "RPT"}).startsWith("22023"));
}

TEST_F(ReportData, TrainingHoursShowEveryChosenEmployeeWithItsRecordsAndTheirRunsHours)
{
    const QString me = Spid();
    EXPECT_EQ(EmployeeIds(FunctionRows(QStringLiteral("sp_kv_SelRptEmpTrainDetail"), {kOrg, me, "A"})),
              (QStringList{"E1", "E2", "E3"}));
    for (const QString emp : {"E2", "E1", "E4"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", emp, me}), "ok");
    // A record of a run that is not scheduled has no hours; an employee without records shows once.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT empid, deptname, courseid, trainhour FROM kv_rpt_emptraindetail(?, ?, 'RPT')"),
                        {kOrg, me}),
              (QStringList{"E1|Finance|C1|8", "E1|Finance|C2|6", "E2|Finance|C1|", "E4|Finance||"}));
}

TEST_F(ReportData, CostCentreDataTakesTheUsersCentresTheChosenLevelsAndTheYear)
{
    const QString me = Spid();
    const QString proc = QStringLiteral("sp_kv_rpt_EmployeeTrainingData_CostCentre_Year");
    EXPECT_EQ(ItemCodes(FunctionRows(proc, {kOrg, "", "", "", "hr", "FIN"})), QStringList{"CC2"});
    EXPECT_EQ(ItemCodes(FunctionRows(proc, {kOrg, "", "", "", "hr", "LEVEL"})), (QStringList{"L1", "L2"}));
    const QString data = QStringLiteral("SELECT levelid, empid, courseid FROM kv_rpt_employeetrainingdata_cc(?, ?, ?, ?, ' ', 'RPT')");
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid VALUES ('L1', %1), ('L2', %1), ('L2', %1)").arg(me));
    EXPECT_EQ(QueryRows(data, {kOrg, "CC1", "2026", me}), (QStringList{"L1|E1|C1", "L1|E1|C2"}));
    EXPECT_EQ(QueryRows(data, {kOrg, "CC1", "2025", me}), QStringList{"L2|E2|C1"});
    EXPECT_TRUE(QueryRows(data, {kOrg, "CC2", "2025", me}).isEmpty());
}

// The training data of a cost centre answers a user of its task (TS05 alone here) only for a
// cost centre of the user's, as the screen's list offers, and only the employees the user's
// access admits; for such a user it answers what the owner reads.  E5 of CC1 works in another
// department than E1, with 4 hours of the 15/03/2026 run.
TEST_F(ReportData, CostCentreDataAnswersOnlyTheUsersCentresAndTheEmployeesOfItsAccess)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO yv_department (regisno, deptcode, deptname, divcode) VALUES ('ORGP2', 'D2', 'Plant floor', 'DV1');"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode, costcode, gradecode, status) VALUES"
        " ('ORGP2', 'E5', 'Eve', 'D2', 'CC1', 'G1', 'A');"
        "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid) VALUES"
        " ('ORGP2', 'E5', 'C1', '2026-03-15', '2026-03-15', 'P1');"
        "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('FINANCE', 'ORGP2', 'D1');"));
    testdb::tasksAsStored(true);
    testdb::psql(QStringLiteral("DELETE FROM ox_usertask WHERE userid = 'hr';"
                                "INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'hr', 'TS05')"));
    const QString spid = QString::number(GetSpid());
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", "L1", spid}), "ok");
    // level, employee, course and the level's hours, as hr reads them and as the owner does
    const auto asUser = [&](const QString& cc) {
        if (!ExecSQLQuiet(ProcColumns(QStringLiteral("kv_rpt_employeetrainingdata_cc"), {kOrg, cc, "2026", spid, " ", "RPT"})))
            return QStringList{QStringLiteral("ERR:") + gLastState};
        QStringList rows;
        for (const QStringList& r : ResultRows())
            rows << QStringList{r.value(0), r.value(2), r.value(4), r.value(10)}.join(u'|');
        return rows;
    };
    const auto asOwner = [&](const QString& cc) {
        return QueryRows(QStringLiteral("SELECT levelid, empid, courseid, levelhours"
                                        " FROM kv_rpt_employeetrainingdata_cc(?, ?, '2026', ?, ' ', 'RPT')"),
                         {kOrg, cc, spid});
    };
    const QStringList cc1 = {"L1|E1|C1|18", "L1|E1|C2|18", "L1|E5|C1|18"};
    ASSERT_EQ(asOwner("CC1"), cc1);
    // hr holds CC2 alone
    EXPECT_EQ(asUser("CC1"), QStringList{"ERR:42501"});
    EXPECT_EQ(asUser("CC2"), asOwner("CC2"));
    EXPECT_EQ(asUser("CC2"), QStringList{"L1|E3|C1|8"});
    EXPECT_TRUE(asUser("").isEmpty());   // the screen of a user without cost centres
    // given CC1, hr reads what the owner reads
    testdb::psql(QStringLiteral("INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES ('hr', 'ORGP2', 'CC1')"));
    EXPECT_EQ(asUser("CC1"), cc1);
    // with the access of D1 alone, E5 is left out, and so are his hours from the level's
    testdb::psql(QStringLiteral("UPDATE ox_users SET accessvalue = 'FINANCE' WHERE userid = 'hr'"));
    EXPECT_EQ(asUser("CC1"), (QStringList{"L1|E1|C1|14", "L1|E1|C2|14"}));
    EXPECT_EQ(asOwner("CC1"), cc1);
}

TEST_F(ReportData, CourseReportTakesAMonthOrEveryMonthAndThePlanCountsRunsByMonth)
{
    const QString course = QStringLiteral("SELECT courseid, datestart, participants, cost FROM kv_rpt_course(?, ?, ?, 'Eng')");
    EXPECT_EQ(QueryRows(course, {kOrg, "~~ALL~~", "2026"}),
              (QStringList{"C1|2026-01-05|2|345.50", "C1|2026-03-15|1|", "C2|2026-06-03|1|"}));
    EXPECT_EQ(QueryRows(course, {kOrg, "3", "2026"}), QStringList{"C1|2026-03-15|1|"});
    EXPECT_TRUE(QueryRows(course, {kOrg, "1", "2025"}).isEmpty());
    for (const QString month : {"13", "MAR"})
        EXPECT_FALSE(ExecSQLQuiet(Sql(course, {kOrg, month, "2026"}))) << month.toStdString();
    // No month chosen: the year's runs, as for every month.
    EXPECT_EQ(QueryRows(course, {kOrg, "", "2026"}), QueryRows(course, {kOrg, "~~ALL~~", "2026"}));
    // Rejected participants do not count; the months are columns m1 to m12.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT courseid, m1, m3, m6, runs, participants, cost FROM kv_rpt_trainingplan(?, ?)"),
                        {kOrg, "2026"}),
              (QStringList{"C2|0|0|1|1|1|", "C1|1|1|0|2|3|345.50"}));
}

TEST_F(ReportData, FundPagesReadTheRunByItsStartDate)
{
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT batchid, empid FROM kv_rpt_prolus2(?, 'C1', '05/01/2026')"), {kOrg}),
              (QStringList{"1|E1", "2|E3"}));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT empid FROM kv_rpt_sbl6(?, 'C1', '15/03/2026')"), {kOrg}), QStringList{"E2"});
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT costtype, amount, participants FROM kv_rpt_sbl7(?, 'C1', '05/01/2026', 'Eng')"), {kOrg}),
              (QStringList{"FEE|300.00|2", "MEAL|45.50|2"}));
    EXPECT_FALSE(ExecSQLQuiet(Sql(QStringLiteral("SELECT * FROM kv_rpt_prolus3(?, 'C1', '2026-01-05', 'Eng')"), {kOrg})));
    // The run's page reads one row per batch, with the batch's own limit and venue.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT batchid, batchmax, venue, participants, days FROM kv_rpt_fundrun('Eng')"
                                       " WHERE regisno = ? AND datestart = '2026-01-05'"), {kOrg}),
              (QStringList{"1|10|Hall|2|2", "2|10|Room 2|2|2"}));
}

TEST_F(ReportData, CompetencyItemsAndGroupingsFollowTheType)
{
    const QString me = Spid();
    struct Case {
        QString type;
        QStringList items;       // codes offered
        QStringList chosen;
        QStringList rows;        // groupcode|mainid|subid
    };
    const QList<Case> cases = {
        {"M", {"M1", "M2"}, {"M1"}, {"M1|M1|S1", "M1|M1|S2"}},
        {"S", {"S3", "S1", "S2"}, {"S2"}, {"S2|M1|S2", "S2|M2|S2"}},
        {"ORG", {"M1"}, {"M1"}, {"ORGP2|M1|S1"}},
        {"DIV", {"DV1", "DV2"}, {"DV1"}, {"DV1|M2|S3"}},
        {"DEPT", {"D1"}, {"D1"}, {}},
        {"SEC", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemCodes(FunctionRows(QStringLiteral("sp_kv_selRptCompetency"), {kOrg, "Eng", c.type, me})), c.items)
            << c.type.toStdString();
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"DEL", "", me}), "ok");
        for (const QString& code : c.chosen)
            ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", code, me}), "ok");
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT groupcode, mainid, subid FROM kv_rpt_grpcomp(?, 'Eng', ?, ?)"),
                            {kOrg, "Rpt" + c.type, me}),
                  c.rows)
            << c.type.toStdString();
    }
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_kv_selRptCompetency"), {kOrg, "Eng", "X", me}), QStringList{"ERR:22023"});
}

TEST_F(ReportData, GapAnalysisShowsEachRequiredStructureWithTheAnalysedScoreAndGap)
{
    const QString me = Spid();
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_position (regisno, positionid, description) VALUES ('ORGP2', 'POS1', 'Lead Hand');"
        "INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES ('ORGP2', 'POS1', 'S1', 70),"
        " ('ORGP2', 'POS1', 'S2', 50);"
        "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent) VALUES"
        " ('ORGP2', 'E1', 'POS1', '2026-01-01', true);"
        "INSERT INTO kv_gapanalysis (regisno, empid, positionid, kind, comsubid, score, training) VALUES"
        " ('ORGP2', 'E1', 'POS1', 'CURRENT', 'S1', 55, true), ('ORGP2', 'E1', 'POS1', 'TARGET', 'S2', 90, false);"
        "INSERT INTO kv_gapremark (regisno, empid, positionid, kind, remark) VALUES ('ORGP2', 'E1', 'POS1', 'CURRENT', 'Coach');"));
    EXPECT_EQ(EmployeeIds(FunctionRows(QStringLiteral("sp_kv_selGapAnalysisD"), {kOrg, "A"})), QStringList{"E1"});
    for (const QString emp : {"E1", "E2"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", emp, me}), "ok");
    // A structure not analysed on this side has no score and no gap; E2, without a position,
    // is named with the reason.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT empid, positionid, remark, comsubid, required, score, gap, training, note"
                                       " FROM kv_rpt_gapanalysis(?, ?, 'CURRENT')"), {kOrg, me}),
              (QStringList{"E1|POS1|Coach|S1|70|55|-15|Yes|", "E1|POS1|Coach|S2|50||||",
                           "E2||||||||Not analysed: the employee has no current position."}));
}

TEST_F(ReportData, AppraisalRowsNeedTheirPeriodAndLeaveWithTheirProcessNumber)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_scorelevel (regisno, levelid, description, place) VALUES ('ORGP2', 'V1', 'Good', 1);"
        "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate) VALUES"
        " ('ORGP2', 2026, 'P1', 'First half', '2026-01-01', '2026-06-30', '2099-12-31');"
        "INSERT INTO kv_empcompetency (regisno, revyear, revid, empid, comsubid, weightage, levelid, score) VALUES"
        " ('ORGP2', 2026, 'P1', 'E1', 'S1', 0.5, 'V1', 1), ('ORGP2', 2026, 'P1', 'E2', 'S2', 1, 'V1', 1);"));
    const QString me = Spid();
    const auto rows = [](const QString& spid) {
        return QueryRows(QStringLiteral("SELECT empid || '|' || comsubid || '|' || weighted FROM kv_tempempcomp"
                                        " WHERE reportid = ?::integer ORDER BY 1"), {spid});
    };
    struct Case {
        QStringList args;
        QString result;
        QStringList rows;
    };
    const QList<Case> cases = {
        {{"ADD", me, kOrg, "2026", "P1", "E1", "Eng"}, "ok", {"E1|S1|0.5"}},
        {{"ADD", me, kOrg, "2026", "P1", "e2", "Eng"}, "ok", {"E1|S1|0.5", "E2|S2|1"}},
        {{"DEL", me, "", "0", "", "", ""}, "ok", {}},
        // no year, no period, no employee, no process number: refused, nothing written
        {{"ADD", me, kOrg, "", "P1", "E1", "Eng"}, "22023", {}},
        {{"ADD", me, kOrg, "2026", "", "E1", "Eng"}, "22023", {}},
        {{"ADD", me, kOrg, "2026", "P1", "", "Eng"}, "22023", {}},
        {{"ADD", "", kOrg, "2026", "P1", "E1", "Eng"}, "22023", {}},
    };
    for (const Case& c : cases) {
        const QString got = FunctionWrite(QStringLiteral("sp_kv_InsDelTempEmpComp"), c.args);
        EXPECT_TRUE(got.startsWith(c.result)) << c.args.join(u',').toStdString() << ": " << got.toStdString();
        EXPECT_EQ(rows(me), c.rows) << c.args.join(u',').toStdString();
    }
    // The login purge takes this connection's rows of both tables and leaves another's.
    // (Another connection's row: written under this one's number, as only the owner may, then moved.)
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempEmpComp"), {"ADD", me, kOrg, "2026", "P1", "E1", "Eng"}), "ok");
    testdb::psql(QStringLiteral("UPDATE kv_tempempcomp SET reportid = 1 WHERE reportid = %1").arg(me));
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempEmpComp"), {"ADD", me, kOrg, "2026", "P1", "E1", "Eng"}), "ok");
    QueryValue(QStringLiteral("INSERT INTO kv_tempempobj SELECT reportid, regisno, orgname, revyear, revid, period,"
                              " empid, empname, 1, 'k', 'o', '2026-01-01', 1, levelid, leveldesc, 1, 1, '', 'Eng'"
                              " FROM kv_tempempcomp WHERE reportid = pg_backend_pid()"));
    ASSERT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_tempempobj WHERE reportid = pg_backend_pid()")), "1");
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_clearRptTempID"), {}), "ok");
    EXPECT_TRUE(rows(me).isEmpty());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_tempempobj WHERE reportid = pg_backend_pid()")), "0");
    EXPECT_EQ(rows(QStringLiteral("1")), QStringList{"E1|S1|0.5"});
}

TEST_F(ReportData, BatchReportsReadTheRunByItsStartDateAndTheStatusWord)
{
    const QString me = Spid();
    for (const QString emp : {"E1", "E2", "E3"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", emp, me}), "ok");
    const QString detail2 = QStringLiteral("SELECT code || '|' || status || '|' || counted"
                                           " FROM kv_rpt_coursedetail2(?, ?, ?, ?, ?, ?) WHERE section = 3");
    struct Case {
        QString status;
        QStringList rows;
    };
    // A status without participants still has its section: one blank row that counts 0.
    for (const Case& c : QList<Case>{{"Plan", {"||0"}}, {"confirmed", {"E1|Confirmed|1"}}, {"Reject", {"E2|Reject|1"}}})
        EXPECT_EQ(QueryRows(detail2, {kOrg, "C1", "05/01/2026", "1", c.status, me}), c.rows) << c.status.toStdString();
    // Every participant of the batch, and the attendance of the chosen ones in that batch.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT code FROM kv_rpt_coursedetail(?, ?, ?, ?, ?) WHERE section = 3"),
                           {kOrg, "C1", "05/01/2026", "1", me}),
              (QStringList{"E1", "E2"}));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT empid FROM kv_rpt_trainingatt(?, ?, ?, ?, ?, 'RPT')"),
                           {kOrg, "C1", "05/01/2026", "2", me}),
              QStringList{"E3"});
    // The employees offered for the attendance report: the batch's participants not rejected.
    EXPECT_EQ(EmployeeIds(FunctionRows(QStringLiteral("sp_kv_SelRptEmpTrainAtt"), {kOrg, "C1", "05/01/2026", "1", "0", "A"})),
              QStringList{"E1"});
    // An unknown status word, a start date that is not day/month/year and a batch that is not a
    // whole number above 0 are refused.
    for (const QStringList& args : QList<QStringList>{{kOrg, "C1", "05/01/2026", "1", "Pending", me},
                                                       {kOrg, "C1", "01/13/2026", "1", "Plan", me},
                                                       {kOrg, "C1", "05/01/2026", "0", "Plan", me}})
        EXPECT_TRUE(FunctionWrite(QStringLiteral("kv_rpt_coursedetail2"), args).startsWith("22")) << args.join(u',').toStdString();
}

} // namespace
