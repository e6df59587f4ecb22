// The gap analysis screen against the database: loading an employee's two sides, the
// training proposal while typing, the target-above-current refusal and the save.
#include "appraisal/tests/gapfixture.h"

#include "appraisal/frmGapAnalysis.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/testing/longpaste.h"
#include "core/testing/uikeys.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

class GapScreen : public GapFixture {
protected:
    void SetUp() override
    {
        GapFixture::SetUp();
        s = std::make_unique<frmGapAnalysis>();
        s->show();
        ASSERT_TRUE(SelectOrganisation(s->cboOrgan, O));
    }
    void TearDown() override
    {
        s.reset();
        GapFixture::TearDown();
    }
    void Pick(const QString& id)
    {
        s->emp->cboEmpID->setEditText(id);
        s->emp->searchById();
    }
    // Column 3 and the two boxes of every row: "score|training|performance;…".
    static QString Rows(const Grid* g)
    {
        QStringList out;
        for (int row = 1; row <= g->maxRows(); ++row)
            out << g->text(3, row) + u'|' + g->value(4, row) + u'|' + g->value(5, row);
        return out.join(u';');
    }
    static void Type(Grid* g, int row, const QString& text) { ASSERT_TRUE(g->typeCell(3, row, text)); }
    // Stores a side of an employee: scores by structure ("S1=50,S2=60").
    static void Store(const QString& emp, const QString& pos, const QString& kind, const QString& scores)
    {
        for (const QString& pair : scores.split(u',', Qt::SkipEmptyParts))
            ASSERT_EQ(Write(emp, pos, pair.section(u'=', 0, 0), pair.section(u'=', 1), "1", "1", "old", "ADD", kind), "ok");
    }
    static QString StoredScores(const QString& emp, const QString& pos, const QString& kind)
    {
        QStringList out;
        for (const QString& r : Stored(emp, pos, kind))
            out << r.section(u'|', 0, 0) + u'=' + r.section(u'|', 1, 1);
        return out.join(u',');
    }
    static QString TargetRecords(const QString& emp)
    {
        return QueryRows("SELECT positionid::text || ':' || iscurrent::int FROM kv_targetposition"
                         " WHERE regisno = 'ORGG' AND empid = ? ORDER BY startdate, positionid", {emp}).join(u',');
    }
    std::unique_ptr<frmGapAnalysis> s;
};

TEST_F(GapScreen, AnEmployeeShowsBothSidesAndAnOrganisationChangeEmptiesEverything)
{
    Pick("E1");
    EXPECT_EQ(s->emp->EmpMode, "UPD");
    EXPECT_EQ(s->txtDept->text() + u'|' + s->txtSec->text() + u'|' + s->txtJobTitle->text(), "Finance|Payroll|Clerk II");
    EXPECT_EQ(s->currentPositionId(), "P1");
    EXPECT_EQ(ItemCodes({s->grdCurrent->text(1, 1), s->grdCurrent->text(1, 2), s->grdCurrent->text(1, 3)}),
              QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(s->grdCurrent->text(2, 2), "60");
    EXPECT_EQ(Rows(s->grdCurrent), "|0|0;|0|0;|0|0");
    EXPECT_TRUE(s->CurrentIsNew);
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    // The stored target is shown and its side read at once.
    EXPECT_EQ(s->targetPositionId(), "P2");
    EXPECT_EQ(s->grdTarget->maxRows(), 3);
    s->tabGap->setCurrentIndex(1);
    EXPECT_TRUE(s->fraTarget->isEnabled());
    EXPECT_TRUE(s->cboTargetPosition->isEnabled());
    EXPECT_FALSE(s->fraCurrent->isEnabled());

    ASSERT_TRUE(SelectOrganisation(s->cboOrgan, "ORGH"));
    EXPECT_EQ(s->emp->EmpMode, "");
    EXPECT_EQ(s->emp->cboEmpID->count() + s->emp->cboEmpName->count() + s->cboTargetPosition->count(), 0);
    EXPECT_EQ(s->txtDept->text() + s->txtCurrentPos->text() + s->txtCRemark->toPlainText() + s->txtTRemark->toPlainText(), "");
    EXPECT_EQ(s->grdCurrent->maxRows() + s->grdTarget->maxRows(), 0);
    EXPECT_EQ(s->tabGap->currentIndex(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
}

TEST_F(GapScreen, TheTargetSideOpensOnlyForAnEmployeeWithACurrentPosition)
{
    struct Case {
        QString emp, message;
        bool targetOpen;
        QString target;   // the position shown after the tab opens
    };
    // P3 is inactive: E2's stored target on it is listed all the same.
    testdb::psql("INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent)"
                 " VALUES ('ORGG', 'E2', 'P3', '2022-01-01', true)");
    const Case cases[] = {
        {"E3", "350", false, ""},
        {"E2", "", true, "P3"},
        {"E1", "", true, "P2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emp.toStdString());
        s->cmdCancel_Click();
        if (!c.message.isEmpty())
            ui->expectMessage(c.message);
        Pick(c.emp);
        s->tabGap->setCurrentIndex(1);
        EXPECT_EQ(s->fraTarget->isEnabled(), c.targetOpen);
        EXPECT_EQ(s->cboTargetPosition->isEnabled(), c.targetOpen);
        EXPECT_EQ(s->cmdUpdate->isEnabled(), c.targetOpen);
        EXPECT_EQ(s->targetPositionId(), c.target);
        EXPECT_EQ(s->grdTarget->maxRows(), c.target.isEmpty() ? 0 : c.target == "P3" ? 1 : 3);
        s->tabGap->setCurrentIndex(0);
    }
}

// Switching to the target tab reads the employee's target side again (another workstation
// may have saved it meanwhile), except when entries were typed into it: those stay.
TEST_F(GapScreen, TheTargetTabReadsItsSideAgainUnlessItHoldsTypedEntries)
{
    Pick("E1");
    s->tabGap->setCurrentIndex(1);
    ASSERT_EQ(s->targetPositionId(), "P2");
    ASSERT_EQ(s->grdTarget->maxRows(), 3);
    EXPECT_EQ(s->grdTarget->text(3, 1), "");
    s->tabGap->setCurrentIndex(0);
    Store("E1", "P2", "TARGET", "S2=10,S3=20,S4=30");
    testdb::psql("DELETE FROM kv_gapremark; INSERT INTO kv_gapremark VALUES ('ORGG', 'E1', 'P2', 'TARGET', 'old')");
    s->tabGap->setCurrentIndex(1);
    EXPECT_EQ(s->grdTarget->text(3, 1), "10");
    EXPECT_EQ(s->txtTRemark->toPlainText(), "old");

    s->txtTRemark->setPlainText("typed here");
    testdb::psql("UPDATE kv_gapremark SET remark = 'saved elsewhere'");
    s->tabGap->setCurrentIndex(0);
    s->tabGap->setCurrentIndex(1);
    EXPECT_EQ(s->txtTRemark->toPlainText(), "typed here");
}

TEST_F(GapScreen, TheProposalTicksWhileASideIsNewAndLeavesStoredSidesAlone)
{
    // P1's limits: S1 below 50 training, below 80 performance; every structure below 40 both,
    // below 90 neither.  P2: every structure below 60 training.
    struct Case {
        QString stored;   // E1's stored current side, if any
        bool target;      // typed on the target side (after current scores of 99)
        int row;
        QString typed;
        QString flags;    // the row's boxes afterwards
    };
    const Case cases[] = {
        {"", false, 1, "10", "1|0"},
        {"", false, 1, "65", "0|1"},
        {"", false, 2, "39", "1|1"},
        {"", false, 2, "95", "0|0"},
        {"", false, 1, "1\b", "0|0"},           // erased: both unticked
        {"S1=20,S2=20,S3=20", false, 1, "10", "1|1"},   // stored: as stored
        {"", true, 1, "59", "1|0"},
        {"", true, 3, "60", "0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored + ' ' + QString::number(c.row) + ' ' + c.typed).toStdString());
        testdb::psql("DELETE FROM kv_gapanalysis");
        Store("E1", "P1", "CURRENT", c.stored);
        s->cmdCancel_Click();
        Pick("E1");
        EXPECT_EQ(s->CurrentIsNew, c.stored.isEmpty());
        Grid* g = c.target ? s->grdTarget : s->grdCurrent;
        if (c.target) {
            for (int row = 1; row <= 3; ++row)
                Type(s->grdCurrent, row, "99");
            s->tabGap->setCurrentIndex(1);
        }
        g->setValue(4, c.row, "1");
        g->setValue(5, c.row, "1");
        Type(g, c.row, c.typed);
        EXPECT_EQ(g->value(4, c.row) + u'|' + g->value(5, c.row), c.flags);
        s->tabGap->setCurrentIndex(0);
    }
}

TEST_F(GapScreen, ATargetScoreAboveTheCurrentScoreOfItsStructureIsRefusedAndEmptied)
{
    // Current side P1: S1, S2, S3; target side P2: S2 (row 1), S3 (row 2), S4 (row 3).
    struct Case {
        QString current;   // typed (or pasted) scores of the current rows S1|S2|S3
        int row;
        QString typed;
        bool refused;
    };
    const Case cases[] = {
        {"0|60|70", 1, "60", false},
        {"0|60|70", 1, "61", true},
        {"0|60|70", 2, "7", false},     // each key is checked: 7 ...
        {"0|60|70", 2, "71", true},     // ... then 71
        {"0|60|", 2, "1", true},        // a blank current score counts 0
        {"0|60|", 2, "0", false},
        {"0|60|x1", 2, "1", true},      // so does one that is no number
        {"0|60.5|70", 1, "60", false},  // a current score is rounded: 60.5 is 60
        {"0|60.5|70", 1, "61", true},
        {"0|0|0", 3, "100", false},     // S4 is not on the current side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.current + ' ' + QString::number(c.row) + ' ' + c.typed).toStdString());
        s->cmdCancel_Click();
        Pick("E1");
        const QStringList current = c.current.split(u'|');
        for (int row = 1; row <= 3; ++row)
            s->grdCurrent->setText(3, row, current[row - 1]);
        s->tabGap->setCurrentIndex(1);
        if (c.refused)
            ui->expectMessage("359");
        Type(s->grdTarget, c.row, c.typed);
        EXPECT_EQ(s->grdTarget->text(3, c.row), c.refused ? QString() : c.typed);
    }
}

TEST_F(GapScreen, UpdateChecksBothSidesThenWritesEverythingOrNothing)
{
    // E1: current position P1 (S1, S2, S3), target P2 (S2, S3, S4) with a stored target side.
    struct Case {
        QString name;
        std::function<void(frmGapAnalysis&)> enter;
        QStringList messages;   // in order; empty: saved
        QString current;        // E1's stored current side afterwards
        QString currentRemark;
        QString target;         // E1's stored P2 target side afterwards
        QString targetRemark;
        QString targets;        // E1's target position records
    };
    const auto scores = [](Grid* g, const QString& texts) {
        const QStringList t = texts.split(u'|');
        for (int row = 1; row <= t.size(); ++row)
            g->setText(3, row, t[row - 1]);
    };
    const QString before = "S2=10,S3=20,S4=30";
    const Case cases[] = {
        {"three current rows with a remark",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "100|0|45");
             f.grdCurrent->setValue(4, 1, "1");
             f.txtCRemark->setPlainText("  Keep \"going\"  ");
         },
         {}, "S1=100,S2=0,S3=45", "Keep \"going\"", before, "old", "P2:1"},
        {"101 refused before anything is written",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "100|101|45");
             ASSERT_TRUE(LocateComboItem(f.cboTargetPosition, "P5", 10, "R"));
         },
         {"349"}, "", "<none>", before, "old", "P2:1"},
        {"a blank row 2", [&](frmGapAnalysis& f) { scores(f.grdCurrent, "1||3"); },
         {"200"}, "", "<none>", before, "old", "P2:1"},
        {"a pasted text", [&](frmGapAnalysis& f) { scores(f.grdCurrent, "1|4x|3"); },
         {"206"}, "", "<none>", before, "old", "P2:1"},
        {"halves go to the even score on both sides",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "50.5|51.5|99");
             scores(f.grdTarget, "2.5|3.5|0.5");
         },
         {}, "S1=50,S2=52,S3=99", "<none>", "S2=2,S3=4,S4=0", "old", "P2:1"},
        {"an all-blank target side",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "1|2|3");
             scores(f.grdTarget, "||");
             f.txtTRemark->setPlainText(" later ");
         },
         {}, "S1=1,S2=2,S3=3", "<none>", "", "later", "P2:1"},
        {"two of three target rows scored",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "1|2|3");
             scores(f.grdTarget, "1||1");
         },
         {"200"}, "", "<none>", before, "old", "P2:1"},
        {"a target position without rows",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "1|2|3");
             ASSERT_TRUE(LocateComboItem(f.cboTargetPosition, "P4", 10, "R"));
         },
         {}, "S1=1,S2=2,S3=3", "<none>", before, "old", "P2:0,P4:1"},
        {"another target position",
         [&](frmGapAnalysis& f) {
             scores(f.grdCurrent, "9|9|9");
             ASSERT_TRUE(LocateComboItem(f.cboTargetPosition, "P5", 10, "R"));
             scores(f.grdTarget, "5|6");
         },
         {}, "S1=9,S2=9,S3=9", "<none>", before, "old", "P2:0,P5:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        testdb::psql("DELETE FROM kv_gapanalysis; DELETE FROM kv_gapremark;"
                     "DELETE FROM kv_targetposition WHERE positionid <> 'P2';"
                     "UPDATE kv_targetposition SET iscurrent = true;"
                     "INSERT INTO kv_gapremark VALUES ('ORGG', 'E1', 'P2', 'TARGET', 'old')");
        Store("E1", "P2", "TARGET", before);
        s->cmdCancel_Click();
        Pick("E1");
        s->tabGap->setCurrentIndex(1);
        c.enter(*s);
        for (const QString& m : c.messages)
            ui->expectMessage(m);
        s->cmdUpdate_Click();
        EXPECT_EQ(StoredScores("E1", "P1", "CURRENT"), c.current);
        EXPECT_EQ(StoredRemark("E1", "P1", "CURRENT"), c.currentRemark);
        EXPECT_EQ(StoredScores("E1", "P2", "TARGET"), c.target);
        EXPECT_EQ(StoredRemark("E1", "P2", "TARGET"), c.targetRemark);
        EXPECT_EQ(TargetRecords("E1"), c.targets);
        if (c.messages.isEmpty()) {
            EXPECT_EQ(ShownHint(), HintText("012"));
            EXPECT_EQ(s->tabGap->currentIndex(), 0);
            EXPECT_FALSE(s->CurrentIsNew);   // read back: the proposal stops
        } else {
            EXPECT_EQ(ShownHint(), "");   // the box ended the save
            EXPECT_TRUE(ui->shown.last().text.endsWith(c.messages.last() == "349" ? "" : " Employee score"));
            // The entries stay where they were; the refused cell's side is brought up, the
            // cell under the cursor.
            EXPECT_EQ(s->tabGap->currentIndex(), c.name.startsWith("two of three target") ? 1 : 0);
        }
    }
    // The last case stored its side under the new target position.
    EXPECT_EQ(StoredScores("E1", "P5", "TARGET"), "S2=5,S3=6");
}

TEST_F(GapScreen, ARefusedScoreKeepsTheFocusOnItsCellAndEnterAfterItPressesNothing)
{
    // E1: current P1 (S1, S2, S3), target P2 (S2, S3, S4).  The user types the scores, clicks
    // another row, then Save as the mouse presses it (the button takes the focus).
    struct Case {
        const char* name;
        int typedOnTab;
        const char* current;   // scores typed into rows 1-3 of each side
        const char* target;
        int shownTab;          // the tab shown when Save is pressed
        const char* message;
        int refusedTab;
        int refusedRow;
    };
    const Case cases[] = {
        {"150 in a current score", 0, "10|150|30", "", 0, "349", 0, 2},
        {"150 in a current score, the target tab shown", 0, "10|150|30", "", 1, "349", 0, 2},
        {"a blank current score", 0, "10|20|", "", 0, "200", 0, 3},
        {"a target row left blank, the current tab shown", 1, "10|20|30", "5||5", 0, "200", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdb::psql("DELETE FROM kv_gapanalysis; DELETE FROM kv_gapremark");
        s->cmdCancel_Click();
        Pick("E1");
        for (auto [g, texts] : {std::pair{s->grdCurrent, c.current}, std::pair{s->grdTarget, c.target}}) {
            const QStringList t = QString::fromLatin1(texts).split(u'|');
            if (t.join(QString()).isEmpty())
                continue;
            s->tabGap->setCurrentIndex(g == s->grdCurrent ? 0 : 1);
            for (int row = 1; row <= t.size(); ++row)
                if (!t[row - 1].isEmpty())
                    Type(g, row, t[row - 1]);
            g->clickCell(1, 1);
        }
        s->tabGap->setCurrentIndex(c.shownTab);
        ui->expectMessage(c.message);
        s->cmdUpdate->setFocus(Qt::MouseFocusReason);
        s->cmdUpdate->click();
        QApplication::processEvents();

        Grid* refused = c.refusedTab == 0 ? s->grdCurrent : s->grdTarget;
        EXPECT_EQ(s->tabGap->currentIndex(), c.refusedTab);
        EXPECT_EQ(s->focusWidget(), refused->view());
        EXPECT_EQ(std::pair(refused->activeCol(), refused->activeRow()), std::pair(3, c.refusedRow));
        EXPECT_EQ(refused->selectedRows(), QList<int>{c.refusedRow});
        EXPECT_EQ(StoredScores("E1", "P1", "CURRENT"), "");   // nothing stored
        EXPECT_EQ(StoredScores("E1", "P2", "TARGET"), "");
        // Enter where the focus rests presses no button.
        int pressed = 0;
        QList<QMetaObject::Connection> watch;
        for (QPushButton* b : s->findChildren<QPushButton*>())
            watch << QObject::connect(b, &QPushButton::clicked, [&pressed] { ++pressed; });
        testui::press(s.get(), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(pressed, 0);
        for (const auto& w : watch)
            QObject::disconnect(w);
    }
}

TEST_F(GapScreen, RemarksAreTrimmedABlankOneIsDeletedAndNoTargetLeavesTheTargetAlone)
{
    // E2 has no target position: nothing is chosen, so none is written.
    Pick("E2");
    EXPECT_EQ(s->targetPositionId(), "");
    for (int row = 1; row <= 3; ++row)
        Type(s->grdCurrent, row, QString::number(row * 10));
    s->txtCRemark->setPlainText("\tfirst look ");
    s->cmdUpdate_Click();
    EXPECT_EQ(StoredScores("E2", "P1", "CURRENT"), "S1=10,S2=20,S3=30");
    EXPECT_EQ(StoredRemark("E2", "P1", "CURRENT"), "first look");
    EXPECT_EQ(TargetRecords("E2"), "");
    EXPECT_EQ(s->txtCRemark->toPlainText(), "first look");

    s->txtCRemark->setPlainText("   ");
    s->cmdUpdate_Click();
    EXPECT_EQ(StoredRemark("E2", "P1", "CURRENT"), "<none>");
    EXPECT_EQ(Stored("E2", "P1", "CURRENT").value(0), "S1|10|1|0|");
}

// A remark of either side pasted longer than it may be stays whole and is refused at the save
// naming it, its tab brought up; nothing is written.
TEST_F(GapScreen, ARemarkPastedLongerThanItsFieldIsRefusedWhole)
{
    using namespace testui;
    // The employee with both sides read and the tab of side `tab` up.
    const auto screen = [](int tab) -> OpenScreen {
        return [tab] {
            auto s = std::make_unique<frmGapAnalysis>();
            s->show();
            EXPECT_TRUE(SelectOrganisation(s->cboOrgan, O));
            s->emp->cboEmpID->setEditText(QStringLiteral("E1"));
            s->emp->searchById();
            s->tabGap->setCurrentIndex(1);
            s->tabGap->setCurrentIndex(tab);
            return std::unique_ptr<QWidget>(s.release());
        };
    };
    // The save, from the other side's tab: the refused remark's tab comes up.
    const SaveScreen save = [](QWidget* s) {
        auto* gap = static_cast<frmGapAnalysis*>(s);
        gap->tabGap->setCurrentIndex(1 - gap->tabGap->currentIndex());
        gap->cmdUpdate_Click();
    };
    ExpectLongPastesRefused(*ui,
                            {BoxField("current", "Remark", 500, screen(0), save, "txtCRemark"),
                             BoxField("target", "Remark", 500, screen(1), save, "txtTRemark")},
                            [] {
                                return QueryRows("SELECT count(*)::text FROM kv_gapanalysis UNION ALL"
                                                 " SELECT count(*)::text FROM kv_gapremark");
                            });
}

TEST_F(GapScreen, AnotherEmployeePickedFromTheListNeverGetsTheTargetRowsOfTheFirst)
{
    // B (E2) has a stored target analysis of P2 and a current side of P1.
    testdb::psql("INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent)"
                 " VALUES ('ORGG', 'E2', 'P2', '2022-01-01', true)");
    Store("E2", "P1", "CURRENT", "S1=50,S2=50,S3=50");
    Store("E2", "P2", "TARGET", "S2=10,S3=20,S4=30");
    testdb::psql("INSERT INTO kv_gapremark VALUES ('ORGG', 'E2', 'P2', 'TARGET', 'old')");
    const QStringList bBefore = Stored("E2", "P2", "TARGET");

    // A (E1, the first of the search) gets target scores typed on a loaded target side.
    Pick("E");
    ASSERT_EQ(s->emp->admittedId(), "E1");
    for (int row = 1; row <= 3; ++row)
        Type(s->grdCurrent, row, "90");
    s->tabGap->setCurrentIndex(1);
    for (int row = 1; row <= 3; ++row)
        Type(s->grdTarget, row, "80");

    ASSERT_TRUE(Choose(s->emp->cboEmpID, 1));
    ASSERT_EQ(s->emp->admittedId(), "E2");
    EXPECT_EQ(Rows(s->grdTarget), "10|1|1;20|1|1;30|1|1");   // B's own rows
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored("E2", "P2", "TARGET"), bBefore);
    EXPECT_EQ(Stored("E1", "P2", "TARGET"), QStringList());

    // B without a stored target: nothing of A's is written either.
    testdb::psql("DELETE FROM kv_targetposition WHERE empid = 'E2'; DELETE FROM kv_gapanalysis WHERE kind = 'TARGET'");
    Choose(s->emp->cboEmpID, 0);
    for (int row = 1; row <= 3; ++row)
        Type(s->grdCurrent, row, "90");
    s->tabGap->setCurrentIndex(1);
    for (int row = 1; row <= 3; ++row)
        Type(s->grdTarget, row, "80");
    s->tabGap->setCurrentIndex(0);   // B is picked while the current side is shown
    Choose(s->emp->cboEmpID, 1);
    EXPECT_EQ(s->grdTarget->maxRows(), 0);
    s->cmdUpdate_Click();
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_gapanalysis WHERE kind = 'TARGET'"), "0");
}

TEST_F(GapScreen, AFailureAtTheSecondTargetRowLeavesTheDatabaseAsItWas)
{
    testdb::psql("CREATE FUNCTION gap_refuse() RETURNS trigger LANGUAGE plpgsql AS"
                 " $$ BEGIN RAISE EXCEPTION 'refused for the test'; END $$;"
                 "CREATE TRIGGER gap_refuse BEFORE INSERT ON kv_gapanalysis FOR EACH ROW"
                 " WHEN (NEW.kind = 'TARGET' AND NEW.comsubid = 'S3') EXECUTE FUNCTION gap_refuse()");
    Store("E1", "P1", "CURRENT", "S1=1,S2=2,S3=3");
    const QString before = QueryRows("SELECT * FROM kv_gapanalysis ORDER BY 1, 2, 3, 4, 5").join(u';')
        + QueryRows("SELECT * FROM kv_gapremark").join(u';') + TargetRecords("E1");
    Pick("E1");
    ASSERT_TRUE(LocateComboItem(s->cboTargetPosition, "P5", 10, "R"));
    for (int row = 1; row <= 3; ++row)
        s->grdCurrent->setText(3, row, "50");
    s->grdTarget->setText(3, 1, "40");
    s->grdTarget->setText(3, 2, "41");
    s->txtCRemark->setPlainText("kept");
    ui->expectBox("refused for the test");
    s->cmdUpdate_Click();
    EXPECT_EQ(QueryRows("SELECT * FROM kv_gapanalysis ORDER BY 1, 2, 3, 4, 5").join(u';')
                  + QueryRows("SELECT * FROM kv_gapremark").join(u';') + TargetRecords("E1"),
              before);
    EXPECT_EQ(ShownHint(), "");   // the box ended the save
    EXPECT_EQ(Rows(s->grdCurrent), "50|1|1;50|1|1;50|1|1");
    EXPECT_EQ(s->grdTarget->text(3, 2), "41");
    EXPECT_EQ(s->txtCRemark->toPlainText(), "kept");
}

// A structure name longer than its column takes the width the tick columns leave: the
// columns fill the grid without a scroll bar, and what is still cut is in the tooltip.
TEST_F(GapScreen, ALongStructureNameTakesTheWidthTheOtherColumnsLeave)
{
    testdb::psql("UPDATE kv_competencysub SET description = 'Accounting and financial reporting standards'"
                 " WHERE comsubid = 'S1'");
    s->resize(720, 520);
    Pick("E1");
    QApplication::processEvents();
    QTableView* view = s->grdCurrent->view();
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QString name = s->grdCurrent->text(1, 1);
    const int designed = view->fontMetrics().averageCharWidth() + 1;   // NamedGrid's character
    EXPECT_GT(view->columnWidth(0), 30 * designed);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    int used = 0;
    for (int col = 0; col < s->grdCurrent->maxCols(); ++col)
        used += view->columnWidth(col);
    EXPECT_EQ(used, view->viewport()->width());
    if (view->fontMetrics().horizontalAdvance(name.trimmed()) + margin > view->columnWidth(0)) {
        EXPECT_EQ(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(), name);
    }
}

} // namespace

// The employee's gap analysis changed on another workstation after this screen read it: a save
// of only a remark would set the other's scores, rows or target position back, so nothing is
// stored and "914" says so.  Then the screen shows what is stored, and the remark typed again
// is saved.
TEST_F(GapScreen, ASaveOverAGapAnalysisChangedOnAnotherWorkstationStoresNothingAndTheNextOneStores)
{
    struct Case {
        const char* what;
        const char* other;
        QString current;   // E1's stored current side afterwards
        QString target;    // E1's stored P2 target side afterwards
        QString targets;   // E1's target position records afterwards
        bool complete = true;   // false: a structure shows without its stored score, to be entered first
    };
    const QString current = "S1=50,S2=55,S3=60", target = "S2=10,S3=20,S4=30";
    const Case cases[] = {
        {"a current score", "UPDATE kv_gapanalysis SET score = 58 WHERE kind = 'CURRENT' AND comsubid = 'S2'",
         "S1=50,S2=58,S3=60", target, "P2:1"},
        {"a target row removed", "DELETE FROM kv_gapanalysis WHERE kind = 'TARGET' AND comsubid = 'S4'", current,
         "S2=10,S3=20", "P2:1", false},
        {"another target position",
         "UPDATE kv_targetposition SET iscurrent = false;"
         "INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent)"
         " VALUES ('ORGG', 'E1', 'P5', '2023-01-01', true)",
         current, target, "P2:0,P5:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql("DELETE FROM kv_gapanalysis; DELETE FROM kv_gapremark; DELETE FROM kv_targetposition WHERE positionid = 'P5';"
                     "UPDATE kv_targetposition SET iscurrent = true");
        Store("E1", "P1", "CURRENT", current);
        Store("E1", "P2", "TARGET", target);
        s->cmdCancel_Click();
        Pick("E1");
        ASSERT_EQ(s->grdTarget->maxRows(), 3);
        testdb::psql(c.other);
        s->txtCRemark->setPlainText("only a remark");
        ui->expectMessage("914");
        s->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(StoredScores("E1", "P1", "CURRENT"), c.current);
        EXPECT_EQ(StoredRemark("E1", "P1", "CURRENT"), "<none>");
        EXPECT_EQ(StoredScores("E1", "P2", "TARGET"), c.target);
        EXPECT_EQ(TargetRecords("E1"), c.targets);
        EXPECT_EQ(s->txtCRemark->toPlainText(), "");
        if (!c.complete)
            continue;
        s->txtCRemark->setPlainText("only a remark");
        s->cmdUpdate_Click();
        EXPECT_EQ(StoredRemark("E1", "P1", "CURRENT"), "only a remark");
        EXPECT_EQ(StoredScores("E1", "P1", "CURRENT"), c.current);
        EXPECT_EQ(TargetRecords("E1"), c.targets);
    }
}

// A search or a target position whose read met a lost connection leaves nothing to save: the
// typed id stays to be searched again, the save of a target side that was never read stores
// nothing ("913"), and the same choice once connected reads the side.
TEST_F(GapScreen, AReadThatMetALostConnectionIsNeverSavedAndDoneAgainLoads)
{
    const auto cut = [] { testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid())); };
    s->emp->cboEmpID->setEditText("E2");
    cut();
    ui->expectBox("has been lost", AnswerYes);
    testdb::RunAsUserAction([&] { s->emp->cmdEmpIDSearch->click(); });
    ui->verify();
    EXPECT_EQ(s->emp->cboEmpID->currentText(), "E2");
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    s->emp->cmdEmpIDSearch->click();
    EXPECT_EQ(s->emp->admittedId(), "E2");
    EXPECT_EQ(s->grdCurrent->maxRows(), 3);

    Store("E1", "P2", "TARGET", "S2=10,S3=20,S4=30");
    Pick("E1");
    for (int row = 1; row <= 3; ++row)
        s->grdCurrent->setText(3, row, QString::number(row));
    s->tabGap->setCurrentIndex(1);
    const int p5 = s->cboTargetPosition->findText("P5", Qt::MatchEndsWith);
    ASSERT_GE(p5, 0);
    cut();
    ui->expectBox("has been lost", AnswerYes);
    testdb::RunAsUserAction([&] { Choose(s->cboTargetPosition, p5); });
    ui->verify();
    EXPECT_EQ(s->grdTarget->maxRows(), 0);
    ui->expectMessage("913");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(TargetRecords("E1"), "P2:1");
    EXPECT_EQ(StoredScores("E1", "P1", "CURRENT"), "");
    Choose(s->cboTargetPosition, p5);
    EXPECT_EQ(s->grdTarget->maxRows(), 2);
}
