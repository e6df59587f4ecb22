// The development transaction report: each report kind writes only its own work table with the
// chosen employees' appraisals of the chosen period, and a print needs employees, a year and
// a period.
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/frmRptDevTrans.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Records, for each print, the rows of both appraisal work tables in the listed column order.
// kv_tempempcomp rows appear as "empid|revyear|revid|comsubid", for example "kv_tempempcomp:
// RE1|2027|Q1|CS1".
class DevTrans : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        recorder->watch(QStringLiteral("kv_tempempcomp"), QStringLiteral("empid, revyear, revid, comsubid"));
        recorder->watch(QStringLiteral("kv_tempempobj"), QStringLiteral("empid, revyear, revid, itemno"));
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_competencysub (regisno, comsubid, description) VALUES ('RPTA', 'CS1', 'Coaching'),"
            " ('RPTA', 'CS2', 'Planning');"
            "INSERT INTO kv_scorelevel (regisno, levelid, description, place) VALUES ('RPTA', 'LV1', 'Basic', 1),"
            " ('RPTA', 'LV2', 'Expert', 2);"
            "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate) VALUES"
            " ('RPTA', 2026, 'H2', 'Second half 2026', '2026-07-01', '2026-12-31', '2099-12-31'),"
            " ('RPTA', 2027, 'Q2', 'Second quarter', '2027-04-01', '2027-06-30', '2099-12-31'),"
            " ('RPTA', 2027, 'Q1', 'First quarter', '2027-01-01', '2027-03-31', '2099-12-31');"
            "INSERT INTO kv_empcompetency (regisno, revyear, revid, empid, comsubid, weightage, levelid, score) VALUES"
            " ('RPTA', 2027, 'Q1', 'RE1', 'CS1', 0.25, 'LV1', 1), ('RPTA', 2027, 'Q1', 'RE1', 'CS2', 0.75, 'LV2', 2),"
            " ('RPTA', 2027, 'Q1', 'RE2', 'CS1', 1, 'LV2', 2), ('RPTA', 2027, 'Q2', 'RE1', 'CS1', 1, 'LV2', 2),"
            " ('RPTA', 2026, 'H2', 'RE2', 'CS2', 1, 'LV1', 1);"
            "INSERT INTO kv_empobjective (regisno, empid, year, itemno, kra, objective) VALUES"
            " ('RPTA', 'RE1', 2027, 1, 'Safety', 'No lost-time injury'), ('RPTA', 'RE1', 2027, 2, 'Cost', 'Scrap under 2%');"
            "INSERT INTO kv_empobjappraisal (regisno, revyear, revid, empid, itemno, targetdate, weightage, levelid, score)"
            " VALUES ('RPTA', 2027, 'Q1', 'RE1', 1, '2027-03-31', 0.5, 'LV2', 2), ('RPTA', 2027, 'Q1', 'RE1', 2, '2027-03-31',"
            " 0.5, 'LV1', 1);"));
    }
    // The process number as text, used in the expected selection formulas and the leftover write.
    static QString Spid() { return QString::number(GetSpid()); }
    // Rows of this connection left in the appraisal work tables.
    static QStringList OwnAppraisalRows()
    {
        // Rows of either table whose reportid equals the backend process id of the connection
        // running this query.
        return QueryRows(QStringLiteral("SELECT empid FROM kv_tempempcomp WHERE reportid = pg_backend_pid()"
                                        " UNION ALL SELECT empid FROM kv_tempempobj WHERE reportid = pg_backend_pid()"));
    }
    // Moves the employees with these ids to the selected list, in the available list's order.
    static void Pick(ListPair* pair, const QStringList& ids)
    {
        // The earlier marks are cleared so a previous Pick cannot move extra items. An empty ids
        // list marks nothing and moves nothing.
        pair->lstA->clearSelection();
        for (int i = 0; i < pair->lstA->count(); ++i)
            pair->lstA->item(i)->setSelected(ids.contains(CodeLeft(pair->lstA->item(i)->text(), 10)));
        pair->cmdAdd1->click();
    }
};

TEST_F(DevTrans, EachKindWritesOnlyItsOwnTableWithThePeriodsAppraisals)
{
    frmRptDevTrans screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Development Transaction Report"));
    // Years come newest first.
    EXPECT_EQ(Items(screen.cboRevYear), (QStringList{"2027", "2026"}));
    // Periods of 2027 come Q1 before Q2, although Q2 was inserted first.
    EXPECT_EQ(ItemCodes(Items(screen.cboRevPeriod)), (QStringList{"Q1", "Q2"}));
    EXPECT_EQ(screen.cboRevPeriod->currentIndex(), 0);
    EXPECT_TRUE(screen.optComp->isChecked());
    // Four employees are available before any choice.
    EXPECT_EQ(screen.employees->lstA->count(), 4);

    // Rows an interrupted print left, and another workstation's rows.
    // (Each connection may write only its own: the other's are moved to its number after.)
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempEmpComp"), {"ADD", Spid(), "RPTA", "2026", "H2", "RE2", "Eng"}),
              "ok");
    // The objective procedure run through psql writes RE1's two Q1 items under psql's own backend
    // id. The UPDATE then moves every row not of this process to kOtherSpid, leaving two foreign
    // rows.
    testdb::psql(QStringLiteral("SELECT sp_kv_InsDelTempEmpObj('ADD', pg_backend_pid()::text, 'RPTA', '2027', 'Q1', 'RE1',"
                                " 'Eng'); UPDATE kv_tempempobj SET reportid = %1 WHERE reportid <> %2")
                     .arg(kOtherSpid, Spid()));
    // The ids are given in reverse, but Pick moves them in the available list's order.
    Pick(screen.employees, {"RE2", "RE1"});
    screen.cmdPrint_Click();
    // The competency preview is closed, so the preview read back later belongs to the objective
    // print.
    CloseReportPreviews();
    Choose(screen.optObj, true);
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 2u);

    const RecordedPrint& comp = recorder->prints[0];
    EXPECT_EQ(comp.call.reportFile, QStringLiteral("devtrncomp.rpt"));
    EXPECT_EQ(comp.call.windowTitle, QStringLiteral("Competency Transaction Report"));
    // The competency report is narrowed only by its selection on the process number. It gets no
    // formulas or parameters.
    EXPECT_EQ(comp.call.selection, QStringLiteral("{kv_tempempcomp.reportid} = ") + Spid());
    EXPECT_TRUE(comp.call.formulas.isEmpty());
    EXPECT_TRUE(comp.call.parameters.isEmpty());
    // Only 2027 Q1 rows of the two chosen employees. RE1's Q2 row, the seeded 2026 H2 row and the
    // leftover row are absent.
    EXPECT_EQ(comp.workRows, (QStringList{"kv_tempempcomp: RE1|2027|Q1|CS1", "kv_tempempcomp: RE1|2027|Q1|CS2",
                                          "kv_tempempcomp: RE2|2027|Q1|CS1"}));
    const RecordedPrint& obj = recorder->prints[1];
    EXPECT_EQ(obj.call.reportFile, QStringLiteral("devtrnobj.rpt"));
    EXPECT_EQ(obj.call.windowTitle, QStringLiteral("Objective Transaction Report"));
    EXPECT_EQ(obj.call.selection, QStringLiteral("{kv_tempempobj.reportid} = ") + Spid());
    // RE2 has no objectives, so only RE1's items 1 and 2 are written.
    EXPECT_EQ(obj.workRows, (QStringList{"kv_tempempobj: RE1|2027|Q1|1", "kv_tempempobj: RE1|2027|Q1|2"}));
    EXPECT_TRUE(OwnAppraisalRows().isEmpty());
    // The two rows moved to kOtherSpid survive both prints.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_tempempobj WHERE reportid = %1").arg(kOtherSpid)),
              QStringLiteral("2"));

    // The objective report read back: its title, the rows, the employee's totals and the pages.
    const QString text = PreviewText().normalized(QString::NormalizationForm_KC);
    // "1.50" matches the weightage times score sum 0.5 × 2 + 0.5 × 1. The target date shows day
    // first in the default layout.
    for (const char* part : {"Objective Transaction Report", "Alpha Works", "Ann Lee", "First quarter", "No lost-time injury",
                             "Scrap under 2%", "31/03/2027", "Expert", "1.00", "1.50", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // Bob Tan has no objective appraisal, so he is absent from the objective report.
    EXPECT_FALSE(text.contains(QStringLiteral("Bob Tan")));

    // Another year refills only the periods; Cancel empties the chosen employees.
    Choose(screen.cboRevYear, 1);
    EXPECT_EQ(ItemCodes(Items(screen.cboRevPeriod)), QStringList{"H2"});
    EXPECT_EQ(screen.employees->lstS->count(), 2);
    screen.cmdCancel_Click();
    // Cancel returns both chosen employees to the available list and sets the year back to 2027.
    EXPECT_EQ(screen.employees->lstS->count(), 0);
    EXPECT_EQ(screen.employees->lstA->count(), 4);
    EXPECT_EQ(screen.cboRevYear->currentText(), QStringLiteral("2027"));
}

TEST_F(DevTrans, CompetencyReportPrintsTheRowsAndTotalsOfEachEmployee)
{
    frmRptDevTrans screen;
    Pick(screen.employees, {"RE1", "RE2"});
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const QString text = PreviewText().normalized(QString::NormalizationForm_KC);
    // "1.75" matches RE1's 0.25 × 1 + 0.75 × 2, and "2.00" matches RE2's 1 × 2. Weightages 0.25
    // and 0.75 also print.
    for (const char* part : {"Competency Transaction Report", "Alpha Works", "Ann Lee", "Bob Tan", "2027", "First quarter",
                             "Coaching", "Planning", "Basic", "Expert", "0.25", "0.75", "1.75", "2.00", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The 2026 H2 period is not the chosen one, so its row never prints.
    EXPECT_FALSE(text.contains(QStringLiteral("Second half")));
}

TEST_F(DevTrans, PrintNeedsEmployeesAYearAndAPeriod)
{
    // RPTB gets an employee so its case passes the employee check and is refused at the year.
    testdb::psql(QStringLiteral(
        "INSERT INTO yv_employee (regisno, empid, empname, status) VALUES ('RPTB', 'RB1', 'Eve Ng', 'A');"));
    frmRptDevTrans screen;
    struct Case {
        QString org;
        QStringList employees;
        QLabel* caption;
        QWidget* focus;
    };
    // RPTB has no revision period, so neither a year nor a period.
    const QList<Case> cases = {
        {kOrgA, {}, screen.employees->lblS, screen.employees->lstS},
        {kOrgB, {"RB1"}, screen.lblRevYear, screen.cboRevYear},
    };
    for (const Case& c : cases) {
        // Each case switches the organisation before picking, so its employees are the ones
        // listed.
        ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, c.org));
        Pick(screen.employees, c.employees);
        ui->expectMessage(QStringLiteral("200"));
        screen.cmdPrint_Click();
        EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + c.caption->text())) << c.org.toStdString();
        EXPECT_EQ(screen.focusWidget(), c.focus) << c.org.toStdString();
    }
    // A year without a period (its periods removed since the list was read).
    ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgA));
    // Year 2027 stays chosen while the period combo is emptied.
    screen.cboRevPeriod->clear();
    Pick(screen.employees, {"RE1"});
    ui->expectMessage(QStringLiteral("200"));
    screen.cmdPrint_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + screen.lblRevPeriod->text()));
    // None of the three refusals printed.
    EXPECT_TRUE(recorder->prints.empty());
    ui->verify();
}

} // namespace
