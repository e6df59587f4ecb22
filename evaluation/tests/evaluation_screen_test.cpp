// The trainer evaluation screen: the chain from an employee search to the first trainer's
// ratings, the refusals of the search, the grid's fresh lists and keys, the save with its
// validation and its all-or-nothing write, the delete, and the prints read back.
#include "core/testing/sharedrole.h"
#include "evaluation/tests/evaluationfixture.h"

#include "core/dberrors.h"
#include "core/screenregistry.h"
#include "core/testing/longpaste.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "evaluation/evaluation.h"
#include "evaluation/frmTrainerEvaluationTran.h"
#include "report/report.h"
#include "report/reportformula.h"
#include "report/testing/previewtext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// ORGE's run C1 of 05/03/2003 has two batches: batch 1 with the trainers T1 "Tan" and T2
// "Abu" and the participants E1 and E2, batch 2 with T1 and E3.  E1 has rated T2 (the first
// trainer by name) on two items and E2 has rated T1.
class EvaluationScreen : public EvaluationScreens {
protected:
    QTemporaryDir out;

    void SetUp() override
    {
        EvaluationScreens::SetUp();
        gUserAccess = QStringLiteral("ALL");
        gUserID = QStringLiteral("hr");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled) VALUES"
            " ('hr', 'HR', 'x', '0', 'ALL', '0'), ('clerk', 'Clerk', 'x', '0', 'NOBODY', '0') ON CONFLICT DO NOTHING;"
            "UPDATE kv_courseschedule SET numbatch = 2 WHERE regisno = 'ORGE' AND courseid = 'C1';"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES ('ORGE', 'T2', 'Abu', 'P1');"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGE', 'E2', 'Bee'), ('ORGE', 'E3', 'Cid');"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('ORGE', 'C1', '2003-03-05', 1, 'E2', 'A'), ('ORGE', 'C1', '2003-03-05', 2, 'E3', 'A');"
            "INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid) VALUES"
            " ('ORGE', 'C1', '2003-03-05', 1, 'T1'), ('ORGE', 'C1', '2003-03-05', 1, 'T2'),"
            " ('ORGE', 'C1', '2003-03-05', 2, 'T1');"));
        Item("KNOW", "Knowledge");
        Item("PACE", "Pace");
        Item("TIME", "Time keeping");
        Rate("E1", "T2", "KNOW", "4", "Clear answers");
        Rate("E1", "T2", "PACE", "2", "");
        Rate("E2", "T1", "TIME", "5", "Always on time");
        RegisterEvaluationScreens();
    }
    void TearDown() override
    {
        CloseReportPreviews();
        EvaluationScreens::TearDown();
    }

    static void Rate(const QString& emp, const QString& trainer, const QString& item, const QString& level,
                     const QString& remark, int batch = 1)
    {
        ASSERT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelTrainerResult"),
                        {kOrg, "C1", "05/03/2003", QString::number(batch), emp, trainer, item, level, remark, "UPD"}),
                  "ok");
    }
    // The stored ratings of E1's evaluation of T2: "item:level:remark", in saved order.
    static QString Stored(const QString& emp = QStringLiteral("E1"), const QString& trainer = QStringLiteral("T2"))
    {
        return QueryRows(QStringLiteral("SELECT evaluateid::text || ':' || levelcode::text || ':' || remark"
                                        " FROM kv_trainerresult WHERE empid = ? AND trainerid = ? ORDER BY seq"),
                         {emp, trainer}).join(u';');
    }
    // The screen, opened as the menu opens it, with an id search for `emp` run.
    static frmTrainerEvaluationTran* Opened(const QString& emp)
    {
        return EvaluationScreens::Opened<frmTrainerEvaluationTran>(QStringLiteral("frmTrainerEvaluationTran"), emp);
    }
    // Add, Update, Delete and the grid, each "1" when enabled.
    static QString State(const frmTrainerEvaluationTran& s)
    {
        QString out;
        for (const QWidget* w : std::initializer_list<const QWidget*>{s.cmdAdd, s.cmdUpdate, s.cmdDelete,
                                                                       s.grdTrainerEvaluation})
            out += w->isEnabled() ? u'1' : u'0';
        return out;
    }
    static void Key(Grid* grid, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid->view(), &down);
    }
    static QStringList Column1(const QString& proc, const QStringList& args)
    {
        QStringList items;
        for (const QString& row : Rows(proc, args))
            items << row.section(u'|', 0, 0).trimmed();
        return items;
    }
    static QString Printed(const QTemporaryDir& dir) { return PrintedPreviewText(dir.filePath("evaluation.pdf")); }
};

TEST_F(EvaluationScreen, IdSearchRunsTheChainToTheFirstTrainersRatings)
{
    auto* s = Opened(QString());
    EXPECT_EQ(s->windowTitle(), "Trainer Evaluation Transaction");
    EXPECT_EQ(s->lblCourseID->text(), "Course ");
    EXPECT_EQ(s->lblTrainerID->text(), "Trainer ");
    EXPECT_EQ(State(*s), "1001");
    EXPECT_EQ(s->grdTrainerEvaluation->maxRows(), 0);

    s->cboEmpID->setEditText("e1");
    s->cmdEmpIDSearch_Click();
    EXPECT_EQ(s->EditMode, "UPD");
    EXPECT_EQ(s->cboEmpID->currentText(), "E1");
    EXPECT_EQ(s->cboEmpName->currentText(), "Ewa");
    EXPECT_TRUE(s->cboCourseID->currentText().endsWith("C1"));
    EXPECT_EQ(s->cboDateStart->currentText(), "05/03/2003");
    EXPECT_EQ(s->cboBatchID->currentText(), "1");
    EXPECT_EQ(s->cboBatchID->count(), 1);   // E1 takes part in batch 1 only
    EXPECT_EQ(s->cboTrainerID->count(), 2);
    EXPECT_TRUE(s->cboTrainerID->currentText().startsWith("Abu"));
    Grid* grid = s->grdTrainerEvaluation;
    ASSERT_EQ(grid->maxRows(), 2);
    EXPECT_TRUE(grid->text(1, 1).startsWith("Knowledge"));
    EXPECT_TRUE(grid->text(1, 1).endsWith("KNOW"));
    EXPECT_TRUE(grid->text(2, 1).endsWith("4"));
    EXPECT_EQ(grid->text(3, 1), "Clear answers");
    EXPECT_EQ(State(*s), "0111");

    // The other trainer has no ratings: the grid is disabled until Add gives it a row whose
    // item and level cells are lists at once (never free text), read again when the row is
    // clicked.
    ASSERT_TRUE(Choose(s->cboTrainerID, 1));
    EXPECT_EQ(grid->maxRows(), 0);
    EXPECT_EQ(State(*s), "1000");
    s->cmdAdd_Click();
    EXPECT_EQ(State(*s), "0101");
    ASSERT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->cellType(1, 1), Grid::CellType::Combo);
    EXPECT_EQ(grid->cellType(2, 1), Grid::CellType::Combo);
    EXPECT_EQ(grid->comboList(1, 1), Column1("sp_kv_selTrainerItem", {kOrg, "", "IDDESC"}));
    EXPECT_FALSE(grid->typeCell(1, 1, "free text"));
    grid->clickCell(3, 1);
    EXPECT_EQ(grid->cellType(1, 1), Grid::CellType::Combo);
    EXPECT_EQ(grid->cellType(2, 1), Grid::CellType::Combo);
    EXPECT_EQ(grid->comboList(1, 1), Column1("sp_kv_selTrainerItem", {kOrg, "", "IDDESC"}));
    EXPECT_EQ(grid->comboList(2, 1), Column1("sp_ox_selReference", {"SCORE", "1", "Eng"}));
    // Read afresh at the next click: an item added meanwhile is offered.
    Item("CLEAR", "Clarity");
    grid->clickCell(1, 1);
    EXPECT_EQ(grid->comboList(1, 1).size(), 4);
    EXPECT_EQ(grid->activeCol(), 1);
    // With SCREEN_SHOT_DIR set (under Xvfb) the screen is saved with the item list open.
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
        ASSERT_TRUE(grid->chooseComboCell(2, 1, 3));
        grid->setText(3, 1, "Kept to the plan");
        s->window()->showMaximized();
        QApplication::processEvents();
        grid->view()->edit(grid->view()->model()->index(0, 0));
        QApplication::processEvents();
        if (auto* editor = grid->view()->findChild<QComboBox*>())
            editor->showPopup();
        SettleWindows(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/frmTrainerEvaluationTran-combo.png");
    }

    // While an employee is chosen the employee boxes take no keys but Esc, which resets.
    s->cboEmpID->setFocus();
    testui::type(s->cboEmpID, "X");
    testui::press(s->cboEmpID, Qt::Key_Return);
    EXPECT_EQ(s->cboEmpID->currentText(), "E1");
    EXPECT_EQ(s->EditMode, "UPD");
    testui::press(s->cboEmpID, Qt::Key_Escape);
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(s->cboTrainerID->count(), 0);
    testui::type(s->cboEmpID, "e");
    EXPECT_EQ(s->cboEmpID->currentText(), "e");
}

// A step of the chain that finds nothing (a batch without trainers) leaves no key: the
// previous trainer's ratings go and only Add stays on.
TEST_F(EvaluationScreen, AChainThatEndsEarlyClearsTheRatings)
{
    auto* s = Opened(QStringLiteral("E1"));
    ASSERT_EQ(s->grdTrainerEvaluation->maxRows(), 2);
    ASSERT_EQ(State(*s), "0111");
    testdb::psql(QStringLiteral("DELETE FROM kv_scheduletrainer WHERE batchid = 1"));
    ASSERT_TRUE(Choose(s->cboBatchID, 0));
    EXPECT_EQ(s->cboTrainerID->count(), 0);
    EXPECT_EQ(s->grdTrainerEvaluation->maxRows(), 0);
    EXPECT_EQ(State(*s), "1000");
}

// An id that finds nobody stays in its box as typed: nothing is chosen, and nothing typed is lost.
TEST_F(EvaluationScreen, RefusedSearchesResetTheScreen)
{
    testdb::searchListsEveryEmployee();
    struct Case { QString user, emp, msg; };
    for (const Case& c : {Case{"hr", "E9", MsgNotFound}, Case{"clerk", "E1", MsgNoEmployeeAccess}}) {
        SCOPED_TRACE(c.msg.toStdString());
        gUserID = c.user;
        auto* s = Opened(QString());
        s->cboEmpID->setEditText(c.emp);
        ui->expectMessage(c.msg);
        s->cmdEmpIDSearch_Click();
        ui->verify();
        EXPECT_EQ(s->EditMode, "");
        EXPECT_EQ(s->cboEmpID->count() + s->cboEmpName->count() + s->cboCourseID->count(), 0);
        EXPECT_EQ(s->cboEmpID->currentText(), c.msg == MsgNotFound ? c.emp : QString());
        EXPECT_EQ(s->grdTrainerEvaluation->maxRows(), 0);
        EXPECT_EQ(State(*s), "1001");
        s->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EvaluationScreen, InsertAddsAtTheEndAndDeleteRemovesTheActiveRow)
{
    auto* s = Opened("E1");
    Grid* grid = s->grdTrainerEvaluation;
    ASSERT_EQ(grid->maxRows(), 2);
    grid->clickCell(3, 1);
    Key(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->maxRows(), 3);
    EXPECT_TRUE(grid->text(1, 1).endsWith("KNOW"));
    EXPECT_EQ(grid->text(1, 3), "");
    grid->clickCell(3, 1);
    Key(grid, Qt::Key_Delete);
    ASSERT_EQ(grid->maxRows(), 2);
    EXPECT_TRUE(grid->text(1, 1).endsWith("PACE"));
    // A key in the level column gives that cell a fresh list.
    grid->setActiveCell(2, 2);
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(grid->cellType(2, 2), Grid::CellType::Combo);
    EXPECT_EQ(grid->cellType(1, 2), Grid::CellType::Combo);   // as every item cell is, from the load
    for (int i = 0; i < 3; ++i)
        Key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->maxRows(), 0);   // the third Delete found no row to remove
}

TEST_F(EvaluationScreen, SaveWritesTheGridAsAWholeOrNothing)
{
    auto* s = Opened("E1");
    Grid* grid = s->grdTrainerEvaluation;
    const QString stored = Stored();
    ASSERT_EQ(stored, "KNOW:4:Clear answers;PACE:2:");
    const QString knowText = grid->text(1, 1), paceText = grid->text(1, 2), level3 = grid->text(2, 1);

    // An item without a level: "200" naming the Level column, nothing written.
    grid->setText(2, 2, QString());
    ui->expectMessage(MsgRequiredField);
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Level"));
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(hint(), "");   // the box ended the save

    // A failure on the second row undoes the delete and the first row; the grid keeps its rows.
    grid->setText(2, 2, level3);
    grid->setText(1, 2, "Gone" + QString(50, u' ') + "      GONE");
    ui->expectBox("GONE");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(grid->maxRows(), 2);
    EXPECT_EQ(s->EditMode, "UPD");
    EXPECT_NE(hint(), hintText("012"));

    // A row with a level and a remark but no item is skipped; the rest is written in order.
    grid->setText(1, 2, QString());
    grid->setText(3, 2, "no item");
    grid->appendRow();
    grid->setText(1, 3, paceText);
    grid->setText(2, 3, level3);
    grid->setText(3, 3, "Quote ' and \"");
    s->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(Stored(), "KNOW:4:Clear answers;PACE:4:Quote ' and \"");
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(grid->maxRows(), 0);
    EXPECT_EQ(Stored("E2", "T1"), "TIME:5:Always on time");

    // An empty grid saved after a load deletes the evaluation.
    s->cboEmpID->setEditText("E1");
    s->cmdEmpIDSearch_Click();
    ASSERT_EQ(grid->maxRows(), 2);
    EXPECT_EQ(grid->text(1, 1), knowText);
    grid->setMaxRows(0);
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Stored("E2", "T1"), "TIME:5:Always on time");
}

// A rating's remark pasted longer than its column stays whole and is refused at the save
// naming the column, its cell active; nothing is written.
TEST_F(EvaluationScreen, ARemarkPastedLongerThanItsColumnIsRefusedWhole)
{
    using namespace testui;
    ExpectLongPastesRefused(
        *ui,
        {CellField("remark", "Remark", 255, [] { return std::unique_ptr<QWidget>(Opened("E1")); },
                   [](QWidget* s) { static_cast<frmTrainerEvaluationTran*>(s)->cmdUpdate_Click(); },
                   "grdTrainerEvaluation", 3)},
        [] { return QStringList{Stored()}; });
}

TEST_F(EvaluationScreen, DeleteAsksThenRemovesTheEvaluation)
{
    auto* s = Opened("E1");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s->cmdDelete_Click();
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_EQ(s->grdTrainerEvaluation->maxRows(), 2);
    EXPECT_EQ(Stored(), "KNOW:4:Clear answers;PACE:2:");
    // A rating changed on another workstation since it was read: nothing is deleted, "914" says
    // so and the ratings are read again; a second Delete deletes what is shown then.
    testdb::psql("UPDATE kv_trainerresult SET remark = 'theirs' WHERE empid = 'E1' AND evaluateid = 'PACE'");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgChangedElsewhere);
    s->cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(Stored(), "KNOW:4:Clear answers;PACE:2:theirs");
    EXPECT_EQ(s->grdTrainerEvaluation->text(3, 2), "theirs");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s->cmdDelete_Click();
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(s->cboEmpID->count(), 0);
    EXPECT_EQ(Stored("E2", "T1"), "TIME:5:Always on time");
}

// One evaluation prints its own rows only; the run's selection prints every trainer and
// employee of the run, batch by batch.  A blank key prints nothing.
// The report's levels come in the language asked for, like every list: here Malay, with
// English for a level that has no Malay text.
TEST_F(EvaluationScreen, TheReportNamesTheLevelsInTheUsersLanguage)
{
    testdb::psql("INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
                 " SELECT reftype, subtype, refcode, 'BM', 'Tahap ' || refcode, sortorder FROM ox_reference"
                 " WHERE reftype = 'SCORE' AND subtype = '1' AND langcode = 'Eng' AND refcode <> '2'");
    const QString english2 = QueryValue("SELECT reftext FROM ox_reference WHERE reftype = 'SCORE' AND refcode = '2'"
                                        " AND langcode = 'Eng'");
    const QString levels = "SELECT levelname FROM kv_rpt_trainerresult(?) WHERE empid = 'E1' ORDER BY seq";
    EXPECT_EQ(QueryRows(levels, {"BM"}), QStringList({"Tahap 4", english2}));
    EXPECT_NE(QueryRows(levels, {"Eng"}).value(0), "Tahap 4");
}

TEST_F(EvaluationScreen, PrintsOneEvaluationOrTheWholeRun)
{
    InstallReportTemplates();
    Rate("E3", "T1", "KNOW", "1", "Batch two's view", 2);
    auto* s = Opened("E1");
    const QString trainer = s->cboTrainerID->currentText();
    s->cboTrainerID->clear();
    s->cmdPrint_Click();
    EXPECT_TRUE(OpenReportPreviews().isEmpty());

    s->cboTrainerID->addItem(trainer);
    s->cboTrainerID->setCurrentIndex(0);
    s->cmdPrint_Click();
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty() && !OpenReportPreviews().isEmpty()) {
        OpenReportPreviews().first()->resize(900, 700);
        OpenReportPreviews().first()->show();
        SettleWindows(300);
        OpenReportPreviews().first()->grab().save(dir + "/trainerevaluatetrns-preview.png");
    }
    QString text = Printed(out);
    EXPECT_TRUE(text.contains("Clear answers"));
    EXPECT_TRUE(text.contains("Ewa"));
    EXPECT_TRUE(text.contains("Abu"));
    EXPECT_TRUE(text.contains("05/03/2003"));
    EXPECT_FALSE(text.contains("Always on time"));
    EXPECT_FALSE(text.contains("Batch two"));

    rpt.ReportProcParam(0) = gLanguage;
    PrintReport("trainerevaluatetrns.rpt",
                SelectionAnd({SelectionEquals("kv_trainerresult.regisno", kOrg),
                              SelectionEquals("kv_trainerresult.courseid", "C1"),
                              SelectionEqualsDate("kv_trainerresult.datestart", QDate(2003, 3, 5))}),
                "Training Evaluation Transaction Report");
    text = Printed(out);
    for (const char* shown : {"Abu", "Tan", "Ewa", "Bee", "Cid", "Clear answers", "Always on time", "Batch two's view"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    // Trainer Abu (batch 1) comes before Tan of batch 1, then Tan of batch 2.
    EXPECT_LT(text.indexOf("Abu"), text.indexOf("Tan"));
    EXPECT_LT(text.indexOf("Always on time"), text.indexOf("Batch two's view"));
}

} // namespace
