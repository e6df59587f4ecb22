// The score limits of a position: adding, changing and deleting limits through the panel and
// the grid.
#include "positions/frmCompMinScore.h"
#include "positions/tests/positionsfixture.h"

#include "core/helpers.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// P1 requires S1 and S2; its limits, as the grid lists them:
//   row 1  all structures, 40     row 2  S1, 50 (training)     row 3  S1, 80
class MinScoreScreen : public PositionsFixture {
protected:
    // Drives the score-limit screen for position P1 against the database. SetUp gives P1 two
    // structures, resetLimits replaces every limit with the three rows described above, screen
    // opens the form on organisation ORGP and position P1, and stored reads P1's limits back as
    // "sub:score:flags" strings. Each case resets the limits, opens a fresh screen, acts through
    // the panel, grid or buttons, then compares the table, the grid's row count, EditMode and the
    // panel. Refusals are checked by expecting a named message before Update or Delete runs.
    void SetUp() override
    {
        PositionsFixture::SetUp();
        QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
                   " ('ORGP', 'P1', 'S1', 60), ('ORGP', 'P1', 'S2', 70)");
    }
    static void resetLimits()
    {
        QueryValue("DELETE FROM kv_compminscore");
        QueryValue("INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance) VALUES"
                   " ('ORGP', 'P1', '~~ALL~~', 40, false, false), ('ORGP', 'P1', 'S1', 50, true, false),"
                   " ('ORGP', 'P1', 'S1', 80, false, false)");
    }
    static QStringList stored()
    {
        // The two booleans are cast to int and joined, so training true with performance false
        // reads "10"; as the expected lists show, ~~ALL~~ sorts after the S codes.
        return QueryRows("SELECT comsubid::text || ':' || score || ':' || training::int || performance::int"
                         " FROM kv_compminscore WHERE regisno = 'ORGP' AND positionid = 'P1' ORDER BY comsubid, score");
    }
    static std::unique_ptr<frmCompMinScore> screen()
    {
        auto s = std::make_unique<frmCompMinScore>();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, "ORGP"));
        // Picking the position loads its limits into the grid; the tests assert three rows for P1.
        EXPECT_TRUE(LocateComboItem(s->cboPosition, "P1", 10, "R"));
        return s;
    }
    // Add with the structure whose code is given ("" for the all-structures item).
    static void add(frmCompMinScore& s, const QString& code, const QString& score)
    {
        s.cmdAdd_Click();
        // Index 0 is the all-structures item, as AddOffersTheAllStructuresItemOnlyWithStructures
        // checks.
        if (code.isEmpty())
            s.cboComp->setCurrentIndex(0);
        else
            LocateComboItem(s.cboComp, code, 10, "R");
        s.txtScore->setText(score);
    }
};

} // namespace

TEST_F(MinScoreScreen, EveryScoreIsTestedBeforeTheFirstWriteAndLoadedRowsKeepTheirOwnStructure)
{
    // What must be stored after any refused save: the seeded limits unchanged.
    const QStringList before = {"S1:50:10", "S1:80:00", "~~ALL~~:40:00"};
    struct Case {
        const char* what;
        std::function<void(frmCompMinScore&)> entry;
        QString refusal;
        QStringList stored;
    };
    // Each case fills the panel, names the message Update must show (empty for an accepted save)
    // and lists what is stored afterwards. Every refused case expects the seeded rows, so each
    // check must fail before anything is written. 085 is stored as 85, "5a" is refused as not
    // numeric rather than read as a number, and a structure code not in the list leaves no
    // structure selected, which is refused as a required field.
    const Case cases[] = {
        {"100 is kept", [](frmCompMinScore& s) { add(s, "S2", "100"); Choose(s.chkTraining, true); }, {},
         {"S1:50:10", "S1:80:00", "S2:100:10", "~~ALL~~:40:00"}},
        {"a leading zero", [](frmCompMinScore& s) { add(s, "S2", "085"); }, {},
         {"S1:50:10", "S1:80:00", "S2:85:00", "~~ALL~~:40:00"}},
        {"101", [](frmCompMinScore& s) { add(s, "S2", "101"); }, MsgScoreOver100, before},
        {"blank", [](frmCompMinScore& s) { add(s, "S2", " "); }, MsgRequiredField, before},
        {"text is not 0", [](frmCompMinScore& s) { add(s, "S2", "5a"); }, MsgNotNumeric, before},
        {"no structure", [](frmCompMinScore& s) { add(s, "NONE", "5"); }, MsgRequiredField, before},
        {"an existing limit", [](frmCompMinScore& s) { add(s, "S1", "80"); }, MsgRecordExists, before},
        {"the all-structures item", [](frmCompMinScore& s) { add(s, "", "60"); }, {},
         {"S1:50:10", "S1:80:00", "~~ALL~~:40:00", "~~ALL~~:60:00"}},
        {"a loaded row found by its loaded score", [](frmCompMinScore& s) {
             // Loading grid row 2 (S1, 50, training) puts the screen in update mode; a score of 55
             // with performance ticked updates that row in place to S1:55:11 instead of adding a
             // row.
             s.grdScore->clickCell(frmCompMinScore::Score, 2);
             s.txtScore->setText("55");
             Choose(s.chkPerformanceMgt, true);
         },
         {}, {"S1:55:11", "S1:80:00", "~~ALL~~:40:00"}},
        {"a loaded row moved onto another", [](frmCompMinScore& s) {
             // Moving the loaded S1:50 limit to 80 collides with the stored S1:80 limit, so Update
             // refuses with MsgRecordExists.
             s.grdScore->clickCell(frmCompMinScore::Score, 2);
             s.txtScore->setText("80");
         },
         MsgRecordExists, before},
        {"the all-structures row after a structure's row", [](frmCompMinScore& s) {
             // Clicking row 1 after row 2 must load the all-structures row's own code, not keep S1
             // from the earlier load; the structure box stays disabled for a loaded row, and the
             // score then goes from 40 to 45.
             s.grdScore->clickCell(frmCompMinScore::Score, 2);
             s.grdScore->clickCell(frmCompMinScore::Comp, 1);
             EXPECT_EQ(CodeRight(s.cboComp->currentText(), 10), "~~ALL~~");
             EXPECT_FALSE(s.cboComp->isEnabled());
             s.txtScore->setText("45");
         },
         {}, {"S1:50:10", "S1:80:00", "~~ALL~~:45:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the seeded limits and a new screen, so an earlier case's save or
        // refusal cannot carry into it.
        resetLimits();
        auto s = screen();
        ASSERT_EQ(s->grdScore->maxRows(), 3);
        c.entry(*s);
        // Captured before Update so that a refusal can be checked to leave the mode and the typed
        // score exactly as they were.
        const QString mode = s->EditMode, typed = s->txtScore->text();
        if (!c.refusal.isEmpty())
            ui->expectMessage(c.refusal);
        s->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(stored(), c.stored);
        if (c.refusal.isEmpty()) {
            // An accepted save closes the panel (empty EditMode) and reloads the grid, whose row
            // count then matches the stored rows.
            EXPECT_EQ(s->EditMode, "");
            EXPECT_EQ(s->grdScore->maxRows(), c.stored.size());
        } else {
            EXPECT_EQ(s->EditMode, mode);   // the panel keeps what was typed
            EXPECT_EQ(s->txtScore->text(), typed);
        }
    }
}

TEST_F(MinScoreScreen, AddOffersTheAllStructuresItemOnlyWithStructures)
{
    resetLimits();
    auto s = screen();
    s->grdScore->clickCell(frmCompMinScore::Comp, 2);   // a loaded row fixes its structure
    EXPECT_FALSE(s->cboComp->isEnabled());
    // Add enables the box again and refills it with the all-structures item followed by P1's two
    // structures: three items, none selected.
    s->cmdAdd_Click();
    EXPECT_TRUE(s->cboComp->isEnabled());
    ASSERT_EQ(s->cboComp->count(), 3);
    EXPECT_EQ(s->cboComp->itemText(0), "<All Sub Competencies>    ~~ALL~~");
    EXPECT_EQ(s->cboComp->currentIndex(), -1);
    // P2 has no structures, so after Add its structure list is empty, without even the
    // all-structures item, and its grid shows no limits.
    EXPECT_TRUE(LocateComboItem(s->cboPosition, "P2", 10, "R"));   // requires nothing
    s->cmdAdd_Click();
    EXPECT_EQ(s->cboComp->count(), 0);
    EXPECT_EQ(s->grdScore->maxRows(), 0);
}

TEST_F(MinScoreScreen, DeleteRemovesTheTickedRowsAndTheLoadedOneOnceAllOrNothing)
{
    struct Case {
        const char* what;
        std::function<void(frmCompMinScore&)> marks;
        QStringList stored;
    };
    // Delete removes the ticked rows together with the one loaded into the panel, counting a row
    // once when it is both. The last case enables the button by hand so that a confirmed delete
    // with nothing marked can be shown to change nothing.
    const Case cases[] = {
        {"two ticked", [](frmCompMinScore& s) {
             // Ticking rows 1 and 3 deletes the all-structures 40 and the S1 80 limits, leaving
             // S1:50.
             s.grdScore->clickCell(frmCompMinScore::Mark, 1);
             s.grdScore->clickCell(frmCompMinScore::Mark, 3);
         },
         {"S1:50:10"}},
        {"ticked and loaded goes once", [](frmCompMinScore& s) {
             s.grdScore->clickCell(frmCompMinScore::Mark, 3);
             s.grdScore->clickCell(frmCompMinScore::Score, 3);
         },
         {"S1:50:10", "~~ALL~~:40:00"}},
        {"a typed score deletes the loaded limit only", [](frmCompMinScore& s) {
             // The panel's limit is found by the score loaded from the grid (50), not the 80 typed
             // over it, so S1:50 goes and S1:80 stays.
             s.grdScore->clickCell(frmCompMinScore::Score, 2);
             s.txtScore->setText("80");
         },
         {"S1:80:00", "~~ALL~~:40:00"}},
        {"nothing ticked or loaded", [](frmCompMinScore& s) { s.cmdDelete->setEnabled(true); },
         {"S1:50:10", "S1:80:00", "~~ALL~~:40:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetLimits();
        auto s = screen();
        c.marks(*s);
        EXPECT_TRUE(s->cmdDelete->isEnabled());
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        s->cmdDelete_Click();
        ui->verify();
        EXPECT_EQ(stored(), c.stored);
        // After each delete the grid is reloaded and the panel closed.
        EXPECT_EQ(s->grdScore->maxRows(), c.stored.size());
        EXPECT_EQ(s->EditMode, "");
    }

    // No keeps everything, and Update then saves the shown limit.
    resetLimits();
    auto s = screen();
    s->grdScore->clickCell(frmCompMinScore::Score, 2);
    // Answering No leaves the panel loaded in UPD, so the following Update still finds S1:50 by
    // its loaded score and changes it to 51, keeping its training flag.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s->cmdDelete_Click();
    EXPECT_EQ(s->EditMode, "UPD");
    s->txtScore->setText("51");
    s->cmdUpdate_Click();
    EXPECT_EQ(stored(), (QStringList{"S1:51:10", "S1:80:00", "~~ALL~~:40:00"}));

}

// A limit to be deleted (ticked, or loaded into the panel) was changed or removed on another
// workstation after the grid was read: nothing is deleted, "914" says so, the grid shows the
// limits as stored with the ticks and the panel kept where their limits are still stored under
// their structure and score, and a second Delete deletes what is shown then.
TEST_F(MinScoreScreen, ADeleteOfALimitChangedOnAnotherWorkstationDeletesNothingAndTheNextDeleteDeletesWhatIsShown)
{
    struct Case {
        const char* what;
        std::function<void(frmCompMinScore&)> marks;   // before the other workstation's change
        const char* other;
        QStringList stored;   // stored after "914"
        QStringList ticked;   // the scores ticked then
        QString panel;        // the panel's score then ("" closed)
        std::function<void(frmCompMinScore&)> again;   // what the user marks again
        QStringList after;    // stored after the second Delete
    };
    // tick(row) builds a case action that ticks the mark cell of one grid row.
    const auto tick = [](int row) { return [row](frmCompMinScore& s) { s.grdScore->clickCell(frmCompMinScore::Mark, row); }; };
    const Case cases[] = {
        {"a ticked limit's flags changed, another ticked unchanged",
         [](frmCompMinScore& s) {
             // Ticks all-structures 40 and S1 50; the other workstation then sets performance on
             // S1 50. The whole delete is refused, both ticks survive the reload, and the second
             // Delete with no new marks removes both, leaving S1:80.
             s.grdScore->clickCell(frmCompMinScore::Mark, 1);
             s.grdScore->clickCell(frmCompMinScore::Mark, 2);
         },
         "UPDATE kv_compminscore SET performance = true WHERE comsubid = 'S1' AND score = 50",
         {"S1:50:11", "S1:80:00", "~~ALL~~:40:00"}, {"40", "50"}, "", [](frmCompMinScore&) {}, {"S1:80:00"}},
        {"a ticked limit's score changed", tick(1),
         "UPDATE kv_compminscore SET score = 35 WHERE comsubid = '~~ALL~~'",
         {"S1:50:10", "S1:80:00", "~~ALL~~:35:00"}, {}, "", tick(1), {"S1:50:10", "S1:80:00"}},
        {"the panel's limit changed, the ticked one not",
         [](frmCompMinScore& s) {
             // Ticks S1 80 and loads S1 50 into the panel; the panel's limit then loses its
             // training flag elsewhere. After the refusal the tick on 80 and the panel's 50 both
             // remain, so the next Delete removes both and only ~~ALL~~:40 is left.
             s.grdScore->clickCell(frmCompMinScore::Mark, 3);
             s.grdScore->clickCell(frmCompMinScore::Score, 2);
         },
         "UPDATE kv_compminscore SET training = false WHERE comsubid = 'S1' AND score = 50",
         {"S1:50:00", "S1:80:00", "~~ALL~~:40:00"}, {"80"}, "50", [](frmCompMinScore&) {}, {"~~ALL~~:40:00"}},
        {"the panel's limit removed", [](frmCompMinScore& s) { s.grdScore->clickCell(frmCompMinScore::Score, 2); },
         "DELETE FROM kv_compminscore WHERE comsubid = 'S1' AND score = 50",
         {"S1:80:00", "~~ALL~~:40:00"}, {}, "", tick(2), {"~~ALL~~:40:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetLimits();
        auto s = screen();
        c.marks(*s);
        // The other workstation's change runs after the marks were made, so the screen's view of
        // the table is now stale.
        QueryValue(c.other);
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        // Confirmation is followed by message 914 instead of a delete; the table must then hold
        // exactly what the other change left.
        ui->expectMessage("914");
        s->cmdDelete_Click();
        ui->verify();
        EXPECT_EQ(stored(), c.stored);
        QStringList grid, ticked;
        // Rebuilds each grid row in the same sub:score:flags form as stored(); sorting puts the
        // rows in stored()'s order, so the grid can be compared with the table directly.
        for (int row = 1; row <= s->grdScore->maxRows(); ++row) {
            const QString score = s->grdScore->text(frmCompMinScore::Score, row).trimmed();
            grid << CodeRight(s->grdScore->text(frmCompMinScore::Comp, row), 10) + u':' + score + u':'
                        + s->grdScore->value(frmCompMinScore::Training, row) + s->grdScore->value(frmCompMinScore::Performance, row);
            if (s->grdScore->isChecked(frmCompMinScore::Mark, row))
                ticked << score;
        }
        grid.sort();
        EXPECT_EQ(grid, c.stored);
        EXPECT_EQ(ticked, c.ticked);
        // The panel counts as open only in UPD; otherwise an empty string is compared, as in the
        // cases whose loaded limit is no longer stored under its structure and score.
        EXPECT_EQ(s->EditMode == QLatin1String("UPD") ? s->txtScore->text() : QString(), c.panel);

        // After marking again as the case says, a second confirmed Delete must act on what the
        // refreshed screen shows.
        c.again(*s);
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        s->cmdDelete_Click();
        ui->verify();
        EXPECT_EQ(stored(), c.after);
    }
}

// The limit loaded into the panel was changed or removed on another workstation after the grid
// was read: an update of it stores nothing and "914" says so.  Then the grid shows the limits
// as stored, and the limit, where it is still stored under its structure and score, is loaded
// into the panel again as stored: its next update stores.
TEST_F(MinScoreScreen, AnUpdateOfALimitChangedOnAnotherWorkstationStoresNothingAndTheScreenShowsWhatIsStored)
{
    struct Case {
        const char* what;
        const char* other;
        QStringList stored;
        QStringList grid;    // the scores the grid shows then
        QString panel;       // the panel's score and flags then ("" closed)
        QStringList after;   // stored after the next update (to 55)
    };
    const Case cases[] = {
        {"its flags changed", "UPDATE kv_compminscore SET performance = true WHERE comsubid = 'S1' AND score = 50",
         {"S1:50:11", "S1:80:00", "~~ALL~~:40:00"}, {"40", "50", "80"}, "50:11",
         {"S1:55:11", "S1:80:00", "~~ALL~~:40:00"}},
        {"its score changed", "UPDATE kv_compminscore SET score = 51 WHERE comsubid = 'S1' AND score = 50",
         {"S1:51:10", "S1:80:00", "~~ALL~~:40:00"}, {"40", "51", "80"}, "", {}},
        {"removed", "DELETE FROM kv_compminscore WHERE comsubid = 'S1' AND score = 50",
         {"S1:80:00", "~~ALL~~:40:00"}, {"40", "80"}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetLimits();
        auto s = screen();
        s->grdScore->clickCell(frmCompMinScore::Score, 2);
        // LoadedComp and LoadedScore hold the key the panel was loaded with; here row 2 gives S1
        // and 50.
        ASSERT_EQ(s->LoadedComp + u':' + s->LoadedScore, "S1:50");
        QueryValue(c.other);
        // 55 is typed after the other change, so the update is refused with message 914 and
        // nothing is written.
        s->txtScore->setText("55");
        ui->expectMessage("914");
        s->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(stored(), c.stored);
        QStringList grid;
        for (int row = 1; row <= s->grdScore->maxRows(); ++row)
            grid << s->grdScore->text(frmCompMinScore::Score, row).trimmed();
        EXPECT_EQ(grid, c.grid);
        // The panel is read as score:training performance only while in UPD; in the flags-changed
        // case it reloads as 50:11, the stored values, and the typed 55 is gone.
        const QString panel = s->EditMode == QLatin1String("UPD")
            ? s->txtScore->text() + u':' + QString::number(s->chkTraining->isChecked())
                  + QString::number(s->chkPerformanceMgt->isChecked())
            : QString();
        EXPECT_EQ(panel, c.panel);
        // When the limit is no longer stored under S1 and 50, the panel is closed and no further
        // update is tried.
        if (c.after.isEmpty())
            continue;
        // In the flags-changed case the reloaded panel's next update succeeds, storing 55 with the
        // new flags 11.
        s->txtScore->setText("55");
        s->cmdUpdate_Click();
        EXPECT_EQ(stored(), c.after);
    }
}
