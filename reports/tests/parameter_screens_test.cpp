// Screens that hand their criteria to the report as parameters or through work rows: the
// course report and the training plan on the application clock, the competency grouping by
// report type, and the employee reports of training hours, gap analysis and training data.
#include "core/helpers.h"
#include "core/ui/pickers.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "reports/frmRptCompetency.h"
#include "reports/frmRptCourse.h"
#include "reports/frmRptEmpTrainDetail.h"
#include "reports/frmRptEmpTrainingData.h"
#include "reports/frmrpthrdapprove.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include <functional>
#include <memory>

namespace {

using ParameterScreens = ReportsFixture;

// Collects a combo box's item texts in list order, so a whole list can be compared at once.
QStringList Texts(const QComboBox* cbo)
{
    QStringList t;
    for (int i = 0; i < cbo->count(); ++i)
        t << cbo->itemText(i);
    return t;
}

TEST_F(ParameterScreens, CourseReportOpensOnTheServersMonthAndYearWithAllMonthsFirst)
{
    // The server's clock says 15 June 2026; the workstation's says 2001 and is never set.
    ui->now = QDateTime(QDate(2001, 1, 1), QTime(8, 0));
    // getdate() is redefined to 15 June 2026 only while the two screens are built, then restored.
    // The screens must therefore read the date during construction.
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS"
                                " $$ SELECT timestamp '2026-06-15 10:20:00' $$;"));
    frmRptCourse course;
    frmRptTrainingPlan plan;
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS"
                                " $$ SELECT localtimestamp(3) $$;"));
    EXPECT_EQ(ui->now.date().year(), 2001);
    // Thirteen items: the all-months entry plus twelve months.
    EXPECT_EQ(course.cboMonth->count(), 13);
    // An item's code sits in its last ten characters, padded with spaces, so it is read from the
    // right and trimmed.
    EXPECT_EQ(course.cboMonth->itemText(0).right(10).trimmed(), QStringLiteral("~~ALL~~"));
    EXPECT_EQ(course.cboMonth->currentText().right(10).trimmed(), QStringLiteral("6"));
    // The current year 2026 comes first, then the next year, then five years back in descending
    // order.
    EXPECT_EQ(Texts(course.cboYear), (QStringList{"2026", "2027", "2025", "2024", "2023", "2022", "2021"}));
    EXPECT_EQ(course.cboYear->currentText(), QStringLiteral("2026"));
    // The plan lists 2024 to 2027 in ascending order and still selects the current year.
    EXPECT_EQ(Texts(plan.cboYear), (QStringList{"2024", "2025", "2026", "2027"}));
    EXPECT_EQ(plan.cboYear->currentText(), QStringLiteral("2026"));

    Choose(course.cboMonth, 0);
    course.cmdPrint_Click();
    plan.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 2u);
    const PrintCall& c = recorder->prints[0].call;
    EXPECT_EQ(c.reportFile, QStringLiteral("kv_course.rpt"));
    // With all months chosen, the month shows as "<All Months>" while MonthID carries the code.
    EXPECT_EQ(c.formulas, (QStringList{"Month = \"<All Months>\"", "Year = 2026", "OrganName = \"Alpha Works\"",
                                       "MonthID = \"~~ALL~~\""}));
    // The parameters are, in order, the organisation, the month code, the year and the language.
    EXPECT_EQ(c.parameters, (QStringList{kOrgA, "~~ALL~~", "2026", "Eng"}));
    EXPECT_EQ(c.windowTitle, QStringLiteral("Course Report"));
    const PrintCall& p = recorder->prints[1].call;
    EXPECT_EQ(p.reportFile, QStringLiteral("kv_traningPlan.rpt"));
    // The plan sends no formulas, only the organisation and the year.
    EXPECT_TRUE(p.formulas.isEmpty());
    EXPECT_EQ(p.parameters, (QStringList{kOrgA, "2026"}));
    EXPECT_EQ(p.windowTitle, QStringLiteral("Overall Training Plan Report"));
}

TEST_F(ParameterScreens, CompetencyTypesChooseTheirItemsCaptionsAndVariant)
{
    // One main and one sub competency, a grouping at organisation level with a blank group id, and
    // one division, all for RPTA.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_competencymain (regisno, commainid, description) VALUES ('RPTA', 'M1', 'Leading');"
        "INSERT INTO kv_competencysub (regisno, comsubid, description) VALUES ('RPTA', 'S1', 'Coaching');"
        "INSERT INTO kv_grpcompetency (regisno, groupby, groupid, commainid, comsubid) VALUES ('RPTA', 'ORG', '', 'M1', 'S1');"
        "INSERT INTO yv_division (regisno, divcode, divname) VALUES ('RPTA', 'DV1', 'Works');"
        "INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES"
        " ('TRN', 'FRMRPTCOMPETENCY', 'Eng', 99, 'unknown number') ON CONFLICT DO NOTHING;"));
    frmRptCompetency screen;
    struct Case {
        QString type;
        QStringList items;
        QString available, selected;
    };
    // Each type code with the item codes it must offer and its two list captions. ORG offers the
    // main competency M1 under empty captions. DEPT and SEC offer nothing.
    const QList<Case> cases = {
        {"M", {"M1"}, "Available Main Competency", "Selected Main Competency"},
        {"S", {"S1"}, "Available Sub Competency", "Selected Sub Competency"},
        {"ORG", {"M1"}, "", ""},
        {"DIV", {"DV1"}, "Available Division", "Selected Division"},
        {"DEPT", {}, "Available Department", "Selected Department"},
        {"SEC", {}, "Available Section", "Selected Section"},
    };
    // The session id goes as text because it is the fourth parameter of every competency print.
    const QString spid = QString::number(GetSpid());
    size_t printed = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(LocateComboItem(screen.cboType, c.type, 10, QStringLiteral("R")));
        EXPECT_EQ(ItemCodes(screen.items->lstA), c.items) << c.type.toStdString();
        EXPECT_EQ(screen.items->lblA->text(), c.available);
        EXPECT_EQ(screen.items->lblS->text(), c.selected);
        screen.items->cmdAddAll->click();
        // With nothing available, add-all moves nothing and the print is refused. printed is not
        // advanced.
        if (c.items.isEmpty()) {
            // Nothing to choose, nothing chosen: said, and no page of headings alone.
            ui->expectMessage(QStringLiteral("200"));
            screen.cmdPrint_Click();
            EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + c.selected)) << c.type.toStdString();
            EXPECT_EQ(recorder->prints.size(), printed);
            continue;
        }
        screen.cmdPrint_Click();
        ++printed;
        const RecordedPrint& p = recorder->prints.back();
        EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_grpcomp.rpt"));
        // The variant is "Rpt" followed by the type code, for example "RptDIV" for divisions.
        EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "Eng", "Rpt" + c.type, spid}));
        // Each chosen code is expected as one kv_rpttempid work row, in the order the items are
        // listed.
        QStringList rows;
        for (const QString& code : c.items)
            rows << QStringLiteral("kv_rpttempid: ") + code;
        EXPECT_EQ(p.workRows, rows) << c.type.toStdString();
    }
    EXPECT_EQ(recorder->prints.size(), printed);
    // OwnRows() is empty once the prints are done.
    EXPECT_TRUE(OwnRows().isEmpty());

    // A type the report does not know gives it no variant: refused, nothing written.
    screen.cboType->addItem(QStringLiteral("Other") + QString(20, u' ') + QStringLiteral("X"));
    Choose(screen.cboType, screen.cboType->count() - 1);
    // No new captions are set for the unknown type, so the section captions of the last case stay.
    EXPECT_EQ(screen.items->lblA->text(), QStringLiteral("Available Section"));
    // A planted row that is still there afterwards shows the refusal comes before any work rows
    // are cleared or written.
    LeftoverRows({"KEPT"});
    ui->expectMessage(QStringLiteral("200"));
    screen.cmdPrint_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" Type")));
    EXPECT_EQ(OwnRows(), QStringList{"KEPT"});
    EXPECT_EQ(recorder->prints.size(), printed);
}

// A print of chosen items with none chosen would show the report's headings alone: "200"
// names the selected list, the list takes the focus, and nothing is written or printed.
TEST_F(ParameterScreens, APrintWithNothingChosenSaysSoAndPrintsNothing)
{
    struct Case {
        const char* name;
        std::function<CriteriaScreen*()> make;
        std::function<ListPair*(CriteriaScreen*)> pair;
    };
    // Each case pairs a factory for a screen with an accessor that casts it back to its own type
    // to reach its list pair.
    const QList<Case> cases = {
        {"competency", [] { return new frmRptCompetency; },
         [](CriteriaScreen* s) { return static_cast<frmRptCompetency*>(s)->items; }},
        {"training data", [] { return new frmRptEmpTrainingData; },
         [](CriteriaScreen* s) { return static_cast<frmRptEmpTrainingData*>(s)->employees; }},
        {"training data by level", [] { return new frmRptEmpTrainingData2; },
         [](CriteriaScreen* s) { return static_cast<frmRptEmpTrainingData2*>(s)->levels; }},
        {"HRD approval", [] { return new frmrpthrdapprove; },
         [](CriteriaScreen* s) { return static_cast<frmrpthrdapprove*>(s)->courses; }},
    };
    // "OLD" is planted once for all four screens. That it survives shows none of the refused
    // prints touched the work rows.
    LeftoverRows({"OLD"});
    for (const Case& c : cases) {
        // The screen is deleted at the end of each pass.
        std::unique_ptr<CriteriaScreen> screen(c.make());
        ListPair* pair = c.pair(screen.get());
        ASSERT_EQ(pair->lstS->count(), 0) << c.name;
        ui->expectMessage(QStringLiteral("200"));
        screen->cmdPrint_Click();
        ui->verify();
        // A list with a blank caption is expected to be named "Selected" instead.
        const QString caption = pair->lblS->text().trimmed();
        EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + (caption.isEmpty() ? QStringLiteral("Selected") : caption)))
            << c.name << ": " << ui->shown.last().text.toStdString();
        EXPECT_EQ(screen->focusWidget(), pair->lstS) << c.name;
    }
    EXPECT_TRUE(recorder->prints.empty());
    EXPECT_EQ(OwnRows(), QStringList{"OLD"});
}

TEST_F(ParameterScreens, TrainingHoursPrintTheChosenEmployeesOrNothing)
{
    frmRptEmpTrainDetail hours;
    hours.cmdPrint_Click();   // nothing chosen: nothing printed, nothing said
    EXPECT_TRUE(recorder->prints.empty());
    LeftoverRows({"OLD"});
    // Of the four employees, only the fourth (index 3), RE4, is selected and moved over.
    MarkItems(hours.employees->lstA, {});
    ASSERT_EQ(hours.employees->lstA->count(), 4);
    hours.employees->lstA->item(3)->setSelected(true);
    hours.employees->cmdAdd1->click();
    hours.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    // Only the chosen employee is written. The planted "OLD" row is gone after the print.
    EXPECT_EQ(recorder->prints[0].workRows, QStringList{"kv_rpttempid: RE4"});
    EXPECT_EQ(recorder->prints[0].call.reportFile, QStringLiteral("kv_emptraindetail.rpt"));
    EXPECT_EQ(recorder->prints[0].call.formulas, QStringList{"OrganName = \"Alpha Works\""});
    // The parameters are the organisation, the session id and the literal "RPT".
    EXPECT_EQ(recorder->prints[0].call.parameters, (QStringList{kOrgA, QString::number(GetSpid()), "RPT"}));
    EXPECT_EQ(recorder->prints[0].call.windowTitle, QStringLiteral("Training Hours By Employees"));
    EXPECT_TRUE(OwnRows().isEmpty());
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("Di Lim")));
    // Cancel empties both lists.
    hours.employees->cmdAddAll->click();
    hours.cmdCancel_Click();
    EXPECT_EQ(hours.employees->lstA->count() + hours.employees->lstS->count(), 0);
}

TEST_F(ParameterScreens, GapAnalysisOffersEmployeesWithACurrentPositionAndNamesItsProcess)
{
    // RE2 holds a current position. RE3's position is not current, so RE3 must not be offered.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_position (regisno, positionid, description) VALUES ('RPTA', 'POS1', 'Lead Hand');"
        "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent) VALUES"
        " ('RPTA', 'RE2', 'POS1', '2026-01-01', true), ('RPTA', 'RE3', 'POS1', '2025-01-01', false);"));
    frmRptGapAnalysisD gap;
    EXPECT_EQ(gap.windowTitle(), QStringLiteral("Gap Analysis Report"));
    // Exactly one employee is offered, and the rows below show it is RE2.
    EXPECT_EQ(ItemCodes(gap.employees->lstA, 0).size(), 1);
    gap.cmdPrint_Click();   // nothing chosen: nothing printed, nothing said
    EXPECT_TRUE(recorder->prints.empty());
    gap.employees->cmdAddAll->click();
    gap.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const QString spid = QString::number(GetSpid());
    const RecordedPrint& p = recorder->prints[0];
    EXPECT_EQ(p.workRows, QStringList{"kv_rpttempid: RE2"});
    EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_gapanalysis.rpt"));
    // The second formula passes the text "ReportID = SQL_ProcessID" exactly as written.
    EXPECT_EQ(p.call.formulas, (QStringList{"OrganName = \"Alpha Works\"", QStringLiteral("ReportID = SQL_ProcessID")}));
    EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, spid, "CURRENT"}));
    EXPECT_TRUE(OwnRows().isEmpty());
}

TEST_F(ParameterScreens, TrainingDataScreensStartAfreshForEachOrganisationAndSendOneBlank)
{
    // User u1 is given cost centre CC1 in RPTA. RPTA gets two job levels and periods for 2026 and
    // 2027. RPTB gets one level and no period.
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled) VALUES"
        " ('u1', 'User', 'x', '0', 'ALL', '0') ON CONFLICT DO NOTHING;"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('RPTA', 'CC1', 'Plant');"
        "INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES ('u1', 'RPTA', 'CC1');"
        "INSERT INTO kv_joblevel (regisno, levelid, description) VALUES ('RPTA', 'L1', 'Junior'), ('RPTA', 'L2', 'Senior'),"
        " ('RPTB', 'L9', 'Any');"
        "INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend) VALUES"
        " ('RPTA', 2026, '2026-01-01', '2026-12-31'), ('RPTA', 2027, '2027-01-01', '2027-12-31');"));
    frmRptEmpTrainingData byEmployee;
    frmRptEmpTrainingData2 byCentre;
    // The later period year, 2027, is preselected, and CC1 is the user's cost centre.
    EXPECT_EQ(byCentre.cboYear->currentText(), QStringLiteral("2027"));
    EXPECT_EQ(byCentre.cboCostCentre->currentText().right(10).trimmed(), QStringLiteral("CC1"));
    const QString spid = QString::number(GetSpid());

    // One employee moved over twice is one row; rows an interrupted print left are gone first.
    LeftoverRows({"OLD"});
    MarkItems(byEmployee.employees->lstA, {});
    byEmployee.employees->lstA->item(0)->setSelected(true);
    const QString first = byEmployee.employees->lstA->item(0)->text();
    byEmployee.employees->cmdAdd1->click();
    // The same employee text is also added straight to the selected list, so it appears there
    // twice.
    byEmployee.employees->lstS->addItem(first);
    byEmployee.cmdPrint_Click();
    byCentre.levels->cmdAddAll->click();
    byCentre.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 2u);
    const RecordedPrint& e = recorder->prints[0];
    EXPECT_EQ(e.workRows, (QStringList{"kv_rpttempid: RE1", "kv_rpttempid: RE1"}));
    EXPECT_EQ(e.call.formulas, QStringList{"companyname = \"Alpha Works\""});
    // The second parameter is a single space.
    EXPECT_EQ(e.call.parameters, (QStringList{kOrgA, " ", spid, "RPT"}));
    const RecordedPrint& c = recorder->prints[1];
    EXPECT_EQ(c.workRows, (QStringList{"kv_rpttempid: L1", "kv_rpttempid: L2"}));
    // The cost centre goes by its name, "Plant", and the year as a quoted string.
    EXPECT_EQ(c.call.formulas, (QStringList{"CompanyName = \"Alpha Works\"", "CostCenter = \"Plant\"", "Year = \"2027\""}));
    EXPECT_EQ(c.call.parameters, (QStringList{kOrgA, "CC1", "2027", spid, " ", "RPT"}));
    EXPECT_TRUE(OwnRows().isEmpty());

    // The cost centre's right taken away since the list was read: the server refuses the
    // print and the box says why.
    testdb::psql(QStringLiteral("DELETE FROM kv_userassignfinance WHERE userid = 'u1'"));
    ui->expectBox(QStringLiteral("cost centre CC1 is not one of yours"));
    byCentre.cmdPrint_Click();
    ui->verify();
    // The refused print leaves no rows behind.
    EXPECT_TRUE(OwnRows().isEmpty());

    // Another organisation empties what was chosen for the first.
    ASSERT_TRUE(SelectOrganisation(byEmployee.cboOrgan, kOrgB));
    ASSERT_TRUE(SelectOrganisation(byCentre.cboOrgan, kOrgB));
    EXPECT_EQ(byEmployee.employees->lstS->count(), 0);
    EXPECT_EQ(byCentre.levels->lstS->count(), 0);
    // RPTB has no period, so the year list is empty. It also has no cost centre of u1's.
    EXPECT_EQ(byCentre.cboYear->count(), 0);

    // No cost centre of the user's there: the print goes through and finds nobody.
    EXPECT_EQ(byCentre.cboCostCentre->count(), 0);
    byCentre.levels->cmdAddAll->click();
    byCentre.cmdPrint_Click();
    // Four prints: the two above, the refused one (which the recorder still counts) and this one.
    ASSERT_EQ(recorder->prints.size(), 4u);
    // With no cost centre or year to choose, both go as empty strings, while the fifth parameter
    // stays a single space.
    EXPECT_EQ(recorder->prints[3].call.parameters, (QStringList{kOrgB, "", "", spid, " ", "RPT"}));
    EXPECT_TRUE(OwnRows().isEmpty());
}

} // namespace
