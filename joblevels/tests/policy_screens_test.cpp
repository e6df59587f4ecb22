// The training policy list and edit screens.
#include "joblevels/tests/joblevelsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "joblevels/frmTrainingPolicyDetail.h"
#include "joblevels/frmTrainingPolicySetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// ORGJ gets levels EXEC and MGR before each test; ORGK gets none.
class PolicyScreens : public JobLevelScreens {
protected:
    void SetUp() override
    {
        JobLevelScreens::SetUp();
        Level("EXEC", "Executive");
        Level("MGR", "Manager");
    }
    static QString Policies()
    {
        // Each row's columns are joined by '|' and rows by ';', as the expected strings show.
        // trim_scale drops trailing zeros, so a stored 40.00 reads "40". A null base reads as an
        // empty field, as in "MGR|8|F||1000".
        return QueryRows("SELECT levelid::text, trim_scale(traininghour)::text, budgettype, basedon::text,"
                         " trim_scale(value)::text FROM kv_trainingpolicy ORDER BY 1").join(u';');
    }
    static std::unique_ptr<frmTrainingPolicySetup> Editor(const QString& org = "ORGJ")
    {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        auto e = std::make_unique<frmTrainingPolicySetup>();
        e->show();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, org));
        return e;
    }
    static void Pick(QComboBox* cbo, const QString& code)
    {
        // Streaming the code into the assertion names the missing item in the failure message.
        ASSERT_TRUE(LocateComboItem(cbo, code, 10, "R")) << code.toStdString();
    }
    static QStringList ItemCodes(const QComboBox* cbo)
    {
        QStringList out;
        for (int i = 0; i < cbo->count(); ++i)
            out << CodeRight(cbo->itemText(i), 10);
        return out;
    }
};

TEST_F(PolicyScreens, BudgetTypeAndValueDecideWhatIsSaved)
{
    struct Case { QString type, hours, value, msg, saved; };
    // Reading the table: a percentage needs a whole value, so "100.5" gets "213". "12a" and the
    // exponent form "1e3" both get "206", and empty hours get "200". A refused case saves nothing.
    // A percentage saves the default base BASIC, and a fixed amount saves no base.
    const QVector<Case> cases = {
        {"P", "40", "100", "", "MGR|40|P|BASIC|100"},
        {"P", "40", "100.5", "213", ""},
        {"F", "12.5", "250", "", "MGR|12.5|F||250"},
        {"F", "8", "1000", "", "MGR|8|F||1000"},
        {"F", "8", "12a", "206", ""},            // a paste passes the key filter, not the check
        {"P", "1e3", "10", "206", ""},
        {"F", "", "10", "200", ""},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case's type, hours and value.
        SCOPED_TRACE((c.type + " " + c.hours + " " + c.value).toStdString());
        // A fresh editor for each case, so no state carries over from the case before.
        auto e = Editor();
        e->cmdAdd_Click();
        Pick(e->cboLevelID, "MGR");
        Pick(e->cboBudgetType, c.type);
        e->txtTrainingHour->setText(c.hours);
        e->txtAmount->setText(c.value);
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        EXPECT_EQ(Policies(), c.saved);
        if (c.msg.isEmpty()) {
            EXPECT_EQ(hint(), hintText("012"));
            EXPECT_EQ(e->EditMode, "UPD");   // reset, waiting for a level
        } else {
            EXPECT_EQ(e->EditMode, "ADD");
            if (c.msg == "213") {
                // For "213", the last message shown ends with the amount label's text, and the
                // amount box takes the focus.
                EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + e->lblAmount->text()));
                EXPECT_TRUE(e->txtAmount->hasFocus() || e->focusWidget() == e->txtAmount);
            }
        }
        // Emptied so the next case's add doesn't meet an existing policy.
        testdb::psql("DELETE FROM kv_trainingpolicy");
    }
}

TEST_F(PolicyScreens, BasedOnShowsOnlyForAPercentage)
{
    auto e = Editor();
    e->cmdAdd_Click();
    Pick(e->cboBudgetType, "P");
    EXPECT_FALSE(e->cboBasedOn->isHidden());
    EXPECT_FALSE(e->lblBasedOn->isHidden());
    // BASIC is the first base offered and is chosen by default.
    EXPECT_EQ(e->cboBasedOn->currentIndex(), 0);
    EXPECT_EQ(CodeRight(e->cboBasedOn->currentText(), 10), "BASIC");
    Pick(e->cboBudgetType, "F");
    EXPECT_TRUE(e->cboBasedOn->isHidden());
    EXPECT_TRUE(e->lblBasedOn->isHidden());
    // Switching to a fixed amount hides the base list and empties it, which is why fixed rows are
    // saved with an empty base.
    EXPECT_EQ(e->cboBasedOn->count(), 0);
    EXPECT_EQ(e->cboBasedOn->currentText(), "");
}

TEST_F(PolicyScreens, TheAllLevelsItemIsOfferedFirstOnlyWhileAddingForAnOrganisationWithLevels)
{
    auto e = Editor();
    // Before Add, only real levels are listed and none is chosen.
    EXPECT_EQ(ItemCodes(e->cboLevelID), QStringList({"EXEC", "MGR"}));
    EXPECT_EQ(e->cboLevelID->currentIndex(), -1);
    e->cmdAdd_Click();
    // The all-levels item's code is "~~ALL~~", and its shown text begins "<All Job Levels>".
    EXPECT_EQ(ItemCodes(e->cboLevelID), QStringList({"~~ALL~~", "EXEC", "MGR"}));
    EXPECT_TRUE(e->cboLevelID->itemText(0).startsWith("<All Job Levels>"));
    Choose(e->cboLevelID, 0);
    Pick(e->cboBudgetType, "F");
    e->txtTrainingHour->setText("16");
    e->txtAmount->setText("500");
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "~~ALL~~|16|F||500");
    // Both a successful save and a cancelled add take the all-levels item out again.
    EXPECT_EQ(ItemCodes(e->cboLevelID), QStringList({"EXEC", "MGR"}));
    e->cmdAdd_Click();
    e->cmdCancel_Click();
    EXPECT_EQ(ItemCodes(e->cboLevelID), QStringList({"EXEC", "MGR"}));

    // ORGK has no levels, so even while adding its level list stays empty; the amount box stays
    // enabled.
    auto none = Editor("ORGK");
    none->cmdAdd_Click();
    EXPECT_EQ(none->cboLevelID->count(), 0);
    EXPECT_TRUE(none->txtAmount->isEnabled());
}

TEST_F(PolicyScreens, AddingAnExistingPolicyIsRefusedAndUpdatingNeverIs)
{
    Policy("MGR", "40", "P", "GROSS", "2.5");
    auto e = Editor();
    // A level without a policy leaves Add as the only way on.
    Pick(e->cboLevelID, "EXEC");
    // With no policy for EXEC the mode stays empty and the boxes stay disabled; only Add is
    // enabled.
    EXPECT_EQ(e->EditMode, "");
    EXPECT_FALSE(e->txtTrainingHour->isEnabled());
    EXPECT_TRUE(e->cmdAdd->isEnabled());
    EXPECT_FALSE(e->cmdUpdate->isEnabled());

    Pick(e->cboLevelID, "MGR");
    // Choosing a level that has a policy loads all of its fields and enters "UPD". Only the hours
    // are changed here, and the rest is saved as loaded.
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->txtTrainingHour->text(), "40");
    EXPECT_EQ(CodeRight(e->cboBudgetType->currentText(), 10), "P");
    EXPECT_EQ(CodeRight(e->cboBasedOn->currentText(), 10), "GROSS");
    EXPECT_EQ(e->txtAmount->text(), "2.5");
    e->txtTrainingHour->setText("48");
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "MGR|48|P|GROSS|2.5");

    // While adding, choosing a level loads nothing; its existing policy refuses the add.
    e->cmdAdd_Click();
    Pick(e->cboLevelID, "MGR");
    EXPECT_EQ(e->txtTrainingHour->text(), "");
    Pick(e->cboBudgetType, "F");
    e->txtTrainingHour->setText("1");
    e->txtAmount->setText("1");
    // The refusal leaves the stored MGR policy as it was.
    ui->expectMessage(MsgRecordExists);
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "MGR|48|P|GROSS|2.5");
}

// Another workstation changed the loaded policy: the update stores nothing and says so with
// "914"; then the policy shows as stored, and the change typed again is saved.
TEST_F(PolicyScreens, AnUpdateOverAnotherWorkstationsChangeStoresNothingAndThePolicyShowsAsStored)
{
    Policy("MGR", "40", "P", "GROSS", "2.5");
    auto e = Editor();
    Pick(e->cboLevelID, "MGR");
    // A direct write stands in for the other workstation's change, made after the editor loaded
    // MGR.
    testdb::psql("UPDATE kv_trainingpolicy SET value = 3");
    e->txtTrainingHour->setText("48");
    ui->expectMessage(QStringLiteral("914"));
    e->cmdUpdate_Click();
    // The stored row keeps 40 hours and the other workstation's value 3.
    EXPECT_EQ(Policies(), "MGR|40|P|GROSS|3");
    // Compared as numbers, so the text format the boxes use for reloaded values doesn't matter.
    EXPECT_EQ(e->txtTrainingHour->text().toDouble(), 40);
    EXPECT_EQ(e->txtAmount->text().toDouble(), 3);
    EXPECT_EQ(e->EditMode, "UPD");
    // Retyped because the reload replaced the 48 typed before.
    e->txtTrainingHour->setText("48");
    e->cmdUpdate_Click();
    EXPECT_EQ(Policies(), "MGR|48|P|GROSS|3");
}

TEST_F(PolicyScreens, DeleteSendsTheKeyWhateverTheBoxesHold)
{
    Policy("MGR", "40", "F", "", "900");
    auto e = Editor();
    Pick(e->cboLevelID, "MGR");
    // An empty hours box and a non-number amount show that Delete runs no field checks.
    e->txtTrainingHour->clear();
    e->txtAmount->setText("not a number");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e->cmdDelete_Click();
    // Declining keeps the policy loaded in "UPD" and shows hint "010".
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(hint(), hintText("010"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Policies(), "");
    // After the delete, no level is chosen.
    EXPECT_EQ(e->cboLevelID->currentIndex(), -1);
}

TEST_F(PolicyScreens, ListDeletesEveryTickedRowAndOpensARowsPolicy)
{
    Policy("~~ALL~~", "16", "F", "", "500");
    Policy("EXEC", "32", "F", "", "1500");
    Policy("MGR", "40", "P", "BASIC", "2.5");
    frmTrainingPolicyDetail list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, "ORGJ"));
    // Grid text is read as (column, row). Row 3 is MGR, the only percentage policy, so its type
    // and base columns show the long names.
    ASSERT_EQ(list.grid->maxRows(), 3);
    EXPECT_EQ(list.grid->text(4, 3), "Percentage");
    EXPECT_EQ(list.grid->text(5, 3), "Basic salary");

    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmTrainingPolicySetup*>(d);
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->txtTrainingHour->text(), "32");
        EXPECT_EQ(e->txtAmount->text(), "1500");
        // Rejected closes the editor without the list acting on it.
        return int(QDialog::Rejected);
    });
    // Row 2 opens EXEC, so the rows are ordered all-levels, EXEC, MGR, unlike the SQL order used
    // by Policies.
    list.openRow(2);

    // The all-levels policy opens, changes and saves like any other.
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmTrainingPolicySetup*>(d);
        EXPECT_EQ(CodeRight(e->cboLevelID->currentText(), 10), "~~ALL~~");
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->txtTrainingHour->text(), "16");
        e->txtTrainingHour->setText("20");
        e->cmdUpdate_Click();
        return int(QDialog::Rejected);
    });
    list.openRow(1);
    EXPECT_EQ(Policies(), "EXEC|32|F||1500;MGR|40|P|BASIC|2.5;~~ALL~~|20|F||500");

    // The list's Delete shows no hints: declined, nothing happens.
    ShowStatusLabel(QString());
    // Ticks column 1 of rows 1 and 3, which are the all-levels and MGR policies, after clearing
    // the hint so an empty hint proves Delete set none.
    list.grid->setValue(1, 1, "1");
    list.grid->setValue(1, 3, "1");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    list.cmdDelete_Click();
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(list.grid->maxRows(), 3);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    list.cmdDelete_Click();
    EXPECT_EQ(Policies(), "EXEC|32|F||1500");
    EXPECT_EQ(list.grid->maxRows(), 1);
}

} // namespace
