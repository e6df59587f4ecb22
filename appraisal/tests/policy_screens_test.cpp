// The development policy list and its edit screen.
#include "appraisal/tests/appraisalfixture.h"

#include "appraisal/frmDevPolicy.h"
#include "appraisal/frmDevPolicyDetail.h"
#include "core/dberrors.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class PolicyScreens : public AppraisalFixture {
protected:
    static QString Policies()
    {
        return QueryRows("SELECT groupby || ':' || groupid || ':' || levelid || '=' || trim_scale(objweight) || '/'"
                         " || trim_scale(compweight) FROM kv_devpolicy ORDER BY 1")
            .join(u';');
    }
    static void Policy(const QString& by, const QString& unit, const QString& level, const QString& ow, const QString& cw)
    {
        ASSERT_EQ(State("sp_kv_insUpdDelPolicyType", {"ORGA", by, unit, level, ow, cw, "ADD"}), "ok");
    }
    static std::unique_ptr<frmDevPolicy> Editor(const QString& groupBy = "ORG", const QString& unit = QString())
    {
        auto e = std::make_unique<frmDevPolicy>();
        e->show();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, "ORGA"));
        Pick(e->cboGroupBy, groupBy);
        if (!unit.isEmpty())
            Pick(e->cboGroupID, unit);
        return e;
    }
    static void Pick(QComboBox* cbo, const QString& code)
    {
        EXPECT_TRUE(LocateComboItem(cbo, code, 10, "R")) << code.toStdString();
    }
    static QString Buttons(const frmDevPolicy* e)
    {
        QString out;
        for (const QPushButton* b : {e->cmdAdd, e->cmdUpdate, e->cmdDelete})
            out += b->isEnabled() ? u'1' : u'0';
        return out + (e->txtOW->isEnabled() ? "+" : "-");
    }
};

TEST_F(PolicyScreens, AddingChecksTheWeightagesAndTheKey)
{
    Policy("ORG", "", "L2", "50", "50");
    struct Case {
        QString level, ow, cw, msg, saved;
    };
    const QList<Case> cases = {
        {"L1", "60", "41", "269", ""},
        {"L1", "60", "", "200", ""},
        {"L1", "6O", "40", "206", ""},     // a paste passes the key filter, not the check
        {"L2", "60", "40", "202", ""},
        {"L1", "60.5", "39.5", "", "ORG::L1=60.5/39.5"},
        {"~~ALL~~", "100", "0", "", "ORG::~~ALL~~=100/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.level + " " + c.ow + "/" + c.cw).toStdString());
        auto e = Editor();
        EXPECT_TRUE(e->cboGroupID->isHidden());
        EXPECT_TRUE(e->lblGroupID->isHidden());
        e->cmdAdd_Click();
        Pick(e->cboLevelID, c.level);
        e->txtOW->setText(c.ow);
        e->txtCW->setText(c.cw);
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        EXPECT_EQ(Policies().remove("ORG::L2=50/50").remove(u';'), c.saved);
        EXPECT_EQ(e->EditMode, c.msg.isEmpty() ? "UPD" : "ADD");
        if (c.msg == "269") {
            EXPECT_EQ(ui->shown.last().text.right(2), ". ");   // extra text one blank
        }
        testdb::psql("DELETE FROM kv_devpolicy WHERE levelid <> 'L2'");
    }
}

TEST_F(PolicyScreens, ChoosingAUnitAndLevelLoadsItsPolicyForUpdateAndDelete)
{
    Policy("DIV", "DV1", "L1", "70", "30");
    auto e = Editor("DIV", "DV1");
    EXPECT_EQ(e->lblGroupID->text(), "Division");
    EXPECT_FALSE(e->cboGroupID->isHidden());
    Pick(e->cboLevelID, "L2");
    EXPECT_EQ(Buttons(e.get()), "100-");
    Pick(e->cboLevelID, "L1");
    Shot("frmDevPolicy", e.get());
    EXPECT_EQ(e->txtOW->text(), "70");
    EXPECT_EQ(Buttons(e.get()), "011+");
    // In UPD the check runs but does not refuse the key it finds.
    e->txtOW->setText("65");
    e->txtCW->setText("35");
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "DIV:DV1:L1=65/35");
    // A refused delete keeps the mode; then Update saves the shown policy as before.
    Pick(e->cboLevelID, "L1");
    ui->expectMessage("103", AnswerNo);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    e->txtOW->setText("64");
    e->txtCW->setText("36");
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "DIV:DV1:L1=64/36");
    Pick(e->cboLevelID, "L1");
    ui->expectMessage("103", AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Policies(), "");
    EXPECT_EQ(e->EditMode, "UPD");

    // The all-levels item, chosen while not adding, loads nothing and offers only Add.
    e->cmdAdd_Click();
    EXPECT_EQ(CodeRight(e->cboLevelID->itemText(0), 10), "~~ALL~~");
    EXPECT_EQ(e->cboLevelID->currentIndex(), -1);
    e->EditMode = "UPD";
    Choose(e->cboLevelID, 0);
    EXPECT_EQ(Buttons(e.get()), "100-");
    e->cmdCancel_Click();
    EXPECT_EQ(CodeRight(e->cboLevelID->itemText(0), 10), "L1");   // gone again
}

// An update of a policy that another workstation changed or removed after it was shown stores
// nothing: the other's weightages stay, and the screen then shows them (or no policy).
TEST_F(PolicyScreens, AnUpdateOfAPolicyChangedOnAnotherWorkstationStoresNothingAndShowsWhatIsStored)
{
    struct Case {
        const char* what;
        const char* other;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {"changed", "UPDATE kv_devpolicy SET objweight = 60, compweight = 40", "DIV:DV1:L1=60/40", "60/40"},
        {"removed", "DELETE FROM kv_devpolicy", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql("DELETE FROM kv_devpolicy");
        Policy("DIV", "DV1", "L1", "70", "30");
        auto e = Editor("DIV", "DV1");
        Pick(e->cboLevelID, "L1");
        ASSERT_EQ(e->txtOW->text(), "70");
        testdb::psql(c.other);
        e->txtOW->setText("65");
        e->txtCW->setText("35");
        ui->expectMessage("914");
        e->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(Policies(), c.stored);
        EXPECT_EQ(e->txtOW->text() + u'/' + e->txtCW->text(), c.shown);
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->cmdUpdate->isEnabled(), !c.stored.isEmpty());
    }
}

TEST_F(PolicyScreens, TheListOpensItsRowsAndDeletesTickedRowsTogether)
{
    Policy("ORG", "", "~~ALL~~", "60", "40");
    Policy("ORG", "", "L1", "50", "50");
    Policy("ORG", "", "L2", "40", "60");
    frmDevPolicyDetail list;
    list.show();
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, "ORGA"));
    EXPECT_TRUE(list.cboGroupID->isHidden());
    ASSERT_EQ(list.grid->maxRows(), 3);
    EXPECT_EQ(CodeRight(list.grid->text(2, 1), 10), "~~ALL~~");
    EXPECT_EQ(list.grid->text(3, 2), "50");
    Shot("frmDevPolicyDetail", &list);

    // A level's row opens on that level's policy; the all-levels row on none, with only Add.
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmDevPolicy*>(d);
        EXPECT_EQ(e->levelCode(), "L2");
        EXPECT_EQ(e->txtOW->text(), "40");
        EXPECT_EQ(Buttons(e), "011+");
        return 0;
    });
    list.openRow(3);
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmDevPolicy*>(d);
        EXPECT_EQ(e->cboLevelID->currentIndex(), -1);
        EXPECT_EQ(e->txtOW->text(), "");
        EXPECT_EQ(Buttons(e), "100-");
        return 0;
    });
    list.openRow(1);
    // Add opens the editor adding, on the list's group-by.
    Pick(list.cboGroupBy, "DIV");
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmDevPolicy*>(d);
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->groupByCode(), "DIV");
        EXPECT_EQ(e->groupCode(), "DV1");
        return 0;
    });
    list.cmdAdd_Click();
    Pick(list.cboGroupBy, "ORG");

    // A ticked row changed or removed on another workstation since the grid was read: nothing
    // is deleted, "914" says so and the grid shows what is stored, without ticks.
    list.grid->setValue(1, 1, "1");
    list.grid->setValue(1, 2, "1");
    testdb::psql("DELETE FROM kv_devpolicy WHERE levelid = 'L1'");
    ui->expectMessage("103", AnswerYes).expectMessage(MsgChangedElsewhere);
    list.cmdDelete_Click();
    EXPECT_EQ(Policies(), "ORG::L2=40/60;ORG::~~ALL~~=60/40");
    ASSERT_EQ(list.grid->maxRows(), 2);
    EXPECT_EQ(list.grid->value(1, 1), "0");
    list.grid->setValue(1, 1, "1");
    testdb::psql("UPDATE kv_devpolicy SET objweight = 45, compweight = 55 WHERE levelid = '~~ALL~~'");
    ui->expectMessage("103", AnswerYes).expectMessage(MsgChangedElsewhere);
    list.cmdDelete_Click();
    EXPECT_EQ(Policies(), "ORG::L2=40/60;ORG::~~ALL~~=45/55");
    // No ticked row: nothing is sent, the grid is reloaded.
    list.grid->clearRows();
    ui->expectMessage("103", AnswerYes);
    list.cmdDelete_Click();
    EXPECT_EQ(list.grid->maxRows(), 2);
    list.grid->setValue(1, 1, "1");
    list.grid->setValue(1, 2, "1");
    ui->expectMessage("103", AnswerYes);
    list.cmdDelete_Click();
    EXPECT_EQ(Policies(), "");
    EXPECT_EQ(list.grid->maxRows(), 0);
}

} // namespace
