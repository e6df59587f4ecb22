// The training needs report: the whole organisation or the units chosen on the current tab,
// the message of an empty tab, Cancel and a new organisation starting afresh, and the report
// printed by unit and course with its totals.
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/frmRptTrainNeeds.h"
#include "reports/tests/reportsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Adds the units and training needs of organisation RPTA to the shared report fixture. Divisions
// DV1 and DV2 and departments DP1 and DP2 are created, but only DV1 and DP1 are active. RE1 and
// RE2 work under DV1/DP1/SC1 and RE3 under the inactive DV2/DP2/SC2. Five needs are stored, four
// of them in 2027 and one in 2026.
class TrainNeeds : public ReportsFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the employee updates below only touch employees
        // that already exist.
        ReportsFixture::SetUp();
        // The two periods are what give the year combo its years 2027 and 2026. The needs rows are
        // what the reports count.
        testdb::psql(QStringLiteral(
            "INSERT INTO yv_division (regisno, divcode, divname, active) VALUES ('RPTA', 'DV1', 'Works', '1'),"
            " ('RPTA', 'DV2', 'Old Works', '0');"
            "INSERT INTO yv_department (regisno, deptcode, deptname, divcode, active) VALUES"
            " ('RPTA', 'DP1', 'Press', 'DV1', '1'), ('RPTA', 'DP2', 'Closed Line', 'DV2', '0');"
            "INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES"
            " ('RPTA', 'SC1', 'Welding', 'DP1'), ('RPTA', 'SC2', 'Paint', 'DP2');"
            "UPDATE yv_employee SET divcode = 'DV1', deptcode = 'DP1', sectioncode = 'SC1'"
            " WHERE regisno = 'RPTA' AND empid IN ('RE1', 'RE2');"
            "UPDATE yv_employee SET divcode = 'DV2', deptcode = 'DP2', sectioncode = 'SC2'"
            " WHERE regisno = 'RPTA' AND empid = 'RE3';"
            "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('RPTA', 'CC1', 'Plant');"
            "INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend) VALUES"
            " ('RPTA', 2026, '2025-10-01', '2025-12-31'), ('RPTA', 2027, '2026-10-01', '2026-12-31');"
            "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby) VALUES"
            " ('RPTA', 'RC1', 'CC1', 2027, 'RE1', 'u1'), ('RPTA', 'RC3', 'CC1', 2027, 'RE1', 'u1'),"
            " ('RPTA', 'RC1', 'CC1', 2027, 'RE2', 'u1'), ('RPTA', 'RC2', 'CC1', 2027, 'RE3', 'u1'),"
            " ('RPTA', 'RC2', 'CC1', 2026, 'RE1', 'u1');"));
    }

    // Moves the units with these codes to the selected list of the pair.
    static void chooseUnits(ListPair* pair, const QStringList& codes)
    {
        // Marks the codes in the available list, and the add button then moves the marked items to
        // the selected list. An empty code list moves nothing, which leaves that list empty for
        // the cases that expect a refusal message.
        MarkItems(pair->lstA, codes);
        pair->cmdAdd1->click();
    }
};

TEST_F(TrainNeeds, GroupingSendsTheCurrentTabsUnitsOrTheWholeOrganisation)
{
    frmRptTrainNeeds screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Training Needs Report"));
    EXPECT_EQ(Items(screen.cboYear), (QStringList{"2027", "2026"}));
    EXPECT_EQ(screen.cboYear->currentIndex(), 0);
    // Every section; only the active divisions and departments.
    EXPECT_EQ(ItemCodes(screen.sectors->lstA), (QStringList{"SC2", "SC1"}));
    EXPECT_EQ(ItemCodes(screen.divisions->lstA), QStringList{"DV1"});
    EXPECT_EQ(ItemCodes(screen.departments->lstA), QStringList{"DP1"});
    // The grouping panel starts disabled, and ticking the grouping box is what enables it.
    EXPECT_FALSE(screen.PanGroup->isEnabled());
    Choose(screen.chkGroupBy, true);
    EXPECT_TRUE(screen.PanGroup->isEnabled());

    // Every case fills all three selected lists and only then picks a tab. The tab alone decides
    // which list is sent, so units chosen on the other tabs must not reach the print. For example,
    // the third case sends category SECTOR with the work rows of SC1 and SC2 from tab 0, while its
    // DV1 is ignored.
    struct Case {
        bool grouped;
        // Tab 0 holds the sectors, tab 1 the divisions and tab 2 the departments, as the cases'
        // categories and messages show.
        int tab;
        QStringList sectors, divisions, departments;   // units moved to each selected list
        QString category;                               // "" when the print is refused
        QStringList rows;
        QString message;
    };
    const QList<Case> cases = {
        {false, 1, {"SC1"}, {"DV1"}, {}, "COMPANY", {}, ""},
        {true, 1, {"SC1"}, {"DV1"}, {}, "DIVISION", {"kv_rpttempid: DV1"}, ""},
        {true, 0, {"SC1", "SC2"}, {"DV1"}, {}, "SECTOR", {"kv_rpttempid: SC1", "kv_rpttempid: SC2"}, ""},
        {true, 2, {"SC1"}, {"DV1"}, {}, "", {}, "No Department Selected."},
        {true, 0, {}, {}, {"DP1"}, "", {}, "No Sector Selected."},
        {true, 1, {}, {}, {}, "", {}, "No Division Selected."},
    };
    // A work row under another process number must outlive every print here, which the allRows
    // check after the loop confirms.
    OtherWorkstationRows({"OTHER"});
    // This connection's process number is the last report parameter.
    const QString spid = QString::number(GetSpid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category.isEmpty() ? c.message.toStdString() : c.category.toStdString());
        // Cancel unticks the grouping and empties the selected lists, so no unit from the case
        // before is carried into this one.
        screen.cmdCancel_Click();
        Choose(screen.chkGroupBy, true);   // the movers work only while the grouping is on
        chooseUnits(screen.sectors, c.sectors);
        chooseUnits(screen.divisions, c.divisions);
        chooseUnits(screen.departments, c.departments);
        // Unticking after the moves keeps the chosen units. Even so, the print must then send
        // COMPANY with no work rows.
        if (!c.grouped)
            Choose(screen.chkGroupBy, false);
        screen.tabGroup->setCurrentIndex(c.tab);
        const size_t before = recorder->prints.size();
        if (!c.message.isEmpty()) {
            ui->expectBox(c.message);
            screen.cmdPrint_Click();
            EXPECT_EQ(recorder->prints.size(), before);
            continue;
        }
        // A row left under this connection's own number by an earlier print must be deleted before
        // the write, so workRows shows only this case's units.
        LeftoverRows({"STALE"});
        screen.cmdPrint_Click();
        ASSERT_EQ(recorder->prints.size(), before + 1);
        const RecordedPrint& p = recorder->prints.back();
        EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_trainingNeeds.rpt"));
        EXPECT_EQ(p.call.windowTitle, QStringLiteral("Training Needs Report"));
        EXPECT_EQ(p.call.formulas, (QStringList{"companyname = \"Alpha Works\"", "year = \"2027\""}));
        EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "2027", c.category, spid}));
        EXPECT_EQ(p.workRows, c.rows);
        CloseReportPreviews();
    }
    ui->verify();
    // Only the other workstation's row is left, because each print deletes its own rows once the
    // report is shown.
    EXPECT_EQ(recorder->allRows(), QStringList{"kv_rpttempid: OTHER"});

    // Cancel returns to the starting state and keeps the year.
    Choose(screen.cboYear, 1);
    screen.cmdCancel_Click();
    EXPECT_FALSE(screen.chkGroupBy->isChecked());
    EXPECT_FALSE(screen.PanGroup->isEnabled());
    EXPECT_EQ(screen.tabGroup->currentIndex(), 0);
    EXPECT_EQ(screen.cboYear->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(screen.sectors->lstS->count() + screen.divisions->lstS->count() + screen.departments->lstS->count(), 0);
    EXPECT_EQ(screen.sectors->lstA->count(), 2);

    // A new organisation starts afresh, with its own (here no) years and units.
    chooseUnits(screen.divisions, {"DV1"});
    Choose(screen.chkGroupBy, true);
    ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgB));
    EXPECT_FALSE(screen.chkGroupBy->isChecked());
    EXPECT_EQ(screen.divisions->lstS->count() + screen.divisions->lstA->count(), 0);
    EXPECT_EQ(screen.cboYear->count(), 0);
}

TEST_F(TrainNeeds, ReportShowsTheNeedsByUnitAndCourseWithTheirTotals)
{
    const auto has = [](const QString& text, const QString& pattern) {
        return text.contains(QRegularExpression(pattern));
    };
    frmRptTrainNeeds screen;
    Choose(screen.chkGroupBy, true);
    screen.tabGroup->setCurrentIndex(2);
    chooseUnits(screen.departments, {"DP1"});
    screen.cmdPrint_Click();
    QString text = PreviewText();
    for (const QString shown : {"Alpha Works", "Training Needs Report", "Year 2027", "Department", "DP1", "Press",
                                 "Safe Lifting", "First Aid", "Ann Lee", "Bob Tan", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // Neither of these belongs to the Press department's needs. The whole-organisation print below
    // is the one that brings Cy Ong in.
    EXPECT_FALSE(text.contains(QStringLiteral("Budgeting")) || text.contains(QStringLiteral("Cy Ong")));
    // Press covers RE1's and RE2's 2027 needs: one course needed twice for 200.00, and one needed
    // once for 70.00. Together they make the unit's 3 needs and 270.00, and with one unit chosen
    // the grand total is the same.
    EXPECT_TRUE(has(text, QStringLiteral("Needs of the course\\s+2\\s+200\\.00")));
    EXPECT_TRUE(has(text, QStringLiteral("Needs of the course\\s+1\\s+70\\.00")));
    EXPECT_TRUE(has(text, QStringLiteral("Needs of the unit\\s+3\\s+270\\.00")));
    EXPECT_TRUE(has(text, QStringLiteral("Total needs\\s+3\\s+270\\.00")));

    // The whole organisation: one unit, every need of the year.
    Choose(screen.chkGroupBy, false);
    screen.cmdPrint_Click();
    text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Organisation")) && text.contains(QStringLiteral("Cy Ong")))
        << text.toStdString();
    // Four 2027 needs: the three of Press plus one outside it, adding 50.00 to reach 320.00. The
    // 2026 need is not counted.
    EXPECT_TRUE(has(text, QStringLiteral("Total needs\\s+4\\s+320\\.00"))) << text.toStdString();
}

} // namespace
