// The frame of the report criteria screens: the list pair, the run cascade in each of its
// variants, and the print through work rows, driven on a small screen of the frame.
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/criteriascreen.h"
#include "reports/runcascade.h"
#include "reports/tests/reportsfixture.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace {

// The work rows of the print's process number, as a report that reads them shows them.
const char* kWorkRowsTemplate = R"({
  "template": "trreport 1",
  "page": { "size": "A4" },
  "source": { "view": "kv_rpttempid", "columns": ["controlid", "reportid:number"],
              "fields": { "kv_rpttempid.reportid": "reportid" }, "order": ["controlid"] },
  "formulas": { "Caption": "" },
  "reportHeader": { "height": 10, "items": [ { "text": "Rows of {@Caption}", "w": 150 } ] },
  "detail": { "height": 6, "items": [ { "text": "Row", "w": 10 }, { "field": "controlid", "x": 12, "w": 40 } ] }
})";

// A screen of the frame with the whole cascade and one pair of employees.
class CascadeScreen : public CriteriaScreen {
public:
    // Builds the combos and a batch list pair, then the cascade over them.
    explicit CascadeScreen(const RunCascade::Setup& setup)
        : CriteriaScreen({.screenName = QStringLiteral("frmFrameTest"), .title = QStringLiteral("Frame Test"),
                          .cancelButton = true})
    {
        // The combos must exist before the cascade, which receives them.
        cboCourse = addCombo("cboCourse", "lblCourse", "Course");
        cboPeriod = addCombo("cboPeriod", "lblPeriod", "Period");
        cboBatch = addCombo("cboBatch", "lblBatch", "Batch");
        batches = addPair({.kind = QStringLiteral("Batch"), .availableCaption = QStringLiteral("Available Batch"),
                           .selectedCaption = QStringLiteral("Selected Batch"), .doubleClick = true});
        // Works on a copy so the caller's setup is unchanged. Any batchChosen it carried is
        // replaced by the counter.
        RunCascade::Setup s = setup;
        s.batchChosen = [this] { ++batchChoices; };
        // The available list of the pair is handed over, and it is filled by the IdList batch
        // variant.
        cascade = new RunCascade(this, s, cboOrgan, cboCourse, cboPeriod, cboBatch, batches->lstA);
        // Called last, after the cascade exists. Right after construction the tests see exactly
        // one organisation choice, and this override forwards it to cascade.
        finishSetup();
    }
    void organisationChosen() override
    {
        // Counted before forwarding, so each test can check how often the organisation was chosen.
        ++organisationChoices;
        cascade->organisationChosen();
    }
    // Print is a no-op here. The frame's print is driven directly through PrintWithWorkRows.
    void cmdPrint_Click() override {}

    QComboBox* cboCourse;
    QComboBox* cboPeriod;
    QComboBox* cboBatch;
    ListPair* batches;
    RunCascade* cascade;
    int organisationChoices = 0;
    int batchChoices = 0;
};

class Frame : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The template is written afresh for each test. QFile closes when it leaves scope, which
        // flushes the write.
        QFile f(ReportFolder() + QStringLiteral("frametest.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kWorkRowsTemplate);
    }
    // The item texts in list order.
    static QStringList ListTexts(const QListWidget* lst)
    {
        QStringList t;
        for (int i = 0; i < lst->count(); ++i)
            t << lst->item(i)->text();
        return t;
    }
};

TEST_F(Frame, CascadeVariants)
{
    using R = RunCascade::Runs;
    using B = RunCascade::Batches;
    struct Case {
        const char* name;
        RunCascade::Setup setup;
        // Empty when the variant chooses no run.
        QString run;        // the run chosen after the load
        QStringList batches;   // batch combo items
        QString batch;      // the batch chosen
        QStringList batchList; // the batch list box (IdList)
    };
    // The first run of RC1 in the default day-first layout.
    const QString first = QStringLiteral("05/03/2027 - 07/03/2027");
    // Period and CoursePeriod choose run and batch 1. Turning off selectFirstBatch leaves the
    // batch empty. Turning off selectFirstRun chooses no run, so no batches load. IdList puts the
    // batches into the list box, and None loads none.
    const std::vector<Case> cases = {
        {"period, first of each", {.runs = R::Period}, first, {"1", "2"}, "1", {}},
        {"course period", {.runs = R::CoursePeriod}, first, {"1", "2"}, "1", {}},
        {"no first batch", {.runs = R::Period, .selectFirstBatch = false}, first, {"1", "2"}, "", {}},
        {"no first run", {.runs = R::Period, .selectFirstRun = false, .selectFirstBatch = false}, "", {}, "", {}},
        {"date range, batches in a list", {.courseMode = QStringLiteral("IDDESC"), .runs = R::DateRange, .batches = B::IdList},
         first, {}, "", {"1", "2"}},
        {"no batches", {.runs = R::DateRange, .batches = B::None}, first, {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CascadeScreen screen(c.setup);
        EXPECT_EQ(screen.organisationChoices, 1);
        EXPECT_EQ(screen.OrganisationCode(), kOrgA);
        EXPECT_EQ(screen.OrganisationName(), QStringLiteral("Alpha Works"));
        // RC2 and RC3 sort before RC1 by their descriptions.
        EXPECT_EQ(ItemCodes(Items(screen.cboCourse)), QStringList({"RC2", "RC3", "RC1"})) << "by description";
        // The first course, RC2, has no run, so nothing below it is filled yet.
        EXPECT_EQ(screen.cascade->CourseId(), QStringLiteral("RC2"));
        // RC2 has no run: choose RC1 as the user would.
        ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
        EXPECT_EQ(Items(screen.cboPeriod), QStringList({first, "12/04/2027 - 13/04/2027"}));
        EXPECT_EQ(screen.cboPeriod->currentText(), c.run);
        EXPECT_EQ(Items(screen.cboBatch), c.batches);
        EXPECT_EQ(screen.cboBatch->currentText(), c.batch);
        EXPECT_EQ(ListTexts(screen.batches->lstA), c.batchList);
        // Empty when no run is chosen, otherwise day/month/year with slashes.
        EXPECT_EQ(screen.cascade->RunStartDMY(), c.run.isEmpty() ? QString() : QStringLiteral("05/03/2027"));
        // batchChosen fires once only when the variant chose a batch itself.
        EXPECT_EQ(screen.batchChoices, c.batch.isEmpty() ? 0 : 1);

        // Another organisation empties everything below before its courses come.
        ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgB));
        EXPECT_EQ(ItemCodes(Items(screen.cboCourse)), QStringList({"RC9"}));
        EXPECT_TRUE(Items(screen.cboPeriod).isEmpty());
        EXPECT_TRUE(Items(screen.cboBatch).isEmpty());
        EXPECT_TRUE(screen.batches->lstA->count() == 0);
    }
}

TEST_F(Frame, CourseWithoutRunsIsDeselectedWhenAsked)
{
    CascadeScreen plain({.runs = RunCascade::Runs::CoursePeriod});
    // The default keeps a course even when it has no runs.
    EXPECT_EQ(plain.cascade->CourseId(), QStringLiteral("RC2"));   // first course, no runs: kept

    CascadeScreen deselect({.runs = RunCascade::Runs::CoursePeriod, .deselectCourseWithoutRuns = true});
    // With deselection, the combo keeps all three courses but selects none and lists no runs.
    EXPECT_EQ(deselect.cboCourse->currentIndex(), -1);
    EXPECT_EQ(deselect.cboCourse->count(), 3);
    EXPECT_EQ(deselect.cboPeriod->count(), 0);
}

TEST_F(Frame, RunStartTravelsAsDayMonthYearInAnyLayout)
{
    // Month-first layout with dashes.
    gDateFormat = QStringLiteral("MM-DD-YYYY");
    gDateSep = QStringLiteral("-");
    CascadeScreen screen({.runs = RunCascade::Runs::DateRange});
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
    EXPECT_EQ(Items(screen.cboPeriod), QStringList({"03-05-2027 - 03-07-2027", "04-12-2027 - 04-13-2027"}));
    // The run start keeps day/month/year with slashes, whatever the display layout.
    EXPECT_EQ(screen.cascade->RunStartDMY(), QStringLiteral("05/03/2027"));
    EXPECT_EQ(Items(screen.cboBatch), QStringList({"1", "2"})) << "the batches were read for 5 March";
    Choose(screen.cboPeriod, 1);
    // The second run starts 12 April and has only batch 1.
    EXPECT_EQ(screen.cascade->RunStartDMY(), QStringLiteral("12/04/2027"));
    EXPECT_EQ(Items(screen.cboBatch), QStringList({"1"}));
}

TEST_F(Frame, DateRangeRunsAreSortedByTheirText)
{
    // Day first: a run on the 3rd of a later month comes before one on the 15th of an earlier one.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " VALUES ('RPTA', 'RC3', '2027-01-15', '2027-01-16', 'INT', 'P1', 8, 1, '2027-01-01', '2027-01-02', 1, 9, 1, 1,"
        " 'SBL', 'CT'), ('RPTA', 'RC3', '2027-02-03', '2027-02-04', 'INT', 'P1', 8, 1, '2027-01-01', '2027-01-02', 1,"
        " 9, 1, 1, 'SBL', 'CT')"));
    // DateRange orders runs by their day-first text, so 03/02 comes before 15/01. Period orders
    // them by date. Both choose the first item listed.
    for (const auto runs : {RunCascade::Runs::DateRange, RunCascade::Runs::Period}) {
        CascadeScreen screen({.runs = runs});
        ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC3"), 10, QStringLiteral("R")));
        const QStringList byText = {"03/02/2027 - 04/02/2027", "15/01/2027 - 16/01/2027"};
        const QStringList byDate = {"15/01/2027 - 16/01/2027", "03/02/2027 - 04/02/2027"};
        EXPECT_EQ(Items(screen.cboPeriod), runs == RunCascade::Runs::DateRange ? byText : byDate);
        EXPECT_EQ(screen.cboPeriod->currentText(), Items(screen.cboPeriod).value(0));
    }
}

TEST_F(Frame, BatchNumbersAreParsedStrictly)
{
    // Accepted: ASCII digits with surrounding spaces, up to nine digits. Rejected: empty, signs,
    // decimals, inner spaces, letters, ten digits (even 1234567890) and a non-ASCII digit.
    const QList<QPair<QString, std::optional<int>>> cases = {
        {"1", 1}, {" 12 ", 12}, {"40000", 40000}, {"999999999", 999999999}, {"", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"1.0", std::nullopt}, {"1 2", std::nullopt},
        {"x", std::nullopt}, {"1234567890", std::nullopt}, {QStringLiteral("\u0661"), std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(RunCascade::ParseBatch(c.first), c.second) << c.first.toStdString();
}

TEST_F(Frame, ListPairMovesMarkedItemsAndCutsCodes)
{
    CascadeScreen screen({.runs = RunCascade::Runs::DateRange, .batches = RunCascade::Batches::None});
    ListPair* pair = screen.batches;
    // Codes are padded to ten characters ahead of the name, as selectedCodes(10, "L") expects.
    pair->lstA->addItems({"RE1       Ann Lee", "RE2       Bob Tan", "RE3       Cy Ong"});
    pair->lstA->item(2)->setSelected(true);
    pair->lstA->item(0)->setSelected(true);
    // Marked items move in list order, so marking item 2 before item 0 still gives RE1 then RE3.
    pair->cmdAdd1->click();
    EXPECT_EQ(pair->selectedCodes(10, QStringLiteral("L")), QStringList({"RE1", "RE3"}));
    // AddAll appends the rest after what is already selected.
    pair->cmdAddAll->click();
    EXPECT_EQ(pair->selectedCodes(10, QStringLiteral("L")), QStringList({"RE1", "RE3", "RE2"}));
    pair->cmdRemoveAll->click();
    // RemoveAll appends in selected order, so the original RE1, RE2, RE3 order is not restored.
    EXPECT_EQ(ListTexts(pair->lstA), QStringList({"RE1       Ann Lee", "RE3       Cy Ong", "RE2       Bob Tan"}));
    EXPECT_EQ(pair->lstS->count(), 0);
    // A double click moves the clicked item.
    pair->lstA->setCurrentRow(1);
    // Works because the pair was built with doubleClick on. Row 1 is now RE3.
    emit pair->lstA->itemDoubleClicked(pair->lstA->item(1));
    EXPECT_EQ(pair->selectedCodes(10, QStringLiteral("L")), QStringList({"RE3"}));
    pair->lstS->setCurrentRow(0);
    emit pair->lstS->itemDoubleClicked(pair->lstS->item(0));
    EXPECT_EQ(pair->lstS->count(), 0);

    screen.show();
    // Exit hides the screen.
    screen.cmdExit->click();
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(Frame, PrintWritesOnlyItsOwnFreshRowsAndRemovesThem)
{
    // The other workstation's row must survive, while both stale own rows must be gone before the
    // write.
    OtherWorkstationRows({"OTHER1"});
    LeftoverRows({"STALE1", "STALE2"});
    const QString spid = QString::number(GetSpid());

    WorkRowPrint print;
    print.reportFile = QStringLiteral("frametest.rpt");
    print.title = QStringLiteral("Frame Print");
    print.codes = {"RC3", "RC1"};
    // Called with the process number as text. Its selection narrows the report to that number.
    print.settings = [](const QString& n) {
        ReportSettings s;
        // Both quote kinds in the caption check the formula's escaping. The preview must show the
        // text unchanged.
        s.formulas = {{QStringLiteral("Caption"), QStringLiteral("O\"Neil's \"list\"")}};
        s.parameters = {};
        s.selection = SelectionEqualsNumber(QStringLiteral("kv_rpttempid.reportid"), n.toLongLong());
        return s;
    };
    // True when the report was shown.
    EXPECT_TRUE(PrintWithWorkRows(print));

    ASSERT_EQ(recorder->prints.size(), 1u);
    const RecordedPrint& p = recorder->prints[0];
    EXPECT_EQ(p.call.reportFile, QStringLiteral("frametest.rpt"));
    EXPECT_EQ(p.call.windowTitle, QStringLiteral("Frame Print"));
    EXPECT_EQ(p.call.formulas, QStringList({FormulaText(QStringLiteral("Caption"), QStringLiteral("O\"Neil's \"list\""))}));
    EXPECT_TRUE(p.call.parameters.isEmpty());
    EXPECT_EQ(p.call.selection, QStringLiteral("{kv_rpttempid.reportid} = ") + spid);
    EXPECT_EQ(p.workRows, QStringList({"kv_rpttempid: RC1", "kv_rpttempid: RC3"}));
    EXPECT_TRUE(OwnRows().isEmpty());
    // After the print only the other workstation's row remains in kv_rpttempid.
    EXPECT_EQ(recorder->allRows(), QStringList({"kv_rpttempid: OTHER1"}));

    const QString text = PreviewText();
    EXPECT_THAT(text.toStdString(), ::testing::HasSubstr("Rows of O\"Neil's \"list\""));
    // One "Row " line per written code, with no stale or foreign row among them.
    EXPECT_EQ(text.count(QStringLiteral("Row ")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("STALE")) || text.contains(QStringLiteral("OTHER1")));
}

TEST_F(Frame, FailedWriteStopsThePrintAndLeavesNoRows)
{
    WorkRowPrint print;
    print.reportFile = QStringLiteral("frametest.rpt");
    print.title = QStringLiteral("Frame Print");
    // The too-long code sits between two valid ones. Even RC1, listed before it, must leave no
    // row.
    print.codes = {"RC1", "MUCH-TOO-LONG-CODE", "RC3"};
    ui->expectBox(QStringLiteral("MUCH-TOO-LONG-CODE: "));   // the message names the code first
    EXPECT_FALSE(PrintWithWorkRows(print));
    EXPECT_TRUE(recorder->prints.empty());
    EXPECT_TRUE(OpenReportPreviews().isEmpty());
    EXPECT_TRUE(OwnRows().isEmpty());
}

// The connection is lost while the report reads its rows: the user hears of it once, is
// connected again, and no clean-up names the dead connection's process number (its rows went
// with it); nothing was shown, and the print says so.
TEST_F(Frame, PrintCutByALostConnectionTellsItOnceAndPrintsNothing)
{
    // The process number before the print, to compare with the one after reconnecting.
    const qint32 before = GetSpid();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("frametest.rpt");
    print.title = QStringLiteral("Frame Print");
    print.codes = {"RC1"};
    // Runs when the print call is made, after the rows are written. It ends the screen's backend
    // from psql, waiting up to 5000 ms.
    SetPrintObserver([before](const PrintCall&) {
        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(before));
    });
    // The box about the lost connection is answered Yes.
    ui->expectBox(QStringLiteral("The connection to the database server has been lost"), AnswerYes);
    EXPECT_FALSE(PrintWithWorkRows(print));
    // Cleared so the following print is not cut as well.
    SetPrintObserver({});
    ui->verify();
    // The loss is reported in exactly one box.
    EXPECT_EQ(ui->shown.size(), 1);
    EXPECT_TRUE(OpenReportPreviews().isEmpty());
    // A new backend means a new process number.
    EXPECT_NE(GetSpid(), before);
    // The next print goes through on the new connection.
    print.settings = [](const QString& n) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("Caption"), QStringLiteral("again")}};
        s.selection = SelectionEqualsNumber(QStringLiteral("kv_rpttempid.reportid"), n.toLongLong());
        return s;
    };
    // With a caption and a selection on the new number, the print succeeds and removes its rows.
    EXPECT_TRUE(PrintWithWorkRows(print));
    EXPECT_TRUE(OwnRows().isEmpty());
}

} // namespace
