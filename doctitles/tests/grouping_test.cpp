// The grouping of sub titles under a main title: what the movers save, what a failed save
// leaves, and when the screen takes typing and saves.
#include "doctitles/frmGrpDocTitleMainSub.h"
#include "doctitles/tests/doctitlesfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

class DocTitleGrouping : public DocTitleScreens {
protected:
    // A screen on ORG1 with the main title USED loaded by its id.
    static std::unique_ptr<frmGrpDocTitleMainSub> Loaded()
    {
        auto s = std::make_unique<frmGrpDocTitleMainSub>();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, "ORG1"));
        s->cboKey->setEditText("used");
        s->Search(true);
        return s;
    }
    // Runs moves such as "+OFF" (add one), "-USED" (remove one), "++" (add all), "--" (remove all).
    static void Move(frmGrpDocTitleMainSub& s, const QString& moves)
    {
        for (const QString& m : moves.split(u' ', Qt::SkipEmptyParts)) {
            if (m == "++") {
                s.cmdAddAll->click();
            } else if (m == "--") {
                s.cmdRemoveAll->click();
            } else if (m.startsWith(u'+')) {
                MarkItems(s.lstLeft, {m.mid(1)});
                s.cmdAdd1->click();
            } else {
                MarkItems(s.lstRight, {m.mid(1)});
                s.cmdRemove1->click();
            }
        }
    }
};

} // namespace

// The sub titles sort by description: Free title, Off title, Used title, xAny bait.
TEST_F(DocTitleGrouping, MovesAreSavedAsTheMainTitlesWholeSetAndReadBack)
{
    struct Case { const char* moves; QStringList saved; QStringList selectedOrder; };
    const Case cases[] = {
        {"", {"USED"}, {"USED"}},
        {"+FREE", {"FREE", "USED"}, {"FREE", "USED"}},
        {"+XANY +OFF", {"OFF", "USED", "XANY"}, {"OFF", "USED", "XANY"}},
        {"++", {"FREE", "OFF", "USED", "XANY"}, {"FREE", "OFF", "USED", "XANY"}},
        {"++ -FREE -USED", {"OFF", "XANY"}, {"OFF", "XANY"}},
        {"-USED", {}, {}},   // an empty selected list removes every pair
        {"++ --", {}, {}},
        {"+OFF -OFF -USED +USED", {"USED"}, {"USED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        Seed();
        auto s = Loaded();
        ASSERT_EQ(s->EditMode, "UPD");
        ASSERT_EQ(ItemCodes(s->lstRight), QStringList{"USED"});
        Move(*s, QString::fromLatin1(c.moves));
        EXPECT_EQ(s->lstLeft->count() + s->lstRight->count(), 4);
        s->cmdUpdate->click();
        EXPECT_EQ(s->EditMode, "");
        EXPECT_FALSE(s->cmdUpdate->isEnabled());
        EXPECT_EQ(s->lstRight->count(), 0);
        EXPECT_EQ(Grouped("USED"), c.saved);

        s->cboGrpDesc->setEditText("Used");   // found again, by description this time
        s->Search(false);
        EXPECT_EQ(s->cboKey->currentText(), "USED");
        EXPECT_EQ(ItemCodes(s->lstRight), c.selectedOrder);
        EXPECT_EQ(s->lstLeft->count(), 4 - c.selectedOrder.size());
    }
}

// Another workstation removed a sub title after the lists were read: the save stops at that
// pair, and the main title keeps its old set; no "saved", the screen stays as it was.
TEST_F(DocTitleGrouping, ASaveFailingOnItsSecondPairLeavesTheOldSet)
{
    auto s = Loaded();
    Move(*s, "++");
    ASSERT_EQ(ItemCodes(s->lstRight), QStringList({"FREE", "OFF", "USED", "XANY"}));
    testdb::psql(QStringLiteral("DELETE FROM kv_doctitlesub WHERE titleid = 'OFF'"));
    ui->expectBox("\"OFF\" does not exist");
    s->cmdUpdate->click();
    EXPECT_EQ(Grouped("USED"), QStringList{"USED"});
    EXPECT_EQ(ShownHint(), "");   // the box ended the save
    EXPECT_EQ(s->EditMode, "UPD");
    EXPECT_EQ(s->lstRight->count(), 4);
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
}

TEST_F(DocTitleGrouping, AnOrganisationChangeDropsTheLoadedTitleAndSwitchesUpdateOff)
{
    auto s = Loaded();
    ASSERT_TRUE(s->cmdUpdate->isEnabled());
    Move(*s, "++");
    ASSERT_TRUE(SelectOrganisation(s->cboOrgan, "ORG2"));
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(s->cboKey->currentText(), "");
    EXPECT_EQ(s->lstLeft->count() + s->lstRight->count(), 0);
    EXPECT_EQ(Grouped("USED"), QStringList{"USED"});
}

TEST_F(DocTitleGrouping, ALoadedTitleTakesNoTypingInEitherComboUntilEsc)
{
    auto s = Loaded();
    EXPECT_EQ(s->cboGrpDesc->currentText(), "Used title");
    for (QComboBox* c : {s->cboKey, s->cboGrpDesc}) {
        const QString before = c->currentText();
        key(c, Qt::Key_X, "x");
        key(c, Qt::Key_Backspace);
        key(c, Qt::Key_Return, "\r");
        EXPECT_EQ(c->currentText(), before) << c->objectName().toStdString();
        EXPECT_EQ(s->EditMode, "UPD");
    }
    key(s->cboGrpDesc, Qt::Key_Escape);
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(s->cboKey->currentText(), "");
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    key(s->cboKey, Qt::Key_U, "U");   // typing is taken again
    EXPECT_EQ(s->cboKey->currentText(), "U");
}

TEST_F(DocTitleGrouping, LabelsAndNames)
{
    frmGrpDocTitleMainSub s;
    EXPECT_EQ(s.windowTitle(), "Doc Title Grouping");
    EXPECT_EQ(s.lblKey->text(), "Doc TitleID");
    EXPECT_EQ(s.lblLeft->text(), "Available Sub Title");
    EXPECT_EQ(s.cmdRemoveAll->toolTip(), "Remove all");
    EXPECT_EQ(s.cmdGrpSearch2->toolTip(), "Search");
    EXPECT_EQ(s.cboKey->objectName(), "cboTitleID");
    EXPECT_EQ(s.cboGrpDesc->objectName(), "cboDesc");
    EXPECT_EQ(s.lstRight->objectName(), "lstSTitle");
}
