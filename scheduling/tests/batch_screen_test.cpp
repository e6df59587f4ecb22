// The batch scheduling screen against the database.
#include "core/dberrors.h"
#include "core/querylayerseams.h"
#include "core/ui/grid.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/tests/screenfixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <thread>

namespace {

// Helpers shared by the batch tests; each test builds its own screen against the fixture's
// database.
class BatchScreen : public SchedulingScreens {
protected:
    // The screen on run 1 of C1, first batch chosen.
    static void openRun1(frmScheduleBatchDetail& b)
    {
        // Choosing course C1 is the only step; the screen's own reaction to that choice brings run
        // 1 and batch 1 up.
        LocateComboItem(b.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
    }
    // Reads data rows 1 to maxRows of one column; the header row 0 is left out.
    static QStringList column(const Grid* g, int col)
    {
        QStringList s;
        for (int r = 1; r <= g->maxRows(); ++r)
            s << g->text(col, r);
        return s;
    }
    // Adds to the selection every item whose code, by CodeRight(…, 10), equals id; items already
    // selected stay selected.
    static void mark(QListWidget* l, const QString& id)
    {
        for (int i = 0; i < l->count(); ++i)
            if (CodeRight(l->item(i)->text(), 10) == id)
                l->item(i)->setSelected(true);
    }
    // A fingerprint "times/trainers/header" of one batch from three tables; a batch with no rows
    // at all reads "//", which the tests take as nothing written.
    static QString batchRows(int batch)
    {
        return QueryRows(QStringLiteral("SELECT trdate::text || ' ' || timestart::text || '-' || timeend::text"
                                        " FROM kv_scheduletime WHERE batchid = ? ORDER BY trdate"),
                         {QString::number(batch)})
                   .join(u';')
             + u'/'
             + QueryRows(QStringLiteral("SELECT trainerid::text FROM kv_scheduletrainer WHERE batchid = ?"
                                        " ORDER BY trainerid"),
                         {QString::number(batch)})
                   .join(u',')
             + u'/'
             + QueryRows(QStringLiteral("SELECT maxparticipant || ' ' || venue FROM kv_schedulebatch WHERE batchid = ?"),
                         {QString::number(batch)})
                   .join(u';');
    }
    // A valid batch 2 on the screen: maximum, venue, one complete day, trainer T1.
    static void fillBatch2(frmScheduleBatchDetail& b)
    {
        // Index 1 is the second batch entry, "2", so batch 1 stays untouched.
        Choose(b.cboBatch, 1);
        b.txtMax->setText(QStringLiteral("8"));
        // Blanks around and quotes inside: the save stores Lab "2", trimmed with the quotes kept.
        b.txtVenue->setText(QStringLiteral(" Lab \"2\" "));
        // A 12-hour start with a 24-hour end: stored as 14:30 to 16:00.
        b.grdDate->typeCell(2, 1, QStringLiteral("02:30 PM"));
        b.grdDate->typeCell(3, 1, QStringLiteral("16:00"));
        mark(b.lstATrainer, QStringLiteral("T1"));
    }
};

TEST_F(BatchScreen, ANeverSavedBatchIsEmptyAndItsSaveStoresOnlyCompleteRows)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    ASSERT_EQ(b.cboBatch->count(), 2);
    EXPECT_EQ(b.cboBatch->currentText(), QStringLiteral("1"));
    // Column 1 lists each day of the run, three days from kRun1.
    EXPECT_EQ(column(b.grdDate, 1), (QStringList{kRun1, QStringLiteral("06/01/2026"), QStringLiteral("07/01/2026")}));
    EXPECT_EQ(column(b.grdDate, 2), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(b.txtMax->text(), QString());
    EXPECT_FALSE(b.cmdDelete->isEnabled());
    EXPECT_TRUE(b.cmdUpdate->isEnabled());
    EXPECT_EQ(b.lstATrainer->count(), 2);   // T1 (P1's own) and T3 (on P1's list)

    b.txtMax->setText(QStringLiteral("10"));
    b.txtVenue->setText(QStringLiteral("Hall"));
    // Row 1 complete, row 2 left empty and row 3 complete; "5:00 pm" in lower case is accepted.
    b.grdDate->typeCell(2, 1, QStringLiteral("02:30 PM"));
    b.grdDate->typeCell(3, 1, QStringLiteral("5:00 pm"));
    b.grdDate->typeCell(2, 3, QStringLiteral("08:00"));
    b.grdDate->typeCell(3, 3, QStringLiteral("12:15"));
    mark(b.lstATrainer, QStringLiteral("T3"));
    b.cmdUpdate_Click();
    // Only rows 1 and 3 are stored, in 24-hour form: 02:30 PM becomes 14:30:00 and 5:00 pm becomes
    // 17:00:00.
    EXPECT_EQ(batchRows(1), QStringLiteral("2026-01-05 14:30:00-17:00:00;2026-01-07 08:00:00-12:15:00/T3/10 Hall"));
    EXPECT_EQ(b.cboCourse->currentIndex(), -1);   // back to idle, same organisation
    EXPECT_EQ(b.lstSTrainer->count(), 1);         // the batch just saved still shows its trainers

    openRun1(b);
    // Read back as HH:MM with the default time setting; the empty row 2 stays empty.
    EXPECT_EQ(column(b.grdDate, 2), (QStringList{QStringLiteral("14:30"), QString(), QStringLiteral("08:00")}));
    EXPECT_EQ(b.txtMax->text(), QStringLiteral("10"));
    EXPECT_TRUE(b.cmdDelete->isEnabled());
    ASSERT_EQ(b.lstSTrainer->count(), 1);
    EXPECT_EQ(b.lstATrainer->selectedItems().size(), 1);
    EXPECT_EQ(b.lstATrainer->selectedItems()[0]->text(), b.lstSTrainer->item(0)->text());
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_kv_selDetailSchedule"),
                           {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("1"), QStringLiteral("DATERANGE")})[0],
              QStringLiteral("05/01/2026|14:30:00|17:00:00"));

    // With the 12-hour setting the end times read back as 05:00 PM and 12:15 PM.
    gTimeFormat = QStringLiteral("12H");
    openRun1(b);
    EXPECT_EQ(column(b.grdDate, 3), (QStringList{QStringLiteral("05:00 PM"), QString(), QStringLiteral("12:15 PM")}));
}

TEST_F(BatchScreen, KeysAndCopyBoxesEditTheTimes)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    b.grdDate->typeCell(2, 2, QStringLiteral("09:00"));
    b.grdDate->typeCell(3, 1, QStringLiteral("11:00"));
    Choose(b.chkStartTime);   // row 1 has no start time: every start time empties
    EXPECT_EQ(column(b.grdDate, 2), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(b.chkStartTime->isChecked());
    // Row 1's end time 11:00 is copied to every row, and the box unchecks itself.
    Choose(b.chkEndTime);
    EXPECT_EQ(column(b.grdDate, 3), (QStringList{QStringLiteral("11:00"), QStringLiteral("11:00"), QStringLiteral("11:00")}));
    EXPECT_FALSE(b.chkEndTime->isChecked());
    // Delete on row 2 and Backspace on row 3 both empty the active end-time cell.
    for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        b.grdDate->setActiveCell(3, key == Qt::Key_Delete ? 2 : 3);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(b.grdDate->view(), &press);
    }
    EXPECT_EQ(column(b.grdDate, 3), (QStringList{QStringLiteral("11:00"), QString(), QString()}));
}

// The save's checks in order, each with its message, extra text and nothing written.
TEST_F(BatchScreen, ValidationRefusesWithItsMessageAndWritesNothing)
{
    // Batch 1 is stored first, so every case works on batch 2 of a run that already has a saved
    // batch.
    SaveTime(1, kRun1, QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("15"));
    using Change = std::function<void(frmScheduleBatchDetail&)>;
    struct Case {
        const char* name;
        Change change;
        const char* msg;
        QString extra;
        int col = 0;            // a refused time: the cell (row 1) made active, its text kept
        const char* kept = "";
    };
    auto times = [](const char* from, const char* to) {
        return [from, to](frmScheduleBatchDetail& b) {
            b.grdDate->typeCell(2, 1, QString::fromLatin1(from));
            b.grdDate->typeCell(3, 1, QString::fromLatin1(to));
        };
    };
    // The day's date with a leading blank, the tail of each message about a time cell of row 1.
    const QString day1 = u' ' + kRun1;
    // Each case starts from a valid batch 2 (below) and changes one thing.
    const QList<Case> cases = {
        {"max blank", [](auto& b) { b.txtMax->clear(); }, "200", QStringLiteral(" Max. Participants")},
        {"max not numeric", [](auto& b) { b.txtMax->setText(QStringLiteral("8x")); }, "206",
         QStringLiteral(" Max. Participants")},
        {"max 0", [](auto& b) { b.txtMax->setText(QStringLiteral("00")); }, "230", QStringLiteral(" Max. Participants")},
        {"venue blank", [](auto& b) { b.txtVenue->setText(QStringLiteral("  ")); }, "200", QStringLiteral(" Venue")},
        {"over the room", [](auto& b) { b.txtMax->setText(QStringLiteral("6")); }, "351", QStringLiteral(" 5")},
        {"end only", [](auto& b) { b.grdDate->typeCell(3, 2, QStringLiteral("10:00")); }, "200",
         QStringLiteral(" Time Start")},
        {"start only", [](auto& b) { b.grdDate->typeCell(2, 3, QStringLiteral("10:00")); }, "200",
         QStringLiteral(" Time End")},
        {"no complete row",
         [](auto& b) {
             b.grdDate->setText(2, 1, QString());
             b.grdDate->setText(3, 1, QString());
         },
         "200", QStringLiteral(" Time Start / Time End")},
        {"hour 25", times("25:00", "26:00"), "507", " Time Start" + day1, 2, "25:00"},
        {"no colon", times("0900", "10:00"), "507", " Time Start" + day1, 2, "0900"},
        {"minute 60", times("09:00", "10:60"), "507", " Time End" + day1, 3, "10:60"},
        {"13 PM", times("09:00", "13:00 PM"), "507", " Time End" + day1, 3, "13:00 PM"},
        {"end before start", times("17:00", "09:00"), "509", day1, 3, "09:00"},
        {"end before start, 12-hour", times("01:00 PM", "11:00 AM"), "509", day1, 3, "11:00"},
        {"no trainer", [](auto& b) { b.lstATrainer->clearSelection(); }, "352", QString()},
        {"no batch", [](auto& b) { b.cboBatch->setCurrentIndex(-1); }, "200", QStringLiteral(" Batch")},
        {"hour 25, 12-hour setting",
         [](auto& b) {
             gTimeFormat = QStringLiteral("12H");
             b.grdDate->typeCell(2, 1, QStringLiteral("25:00"));
         },
         "508", " Time Start" + day1, 2, "25:00"},
    };
    // Each case builds a fresh screen, so entries refused in one case do not carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmScheduleBatchDetail b;
        openRun1(b);
        Choose(b.cboBatch, 1);
        b.txtMax->setText(QStringLiteral("5"));
        b.txtVenue->setText(QStringLiteral("Lab"));
        b.grdDate->typeCell(2, 1, QStringLiteral("10:00"));
        b.grdDate->typeCell(3, 1, QStringLiteral("11:00"));
        mark(b.lstATrainer, QStringLiteral("T1"));
        c.change(b);
        // Announced before the click; verify fails if the message was not shown or another one
        // was.
        ui->expectMessage(QString::fromLatin1(c.msg));
        b.cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(lastExtra(QString::fromLatin1(c.msg)), c.extra);
        // Batch 2 has no time, trainer or header row: nothing was written.
        EXPECT_EQ(batchRows(2), QStringLiteral("//"));
        EXPECT_NE(b.txtVenue->text(), QString());   // entries kept
        // Only the time cases name a cell; the others skip the cell checks.
        if (c.col) {
            EXPECT_EQ(b.grdDate->activeCol(), c.col);
            EXPECT_EQ(b.grdDate->activeRow(), 1);
            EXPECT_EQ(b.grdDate->text(c.col, 1), QString::fromLatin1(c.kept));
        }
    }
}

TEST_F(BatchScreen, DeletingABatchWithParticipantsAsksAndYesRemovesThem)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    fillBatch2(b);
    b.cmdUpdate_Click();
    // E1 is written straight to the database after the save, so the screen has not read it.
    AddParticipant(QStringLiteral("E1"), 2);
    const QString saved = batchRows(2);
    ASSERT_EQ(saved, QStringLiteral("2026-01-05 14:30:00-16:00:00/T1/8 Lab \"2\""));

    openRun1(b);
    Choose(b.cboBatch, 1);
    ASSERT_TRUE(b.cmdDelete->isEnabled());
    b.txtMax->clear();   // an emptied maximum still lets the check run
    // Yes to the delete, then No to the participants question: nothing is removed and the screen
    // stays on batch 2 in UPD mode.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(QStringLiteral("355"), AnswerNo);
    b.cmdDelete_Click();
    EXPECT_EQ(batchRows(2), saved);
    EXPECT_EQ(b.EditMode, QStringLiteral("UPD"));
    EXPECT_EQ(b.cboBatch->currentText(), QStringLiteral("2"));

    // Yes to both: the batch and its participant go, and the screen returns to idle.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(QStringLiteral("355"), AnswerYes);
    b.cmdDelete_Click();
    EXPECT_EQ(batchRows(2), QStringLiteral("//"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_grpempcourse")), QStringLiteral("0"));
    EXPECT_EQ(b.cboCourse->currentIndex(), -1);
}

// A delete removes no participant its user was not asked about.  Another workstation saves
// E2 into the batch after the delete's check: held open until the delete checks again (the
// delete then waits for it, under the turn of the run's participants), or while the question
// about the participants seen is up.  Nothing is removed; the question is asked about the
// participants now there, and the batch goes with them only when the answer is Yes.
TEST_F(BatchScreen, ADeleteRemovesOnlyTheParticipantsItsUserWasAskedAbout)
{
    const struct {
        const char* what;
        QStringList before;   // batch 2's participants when the delete checks
        bool whileAsked;      // E2 is saved while the question is up (else after the check)
        int answer;           // to the question about the participants now there
        QStringList after;    // batch 2's participants afterwards
    } cases[] = {
        {"none seen, one saved after the check: Yes", {}, false, AnswerYes, {}},
        {"one seen and agreed to, one more saved meanwhile: No", {QStringLiteral("E1")}, true, AnswerNo,
         {QStringLiteral("E1"), QStringLiteral("E2")}},
    };
    // Run through the other open transaction, it plays a save by another workstation.
    const QString saveE2 = QStringLiteral("SELECT sp_kv_InsUpdDelGrpEmpCourse('ORGS', 'C1', '05/01/2026', '2', 'E2', 'P', 'UPD')");
    const auto participants = [] {
        return QueryRows(QStringLiteral("SELECT empid::text FROM kv_grpempcourse WHERE batchid = 2 ORDER BY empid"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Participants are cleared before each case, so the cases share none.
        testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse"));
        frmScheduleBatchDetail b;
        openRun1(b);
        fillBatch2(b);
        b.cmdUpdate_Click();
        const QString saved = batchRows(2);
        for (const QString& emp : c.before)
            AddParticipant(emp, 2);
        openRun1(b);
        Choose(b.cboBatch, 1);

        // A second connection with its transaction held open; the thread below commits it while
        // the delete goes on.
        testdb::OpenTransaction other;
        std::thread commit;
        QString committed = QStringLiteral("ok");
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        if (c.whileAsked) {
            ui->expectMessage(QStringLiteral("355"), AnswerYes).whileShown([&] {
                EXPECT_EQ(other.run(saveE2), "ok");
                EXPECT_EQ(other.run(QStringLiteral("COMMIT")), "ok");
            });
        } else {
            // Right after the check, before the delete's next statement.
            SetStatementHook([&] {
                // Acts once: on the first statement whose last argument is DELDETAIL, and never
                // again once the commit thread exists.
                if (commit.joinable() || gSQL.args.value(gSQL.args.size() - 1) != QLatin1String("DELDETAIL"))
                    return;
                EXPECT_EQ(other.run(saveE2), "ok");
                // The commit runs on its own thread so this thread can carry on with the delete
                // while the commit is pending; committed receives its outcome.
                commit = std::thread([&] { committed = other.commitWhenTurnWaitedFor(); });
            });
        }
        ui->expectMessage(QStringLiteral("355"), c.answer);
        b.cmdDelete_Click();
        // Removed before the join so no later statement reaches the hook.
        SetStatementHook({});
        // Joined before the checks, since the thread writes committed.
        if (commit.joinable())
            commit.join();
        ui->verify();
        EXPECT_EQ(committed, "ok");
        EXPECT_EQ(participants(), c.after);
        // Yes removes the whole batch; No leaves it exactly as saved.
        EXPECT_EQ(batchRows(2), c.answer == AnswerYes ? QStringLiteral("//") : saved);
    }
}

// A batch changed on another workstation since the screen read it is not deleted: "914", and
// the screen reads it again.
TEST_F(BatchScreen, ABatchChangedElsewhereIsNotDeletedAndIsReadAgain)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    fillBatch2(b);
    b.cmdUpdate_Click();
    openRun1(b);
    Choose(b.cboBatch, 1);
    // Batch 2 gets a second day after the screen has read it.
    SaveTime(2, QStringLiteral("06/01/2026"), QStringLiteral("09:00"), QStringLiteral("10:00"));
    const QString changed = batchRows(2);

    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgChangedElsewhere);
    b.cmdDelete_Click();
    EXPECT_EQ(batchRows(2), changed);
    // After the refusal the screen shows the batch as now stored, with the 09:00 start on the
    // second day, still in UPD mode.
    EXPECT_EQ(b.txtVenue->text(), QStringLiteral("Hall"));
    EXPECT_EQ(b.grdDate->text(2, 2), QStringLiteral("09:00"));
    EXPECT_EQ(b.EditMode, QStringLiteral("UPD"));
}

// A trainer write the server refuses rolls the whole save back: times, header and trainers
// stay as they were, the entries stay on the screen and no "012" is shown.
TEST_F(BatchScreen, AFailingTrainerWriteLeavesTheBatchAsItWas)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    fillBatch2(b);
    b.cmdUpdate_Click();
    const QString saved = batchRows(2);

    openRun1(b);
    Choose(b.cboBatch, 1);
    b.txtVenue->setText(QStringLiteral("Elsewhere"));
    b.grdDate->typeCell(2, 3, QStringLiteral("07:00"));
    b.grdDate->typeCell(3, 3, QStringLiteral("08:00"));
    mark(b.lstATrainer, QStringLiteral("T3"));
    // T3 and every provider link are removed, so the save's trainer write for T3 is refused.
    testdb::psql(QStringLiteral("DELETE FROM kv_grptrainerprovider; DELETE FROM kv_trainer WHERE trainerid = 'T3'"));
    // The refusal is expected to come as a box naming T3.
    ui->expectBox(QStringLiteral("T3"));
    b.cmdUpdate_Click();
    EXPECT_EQ(batchRows(2), saved);
    EXPECT_EQ(b.txtVenue->text(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(b.grdDate->text(2, 3), QStringLiteral("07:00"));
    // The save's success hint ("012") is not shown.
    EXPECT_NE(hint(), hintText(QStringLiteral("012")));
}

// A trainer the provider no longer offers stays offered and marked, so a save keeps it.
TEST_F(BatchScreen, ATrainerNoLongerOfferedIsKeptByTheNextSave)
{
    frmScheduleBatchDetail b;
    openRun1(b);
    fillBatch2(b);
    mark(b.lstATrainer, QStringLiteral("T3"));
    b.cmdUpdate_Click();
    // The provider now offers no trainer; reopening must still offer and mark both T1 and T3.
    testdb::psql(QStringLiteral("DELETE FROM kv_grptrainerprovider"));
    openRun1(b);
    Choose(b.cboBatch, 1);
    EXPECT_EQ(b.lstATrainer->selectedItems().size(), 2);
    b.cmdUpdate_Click();
    EXPECT_TRUE(batchRows(2).contains(QStringLiteral("/T1,T3/")));
}

} // namespace
