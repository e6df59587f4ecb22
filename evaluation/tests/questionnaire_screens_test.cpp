// The answer type list and edit screens, the question group screen and the single question
// screen: numbering and moving rows, removals that answers refuse, saves in one transaction
// that keep every number, and the messages of each refusal.
#include "evaluation/tests/questionfixture.h"

#include "core/testing/longpaste.h"
#include "core/dberrors.h"
#include "core/mdiMain.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "evaluation/frmAnswerType1.h"
#include "evaluation/frmAnswerType2.h"
#include "evaluation/frmQuestionType1.h"
#include "evaluation/frmQuestionType2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <thread>

namespace {

class QuestionnaireScreen : public QuestionnaireScreens {
protected:
    static std::unique_ptr<frmAnswerType2> TypeEditor()
    {
        auto e = std::make_unique<frmAnswerType2>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, kOrg));
        return e;
    }
    static std::unique_ptr<frmAnswerType2> TypeLoaded(const QString& id)
    {
        auto e = TypeEditor();
        e->cboID->addItem(id);
        Choose(e->cboID, e->cboID->count() - 1);
        EXPECT_EQ(e->EditMode, "UPD");
        return e;
    }
    // A grid's column as "v,v,…".
    static QString Column(const Grid* g, int col)
    {
        QStringList out;
        for (int row = 1; row <= g->maxRows(); ++row)
            out << g->text(col, row);
        return out.join(u',');
    }
    // The stored choices of a type in position order: "number:text".
    static QString Choices(const QString& id)
    {
        return QueryRows(QStringLiteral("SELECT choiceno || ':' || choicetext FROM kv_answerchoice"
                                        " WHERE answerid = ? ORDER BY position"),
                         {id})
            .join(u',');
    }
    static void Shot(QWidget* w, const QString& name)
    {
        if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
            w->show();
            QApplication::processEvents();
            w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
        }
    }
};

// Ticking three answer types of which a question names one deletes two and names the third
// by its description in one "210"; a type that a question names past the check stays when the
// delete's commit tests the key, and the refusal is shown.
TEST_F(QuestionnaireScreen, ListDeletesFreeTypesAndNamesTheOneInUse)
{
    AnswerType("A", "Agreement", {{1, "Yes"}});
    AnswerType("B", "Rating", {{1, "Poor"}});
    AnswerType("C", "Free text", {{1, "Any"}});
    AnswerType("D", "Kept", {{1, "Any"}});
    Group("Trainer", {{1, "Clear?", "B"}});
    frmAnswerType1 list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    EXPECT_EQ(list.windowTitle(), "Type Of Answer");
    EXPECT_EQ(list.grid->text(2, 0), "Answer ID");
    ASSERT_EQ(Column(list.grid, 2), "A,B,C,D");
    for (int row = 1; row <= 3; ++row)
        list.grid->setValue(1, row, "1");
    Shot(&list, "frmAnswerType1");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rRating")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(ui->shown.last().text.count(u'\r'), 2);
    EXPECT_EQ(Column(list.grid, 2), "B,D");

    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkAnswerType(p_regisno text, p_id text, p_third text,"
                                " p_mode text) RETURNS SETOF text[] LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$"));
    list.grid->setValue(1, 1, "1");
    list.grid->setValue(1, 2, "1");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    EXPECT_EQ(Column(list.grid, 2), "B,D");
    EXPECT_EQ(Questions(GroupNo("Trainer")), "1:Clear?:B");
}

// New choices are numbered one above the largest number in the grid; a row is added only
// below a choice that has a text.
TEST_F(QuestionnaireScreen, ChoicesAreNumberedOnceAndKeepTheirNumbers)
{
    AnswerType("T125", "One two five", {{1, "a"}, {2, "b"}, {5, "c"}});
    AnswerType("T123", "One two three", {{1, "a"}, {2, "b"}, {3, "c"}});
    struct Case { QString id; int removed; QString numbers; };
    const QVector<Case> cases = {
        {"", 0, "1,2,3"},        // a new type: three adds, each after typing a text
        {"T125", 0, "1,2,5,6"},
        {"T123", 3, "1,2,3"},    // the removed last number comes back
        {"T123", 2, "1,3,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + QString::number(c.removed)).toStdString());
        auto e = c.id.isEmpty() ? TypeEditor() : TypeLoaded(c.id);
        Grid* g = e->grdAnswer;
        if (c.id.isEmpty()) {
            e->cmdAdd_Click();
            EXPECT_TRUE(e->fraAnswer->isEnabled());
            e->cmdAddItem_Click();
            g->setText(2, 1, "x");
            e->cmdAddItem_Click();
            g->setText(2, 2, "y");
        }
        if (c.removed) {
            g->setValue(1, c.removed, "1");
            e->cmdDelItem_Click();
        }
        e->cmdAddItem_Click();
        e->cmdAddItem_Click();   // below the new blank row: nothing
        EXPECT_EQ(Column(g, 3), c.numbers);
    }
}

// Delete choice keeps a choice that answers carry, unticked and named in "210"; the other goes
// from the grid, and from the database with the next Update, which keeps every number and
// writes the grid order.
TEST_F(QuestionnaireScreen, ChoicesAreRemovedMovedAndSavedWhole)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}, {2, "Fair"}, {3, "Good"}, {4, "Great"}, {5, "Best"}});
    const int g = Group("Trainer", {{1, "Clear?", "RATE"}});
    Answered(g, 1, 2, "Fair");
    auto e = TypeLoaded("RATE");
    Grid* grid = e->grdAnswer;
    ASSERT_EQ(Column(grid, 2), "Poor,Fair,Good,Great,Best");
    // Row 2 of five: Down, Down, Up leaves it in row 3 with its tick and number.
    grid->setValue(1, 2, "1");
    grid->clickCell(2, 2);
    e->cmdDown_Click();
    e->cmdDown_Click();
    e->cmdUp_Click();
    EXPECT_EQ(Column(grid, 2), "Poor,Good,Fair,Great,Best");
    EXPECT_EQ(Column(grid, 3), "1,3,2,4,5");
    EXPECT_EQ(grid->value(1, 3), "1");
    grid->setValue(1, 5, "1");
    Shot(e.get(), "frmAnswerType2");
    ui->expectMessage(MsgInUse);
    e->cmdDelItem_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rFair")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(Column(grid, 2), "Poor,Good,Fair,Great");
    EXPECT_EQ(grid->value(1, 3), "0");
    EXPECT_EQ(Choices("RATE"), "1:Poor,2:Fair,3:Good,4:Great,5:Best");
    e->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(Choices("RATE"), "1:Poor,3:Good,2:Fair,4:Great");
    EXPECT_EQ(Answers(), "Clear?=Fair");

    // A new type with three choices.
    e->cmdAdd_Click();
    e->cboID->setEditText("YN");
    e->cboDescription->setEditText("Yes or no");
    for (const char* t : {"Yes", "No", "Maybe"}) {
        e->cmdAddItem_Click();
        grid->setText(2, grid->maxRows(), t);
    }
    e->cmdUpdate_Click();
    EXPECT_EQ(Choices("YN"), "1:Yes,2:No,3:Maybe");

    // A delete shows neither "011" nor "012".
    e = TypeLoaded("YN");
    ShowStatusLabel(QString());
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Choices("YN"), "");
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(hint(), "");
}

// A choice that the Delete's check let go, whose number an answer takes on another workstation
// before the Update (saved then, or its save still open and committed while the Update waits):
// the Update stores nothing, says "210", and keeps the screen as its user left it; the answer
// keeps its choice.
TEST_F(QuestionnaireScreen, AChoiceAnsweredAfterItsCheckIsNotRemoved)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}, {2, "Fair"}, {3, "Good"}});
    const int g = Group("Trainer", {{1, "Clear?", "RATE"}});
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "answer's save held open" : "answer saved after the check");
        testdb::psql(QStringLiteral("DELETE FROM kv_emptrainevaluation"));
        auto e = TypeLoaded("RATE");
        e->grdAnswer->setValue(1, 2, "1");
        e->cmdDelItem_Click();
        ASSERT_EQ(Column(e->grdAnswer, 2), "Poor,Good");

        testdb::OpenTransaction other;
        ASSERT_EQ(other.run(CallSql(AnswerSave(g, 1, 2, "Fair"))), "ok");
        QString committed = heldOpen ? QString() : other.run(QStringLiteral("COMMIT"));
        std::thread commit;
        if (heldOpen)
            commit = std::thread([&] { committed = other.commitWhenWaitedFor(); });
        ShowStatusLabel(QString());
        ui->expectMessage(MsgInUse);
        e->cmdUpdate_Click();
        if (commit.joinable())
            commit.join();
        ui->verify();
        EXPECT_EQ(committed, "ok");
        EXPECT_EQ(Choices("RATE"), "1:Poor,2:Fair,3:Good");
        EXPECT_EQ(Answers(), "Clear?=Fair");
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(Column(e->grdAnswer, 2), "Poor,Good");
        EXPECT_NE(hint(), hintText("012"));
    }
}

// Update refuses a type without choices or with a blank one ("200" with the choice column's
// caption); a write that the server refuses rolls the whole save back, shows the server's
// message and keeps the screen as it was, without "012".
TEST_F(QuestionnaireScreen, AnswerTypeSaveRefusalsKeepTheScreen)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}, {2, "Good"}});
    auto e = TypeEditor();
    e->cmdAdd_Click();
    e->cboID->setEditText("NEW");
    e->cboDescription->setEditText("New");
    ui->expectMessage(MsgRequiredField);
    e->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Answer")) << ui->shown.last().text.toStdString();
    e->cmdAddItem_Click();
    e->cmdAddItem_Click();
    ASSERT_EQ(e->grdAnswer->maxRows(), 1);
    ui->expectMessage(MsgRequiredField);
    e->cmdUpdate_Click();

    e = TypeLoaded("RATE");
    e->grdAnswer->setText(2, 2, QString(256, u'g'));
    ShowStatusLabel(QString());
    ui->expectBox("longer than");
    e->cmdUpdate_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->grdAnswer->maxRows(), 2);
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(Choices("RATE"), "1:Poor,2:Good");
}

// Add Question numbers as the grid's numbers say and renumbers a blank last row instead of
// adding below it.
TEST_F(QuestionnaireScreen, QuestionsAreNumberedFromTheGrid)
{
    struct Case { QStringList texts, numbers; QString after; int rows; };
    const QVector<Case> cases = {
        {{}, {}, "1", 1},
        {{"a", "b", "c"}, {"1", "2", "3"}, "1,2,3,4", 4},
        {{"a", "b"}, {"2", "7"}, "2,7,8", 3},
        {{"a", "b", ""}, {"1", "2", "3"}, "1,2,4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.join(u',').toStdString());
        frmQuestionType1 s;
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
        s.cmdAddGroup_Click();
        Grid* g = s.grdQuestion;
        for (int i = 0; i < c.texts.size(); ++i) {
            g->appendRow();
            g->setText(3, i + 1, c.texts[i]);
            g->setText(5, i + 1, c.numbers[i]);
        }
        s.cmdAddQuestion_Click();
        EXPECT_EQ(Column(g, 5), c.after);
        EXPECT_EQ(g->maxRows(), c.rows);
    }
}

// Delete Question keeps an answered question (unticked, named by the column header and its
// number in "210") and drops the other; an answer type change of an answered question is
// refused with "216" and the cell gets its text back; Update stores the group whole with the
// numbers the rows carry, and the organisation's first group is chosen afterwards.
TEST_F(QuestionnaireScreen, GroupEditKeepsAnsweredQuestionsAndTheirNumbers)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}});
    AnswerType("YN", "Yes or no", {{1, "Yes"}});
    Group("Another", {{1, "x"}});
    const int g = Group("Trainer", {{1, "Clear?", "RATE"}, {2, "On time?", ""}, {3, "Friendly?", "RATE"}});
    Answered(g, 1, 1, "Poor");
    frmQuestionType1 s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    EXPECT_EQ(s.cboGroup->currentText(), "Another");
    ASSERT_TRUE(Choose(s.cboGroup, 1));
    Grid* grid = s.grdQuestion;
    ASSERT_EQ(Column(grid, 3), "Clear?,On time?,Friendly?");
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(s.txtGroupID->text(), QString::number(g));

    grid->clickCell(3, 1);
    ASSERT_EQ(grid->cellType(4, 1), Grid::CellType::Combo);
    ASSERT_EQ(grid->comboList(4, 1).size(), 2);
    ui->expectMessage(MsgDuplicateEntry);
    ASSERT_TRUE(grid->chooseComboCell(4, 1, 1));
    EXPECT_EQ(CodeRight(grid->text(4, 1), 10), "RATE");
    grid->clickCell(3, 3);
    ASSERT_TRUE(grid->chooseComboCell(4, 3, 1));   // not answered: the change stands
    EXPECT_EQ(CodeRight(grid->text(4, 3), 10), "YN");

    grid->setValue(2, 1, "1");
    grid->setValue(2, 2, "1");
    ui->expectMessage(MsgInUse);
    s.cmdDelQuestion_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rQuestion 1")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(Column(grid, 3), "Clear?,Friendly?");
    EXPECT_EQ(grid->value(2, 1), "0");

    // Friendly? up to the top, a new question below.
    grid->clickCell(3, 2);
    s.cmdUp_Click();
    s.cmdAddQuestion_Click();
    grid->setText(3, 3, "Prepared?");
    Shot(&s, "frmQuestionType1");
    s.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(Questions(g), "3:Friendly?:YN;1:Clear?:RATE;4:Prepared?:");
    EXPECT_EQ(Answers(), "Clear?=Poor");
    EXPECT_EQ(s.cboGroup->currentText(), "Another");
}

// The group text: 50 characters pass, 51 give "211", a text that another group has gives
// "202" for a new group and for a renamed one; a group removed meanwhile gives "201" and
// nothing of the group chosen before is kept; a write the server refuses keeps the screen.
TEST_F(QuestionnaireScreen, GroupTextsAndRefusals)
{
    const int a = Group("Another", {{1, "x"}});
    const int t = Group("Trainer", {{1, "Clear?"}});
    frmQuestionType1 s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    struct Case { QString text; QString msg; };
    const QVector<Case> cases = {
        {QString(51, u'g'), MsgTooLong},
        {"  ", MsgRequiredField},
        {"trainer", MsgRecordExists},
        {QString(50, u'g'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        s.cmdAddGroup_Click();
        s.txtGroup->setText(c.text);
        s.cmdAddQuestion_Click();
        s.grdQuestion->setText(3, 1, "Q");
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        s.cmdUpdate_Click();
    }
    EXPECT_EQ(Questions(GroupNo(QString(50, u'g'))), "1:Q:");

    // Trainer renamed to Another's text: "202", nothing saved.
    ASSERT_TRUE(Choose(s.cboGroup, s.cboGroup->findText("Trainer")));
    ASSERT_EQ(s.EditMode, "UPD");
    s.cboGroup->setEditText("ANOTHER");
    ui->expectMessage(MsgRecordExists);
    s.cmdUpdate_Click();
    EXPECT_EQ(Questions(t), "1:Clear?:");
    EXPECT_EQ(Questions(a), "1:x:");

    // A question longer than its column is refused before anything is written (the server's
    // own refusal of it is the database tests'); the screen keeps its rows.
    s.cboGroup->setEditText("Trainer");
    s.grdQuestion->setText(3, 1, QString(501, u'q'));
    ShowStatusLabel(QString());
    ui->expectMessage(MsgTooLong);
    s.cmdUpdate_Click();
    EXPECT_EQ(s.grdQuestion->maxRows(), 1);
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(Questions(t), "1:Clear?:");

    // Another workstation removes the group: its text finds nothing.
    testdb::psql(QStringLiteral("DELETE FROM kv_questiongroup WHERE grouptext = 'Trainer'"));
    s.cboGroup->setEditText("Trainer");
    ui->expectMessage(MsgNotFound);
    Choose(s.cboGroup, s.cboGroup->findText("Trainer"));
    EXPECT_EQ(s.txtGroupID->text(), "");
    EXPECT_EQ(s.grdQuestion->maxRows(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    ui->expectMessage("913");
    s.cmdUpdate_Click();
    EXPECT_EQ(Questions(a), "1:x:");
}

// A group that another workstation deleted after this one's list was filled: its choice says
// "201", reads the list again and leaves nothing to save or delete; what the user then presses
// or types sends no write, and the deleted group does not come back.
TEST_F(QuestionnaireScreen, AGroupDeletedOnAnotherWorkstationDoesNotComeBack)
{
    Group("Another", {{1, "x"}});
    Group("ZQ GROUP", {{1, "Clear?"}});
    frmQuestionType1 a, b;
    ASSERT_TRUE(SelectOrganisation(a.cboOrgan, kOrg));
    ASSERT_TRUE(SelectOrganisation(b.cboOrgan, kOrg));
    ASSERT_TRUE(Choose(a.cboGroup, a.cboGroup->findText("ZQ GROUP")));
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    a.cmdDelete_Click();
    ASSERT_EQ(GroupNo("ZQ GROUP"), 0);

    testdb::SentStatements sent;
    ui->expectMessage(MsgNotFound);
    ASSERT_TRUE(Choose(b.cboGroup, b.cboGroup->findText("ZQ GROUP")));
    ui->verify();
    EXPECT_EQ(b.cboGroup->findText("ZQ GROUP"), -1) << "the list still names the deleted group";
    Shot(&b, "frmQuestionType1-group-gone");
    EXPECT_EQ(b.grdQuestion->maxRows(), 0);
    EXPECT_FALSE(b.cmdUpdate->isEnabled());
    EXPECT_FALSE(b.cmdDelete->isEnabled());
    EXPECT_FALSE(b.fraDetails->isEnabled());
    // A question added and typed, then Save and Delete, as if pressed: refused, nothing sent.
    b.cboGroup->setEditText("ZQ GROUP");
    b.cmdAddQuestion_Click();
    b.grdQuestion->setText(3, b.grdQuestion->maxRows(), "B question");
    ShowStatusLabel(QString());
    for (const auto press : {&frmQuestionType1::cmdUpdate_Click, &frmQuestionType1::cmdDelete_Click}) {
        ui->expectMessage("913");
        (b.*press)();
        ui->verify();
    }
    EXPECT_EQ(sent.writes, QStringList());
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(GroupNo("ZQ GROUP"), 0);
    EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, "0", "", "GRPDESC"}), QStringList{"Another"});
}

// A group choice whose read met a lost connection: the box tells the loss, the group shows
// nothing and nothing can be saved or deleted ("913", no write sent, no "012"); chosen again
// once connected, the group loads whole and saves.
TEST_F(QuestionnaireScreen, AGroupChoiceCutByALostConnectionLeavesNothingToSaveOrDelete)
{
    Group("COURSE CONTENT", {{1, "x"}});
    const int t = Group("TRAINER", {{1, "Clear?"}, {2, "On time?"}, {3, "Friendly?"}});
    frmQuestionType1 s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    ASSERT_EQ(s.cboGroup->currentText(), "COURSE CONTENT");
    ASSERT_TRUE(s.cmdUpdate->isEnabled());
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    testdb::RunAsUserAction([&] { Choose(s.cboGroup, s.cboGroup->findText("TRAINER")); });
    ui->verify();
    EXPECT_EQ(s.grdQuestion->maxRows(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    EXPECT_FALSE(s.cmdDelete->isEnabled());
    EXPECT_FALSE(s.fraDetails->isEnabled());
    Shot(&s, "frmQuestionType1-group-cut-short");

    testdb::SentStatements sent;
    ShowStatusLabel(QString());
    for (const auto press : {&frmQuestionType1::cmdUpdate_Click, &frmQuestionType1::cmdAddQuestion_Click,
                             &frmQuestionType1::cmdUpdate_Click, &frmQuestionType1::cmdDelete_Click}) {
        if (press != &frmQuestionType1::cmdAddQuestion_Click)
            ui->expectMessage("913");
        else
            s.grdQuestion->setText(3, 1, "B question");
        (s.*press)();
        ui->verify();
    }
    EXPECT_EQ(sent.writes, QStringList());
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(Questions(t), "1:Clear?:;2:On time?:;3:Friendly?:");

    testdb::RunAsUserAction([&] { Choose(s.cboGroup, s.cboGroup->findText("TRAINER")); });
    EXPECT_EQ(Column(s.grdQuestion, 3), "Clear?,On time?,Friendly?");
    EXPECT_EQ(s.EditMode, "UPD");
    ASSERT_TRUE(s.cmdUpdate->isEnabled());
    s.grdQuestion->setText(3, 2, "Punctual?");
    s.cmdUpdate_Click();
    EXPECT_EQ(Questions(t), "1:Clear?:;2:Punctual?:;3:Friendly?:");
}

// A question pasted longer than its column stays whole and is refused at the save naming the
// column, its cell active; nothing is written.
TEST_F(QuestionnaireScreen, AQuestionPastedLongerThanItsColumnIsRefusedWhole)
{
    using namespace testui;
    const OpenScreen newGroup = [] {
        auto s = std::make_unique<frmQuestionType1>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cmdAddGroup_Click();
        s->txtGroup->setText(QStringLiteral("Pasted"));
        s->cmdAddQuestion_Click();
        return std::unique_ptr<QWidget>(s.release());
    };
    ExpectLongPastesRefused(
        *ui,
        {CellField("question", "Question", 500, newGroup,
                   [](QWidget* s) { static_cast<frmQuestionType1*>(s)->cmdUpdate_Click(); }, "grdQuestion", 3)},
        [] { return QueryRows(QStringLiteral("SELECT grouptext FROM kv_questiongroup UNION ALL"
                                             " SELECT questiontext FROM kv_question")); });
}

// Delete removes a group without answers after the question; a group with answers is
// refused by the check, and by the answers' key when it is answered past the check.  Cancel
// waits with no group chosen.
TEST_F(QuestionnaireScreen, GroupDeleteAndCancel)
{
    const int a = Group("Answered", {{1, "x"}});
    Group("Free", {{1, "y"}});
    Answered(a, 1, 0);
    frmQuestionType1 s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    ASSERT_EQ(s.cboGroup->currentText(), "Answered");
    ui->expectMessage(MsgInUse);
    s.cmdDelete_Click();
    EXPECT_EQ(s.EditMode, "UPD");

    ASSERT_TRUE(Choose(s.cboGroup, 1));
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s.cmdDelete_Click();
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(hint(), hintText("010"));
    // A question changed on another workstation since the group was read: nothing is deleted,
    // "914" says so and the group is read again; a second Delete deletes what is shown then.
    testdb::psql("UPDATE kv_question SET questiontext = 'theirs' WHERE questiontext = 'y'");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgChangedElsewhere);
    s.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, "0", "", "GRPDESC"}), QStringList({"Answered", "Free"}));
    EXPECT_EQ(s.grdQuestion->text(3, 1), "theirs");
    EXPECT_EQ(s.EditMode, "UPD");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s.cmdDelete_Click();
    EXPECT_EQ(Rows("sp_kv_selQuestionType", {kOrg, "0", "", "GRPDESC"}), QStringList{"Answered"});
    EXPECT_EQ(s.cboGroup->count(), 1);

    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkQuestionType(p_regisno text, p_groupno text,"
                                " p_grouptext text, p_number text, p_mode text) RETURNS SETOF text[]"
                                " LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    s.cmdDelete_Click();
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(Questions(a), "1:x:");

    s.cmdCancel_Click();
    EXPECT_EQ(s.cboGroup->count(), 1);
    EXPECT_EQ(s.cboGroup->currentIndex(), -1);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    EXPECT_FALSE(s.cmdDelete->isEnabled());
    EXPECT_FALSE(s.fraDetails->isEnabled());
}

// A loaded question shows its stored answer type, so Update keeps it; 500 characters pass,
// 501 give "211"; a write the server refuses shows its message and no "012".
TEST_F(QuestionnaireScreen, SingleQuestionKeepsItsAnswerType)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}});
    AnswerType("YN", "Yes or no", {{1, "Yes"}});
    ASSERT_EQ(Write("sp_kv_insUpdDelQuestionType", {kOrg, "Q1", "Was it Useful?", "YN", "ADD"}), "ok");
    frmQuestionType2 e;
    ASSERT_TRUE(SelectOrganisation(e.cboOrgan, kOrg));
    EXPECT_EQ(e.cboAnswer->count(), 2);
    EXPECT_EQ(e.cboAnswer->currentIndex(), -1);
    e.cboDescription->setEditText("was");
    e.cmdSrcDesc->click();
    ASSERT_EQ(e.EditMode, "UPD");
    EXPECT_EQ(e.cboID->currentText(), "Q1");
    EXPECT_EQ(CodeRight(e.cboAnswer->currentText(), 10), "YN");
    Shot(&e, "frmQuestionType2");
    e.cboDescription->setEditText("Was it useful?");
    e.cmdUpdate_Click();
    EXPECT_EQ(QueryRows("SELECT description || '|' || answerid FROM kv_questiontype"), QStringList{"Was it useful?|YN"});

    struct Case { QString id, desc, msg; };
    const QVector<Case> cases = {
        {"Q2", QString(501, u'd'), MsgTooLong},
        {"q1", "Other", MsgRecordExists},
        {"Q2", "was it USEFUL?", MsgDuplicateEntry},
        {"Q2", QString(500, u'd'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + c.msg.toStdString());
        e.cmdAdd_Click();
        e.cboID->setEditText(c.id);
        e.cboDescription->setEditText(c.desc);
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        e.cmdUpdate_Click();
        EXPECT_EQ(e.EditMode, c.msg.isEmpty() ? "" : "ADD");
        EXPECT_EQ(hint() == hintText("012"), c.msg.isEmpty());
    }
    EXPECT_EQ(QueryValue("SELECT length(description) || '|' || coalesce(answerid, '-') FROM kv_questiontype"
                         " WHERE questionid = 'Q2'"),
              "500|YN");   // a new question takes the answer type the list shows
}

// Qt's warnings while a test runs, collected by a message handler of Qt's own.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::collect); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static inline QStringList seen;

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            seen << text;
    }
    QtMessageHandler previous_ = nullptr;
};

// The type of answer of a question is one of the organisation's answer types or none: a
// typed letter on the cell of a new question opens its list (which takes no free text), and
// the keys of an edit, F2, typing, Enter, leave the grid without a word from Qt.
TEST_F(QuestionnaireScreen, TheAnswerCellTakesOnlyItsListAndEditsLeaveNoWarning)
{
    AnswerType("RATE", "Rating", {{1, "Poor"}});
    AnswerType("YN", "Yes or no", {{1, "Yes"}});
    QtWarnings warnings;
    QtWarnings::seen.clear();
    frmQuestionType1 s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    s.show();
    QApplication::setActiveWindow(&s);
    s.cmdAddGroup_Click();
    s.txtGroup->setText(QStringLiteral("Trainer"));
    s.cmdAddQuestion_Click();
    Grid* grid = s.grdQuestion;
    ASSERT_EQ(grid->maxRows(), 1);
    QTableView* view = grid->view();
    const auto press = [&](int key, const QString& text = QString()) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : view, &up);
        QApplication::processEvents();
    };

    // F2 on the question, a text, Enter.
    grid->setActiveCell(3, 1);
    view->setFocus();
    press(Qt::Key_F2);
    for (const QChar c : QStringLiteral("Clear?"))
        press(c.unicode(), QString(c));
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(grid->text(3, 1), QStringLiteral("Clear?"));

    // A letter on the answer cell of the new question: its list, no free text.
    ASSERT_EQ(grid->cellType(4, 1), Grid::CellType::Combo);
    EXPECT_EQ(grid->comboList(4, 1).size(), 2);
    grid->setActiveCell(4, 1);
    view->setFocus();
    press(Qt::Key_X, QStringLiteral("x"));
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_NE(grid->text(4, 1), QStringLiteral("x"));
    // F2 on it, the next item of the list, Enter: that type.
    grid->setActiveCell(4, 1);
    view->setFocus();
    press(Qt::Key_F2);
    press(Qt::Key_Down);
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(grid->comboList(4, 1).contains(grid->text(4, 1))) << grid->text(4, 1).toStdString();
    const QString chosen = CodeRight(grid->text(4, 1), 10);

    s.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(QueryValue("SELECT questiontext || '|' || coalesce(answerid, '') FROM kv_question"), "Clear?|" + chosen);
    for (const QString& w : QtWarnings::seen)
        EXPECT_FALSE(w.contains(QStringLiteral("commitData")) || w.contains(QStringLiteral("closeEditor")))
            << w.toStdString();
}

} // namespace
