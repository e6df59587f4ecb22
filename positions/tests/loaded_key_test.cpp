// The structures of a loaded position and the loaded position itself are what Update writes:
// another position's id pasted, dropped or set into the key box after the load, or after a
// refused save, moves nothing.
#include "positions/frmGrpPositionComp.h"
#include "positions/frmPosition.h"
#include "positions/tests/positionsfixture.h"

#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Checks that once a position is loaded for update, the key box stays locked to the loaded id and
// each save writes to that id. The fixture gives two positions structures with scores. Load
// selects the organisation, types an id, searches and requires UPD mode. Stored reads one
// position's structures back as sorted "sub:score" strings. Each test loads P1, tries to move the
// key by paste, typing or a direct setEditText, then saves and compares both positions; P2's three
// rows must stay exactly as they were seeded.
class PositionLoadedKey : public PositionsFixture {
protected:
    void SetUp() override
    {
        PositionsFixture::SetUp();
        QueryValue("INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score) VALUES"
                   " ('ORGP', 'P1', 'S1', 60), ('ORGP', 'P1', 'S2', 70),"
                   " ('ORGP', 'P2', 'S1', 10), ('ORGP', 'P2', 'S2', 20), ('ORGP', 'P2', 'S3', 30)");
    }
    static QStringList Stored(const char* position)
    {
        // Rows come back ordered by comsubid, so the expected lists in the tests are written in
        // S1, S2, S3 order.
        return QueryRows("SELECT comsubid::text || ':' || score FROM kv_positioncomp"
                         " WHERE regisno = 'ORGP' AND positionid = ? ORDER BY comsubid",
                         {QString::fromLatin1(position)});
    }
    static void Load(AssignScreen& s, const QString& id)
    {
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGP"));
        s.cboKey->setEditText(id);
        s.cmdGrpSearch1->click();
        ASSERT_EQ(s.EditMode, "UPD");
    }
};

TEST_F(PositionLoadedKey, AnotherPositionsIdInTheKeyBoxLeavesItsStructuresAsTheyWere)
{
    frmGrpPositionComp s;
    Load(s, "P1");
    // pasteInto returns the box's text after the paste, so getting "P1" back shows the paste was
    // refused; the description box likewise keeps the loaded Clerk.
    EXPECT_EQ(testui::pasteInto(s.cboKey, "P2"), "P1");
    EXPECT_EQ(testui::pasteInto(s.cboGrpDesc, "Manager"), "Clerk");
    MarkItems(s.lstRight, {"S2"});
    s.cmdRemove1->click();
    s.cboKey->setEditText("P2");   // a text set from elsewhere
    s.cmdUpdate->click();
    // S2 was removed from P1's list, so Update replaces P1's set with S1 alone at its seeded 60,
    // although the box showed P2 when Update ran.
    EXPECT_EQ(Stored("P1"), QStringList{"S1:60"});
    EXPECT_EQ(Stored("P2"), (QStringList{"S1:10", "S2:20", "S3:30"}));
}

TEST_F(PositionLoadedKey, ARefusedScoreKeepsTheKeyLockedAndTheNextSaveWritesTheLoadedPosition)
{
    frmPositionCompScore s;
    Load(s, "P1");
    ASSERT_EQ(s.grdComp->maxRows(), 2);
    // The cell edited here holds S1's score, as the final check (S1:55) shows; 101 is over the
    // limit, so the save is refused and the screen must stay in UPD.
    s.grdComp->setText(2, 1, "101");
    ui->expectMessage(MsgScoreOver100);
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(testui::pasteInto(s.cboKey, "P2"), "P1");
    // A backspace followed by P and 2 is sent as real key presses; the check after the loop
    // expects the text still to read P1.
    for (const QChar c : QStringLiteral("\bP2")) {   // typed over it
        QKeyEvent key(QEvent::KeyPress, c == u'\b' ? int(Qt::Key_Backspace) : int(c.unicode()), Qt::NoModifier,
                      c == u'\b' ? QString() : QString(c));
        QApplication::sendEvent(s.cboKey, &key);
    }
    EXPECT_EQ(s.cboKey->currentText(), "P1");
    // Even with P2 set directly into the box, the second save writes P1 (S1 becomes 55, S2 keeps
    // 70) and leaves P2 as it was.
    s.cboKey->setEditText("P2");
    s.grdComp->setText(2, 1, "55");
    s.cmdUpdate->click();
    EXPECT_EQ(Stored("P1"), (QStringList{"S1:55", "S2:70"}));
    EXPECT_EQ(Stored("P2"), (QStringList{"S1:10", "S2:20", "S3:30"}));
}

TEST_F(PositionLoadedKey, ThePositionEditWritesAndDeletesTheLoadedPositionOnly)
{
    QueryValue("DELETE FROM kv_positioncomp");
    const auto positions = [] {
        return QueryRows("SELECT positionid || ':' || description || ':' || remark FROM kv_position"
                         " WHERE regisno = 'ORGP' ORDER BY 1");
    };
    frmPosition2 f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, "ORGP"));
    f.cboID->setEditText("P1");
    f.cmdSrcID->click();
    ASSERT_EQ(f.EditMode, "UPD");
    EXPECT_EQ(testui::pasteInto(f.cboID, "P2"), "P1");
    f.cboID->setEditText("P2");
    f.txtRemark->setText("r2");
    f.cmdUpdate->click();
    // Only P1's remark changed to r2; P2 keeps Manager and an empty remark, so the save went to
    // the loaded id despite P2 in the box.
    EXPECT_EQ(positions(), (QStringList{"P1:Clerk:r2", "P2:Manager:", "P3:Retired post:"}));

    f.cboID->setEditText("P1");
    f.cmdSrcID->click();
    f.cboID->setEditText("P2");
    // After reloading P1 and setting P2 into the box, the confirmed delete must remove P1 and
    // leave P2 and P3.
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    f.cmdDelete->click();
    ui->verify();
    EXPECT_EQ(positions(), (QStringList{"P2:Manager:", "P3:Retired post:"}));
}

} // namespace
