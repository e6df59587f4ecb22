// The training evaluation entry: the chain from an employee to the group's questions with the
// stored answers, the answer lists of the questions, the refused employee, the save of the
// grid as one whole with its answer numbers, and the write's refusals.
#include "core/testing/sharedrole.h"
#include "evaluation/tests/evaluationfixture.h"

#include "core/screenregistry.h"
#include "core/testing/longpaste.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "evaluation/evaluation.h"
#include "evaluation/frmRptEmpTrainEvaluation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// ORGE's answer type AGREE offers "Disagree" (number 3), "Agree" (1) and "Neutral" (2) in that
// order.  Group 1 "Delivery" asks "Were the notes clear?" (question 2, AGREE), "Was the pace
// right?" (question 1, AGREE) and "What would you change?" (question 3, no answer type), in
// that order; group 2 "Venue" asks one question.  E1 (batch 1 of run C1 of 05/03/2003) has
// answered question 2 of group 1 with "Agree"; E2 was rejected from the batch.
class EmpEvaluation : public EvaluationScreens {
protected:
    void SetUp() override
    {
        EvaluationScreens::SetUp();
        gUserAccess = QStringLiteral("ALL");
        gUserID = QStringLiteral("hr");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled) VALUES"
            " ('hr', 'HR', 'x', '0', 'ALL', '0'), ('clerk', 'Clerk', 'x', '0', 'NOBODY', '0') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGE', 'E2', 'Bee');"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('ORGE', 'C1', '2003-03-05', 1, 'E2', 'RN');"
            "INSERT INTO kv_answertype (regisno, answerid, description) VALUES ('ORGE', 'AGREE', 'Agreement');"
            "INSERT INTO kv_answerchoice (regisno, answerid, choiceno, choicetext, position) VALUES"
            " ('ORGE', 'AGREE', 3, 'Disagree', 1), ('ORGE', 'AGREE', 1, 'Agree', 2), ('ORGE', 'AGREE', 2, 'Neutral', 3);"
            "INSERT INTO kv_questiongroup (regisno, groupno, grouptext) VALUES ('ORGE', 1, 'Delivery'), ('ORGE', 2, 'Venue');"
            "INSERT INTO kv_question (regisno, groupno, questionno, position, questiontext, answerid) VALUES"
            " ('ORGE', 1, 1, 2, 'Was the pace right?', 'AGREE'), ('ORGE', 1, 2, 1, 'Were the notes clear?', 'AGREE'),"
            " ('ORGE', 1, 3, 3, 'What would you change?', NULL), ('ORGE', 2, 1, 1, 'Was the room comfortable?', 'AGREE');"));
        ASSERT_EQ(Write(kWrite, Args("1", "2", "1", AgreeItem())), "ok");
        RegisterEvaluationScreens();
    }

    static inline const QString kWrite = QStringLiteral("sp_kv_insUpdDelEmpTrainEvaluation");

    // The write's arguments for E1's answer in batch 1 of the run.
    static QStringList Args(const QString& group, const QString& question, const QString& number,
                            const QString& text, const QString& mode = QStringLiteral("ADD"),
                            const QString& empid = QStringLiteral("E1"))
    {
        return {kOrg, empid, "C1", "05/03/2003", "1", group, question, number, text, mode};
    }
    // The answer item of choice "Agree" as the answer list gives it.
    static QString AgreeItem() { return QStringLiteral("Agree ") + QString(9, u' ') + u'1'; }
    // E1's stored answers: "group/question:number:text", by group and question.
    static QString Stored()
    {
        return QueryRows(QStringLiteral("SELECT groupno || '/' || questionno || ':' || answerno || ':' || answertext"
                                        " FROM kv_emptrainevaluation WHERE empid = 'E1' ORDER BY groupno, questionno"))
            .join(u';');
    }
    // The screen as the menu opens it, with an id search for `emp` run.
    static frmRptEmpTrainEvaluation* Opened(const QString& emp)
    {
        return EvaluationScreens::Opened<frmRptEmpTrainEvaluation>(QStringLiteral("frmRptEmpTrainEvaluation"), emp);
    }
    // The grid's rows: "question|answer|number".
    static QStringList Rows(const Grid* grid)
    {
        QStringList rows;
        for (int row = 1; row <= grid->maxRows(); ++row)
            rows << QStringList{grid->text(1, row), grid->text(2, row).simplified(), grid->text(3, row)}.join(u'|');
        return rows;
    }
};

TEST_F(EmpEvaluation, ChoosingAnEmployeeLoadsTheGroupsQuestionsWithTheStoredAnswers)
{
    auto* s = Opened(QString());
    EXPECT_EQ(s->windowTitle(), "Training Evaluation");
    EXPECT_EQ(s->lblQuestionGroup->text(), "Question Group");
    EXPECT_EQ(s->grdEvaluation->text(2, 0), "Answer");
    EXPECT_TRUE(s->cboQuestionGroup->currentText().startsWith("Delivery"));
    EXPECT_EQ(s->cboQuestionGroup->currentText().right(10).trimmed(), "1");
    EXPECT_EQ(s->grdEvaluation->maxRows(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());

    s->cboEmpID->setEditText("e1");
    s->cmdEmpIDSearch_Click();
    EXPECT_EQ(s->EditMode(), "UPD");
    EXPECT_EQ(s->cboEmpName->currentText(), "Ewa");
    EXPECT_TRUE(s->cboCourse->currentText().endsWith("C1"));
    EXPECT_EQ(s->cboPeriod->currentText(), "05/03/2003 - 06/03/2003");
    EXPECT_EQ(s->txtBatchID->text(), "1");
    Grid* grid = s->grdEvaluation;
    EXPECT_EQ(Rows(grid), (QStringList{"Were the notes clear?|Agree 1|2", "Was the pace right?||1",
                                       "What would you change?||3"}));
    EXPECT_TRUE(s->cmdUpdate->isEnabled());

    // A question with an answer type lists its choices in their order, read afresh; one
    // without takes a typed answer.  The header row lists nothing.
    grid->clickCell(1, 0);
    EXPECT_EQ(grid->cellType(2, 1), Grid::CellType::Edit);
    grid->clickCell(1, 2);
    EXPECT_EQ(grid->cellType(2, 2), Grid::CellType::Combo);
    ASSERT_EQ(grid->comboList(2, 2).size(), 3);
    EXPECT_EQ(grid->comboList(2, 2)[1], AgreeItem());
    EXPECT_EQ(grid->comboList(2, 2)[0].right(10).trimmed(), "3");
    EXPECT_EQ(grid->activeCol(), 1);
    grid->clickCell(2, 3);
    EXPECT_EQ(grid->cellType(2, 3), Grid::CellType::Edit);
    EXPECT_TRUE(grid->typeCell(2, 3, "More practice"));
    EXPECT_EQ(grid->text(2, 3), "More practice");
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
        ASSERT_TRUE(grid->chooseComboCell(2, 2, 0));
        s->window()->showMaximized();
        QApplication::processEvents();
        grid->view()->edit(grid->view()->model()->index(1, 1));
        QApplication::processEvents();
        if (auto* editor = grid->view()->findChild<QComboBox*>())
            editor->showPopup();
        SettleWindows(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/frmRptEmpTrainEvaluation.png");
    }

    // Another group reloads the grid for the same batch.
    ASSERT_TRUE(Choose(s->cboQuestionGroup, 1));
    EXPECT_EQ(Rows(grid), QStringList{"Was the room comfortable?||1"});

    // While an employee is chosen the employee boxes take no keys but Esc, which resets.
    s->cboEmpID->setFocus();
    testui::type(s->cboEmpID, "X");
    EXPECT_EQ(s->cboEmpID->currentText(), "E1");
    testui::press(s->cboEmpID, Qt::Key_Escape);
    EXPECT_EQ(s->EditMode(), "");
    EXPECT_EQ(s->cboCourse->count() + s->cboPeriod->count(), 0);
    EXPECT_EQ(s->txtBatchID->text(), "");
    EXPECT_EQ(grid->maxRows(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_TRUE(s->cboQuestionGroup->currentText().startsWith("Venue"));
}

TEST_F(EmpEvaluation, AnEmployeeTheUserMayNotSeeIsRefusedAndNothingIsRead)
{
    testdb::searchListsEveryEmployee();
    gUserID = QStringLiteral("clerk");
    auto* s = Opened(QString());
    s->cboEmpID->setEditText("E1");
    ui->expectMessage(MsgNoEmployeeAccess);
    s->cmdEmpIDSearch_Click();
    ui->verify();
    EXPECT_EQ(s->EditMode(), "");
    EXPECT_EQ(s->cboEmpID->count() + s->cboCourse->count(), 0);
    EXPECT_EQ(s->grdEvaluation->maxRows(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
}

// The answer of the question without a list is typed; each answer is stored with the number
// its last 10 characters begin with, and its text whole.
TEST_F(EmpEvaluation, UpdateStoresEveryAnswerWithItsNumber)
{
    struct Case { QString typed; QString number; };
    const QString longText = QString(480, u'x') + QStringLiteral(" 12345678");
    for (const Case& c : {Case{AgreeItem(), "1"}, Case{"Shorter days", "0"}, Case{"3.7", "4"},
                          Case{"-2", "-2"}, Case{"12345678", "0"}, Case{longText, "0"}}) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        auto* s = Opened("E1");
        Grid* grid = s->grdEvaluation;
        ASSERT_EQ(grid->maxRows(), 3);
        grid->clickCell(2, 2);
        ASSERT_TRUE(grid->chooseComboCell(2, 2, 0));
        const QString disagree = grid->text(2, 2);
        EXPECT_EQ(disagree, "Disagree" + QString(10, u' ') + u'3');
        grid->clickCell(2, 3);
        grid->setText(2, 3, c.typed);
        s->cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
        EXPECT_EQ(Stored(), QStringLiteral("1/1:3:%1;1/2:1:%2;1/3:%3:%4")
                                .arg(disagree, AgreeItem(), c.number, c.typed.trimmed()));
        EXPECT_EQ(s->EditMode(), "");
        EXPECT_EQ(grid->maxRows(), 0);
        EXPECT_TRUE(s->cboQuestionGroup->currentText().startsWith("Delivery"));
        s->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A typed answer pasted longer than its column stays whole and is refused at the save naming
// the column, its cell active; nothing is written.
TEST_F(EmpEvaluation, AnAnswerPastedLongerThanItsColumnIsRefusedWhole)
{
    using namespace testui;
    const OpenScreen answered = [] {
        auto* s = Opened("E1");
        s->grdEvaluation->clickCell(2, 2);
        EXPECT_TRUE(s->grdEvaluation->chooseComboCell(2, 2, 0));
        return std::unique_ptr<QWidget>(s);
    };
    ExpectLongPastesRefused(
        *ui,
        {CellField("typed answer", "Answer", 500, answered,
                   [](QWidget* s) { static_cast<frmRptEmpTrainEvaluation*>(s)->cmdUpdate_Click(); }, "grdEvaluation", 2, 3)},
        [] { return QStringList{Stored()}; });
}

TEST_F(EmpEvaluation, UpdateRefusesUnansweredQuestionsAndABatchThatIsGone)
{
    auto* s = Opened("E1");
    const QString stored = Stored();
    // An unanswered question: "200" naming the answer column.
    ui->expectMessage(MsgRequiredField);
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Answer"));
    EXPECT_EQ(hint(), "");   // the box ended the save

    // Another workstation rejects E1 meanwhile: the period's batch is no longer found, the box
    // and the questions empty, and Update stops at the blank batch.
    testdb::psql(QStringLiteral("UPDATE kv_grpempcourse SET status = 'RN' WHERE empid = 'E1'"));
    ASSERT_TRUE(Choose(s->cboPeriod, 0));
    EXPECT_EQ(s->txtBatchID->text(), "");
    EXPECT_EQ(s->grdEvaluation->maxRows(), 0);
    ui->expectMessage(MsgRequiredField);
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Batch"));
    EXPECT_EQ(Stored(), stored);
}

TEST_F(EmpEvaluation, AFailedSaveKeepsTheStoredAnswersAndTheGrid)
{
    auto* s = Opened("E1");
    Grid* grid = s->grdEvaluation;
    const QString stored = Stored();
    grid->setText(2, 2, "Neutral" + QString(10, u' ') + "2");
    grid->setText(2, 3, "Fewer slides");
    // A rule refusing answers to the last question comes in after the grid was read (what the
    // screen reads stays as it was): its write is refused, and the removal of the stored
    // answers and the rows before it are undone.
    testdb::psql(QStringLiteral("ALTER TABLE kv_emptrainevaluation ADD CONSTRAINT no_q3 CHECK (questionno <> 3) NOT VALID"));
    ui->expectMessage("901");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(Stored(), stored);
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(s->EditMode(), "UPD");
    EXPECT_EQ(grid->text(2, 3), "Fewer slides");
}

// Outside the answer numbers of a choice item the number is the one its last 10 characters
// begin with, blanks ignored, rounded; 0 for none or one outside -32768..32767.
TEST(AnswerNumbers, AreReadFromTheLastTenCharacters)
{
    struct Case { const char* answer; int number; };
    for (const Case& c : {Case{"Agree          1", 1}, Case{"Excellent", 0}, Case{"3.7", 4}, Case{"-2.5", -3},
                          Case{"12345678", 0}, Case{"32767", 32767}, Case{"-32768", -32768}, Case{"32768", 0},
                          Case{"1 2", 12}, Case{"Very good 5", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(AnswerNumber(QString::fromLatin1(c.answer)), c.number);
    }
}

// The write stores only for an accepted participant, a question of the group and a number and
// text that fit; DEL removes the employee's answers of that group only.
TEST_F(EmpEvaluation, TheWriteRefusesWhatItCannotStore)
{
    ASSERT_EQ(Write(kWrite, Args("2", "1", "1", AgreeItem())), "ok");
    struct Case { QStringList args; QString state; };
    for (const Case& c : {Case{Args("1", "1", "1", "x", "ADD", "E2"), "P0001"},    // rejected
                          Case{Args("1", "1", "1", "x", "ADD", "E9"), "P0001"},    // not a participant
                          Case{Args("1", "9", "1", "x"), "P0002"},                 // no such question
                          Case{Args("1", "1", "40000", "x"), "22023"},
                          Case{Args("1", "1", "-1", "x"), "22023"},                // not a choice
                          Case{Args("1", "1", "1", QString(501, u'x')), "22023"}}) {
        SCOPED_TRACE(c.args.join(u',').left(60).toStdString());
        const QString result = Write(kWrite, c.args);
        EXPECT_TRUE(result.startsWith(c.state + u' ')) << result.toStdString();
    }
    EXPECT_EQ(Write(kWrite, Args("1", "0", "0", "", "DEL")), "ok");
    EXPECT_EQ(Stored(), "2/1:1:" + AgreeItem());
}

} // namespace
