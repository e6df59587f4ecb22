// The required structures of a position and their scores: the assignment screen whose items
// carry the score, and the score grid.
#include "positions/frmGrpPositionComp.h"
#include "positions/tests/positionsfixture.h"

#include "core/helpers.h"
#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace {

class StructureScreens : public PositionsFixture {
protected:
    void SetUp() override
    {
        PositionsFixture::SetUp();
        // Every test here starts with P1 holding S1 scored 60 and S2 scored 70, so S3 is the only
        // active structure left to add.
        QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
                   " ('ORGP', 'P1', 'S1', 60), ('ORGP', 'P1', 'S2', 70)");
    }
    // The stored structures of P1 as "code:score", by code.
    static QStringList stored()
    {
        // The text cast joined with ':' turns a row into a value such as "S1:60", and ordering by
        // comsubid lets the result be compared with a literal list.
        return QueryRows("SELECT comsubid::text || ':' || score FROM kv_positioncomp"
                         " WHERE regisno = 'ORGP' AND positionid = 'P1' ORDER BY comsubid");
    }
    // Works for either screen because both expose cboOrgan, cboKey, cmdGrpSearch1 and EditMode. As
    // a gtest fatal assertion in a helper, a failure returns only from load, and the calling test
    // continues.
    template <typename Screen>
    static void load(Screen& s, const QString& id)
    {
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGP"));
        s.cboKey->setEditText(id);
        s.cmdGrpSearch1->click();
        ASSERT_EQ(s.EditMode, "UPD");
    }
};

} // namespace

// Items are laid out as a description padded to 30 characters, a 10-character score field, and the
// code right-justified in 10. ItemScore reads the leading number of the score field, so "12abc"
// gives 12, "0085" gives 85, and blank or "abc" give 0.
TEST(PositionStructureItems, TheScoreIsTheLeadingNumberBeforeTheCode)
{
    struct Case {
        const char* score;   // the 10 characters before the code
        double value;
    };
    const Case cases[] = {{"        60", 60}, {"          ", 0}, {"abc       ", 0}, {"   85.6   ", 85.6},
                          {"12abc     ", 12}, {"     40000", 40000}, {"0085      ", 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_DOUBLE_EQ(ItemScore(QString("Sub One").leftJustified(30) + c.score + QString("S1").rightJustified(10)), c.value);
    }
}

TEST_F(StructureScreens, MoverSequencesSaveTheSelectedSetWithTheItemsScores)
{
    struct Case {
        const char* what;
        std::function<void(frmGrpPositionComp&)> moves;
        QStringList saved;
    };
    // A structure moved in from the left list is saved with score 0. S2, removed and then added
    // back in the fourth case, keeps its former 70.
    const Case cases[] = {
        {"nothing moved keeps both scores", [](frmGrpPositionComp&) {}, {"S1:60", "S2:70"}},
        {"moved in takes 0", [](frmGrpPositionComp& s) { MarkItems(s.lstLeft, {"S3"}); s.cmdAdd1->click(); },
         {"S1:60", "S2:70", "S3:0"}},
        {"removed is gone", [](frmGrpPositionComp& s) { MarkItems(s.lstRight, {"S2"}); s.cmdRemove1->click(); },
         {"S1:60"}},
        {"all removed, one back", [](frmGrpPositionComp& s) {
             s.cmdRemoveAll->click();
             MarkItems(s.lstLeft, {"S2"});
             s.cmdAdd1->click();
         },
         {"S2:70"}},
        {"all removed", [](frmGrpPositionComp& s) { s.cmdRemoveAll->click(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The set is seeded again before each case, so one case's save cannot carry into the next.
        QueryValue("DELETE FROM kv_positioncomp WHERE regisno = 'ORGP' AND positionid = 'P1'");
        QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
                   " ('ORGP', 'P1', 'S1', 60), ('ORGP', 'P1', 'S2', 70)");
        frmGrpPositionComp s;
        load(s, "P1");
        // S4 shows in neither list because its status is '0'.
        EXPECT_EQ(ItemCodes(s.lstLeft), QStringList{"S3"});   // S4 is inactive
        EXPECT_EQ(ItemCodes(s.lstRight), (QStringList{"S1", "S2"}));
        c.moves(s);
        s.cmdUpdate->click();
        EXPECT_EQ(stored(), c.saved);
        // A successful save leaves EditMode empty.
        EXPECT_EQ(s.EditMode, "");
        EXPECT_EQ(ShownHint(), HintText("012"));   // the reset after the save keeps it
    }
}

TEST_F(StructureScreens, ARefusedOrFailedSaveKeepsTheStoredSetAndTheLists)
{
    frmGrpPositionComp s;
    load(s, "P1");
    // A score the database cannot keep is refused before any write.
    for (const char* score : {"       101", "     40000"}) {
        SCOPED_TRACE(score);
        s.lstRight->addItem(QString("Odd").leftJustified(30) + score + QString("S3").rightJustified(10));
        ui->expectMessage(MsgScoreOver100);
        s.cmdUpdate->click();
        ui->verify();
        EXPECT_EQ(stored(), (QStringList{"S1:60", "S2:70"}));
        EXPECT_EQ(s.lstRight->count(), 3);
        delete s.lstRight->findItems("Odd", Qt::MatchStartsWith).value(0);
    }
    // A write that fails at the second item rolls the whole save back.
    s.cmdRemoveAll->click();
    MarkItems(s.lstLeft, {"S1"});
    s.cmdAdd1->click();
    // NOSUCH is no sub competency of ORGP, so writing this item fails while S1, added just before
    // it, is in the same save.
    s.lstRight->addItem(QString("Zed, gone").leftJustified(30) + QString("5").rightJustified(10) + QString("NOSUCH").rightJustified(10));
    ui->expectBox("");
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(stored(), (QStringList{"S1:60", "S2:70"}));
    // The list keeps S1 and the item that could not be written, and the status bar does not show
    // the success hint "012".
    EXPECT_EQ(s.lstRight->count(), 2);
    EXPECT_NE(ShownHint(), HintText("012"));
}

TEST_F(StructureScreens, TheScoreGridSavesEveryRowOrNone)
{
    struct Case {
        const char* what;
        QStringList typed;   // the scores of S1, S2 (rows 1, 2)
        QString refusal;
        QStringList saved;
    };
    // Leading zeros are dropped ("085" gives 85, the twenty-digit "…07" gives 7). Values over 100,
    // a twenty-digit one included, are refused, and so are blank and non-numeric entries. Any
    // refusal leaves both stored scores alone, even when the bad value is in the last row.
    const Case cases[] = {
        {"100 and a leading zero", {"100", "085"}, {}, {"S1:100", "S2:85"}},
        {"101 in the last row writes nothing", {"50", "101"}, MsgScoreOver100, {"S1:60", "S2:70"}},
        {"a long number", {"50", "00000000000000000007"}, {}, {"S1:50", "S2:7"}},
        {"a huge number", {"50", "99999999999999999999"}, MsgScoreOver100, {"S1:60", "S2:70"}},
        {"blank", {"", "50"}, MsgRequiredField, {"S1:60", "S2:70"}},
        {"text", {"50", "5a"}, MsgNotNumeric, {"S1:60", "S2:70"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryValue("UPDATE kv_positioncomp SET score = CASE comsubid WHEN 'S1' THEN 60 ELSE 70 END"
                   " WHERE regisno = 'ORGP' AND positionid = 'P1'");
        frmPositionCompScore s;
        load(s, "P1");
        // Rows 1 and 2 hold S1 and S2 in that order, which matches the order of the typed list;
        // column 2 holds the score.
        ASSERT_EQ(s.grdComp->maxRows(), 2);
        for (int row = 1; row <= 2; ++row)
            s.grdComp->setText(2, row, c.typed[row - 1]);
        if (!c.refusal.isEmpty())
            ui->expectMessage(c.refusal);
        s.cmdUpdate->click();
        ui->verify();
        EXPECT_EQ(stored(), c.saved);
        // A save empties the grid to 0 rows, while a refusal keeps both rows as typed.
        EXPECT_EQ(s.grdComp->maxRows(), c.refusal.isEmpty() ? 0 : 2);   // a refusal keeps the entries
    }
}

TEST_F(StructureScreens, AScoreRowWhoseStructureWentAwayStoresNothingAndTheGridShowsWhatIsStored)
{
    // S3 gives the grid a third row when it loads. Deleting S3 afterwards acts as a change made
    // elsewhere between the read and the save.
    QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES ('ORGP', 'P1', 'S3', 10)");
    frmPositionCompScore s;
    load(s, "P1");
    ASSERT_EQ(s.grdComp->maxRows(), 3);
    QueryValue("DELETE FROM kv_positioncomp WHERE comsubid = 'S3'");   // another workstation
    for (int row = 1; row <= 3; ++row)
        s.grdComp->setText(2, row, "99");
    // Rows S1 and S2 still exist, yet their 99s are not stored either, so the refusal covers the
    // whole grid.
    ui->expectMessage("914");   // the structure went since the grid was read
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(stored(), (QStringList{"S1:60", "S2:70"}));
    // Read again, the grid shows the position's structures as stored.
    EXPECT_EQ(s.grdComp->maxRows(), 2);
    EXPECT_EQ(s.grdComp->text(2, 1), "60");
}

// Two workstations on one position: the save of the one that read the position's structures
// before the other saved them stores nothing ("914"), on either screen, and the other's stays;
// then its lists show what is stored, and the same change made again is saved.
TEST_F(StructureScreens, ASaveAfterAnotherWorkstationsSaveOfThePositionStoresNothing)
{
    struct Workstation {
        frmGrpPositionComp assign;
        frmPositionCompScore score;
    };
    using Action = std::function<void(Workstation&)>;
    // Sets the score only on the row whose column-1 text gives the code through CodeRight(…, 10),
    // then saves the score screen.
    const auto scoreOf = [](const char* code, const char* value) -> Action {
        return [=](Workstation& w) {
            for (int row = 1; row <= w.score.grdComp->maxRows(); ++row)
                if (CodeRight(w.score.grdComp->text(1, row), 10) == QLatin1String(code))
                    w.score.grdComp->setText(2, row, value);
            w.score.cmdUpdate->click();
        };
    };
    const Action addS3 = [](Workstation& w) {
        MarkItems(w.assign.lstLeft, {"S3"});
        w.assign.cmdAdd1->click();
        w.assign.cmdUpdate->click();
    };
    const Action removeS2 = [](Workstation& w) {
        MarkItems(w.assign.lstRight, {"S2"});
        w.assign.cmdRemove1->click();
        w.assign.cmdUpdate->click();
    };
    struct Case {
        const char* what;
        Action first, second;
        QStringList stored, after;
    };
    // Workstation a saves first, and b's first save, made from its older read, is refused. In "two
    // scores", a stores S1:65 and b's S2:75 is refused. b's retry then works from a fresh read
    // that already holds S1:65, so it gives S1:65 and S2:75.
    const Case cases[] = {
        {"two scores", scoreOf("S1", "65"), scoreOf("S2", "75"), {"S1:65", "S2:70"}, {"S1:65", "S2:75"}},
        {"two structures moved", addS3, removeS2, {"S1:60", "S2:70", "S3:0"}, {"S1:60", "S3:0"}},
        {"a score, then structures", scoreOf("S1", "90"), addS3, {"S1:90", "S2:70"}, {"S1:90", "S2:70", "S3:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryValue("DELETE FROM kv_positioncomp WHERE regisno = 'ORGP' AND positionid = 'P1'");
        QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
                   " ('ORGP', 'P1', 'S1', 60), ('ORGP', 'P1', 'S2', 70)");
        // Both workstations load both screens before any save, so all four screens hold the same
        // read of P1.
        Workstation a, b;
        for (Workstation* w : {&a, &b}) {
            load(w->assign, "P1");
            load(w->score, "P1");
        }
        c.first(a);
        ASSERT_EQ(stored(), c.stored);
        ui->expectMessage("914");
        c.second(b);
        ui->verify();
        EXPECT_EQ(stored(), c.stored);
        c.second(b);
        EXPECT_EQ(stored(), c.after);
    }
}

// Descriptions of 50 characters: at 1280 x 1024 both lists show every item whole, description,
// score and code; at 800 x 600, where two such lists do not fit side by side, each scrolls
// across to the end of its items.
TEST_F(StructureScreens, TheListsShowTheWholeItemAtBothDisplaySizes)
{
    // rpad fills each description with a space and repeated 'Leadership ' up to 50 characters.
    // With the score and code fields, every item is then at least 60 characters after trimming.
    QueryValue("UPDATE kv_competencysub SET description = rpad(description || ' ', 50, 'Leadership ')");
    mdiMain* main = MainWindow();
    ASSERT_TRUE(main);
    for (const QSize size : {QSize(800, 600), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        main->showNormal();
        // Subtracting the frame's extra size makes the whole framed window, not just its client
        // area, match the target size.
        main->resize(size - (main->frameGeometry().size() - main->size()));
        main->move(0, 0);
        QApplication::processEvents();
        auto* s = new frmGrpPositionComp;
        QMdiSubWindow* sub = MainMdiArea()->addSubWindow(s);
        sub->show();
        QApplication::processEvents();
        load(*s, "P1");
        // Extra event passes let layouts and scroll ranges settle before anything is measured.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (QListWidget* l : {s->lstLeft, s->lstRight}) {
            ASSERT_GT(l->count(), 0);
            // The margin allows the focus-frame horizontal margin plus one pixel on each side of
            // the text.
            const int margin = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
            for (int i = 0; i < l->count(); ++i) {
                const QString text = l->item(i)->text();
                ASSERT_GE(text.trimmed().size(), 60) << text.toStdString();
                const int need = l->fontMetrics().horizontalAdvance(text) + margin;
                // At 800 wide the horizontal scroll range is added to the viewport width, so an
                // item counts as shown if scrolling reaches its end. At 1280 the viewport alone
                // must hold the item.
                const int reach = l->viewport()->width() + (size.width() > 800 ? 0 : l->horizontalScrollBar()->maximum());
                EXPECT_LE(need, reach) << l->objectName().toStdString() << " " << text.toStdString();
            }
        }
        // The sub window is closed and deleted so that the next size starts with a new screen.
        sub->close();
        delete sub;
    }
}
