// The screens that print pages of one course run: the fund form's first page through the
// run and batch lists, the fund form's pages chosen by the course's category, and the trainer
// evaluation results of a run chosen from runs listed by their text.  The run
// travels as its start date whatever the user's date layout.
#include "core/globals.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "reports/frmRptHRDF.h"
#include "reports/frmRptTrainerEvaluate.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QLabel>

namespace {

using RunPages = ReportsFixture;

const QString kRunOfMarch = QStringLiteral(
    "{kv_courseSchedule.regisno} = \"RPTA\" AND {kv_courseSchedule.courseid} = \"RC1\" AND "
    "{kv_courseSchedule.datestart} = Date(2027,03,05)");

TEST_F(RunPages, FundFormFirstPageNeedsCourseAndRunAndSelectsTheRunInAnyLayout)
{
    for (const QString layout : {"DD/MM/YYYY", "MM/DD/YYYY"}) {
        gDateFormat = layout;
        frmRptHRDF screen;
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("HRDF"));
        // The first course has no run: the period is required.
        ui->expectMessage(QStringLiteral("200"));
        screen.cmdPrint_Click();
        EXPECT_TRUE(ui->shown.last().text.contains(screen.lblPeriod->text()));
        // After a course is chosen no run is chosen yet.
        ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
        EXPECT_EQ(screen.cboPeriod->currentIndex(), -1);
        EXPECT_EQ(screen.cboPeriod->count(), 2);
        ui->expectMessage(QStringLiteral("200"));
        screen.cmdPrint_Click();
        Choose(screen.cboPeriod, 0);
        EXPECT_TRUE(screen.cboPeriod->currentText().startsWith(layout.startsWith(u'D') ? "05/03/2027" : "03/05/2027"));
        EXPECT_EQ(screen.cboBatch->count(), 2);
        EXPECT_EQ(screen.cboBatch->currentIndex(), -1);
        screen.cmdPrint_Click();
        ASSERT_EQ(recorder->prints.size(), 1u) << layout.toStdString();
        const PrintCall& call = recorder->prints.back().call;
        EXPECT_EQ(call.reportFile, QStringLiteral("prolus1.rpt"));
        EXPECT_EQ(call.selection, kRunOfMarch);
        EXPECT_EQ(call.windowTitle, QStringLiteral("HRDF"));
        EXPECT_EQ(call.parameters, QStringList{gLanguage});
        EXPECT_TRUE(PreviewText().contains(QStringLiteral("05/03/2027")) || layout.startsWith(u'M'));
        recorder->prints.clear();
        CloseReportPreviews();
        ui->verify();
    }
}

TEST_F(RunPages, FundFormPagesFollowTheCategoryWithTheirParametersSetAnew)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('RPTA', 'SBL', 'Levy'), ('RPTA', 'sbl', 'Small')"
        " ON CONFLICT DO NOTHING;"));
    struct Case {
        QString category;
        QStringList pages;
    };
    const QStringList prolus{"prolus1.rpt", "prolus2.rpt", "prolus3.rpt"};
    const QList<Case> cases = {
        {"SBL", {"sbl1.rpt", "sbl2.rpt", "sbl3.rpt", "sbl4.rpt", "sbl5.rpt", "sbl6.rpt", "sbl7.rpt"}},
        {"sbl", prolus},
        {"SK", prolus},
    };
    const QString run = kRunOfMarch;
    const QString objectives = QStringLiteral("{kv_courseobj.regisno} = \"RPTA\" AND {kv_courseobj.courseid} = \"RC1\"");
    const QStringList params{"RPTA", "RC1", "05/03/2027"};
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    for (const Case& c : cases) {
        testdb::psql(QStringLiteral("UPDATE kv_course SET skillid = '%1' WHERE regisno = 'RPTA' AND courseid = 'RC1'")
                         .arg(c.category));
        frmRptHrdfApp screen;
        ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
        EXPECT_TRUE(screen.cboDateRange->currentText().startsWith(QStringLiteral("03/05/2027")));
        screen.cmdPrint_Click();
        QStringList files;
        for (const RecordedPrint& p : recorder->prints) {
            files << p.call.reportFile;
            EXPECT_TRUE(p.call.windowTitle.isEmpty());
            const bool byParameters = p.call.selection.isEmpty();
            const QString file = p.call.reportFile;
            if (file == "sbl3.rpt" || file == "sbl4.rpt") {
                EXPECT_EQ(p.call.selection, objectives);
            } else if (!byParameters) {
                EXPECT_EQ(p.call.selection, run) << file.toStdString();
            }
            // Pages read by parameters get all three, set anew after the reset of the page before,
            // the cost pages the user's language too; a run's page gets the user's language, the
            // objectives none.
            if (byParameters) {
                const bool costs = file == "sbl7.rpt" || file == "prolus3.rpt";
                EXPECT_EQ(p.call.parameters, costs ? params + QStringList{gLanguage} : params) << file.toStdString();
            } else if (file == "sbl3.rpt" || file == "sbl4.rpt") {
                EXPECT_TRUE(p.call.parameters.isEmpty()) << file.toStdString();
            } else {
                EXPECT_EQ(p.call.parameters, QStringList{gLanguage}) << file.toStdString();
            }
        }
        EXPECT_EQ(files, c.pages) << c.category.toStdString();
        recorder->prints.clear();
        CloseReportPreviews();
    }
}

TEST_F(RunPages, FundFormOfACourseDeletedMeanwhileSaysItIsNotFound)
{
    frmRptHrdfApp screen;
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
    testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse WHERE regisno = 'RPTA' AND courseid = 'RC1';"
                                "DELETE FROM kv_courseschedule WHERE regisno = 'RPTA' AND courseid = 'RC1';"
                                "DELETE FROM kv_course WHERE regisno = 'RPTA' AND courseid = 'RC1';"));
    ui->expectMessage(QStringLiteral("201"));
    screen.cmdPrint_Click();
    EXPECT_TRUE(recorder->prints.empty());
}

TEST_F(RunPages, TrainerEvaluationListsRunsByTheirTextAndSelectsTheChosenRun)
{
    // A run on the 15th of February sorts after the 5th of March and the 12th of April by its text.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,"
        " costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer, numbatch, scheme, certid)"
        " VALUES ('RPTA', 'RC1', '2027-02-15', '2027-02-16', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01', 1, 9, 1, 1,"
        " 'SBL', 'CT');"));
    frmRptTrainerEvaluate screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Trainer Evaluation Transaction"));
    ui->expectMessage(QStringLiteral("200"));   // the first course has no run
    screen.cmdPrint_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" Date Range")));
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
    EXPECT_EQ(Items(screen.cboDateRange), (QStringList{"05/03/2027 - 07/03/2027", "12/04/2027 - 13/04/2027",
                                                      "15/02/2027 - 16/02/2027"}));
    EXPECT_EQ(screen.cboDateRange->currentIndex(), 0);
    Choose(screen.cboDateRange, 2);
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const PrintCall& call = recorder->prints[0].call;
    EXPECT_EQ(call.reportFile, QStringLiteral("trainerevaluatetrns.rpt"));
    EXPECT_EQ(call.selection, QStringLiteral("{kv_trainerresult.regisno} = \"RPTA\" AND {kv_trainerresult.courseid} = \"RC1\""
                                             " AND {kv_trainerresult.datestart} = Date(2027,02,15)"));
    EXPECT_EQ(call.windowTitle, QStringLiteral("Training Evaluation Transaction Report"));
    EXPECT_EQ(call.parameters, QStringList{gLanguage});   // the levels in the user's language
}

} // namespace
