// The training evaluation forms: the criteria a print hands to the report, the refusal of a
// print without a question group, and the forms read back, each employee's on a page of its own.
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/frmRptTrainEvaluation.h"
#include "reports/tests/reportsfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// RPTA has the question groups "Delivery" (two questions, the first with the answer type
// AGREE) and "Venue"; RE1 has answered the first question of "Delivery" in batch 1 of the
// March run of RC1.  RPTB has no question group.
class EvaluationForms : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_answertype (regisno, answerid, description) VALUES ('RPTA', 'AGREE', 'Agreement');"
            "INSERT INTO kv_answerchoice (regisno, answerid, choiceno, choicetext, position) VALUES"
            " ('RPTA', 'AGREE', 1, 'Agree', 1), ('RPTA', 'AGREE', 2, 'Disagree', 2);"
            "INSERT INTO kv_questiongroup (regisno, groupno, grouptext) VALUES ('RPTA', 1, 'Delivery'), ('RPTA', 2, 'Venue');"
            "INSERT INTO kv_question (regisno, groupno, questionno, position, questiontext, answerid) VALUES"
            " ('RPTA', 1, 1, 1, 'Were the notes clear?', 'AGREE'), ('RPTA', 1, 2, 2, 'What would you change?', NULL),"
            " ('RPTA', 2, 1, 1, 'Was the room quiet?', 'AGREE');"
            "INSERT INTO kv_emptrainevaluation (regisno, courseid, datestart, batchid, empid, groupno, questionno,"
            " answerno, answertext) VALUES ('RPTA', 'RC1', '2027-03-05', 1, 'RE1', 1, 1, 2, kv_item_r('Disagree', '2'));"));
    }
};

TEST_F(EvaluationForms, PrintHandsTheCriteriaToTheFormsOneEmployeeToAPage)
{
    // In a month-first layout the period shows as the user reads it; the run's start travels
    // as day/month/year.
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    frmRptTrainEvaluation screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Training Evaluation Form"));
    EXPECT_EQ(Items(screen.cboQuestionGroup), (QStringList{"Delivery", "Venue"}));
    EXPECT_EQ(screen.cboQuestionGroup->currentText(), QStringLiteral("Delivery"));
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
    EXPECT_EQ(screen.cboPeriod->currentText(), QStringLiteral("03/05/2027 - 03/07/2027"));
    EXPECT_EQ(screen.cboBatch->currentIndex(), -1);
    EXPECT_EQ(screen.employees->lstA->count(), 0);
    ASSERT_TRUE(Choose(screen.cboBatch, 0));
    EXPECT_EQ(ItemCodes(screen.employees->lstA, 0).size(), 2);   // the rejected participant is not offered
    screen.employees->cmdAddAll->click();
    LeftoverRows({"OLD"});

    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const RecordedPrint& p = recorder->prints[0];
    EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_trainevaluation.rpt"));
    EXPECT_EQ(p.call.selection, QString());
    EXPECT_EQ(p.call.windowTitle, QStringLiteral("Training Evaluation Form"));
    EXPECT_EQ(p.call.formulas, (QStringList{"OrganName = \"Alpha Works\"", "Course = \"Safe Lifting\"",
                                            "Period = \"03/05/2027 - 03/07/2027\"", "Batch = \"1\""}));
    EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "Delivery", "RC1", "05/03/2027", "1", "RPT",
                                              QString::number(GetSpid())}));
    EXPECT_EQ(p.workRows, (QStringList{"kv_rpttempid: RE1", "kv_rpttempid: RE2"}));
    EXPECT_TRUE(OwnRows().isEmpty());

    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
        screen.show();
        SettleWindows(300);
        screen.grab().save(dir + "/frmRptTrainEvaluation.png");
        ReportPreview* preview = OpenReportPreviews().value(0);
        ASSERT_NE(preview, nullptr);
        preview->resize(900, 700);
        preview->show();
        SettleWindows(300);
        preview->grab().save(dir + "/kv_trainevaluation-preview.png");
    }
    // Each form lists the group's questions with the choices and the employee's answer.
    const QStringList pages = PreviewText().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Were the notes clear?")));
        EXPECT_TRUE(page.contains(QStringLiteral("Agree / Disagree")));
        EXPECT_FALSE(page.contains(QStringLiteral("Was the room quiet?")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ann Lee")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Bob Tan")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Bob Tan")));
    EXPECT_EQ(pages[0].count(QStringLiteral("Disagree")), 2);   // among the choices, and as the answer
    EXPECT_EQ(pages[1].count(QStringLiteral("Disagree")), 1);
}

TEST_F(EvaluationForms, AnOrganisationWithoutQuestionGroupsPrintsNothing)
{
    frmRptTrainEvaluation screen;
    ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgB));
    EXPECT_EQ(screen.cboQuestionGroup->count(), 0);
    LeftoverRows({"OLD"});
    ui->expectMessage(QStringLiteral("200"));
    screen.cmdPrint_Click();
    ui->verify();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" Question Group")));
    EXPECT_TRUE(recorder->prints.empty());
    EXPECT_EQ(OwnRows(), QStringList{"OLD"});   // nothing is written or deleted
}

} // namespace
