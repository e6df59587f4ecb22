// The position list and edit screens.
#include "positions/frmPosition.h"
#include "positions/tests/positionsfixture.h"

#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Tests the position list screen (frmPosition1) and edit screen (frmPosition2) on organisation
// ORGP. row reads one stored position as id|description|remark|status and gives an empty string
// when none matches; editor opens the edit screen on ORGP, and load types an id and runs the
// search. The tests go through Add, Update and Delete, checking EditMode, which fields are enabled
// and what is stored.
class PositionScreens : public PositionsFixture {
protected:
    static QString row(const QString& id)
    {
        return QueryValue("SELECT positionid::text || '|' || description::text || '|' || remark || '|' || status"
                          " FROM kv_position WHERE regisno = 'ORGP' AND positionid = ?", {id});
    }
    static std::unique_ptr<frmPosition2> editor()
    {
        auto e = std::make_unique<frmPosition2>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, "ORGP"));
        return e;
    }
    static void load(frmPosition2& e, const QString& id)
    {
        e.cboID->setEditText(id);
        e.cmdSrcID->click();
    }
};

} // namespace

TEST_F(PositionScreens, AddStoresWhatFitsAndRefusesWhatDoesNot)
{
    struct Case {
        QString id, desc, remark, refusal;
    };
    // Ids of 10 characters, descriptions of 50 and remarks of 20 are stored; one more character is
    // refused. p1 clashes with P1 and CLERK with Clerk, so both matches ignore case, and quotes, %
    // and _ are stored literally.
    const QList<Case> cases = {
        {"ABCDEFGHIJ", QString(50, u'd'), QString(20, u'r'), QString()},
        {"ABCDEFGHIJK", "Eleven", "", MsgTooLong},
        {"X51", QString(51, u'e'), "", MsgTooLong},
        {"  ", "Blank", "", MsgRequiredField},
        {"p1", "Again", "", MsgRecordExists},
        {"NEW", "CLERK", "", MsgDuplicateEntry},
        {"Q1", "A\"B O'Brien %_", "x'\"y", QString()},
    };
    auto e = editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // One editor serves all cases: a refusal must leave it in ADD with the typed id kept and
        // the remark enabled, while a save clears the id, empties the mode and disables the
        // remark.
        e->cmdAdd_Click();
        EXPECT_TRUE(e->txtRemark->isEnabled());
        e->cboID->setEditText(c.id);
        e->cboDescription->setEditText(c.desc);
        e->txtRemark->setText(c.remark);
        if (!c.refusal.isEmpty())
            ui->expectMessage(c.refusal);
        e->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(e->EditMode, c.refusal.isEmpty() ? QString() : QStringLiteral("ADD"));
        EXPECT_EQ(e->cboID->currentText(), c.refusal.isEmpty() ? QString() : c.id);
        EXPECT_EQ(e->txtRemark->isEnabled(), !c.refusal.isEmpty());
    }
    EXPECT_EQ(row("ABCDEFGHIJ"), "ABCDEFGHIJ|" + QString(50, u'd') + u'|' + QString(20, u'r') + "|1");
    EXPECT_EQ(row("Q1"), "Q1|A\"B O'Brien %_|x'\"y|1");
    // NEW was refused for its duplicate description, so nothing was stored under it.
    EXPECT_EQ(row("NEW"), "");
}

TEST_F(PositionScreens, LoadShowsRemarkAndStatusWhichSurvivesTheReset)
{
    auto e = editor();
    // Lowercase p3 still loads the inactive P3; Initialize keeps the inactive option selected
    // while disabling the remark.
    load(*e, "p3");
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_TRUE(e->optInActive->isChecked());
    e->Initialize();
    EXPECT_TRUE(e->optInActive->isChecked());
    EXPECT_FALSE(e->txtRemark->isEnabled());
    load(*e, "P1");
    EXPECT_EQ(e->txtRemark->text(), "r1");
    e->txtRemark->setText("changed");
    e->cmdUpdate_Click();
    EXPECT_EQ(row("P1"), "P1|Clerk|changed|1");
}

TEST_F(PositionScreens, DeleteAnsweredNoOrRefusedThenUpdateKeepsThePosition)
{
    // E1 is given a record in P1, so P1 is in use and its confirmed delete is refused with
    // MsgInUse.
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {"ORGP", "E1", "P1", "1", "01/01/1900", "01/01/2020", "", "ADD"}), "ok");
    auto e = editor();
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        load(*e, inUse ? "P1" : "P2");
        if (inUse)
            ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
        else
            ui->expectMessage(MsgConfirmDelete, AnswerNo);
        e->cmdDelete_Click();
        ui->verify();
        // Whether declined or refused, the screen stays in UPD with the position loaded, and the
        // Update that follows must not remove it.
        EXPECT_EQ(e->EditMode, "UPD");
        e->cmdUpdate_Click();
        EXPECT_NE(row(inUse ? "P1" : "P2"), "");
    }
}

TEST_F(PositionScreens, ListDeletesTickedRowsAndNamesTheRefusedDescription)
{
    ASSERT_EQ(State("sp_kv_insUpdDelEmpPosition", {"ORGP", "E1", "P1", "1", "01/01/1900", "01/01/2020", "", "ADD"}), "ok");
    frmPosition1 list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, "ORGP"));
    ASSERT_EQ(list.grid->maxRows(), 3);
    EXPECT_EQ(list.grid->text(4, 1), "r1");
    // Ticks P1 and P2: P2 is deleted, while P1, in use, stays and is named by its description at
    // the end of the message.
    list.grid->clickCell(1, 1);
    list.grid->clickCell(1, 2);
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rClerk")) << ui->shown.last().text.toStdString();
    ASSERT_EQ(list.grid->maxRows(), 2);
    EXPECT_EQ(row("P2"), "");
    EXPECT_FALSE(list.cmdPrint && list.cmdPrint->isVisible());
}
