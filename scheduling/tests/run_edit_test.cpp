// The run edit screen against the database.
#include "core/ui/grid.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/tests/screenfixture.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Adds nothing to SchedulingScreens; it only groups these tests under their own name.
class RunEdit : public SchedulingScreens {};

// Every field check of a save in add mode: the entries, the message with its caption, the
// focus, and nothing written.  Passing cases store the run.
TEST_F(RunEdit, EachCheckRefusesWithItsMessageCaptionAndFocus)
{
    using Change = std::function<void(frmScheduleDetail&)>;
    // One row of the table below: a single change made on top of fillValidRun, and what Update
    // must then do.
    struct Case {
        const char* name;
        Change change;
        const char* msg;            // nullptr: the save goes through
        QString caption;            // label object whose text follows the message; "" none, " " a blank
        // Object name of the widget that must hold focus after the refusal; rows that save leave
        // it empty and it is not read for them.
        const char* focus;
    };
    // Builds a Change that types v into the line edit chosen by the member pointer; v is a string
    // literal, so capturing the pointer by value outlives the call.
    auto text = [](QLineEdit* frmScheduleDetail::*box, const char* v) {
        return [box, v](frmScheduleDetail& e) { (e.*box)->setText(QString::fromLatin1(v)); };
    };
    // Clears whatever date the box already holds, such as the one fillValidRun put there, before
    // typing v, so a blank or partial text is all the save has to read.
    auto date = [](DateBox* frmScheduleDetail::*box, const char* v) {
        return [box, v](frmScheduleDetail& e) {
            (e.*box)->clearDate();
            (e.*box)->setText(QString::fromLatin1(v));
        };
    };
    // Index -1 leaves the combo with no item chosen at all, as if the user never picked one.
    auto unchosen = [](QComboBox* frmScheduleDetail::*cbo) {
        return [cbo](frmScheduleDetail& e) { (e.*cbo)->setCurrentIndex(-1); };
    };
    // Worked limits: fillValidRun's run spans 01/03/2026 to 03/03/2026, three days, so 72 hours (3
    // × 24) saves and 73 is refused; its minimum is 3, so a maximum of 3 saves and 2 is refused
    // with focus on the minimum; 05/01/2026 is run 1's start, so a new run there is refused.
    const QList<Case> cases = {
        {"start blank", date(&frmScheduleDetail::mskSDate, ""), "200", "lblStart", "mskSDate"},
        {"start partial", date(&frmScheduleDetail::mskSDate, "01/03"), "208", "lblStart", "mskSDate"},
        {"end blank", date(&frmScheduleDetail::mskEDate, ""), "200", "lblEnd", "mskEDate"},
        {"end not a date", date(&frmScheduleDetail::mskEDate, "31/02/2026"), "208", "lblEnd", "mskEDate"},
        {"end before start", date(&frmScheduleDetail::mskEDate, "28/02/2026"), "208", "lblEnd", "mskEDate"},
        {"end = start", date(&frmScheduleDetail::mskEDate, "01/03/2026"), nullptr, "", ""},
        {"hours blank", text(&frmScheduleDetail::txtTrainHour, " "), "200", "lblTrainHour", "txtTrainHour"},
        {"hours 00", text(&frmScheduleDetail::txtTrainHour, "00"), "230", "lblTrainHour", "txtTrainHour"},
        {"cost 0.00", text(&frmScheduleDetail::txtCostPerson, "0.00"), "230", "lblCostPerson", "txtCostPerson"},
        {"cost 0.50", text(&frmScheduleDetail::txtCostPerson, "0.50"), nullptr, "", ""},
        {"cost 12.505", text(&frmScheduleDetail::txtCostPerson, "12.505"), "510", "lblCostPerson", "txtCostPerson"},
        {"hours 72 in 3 days", text(&frmScheduleDetail::txtTrainHour, "72"), nullptr, "", ""},
        {"hours 73 in 3 days", text(&frmScheduleDetail::txtTrainHour, "73"), "512", "lblTrainHour", "txtTrainHour"},
        {"min blank", text(&frmScheduleDetail::txtMin, ""), "200", "lblMin", "txtMin"},
        {"max 0", text(&frmScheduleDetail::txtMax, "0"), "230", "lblMax", "txtMax"},
        {"max below min", text(&frmScheduleDetail::txtMax, "2"), "281", " ", "txtMin"},
        {"max = min", text(&frmScheduleDetail::txtMax, "3"), nullptr, "", ""},
        {"registration blank", date(&frmScheduleDetail::mskRegisDate, ""), "200", "lblRegisDate", "mskRegisDate"},
        {"registration not a date", date(&frmScheduleDetail::mskRegisDate, "32/01/2026"), "208", "lblRegisDate",
         "mskRegisDate"},
        {"expiry before registration", date(&frmScheduleDetail::mskExpiryDate, "31/12/2025"), "208",
         "lblExpiryDate", "mskExpiryDate"},
        {"expiry = registration", date(&frmScheduleDetail::mskExpiryDate, "01/01/2026"), nullptr, "", ""},
        {"training type", unchosen(&frmScheduleDetail::cboTrainType), "200", "lblTrainType", "cboTrainType"},
        {"scheme", unchosen(&frmScheduleDetail::cboScheme), "200", "lblScheme", "cboScheme"},
        {"certificate", unchosen(&frmScheduleDetail::cboCert), "200", "lblCert", "cboCert"},
        {"provider", unchosen(&frmScheduleDetail::cboProviderID), "200", "lblProviderID", "cboProviderID"},
        {"batches 0", text(&frmScheduleDetail::txtBatchID, "0"), "230", "lblBatchID", "txtBatchID"},
        {"trainers blank", text(&frmScheduleDetail::txtTotTrainer, ""), "200", "lblTotTrain", "txtTotTrainer"},
        {"existing start", date(&frmScheduleDetail::mskSDate, "05/01/2026"), "202", "", "mskSDate"},
    };
    // A new screen for each row, so a refusal's mode, focus or hint cannot carry into the next
    // case.
    for (const Case& c : cases) {
        // Failures inside the loop are labelled with the row's name.
        SCOPED_TRACE(c.name);
        frmScheduleDetail e;
        // The screen is shown and made active so that the focus a refusal sets can be read back
        // through focused().
        showActive(&e);
        e.cmdAdd_Click();
        // Only the row's own change differs from a run that saves, so any refusal is that
        // change's.
        fillValidRun(e);
        c.change(e);
        // Counted after the change and before Update, so a stored run shows as exactly one more.
        const int before = runCount();
        // Only refusing rows register their message.
        if (c.msg)
            ui->expectMessage(QString::fromLatin1(c.msg));
        e.cmdUpdate_Click();
        ui->verify();
        // A passing save adds one run and leaves add mode; the run is then deleted by its start,
        // or the next row's add of 01/03/2026 would meet the existing-start refusal.
        if (!c.msg) {
            EXPECT_EQ(runCount(), before + 1);
            EXPECT_EQ(e.EditMode, QString());
            testdb::psql(QStringLiteral("DELETE FROM kv_courseschedule WHERE datestart = '2026-03-01'"));
            continue;
        }
        EXPECT_EQ(runCount(), before);
        EXPECT_EQ(e.EditMode, QStringLiteral("ADD"));
        // The expected text after the message: "" means nothing, " " means exactly one blank, and
        // a label name means a space plus that label's current text, for example " " + lblStart's
        // text.
        const QString caption = c.caption.isEmpty() ? QString()
                                : c.caption == u" " ? c.caption
                                                    : u' ' + e.findChild<QLabel*>(c.caption)->text();
        EXPECT_EQ(lastExtra(QString::fromLatin1(c.msg)), caption);
        // ASSERT stops the test before a null focused() is dereferenced on the next line.
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(c.focus));
        // A refused save must not leave the hint with code 012, the one a successful save shows.
        EXPECT_NE(hint(), hintText(QStringLiteral("012")));
    }
}

// Walks one run from add, through reload and two question-guarded updates, to a maximum checked
// against a batch.
TEST_F(RunEdit, AddedRunReopensByItsPeriodAndUpdatesAfterTheQuestion)
{
    frmScheduleDetail e;
    // A new screen has no course chosen and the minimum box stays disabled until Add.
    EXPECT_EQ(e.cboCourse->currentIndex(), -1);
    EXPECT_FALSE(e.txtMin->isEnabled());
    e.cmdAdd_Click();
    // Add mode offers a typed start date in place of the period list.
    EXPECT_TRUE(e.mskSDate->isVisibleTo(&e));
    EXPECT_FALSE(e.cboPeriod->isVisibleTo(&e));
    EXPECT_EQ(CodeRight(e.cboStatus->currentText(), 10), QStringLiteral("O"));   // the first status
    fillValidRun(e);
    e.cmdUpdate_Click();
    // Runs are found by their start: the end date 2026-03-03 finds nothing.
    EXPECT_EQ(storedRun(QStringLiteral("2026-03-03")), QString());
    EXPECT_EQ(storedRun(QStringLiteral("2026-03-01")),
              QStringLiteral("2026-03-03|EXT|P1|7|99.90|2026-01-01|2026-02-15|3|12|1|N|2|NONE|CX|[ R \"7\" ]|O"));
    EXPECT_EQ(e.EditMode, QString());
    // The save first shows hint 012; the reset that follows leaves it empty.
    EXPECT_EQ(hint(), QString());   // "012", then the reset's empty hint

    // Reopening by start puts the screen in update mode with the period list back.
    loadRun(e, QStringLiteral("01/03/2026"));
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
    EXPECT_TRUE(e.cboPeriod->isVisibleTo(&e));
    EXPECT_EQ(e.mskSDate->text(), QStringLiteral("01/03/2026"));
    // The reference comes back with its leading and trailing blanks and quotes untouched.
    EXPECT_EQ(e.txtreferenceid->text(), QStringLiteral(" R \"7\" "));
    EXPECT_EQ(CodeRight(e.cboCert->currentText(), 10), QStringLiteral("CX"));
    EXPECT_TRUE(e.cmdBatch->isEnabled());
    EXPECT_FALSE(e.cmdAdd->isEnabled());

    // Participants above the new maximum: the question; No writes nothing, Yes writes.
    AddParticipant(QStringLiteral("E1"), 1, QStringLiteral("P"), QStringLiteral("2026-03-01"));
    AddParticipant(QStringLiteral("E2"), 2, QStringLiteral("A"), QStringLiteral("2026-03-01"));
    // Two participants against a new maximum of 1 is what brings up question 353.
    e.txtMin->setText(QStringLiteral("1"));
    e.txtMax->setText(QStringLiteral("1"));
    ui->expectMessage(QStringLiteral("353"), AnswerNo);
    e.cmdUpdate_Click();
    // No keeps the screen in update mode with the typed 1 still shown, and the stored 3 and 12
    // stay.
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
    EXPECT_EQ(e.txtMax->text(), QStringLiteral("1"));
    EXPECT_TRUE(storedRun(QStringLiteral("2026-03-01")).contains(QStringLiteral("|3|12|")));
    ui->expectMessage(QStringLiteral("353"), AnswerYes);
    e.cmdUpdate_Click();
    // Yes writes the new minimum and maximum, 1 and 1.
    EXPECT_TRUE(storedRun(QStringLiteral("2026-03-01")).contains(QStringLiteral("|1|1|")));

    // A batch saved with more places than the maximum typed asks the same, with no
    // participant in it: No writes nothing; a maximum that holds the batch is written.
    testdb::psql(QStringLiteral("DELETE FROM kv_grpempcourse;"
                                "INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant,"
                                " venue) VALUES ('ORGS', 'C1', '2026-03-01', 1, 4, 'Hall')"));
    // The batch row inserted above holds 4 places, so a run maximum of 3 below it brings the same
    // question even with no participant.
    loadRun(e, QStringLiteral("01/03/2026"));
    e.txtMax->setText(QStringLiteral("3"));
    ui->expectMessage(QStringLiteral("353"), AnswerNo);
    e.cmdUpdate_Click();
    EXPECT_TRUE(storedRun(QStringLiteral("2026-03-01")).contains(QStringLiteral("|1|1|")));
    // A maximum of 4 holds the batch: no question is expected, the run is written and the screen
    // leaves update mode.
    e.txtMax->setText(QStringLiteral("4"));
    e.cmdUpdate_Click();
    EXPECT_EQ(e.EditMode, QString());
    EXPECT_TRUE(storedRun(QStringLiteral("2026-03-01")).contains(QStringLiteral("|1|4|")));
    ui->verify();
}

// A delete refused for use keeps the run loaded; one with set-up only goes.
TEST_F(RunEdit, DeleteInUseIsRefusedAndTheRunStaysLoaded)
{
    AddParticipant(QStringLiteral("E1"), 1);
    frmScheduleDetail e;
    loadRun(e, kRun1);
    // Answering No to the confirmation deletes nothing and shows hint 010.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e.cmdDelete_Click();
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
    EXPECT_EQ(hint(), hintText(QStringLiteral("010")));
    // Yes is followed by the in-use refusal: both runs remain and run 1 stays on screen in update
    // mode.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    e.cmdDelete_Click();
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
    EXPECT_EQ(runCount(), 2);
    EXPECT_EQ(e.mskSDate->text(), kRun1);

    // Run 2 has set-up only: it goes, with its set-up.
    SaveTime(1, kRun1, QStringLiteral("08:00"), QStringLiteral("09:00"));
    // Run 2 has no participant, so the confirmation alone deletes it, leaving one run and clearing
    // the mode.
    loadRun(e, kRun2);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e.cmdDelete_Click();
    EXPECT_EQ(runCount(), 1);
    EXPECT_EQ(e.EditMode, QString());
}

TEST_F(RunEdit, AnUnlinkedProviderIsLoadedAndSavedBack)
{
    // Gives run 1 a provider directly in the table, outside what the screen offers for the course.
    testdb::psql(QStringLiteral("UPDATE kv_courseschedule SET providerid = 'P2' WHERE datestart = '2026-01-05'"));
    frmScheduleDetail e;
    loadRun(e, kRun1);
    EXPECT_EQ(CodeRight(e.cboProviderID->currentText(), 10), QStringLiteral("P2"));
    // Loading run 1 leaves two entries in the provider list, P2 among them.
    EXPECT_EQ(e.cboProviderID->count(), 2);
    // Loading run 2 must select its own provider, P1, rather than keep the entry run 1 brought in.
    loadRun(e, kRun2);   // the next run's provider, not the one added before
    EXPECT_EQ(CodeRight(e.cboProviderID->currentText(), 10), QStringLiteral("P1"));
    loadRun(e, kRun1);
    e.txtTrainHour->setText(QStringLiteral("9"));
    e.cmdUpdate_Click();
    // Saving run 1 after an hours change writes P2 back unchanged, next to the new 9 hours.
    EXPECT_TRUE(storedRun(QStringLiteral("2026-01-05")).startsWith(QStringLiteral("2026-01-07|INT|P2|9|")));
}

// Under a two-digit-year layout the dates travel as whole dates both ways, and the period's
// start is the text before its hyphen.
TEST_F(RunEdit, TwoDigitYearsMakeTheRoundTrip)
{
    // Switches the global date layout to two-digit years before the screen is built.
    gDateFormat = QStringLiteral("DD/MM/YY");
    gDateMask = QStringLiteral("##/##/##");
    frmScheduleDetail e;
    LocateComboItem(e.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
    // The period reads "05/01/26 - 07/01/26"; the start box gets "05/01/26", the text before the
    // hyphen.
    EXPECT_EQ(e.cboPeriod->itemText(0), QStringLiteral("05/01/26 - 07/01/26"));
    EXPECT_EQ(e.mskSDate->text(), QStringLiteral("05/01/26"));
    EXPECT_EQ(e.mskRegisDate->text(), QStringLiteral("01/12/25"));
    e.txtTotTrainer->setText(QStringLiteral("4"));
    e.cmdUpdate_Click();
    // Two-digit dates are stored as whole dates, 26 as 2026 and 25 as 2025, for both the run's and
    // the registration dates.
    EXPECT_EQ(storedRun(QStringLiteral("2026-01-05")),
              QStringLiteral("2026-01-07|INT|P1|8|150.50|2025-12-01|2025-12-31|1|20|4|Y|2|SBL|CT|[REF-1]|O"));

    e.cmdAdd_Click();
    // A new run typed with two-digit dates is stored under 2026-03-01, ending 2026-03-02.
    fillValidRun(e, QStringLiteral("01/03/26"), QStringLiteral("02/03/26"));
    e.mskRegisDate->setText(QStringLiteral("01/01/26"));
    e.mskExpiryDate->setText(QStringLiteral("15/02/26"));
    e.cmdUpdate_Click();
    EXPECT_TRUE(storedRun(QStringLiteral("2026-03-01")).startsWith(QStringLiteral("2026-03-02|")));
}

TEST_F(RunEdit, TheBatchButtonOpensTheLoadedRun)
{
    frmScheduleDetail e;
    loadRun(e, kRun2);
    // The batch screen opens modally, preset to run 2's course, period and batch 1; run 2 lasts
    // one day, so its date grid has one row.
    ui->expectModal([](QDialog* d) {
        auto* b = static_cast<frmScheduleBatchDetail*>(d);
        EXPECT_EQ(CodeRight(b->cboCourse->currentText(), 10), QStringLiteral("C1"));
        EXPECT_EQ(b->cboPeriod->currentText(), QStringLiteral("10/02/2026 - 10/02/2026"));
        EXPECT_EQ(b->cboBatch->currentText(), QStringLiteral("1"));
        EXPECT_EQ(b->grdDate->maxRows(), 1);
        return int(QDialog::Accepted);
    });
    e.cmdBatch_Click();
}

} // namespace

namespace {

// Fixture for tests that compare what the screen shows with what is stored.
class RunEditLoaded : public SchedulingScreens {
protected:
    // Reads run 1's cost and hours straight from the table as "cost|hours", bypassing the screen.
    static QString storedCostAndHours()
    {
        return QueryValue(QStringLiteral("SELECT costperson::text || '|' || trainhour::text FROM kv_courseschedule"
                                         " WHERE courseid = 'C1' AND datestart = '2026-01-05'"));
    }
};

// A run changed on another workstation since it was loaded: Update stores nothing and "914"
// says so; then the run shows as stored, still loaded, and the change made again is saved.
TEST_F(RunEditLoaded, AChangeOverARunStoredElsewhereSinceTheLoadStoresNothingAndTheRunShowsAsStored)
{
    frmScheduleDetail e;
    loadRun(e, kRun1);
    ASSERT_EQ(e.EditMode, QStringLiteral("UPD"));
    // Another writer changes the hours after the load, so the screen's copy is now out of date.
    testdb::psql(QStringLiteral("UPDATE kv_courseschedule SET trainhour = 9 WHERE datestart = '2026-01-05'"));
    const QString stored = storedCostAndHours();
    e.txtCostPerson->setText(QStringLiteral("55"));
    ui->expectMessage(QStringLiteral("914"));
    e.cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(storedCostAndHours(), stored);
    // After the refusal the screen holds the stored run: the cost goes back to 150.5 and the hours
    // show the other writer's 9.
    EXPECT_EQ(e.txtCostPerson->text() + u'|' + e.txtTrainHour->text(), QStringLiteral("150.5|9"));   // as loaded now
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
    e.txtCostPerson->setText(QStringLiteral("55"));
    // The same change made again now saves, on top of the other writer's hours.
    e.cmdUpdate_Click();
    EXPECT_EQ(storedCostAndHours(), QStringLiteral("55.00|9"));
}

// The connection is cut before the run's period is chosen again: what the screen still shows
// of the run is not saved ("913"); chosen again once connected, the run loads as stored and saves.
TEST_F(RunEditLoaded, ARunWhoseReloadMetALostConnectionIsNotSavedUntilChosenAgain)
{
    frmScheduleDetail e;
    loadRun(e, kRun1);
    const QString stored = storedCostAndHours();
    const QString shown = e.txtCostPerson->text() + u'|' + e.txtTrainHour->text();
    // Ends this test's own database session, with pg_terminate_backend waiting up to 5000 ms for
    // it to end.
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    // The lost-connection box is answered Yes.
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    QEventLoop loop;
    // Choose runs from a zero-delay timer inside a local event loop, so it happens while an event
    // loop is running, as a user's pick would.
    QTimer::singleShot(0, &loop, [&] {
        Choose(e.cboPeriod, e.cboPeriod->currentIndex());
        loop.quit();
    });
    loop.exec();
    ui->verify();
    e.txtCostPerson->setText(QStringLiteral("55"));
    ui->expectMessage(QStringLiteral("913"));
    // The cost left on screen from before the cut is refused with 913 and nothing is stored.
    e.cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(storedCostAndHours(), stored);

    // Choosing the period again reloads the run as stored, and the same change then saves.
    Choose(e.cboPeriod, e.cboPeriod->currentIndex());
    EXPECT_EQ(e.txtCostPerson->text() + u'|' + e.txtTrainHour->text(), shown);
    e.txtCostPerson->setText(QStringLiteral("55"));
    e.cmdUpdate_Click();
    EXPECT_TRUE(storedCostAndHours().startsWith(QStringLiteral("55.00|")));
}

} // namespace
