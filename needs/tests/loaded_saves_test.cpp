// The needs and participant screens that save a set or a record they loaded: a save never
// undoes what another workstation stored since the load, and what a lost connection left on
// a screen is never saved.
#include "needs/tests/participantsfixture.h"

#include "core/dberrors.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "needs/frmAutoAssignEmployee.h"
#include "needs/frmTNAPeriod.h"
#include "needs/frmTNATransaction.h"
#include "needs/frmTNATransaction2.h"
#include "needs/frmUnlockUser.h"
#include "needs/frmUserAssignFinance.h"
#include "needs/participants.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// The message a refused save must show after a reload that met a lost connection; SaveIsRefused
// expects it.
const QString MsgNotReadWhole = QStringLiteral("913");

// Each test gets a main window of its own, and u1 holds a right on cost centre CCA before any case
// runs.
class LoadedSaves : public ParticipantsFixture {
protected:
    void SetUp() override
    {
        ParticipantsFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
        Right("u1", "CCA");
    }
    void TearDown() override
    {
        // The main window is released before the base fixture tears down, the reverse of the order
        // SetUp builds them in.
        main_.reset();
        ParticipantsFixture::TearDown();
    }

    // One screen's scenario: the label goes into SCOPED_TRACE so a failure names the screen, and
    // run holds its steps.
    struct Case {
        const char* screen;
        std::function<void()> run;
    };

    // A list item or grid row by its text.
    static QListWidgetItem* Item(QListWidget* lst, const QString& text)
    {
        // Matches either the trimmed item text or the employee id taken from it, so an employee
        // row is found by its id alone; on no match it records a failure and returns nullptr.
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->text().trimmed() == text || EmployeeIdOf(lst->item(i)->text()) == text)
                return lst->item(i);
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    static QStringList Texts(const QListWidget* lst)
    {
        QStringList out;
        for (int i = 0; i < lst->count(); ++i)
            out << lst->item(i)->text().trimmed();
        return out;
    }
    // Trimmed texts of the checked items only, in list order.
    static QStringList Ticked(const QListWidget* lst)
    {
        QStringList out;
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->checkState() == Qt::Checked)
                out << lst->item(i)->text().trimmed();
        return out;
    }
    // The index of a combo item by its code (the last 10 characters).
    static int Index(const QComboBox* cbo, const QString& code)
    {
        // Combo items end in a code, compared on their last 10 characters; a missing code records
        // a failure and gives -1.
        for (int i = 0; i < cbo->count(); ++i)
            if (CodeRight(cbo->itemText(i), 10) == code)
                return i;
        ADD_FAILURE() << "no item " << code.toStdString();
        return -1;
    }
    static int Row(const Grid* g, int col, const QString& text)
    {
        // Grid rows are 1-based; 0 is returned, with a failure recorded, when no row of column col
        // matches.
        for (int r = 1; r <= g->maxRows(); ++r)
            if (g->text(col, r).trimmed() == text)
                return r;
        ADD_FAILURE() << "no row " << text.toStdString();
        return 0;
    }
    static QStringList Ticked(const Grid* g)
    {
        QStringList out;
        // A grid row counts as ticked by the check in column 1, and its employee id is read from
        // column 2.
        for (int r = 1; r <= g->maxRows(); ++r)
            if (g->isChecked(1, r))
                out << g->text(2, r).trimmed();
        return out;
    }
    static QStringList Rights(const QString& user)
    {
        // Stored cost centres of the user, sorted, to compare with what the screen saved.
        return QueryRows("SELECT costcode::text FROM kv_userassignfinance WHERE userid = ? ORDER BY 1", {user});
    }
    static QStringList Exempted(int year)
    {
        // Exempt users of ORGN for the year, sorted.
        return QueryRows("SELECT userid::text FROM kv_unlockuser WHERE regisno = 'ORGN' AND year = ? ORDER BY 1",
                         {QString::number(year)});
    }
    static void OpenNeeds(frmTNATransaction2& e, const QString& course)
    {
        // Sets the screen's organisation, cost centre and year fields by hand so FillCourse lists
        // CCA's courses for 2027; an ASSERT failure here leaves only this helper, so the test goes
        // on.
        e.txtRegisNo->setText(kOrg);
        e.lblFinID->setText("CCA");
        e.lblYear->setText("2027");
        e.FillCourse();
        ASSERT_TRUE(LocateComboItem(e.cboCourse, course, 10, "R"));
    }
    // The server restarts: the next statement finds the connection lost and the user answers
    // the loss box Yes; `choose`, the choice that reloads the screen, runs as the user's action.
    void ChooseAfterLoss(const std::function<void()>& choose)
    {
        // Ends this session's own server backend, waiting up to 5000 ms, so the statement the
        // choice runs next finds the connection gone.
        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
        // The loss box is expected before the choice runs, and answered Yes.
        ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
        testdb::RunAsUserAction(choose);
        ui->verify();
    }
    // The save of what the failed reload left stores nothing and says the screen was not read.
    void SaveIsRefused(const std::function<void()>& save)
    {
        // The message is registered first, then the save runs as a user action, and verify checks
        // that it appeared.
        ui->expectMessage(MsgNotReadWhole);
        testdb::RunAsUserAction(save);
        ui->verify();
    }

private:
    std::unique_ptr<mdiMain> main_;
};

// Each screen is loaded, another workstation changes what it loaded, the user changes something
// and saves: the other change stays stored and "914" says why nothing was saved.  Then the
// screen shows what is stored, and the change made again over it is saved.
TEST_F(LoadedSaves, ASaveOverAnotherWorkstationsChangeStoresNothingAndTheScreenShowsWhatIsStored)
{
    // Each case: load, another workstation writes, the user edits and saves, and the save is
    // refused with the message; then a retry is saved.
    const QList<Case> cases = {
        {"cost centres of a user", [this] {
             frmUserAssignFinance s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrganisation, kOrg));
             ASSERT_TRUE(LocateComboItem(s.cboUserID, "u1", 10, "L"));
             // Another workstation gives u1 CCB after the screen loaded u1's rights.
             testdb::psql("INSERT INTO kv_userassignfinance VALUES ('u1', 'ORGN', 'CCB')");
             Item(s.lstAGrp, "CCC")->setSelected(true);
             s.cmdGrpAdd1->click();
             ui->expectMessage(MsgChangedElsewhere);
             s.cmdUpdate->click();
             EXPECT_EQ(Rights("u1"), QStringList({"CCA", "CCB"}));
             // After the refusal the selected list is reloaded from the database and shows CCB.
             EXPECT_EQ(Texts(s.lstSGrp), QStringList({"CCA", "CCB"}));
             Item(s.lstAGrp, "CCC")->setSelected(true);
             s.cmdGrpAdd1->click();
             s.cmdUpdate->click();
             EXPECT_EQ(Rights("u1"), QStringList({"CCA", "CCB", "CCC"}));
         }},
        {"users exempt from a year's lock", [this] {
             Period(2027, true);
             Exempt(2027, "u2");
             frmUnlockUser s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             ASSERT_EQ(Ticked(s.lstUser), QStringList{"u2"});
             // u1 is exempted elsewhere while the screen shows only u2 ticked.
             Exempt(2027, "u1");
             Item(s.lstUser, "u2")->setCheckState(Qt::Unchecked);
             ui->expectMessage(MsgChangedElsewhere);
             s.cmdUpdate->click();
             EXPECT_EQ(Exempted(2027), QStringList({"u1", "u2"}));
             // The refused save reloads the list, so u1 shows ticked as well.
             EXPECT_EQ(Ticked(s.lstUser), QStringList({"u1", "u2"}));
             Item(s.lstUser, "u2")->setCheckState(Qt::Unchecked);
             s.cmdUpdate->click();
             EXPECT_EQ(Exempted(2027), QStringList{"u1"});
         }},
        {"employees needing a course", [this] {
             Period(2027, false);
             Need("C1", "CCA", 2027, "E1");
             frmTNATransaction2 e;
             OpenNeeds(e, "C1");
             // Another workstation adds E2's need after OpenNeeds loaded E1 alone.
             Need("C1", "CCA", 2027, "E2");
             // Column 1 holds the tick box; clicking it on E3's row ticks E3.
             e.grdDetail->clickCell(1, Row(e.grdDetail, 2, "E3"));
             ui->expectMessage(MsgChangedElsewhere);
             e.cmdUpdate->click();
             EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList({"E1", "E2"}));
             EXPECT_EQ(Ticked(e.grdDetail), QStringList({"E1", "E2"}));
             e.grdDetail->clickCell(1, Row(e.grdDetail, 2, "E3"));
             e.cmdUpdate->click();
             EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList({"E1", "E2", "E3"}));
         }},
        {"budget of a cost centre", [this] {
             Period(2027, false);
             testdb::psql("INSERT INTO kv_tnabudget VALUES ('ORGN', 'CCA', 2027, 500)");
             frmTNATransaction s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             ASSERT_EQ(s.txtBudget->text(), "500.00");
             // Another workstation changes the stored budget from 500 to 700.
             testdb::psql("UPDATE kv_tnabudget SET budget = 700");
             s.txtBudget->setText("900");
             ui->expectMessage(MsgChangedElsewhere);
             // Leaving the budget box is what saves it, so the refusal comes here.
             s.txtBudget_LostFocus();
             EXPECT_EQ(Budget("CCA", 2027), "700.00");
             EXPECT_EQ(s.txtBudget->text(), "700.00");
             s.txtBudget->setText("900");
             s.txtBudget_LostFocus();
             EXPECT_EQ(Budget("CCA", 2027), "900.00");
         }},
        {"a needs period", [this] {
             Period(2027, false);
             frmTNAPeriod s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             s.grdCert_Click(1, 1);
             ASSERT_EQ(s.EditMode, "UPD");
             // Another workstation locks the period after it was opened for update.
             testdb::psql("UPDATE wn_tnaperiod SET lock = '1'");
             s.mskDateEnd->setText("30/06/2027");
             ui->expectMessage(MsgChangedElsewhere);
             s.cmdUpdate_Click();
             EXPECT_EQ(QueryRows("SELECT dateend || ' ' || lock FROM wn_tnaperiod"), QStringList{"2027-03-31 1"});
             // The refusal reloads the stored period: end date 31/03/2027 and the lock ticked.
             EXPECT_EQ(s.mskDateEnd->text(), "31/03/2027");
             EXPECT_TRUE(s.chkLock->isChecked());
             // The screen stays in update mode, so the retry below saves the new end date over the
             // stored lock, which stays 1.
             ASSERT_EQ(s.EditMode, "UPD");
             s.mskDateEnd->setText("30/06/2027");
             s.cmdUpdate_Click();
             EXPECT_EQ(QueryRows("SELECT dateend || ' ' || lock FROM wn_tnaperiod"), QStringList{"2027-06-30 1"});
         }},
        {"a needs period's delete", [this] {
             Period(2027, false);
             frmTNAPeriod s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             s.grdCert_Click(1, 1);
             testdb::psql("UPDATE wn_tnaperiod SET lock = '1'");
             ui->expectMessage(MsgChangedElsewhere);
             // The delete compares the loaded period with the stored one and is refused because
             // the lock changed.
             s.cmdDelete_Click();
             EXPECT_EQ(QueryRows("SELECT year || ' ' || lock FROM wn_tnaperiod"), QStringList{"2027 1"});
             EXPECT_TRUE(s.chkLock->isChecked());
             ASSERT_EQ(s.EditMode, "UPD");
             // After the reload, the same delete removes the period.
             s.cmdDelete_Click();
             EXPECT_EQ(QueryRows("SELECT year FROM wn_tnaperiod"), QStringList{});
         }},
        {"participants of a batch", [this] {
             frmAutoAssignEmployee s;
             // Index 0 chooses the first period and batch; E3 starts as the only participant.
             ASSERT_TRUE(Choose(s.cboPeriod, 0));
             ASSERT_TRUE(Choose(s.cboBatch, 0));
             ASSERT_EQ(Texts(s.lstSEmp).size(), 1);
             // Another workstation adds E1 as participant P after the load.
             Participant("2027-03-01", 1, "E1", "P");
             Item(s.lstAEmp, "E2")->setSelected(true);
             s.cmdAdd1->click();
             ui->expectMessage(MsgChangedElsewhere);
             s.cmdUpdate->click();
             // E1 stays as stored; E2, added on screen, is not saved.
             EXPECT_EQ(Participants(), QStringList({"1:E1:P", "1:E3:AN"}));
             EXPECT_EQ(Texts(s.lstSEmp).size(), 2);
             Item(s.lstAEmp, "E2")->setSelected(true);
             s.cmdAdd1->click();
             s.cmdUpdate->click();
             EXPECT_EQ(Participants().size(), 3);
         }},
        {"proposal for a run", [this] {
             frmAutoAssignEmployee s;
             ASSERT_TRUE(Choose(s.cboPeriod, 0));
             ASSERT_TRUE(Choose(s.cboBatch, 0));
             // Tab 1 holds the automatic assignment; its proposal is built from the rows loaded
             // now.
             s.SSTab1->setCurrentIndex(1);
             s.cmdAutoAssign->click();
             // Removing E3's row elsewhere makes the loaded proposal out of date.
             testdb::psql("DELETE FROM kv_grpempcourse WHERE empid = 'E3'");
             ui->expectMessage(MsgChangedElsewhere);
             s.cmdUpdate->click();
             EXPECT_EQ(Participants(), QStringList{});
             // The proposal fetched again for the run as stored is saved.
             s.cmdUpdate->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Clears every table a case writes, so each case starts from the same data; E3's row in
        // kv_grpempcourse is kept because the participant cases expect E3 as the batch's one
        // participant.
        testdb::psql("DELETE FROM kv_grpempcourse WHERE empid <> 'E3'; DELETE FROM kv_unlockuser;"
                     " DELETE FROM kv_tnabudget; DELETE FROM wn_tnaperiod;"
                     " DELETE FROM kv_tnatransaction WHERE courseid = 'C1' AND year = 2027 AND costcode = 'CCA'");
        c.run();
        // Checks that each expected message and box appeared in this case.
        ui->verify();
    }
}

// A choice that reloads a screen meets a lost connection: nothing of what it left is saved, and
// the same choice once connected loads what is stored.
TEST_F(LoadedSaves, AReloadThatMetALostConnectionIsNeverSavedAndLoadsWhenChosenAgain)
{
    // Each case: a choice that reloads the screen meets a lost connection, the screen is left
    // empty, a save is refused, and the same choice once connected loads the stored rows.
    const QList<Case> cases = {
        {"cost centres of a user", [this] {
             // u2 gets CCB, so the screen first shows u2's rights, and switching to u1 is a real
             // reload.
             Right("u2", "CCB");
             frmUserAssignFinance s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrganisation, kOrg));
             ASSERT_TRUE(LocateComboItem(s.cboUserID, "u2", 10, "L"));
             // The index is found before the connection is lost.
             const int u1 = Index(s.cboUserID, "u1");
             ChooseAfterLoss([&] { Choose(s.cboUserID, u1); });
             EXPECT_EQ(s.lstAGrp->count() + s.lstSGrp->count(), 0);
             EXPECT_FALSE(s.cmdUpdate->isEnabled());
             // The update button is disabled, and a click on it would do nothing, so the handler
             // is called directly to show the save is refused on its own.
             SaveIsRefused([&] { s.cmdUpdate_Click(); });
             EXPECT_EQ(Rights("u1"), QStringList{"CCA"});
             testdb::RunAsUserAction([&] { Choose(s.cboUserID, u1); });
             EXPECT_EQ(Texts(s.lstSGrp), QStringList{"CCA"});
             EXPECT_TRUE(s.cmdUpdate->isEnabled());
         }},
        {"users exempt from a year's lock", [this] {
             Period(2027, true);
             Period(2026, true);
             Exempt(2026, "u1");
             frmUnlockUser s;
             ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
             // Years are listed newest first, so index 1 below is 2026, the year holding u1's
             // exemption.
             ASSERT_EQ(s.cboYear->currentText(), "2027");
             ChooseAfterLoss([&] { Choose(s.cboYear, 1); });
             EXPECT_EQ(s.lstUser->count(), 0);
             EXPECT_FALSE(s.cmdUpdate->isEnabled());
             SaveIsRefused([&] { s.cmdUpdate_Click(); });
             EXPECT_EQ(Exempted(2026), QStringList{"u1"});
             testdb::RunAsUserAction([&] { Choose(s.cboYear, 1); });
             EXPECT_EQ(Ticked(s.lstUser), QStringList{"u1"});
         }},
        {"employees needing a course", [this] {
             Need("C2", "CCA", 2027, "E2");
             frmTNATransaction2 e;
             OpenNeeds(e, "C1");
             // C2's index, taken while connected; choosing it reloads the grid for C2's need of
             // E2.
             const int c2 = Index(e.cboCourse, "C2");
             ChooseAfterLoss([&] { Choose(e.cboCourse, c2); });
             EXPECT_EQ(e.grdDetail->maxRows(), 0);
             SaveIsRefused([&] { e.cmdUpdate_Click(); });
             EXPECT_EQ(Needs("C2", "CCA", 2027), QStringList{"E2"});
             testdb::RunAsUserAction([&] { Choose(e.cboCourse, c2); });
             EXPECT_EQ(Ticked(e.grdDetail), QStringList{"E2"});
         }},
        {"participants of a batch", [this] {
             frmAutoAssignEmployee s;
             ASSERT_TRUE(Choose(s.cboPeriod, 0));
             ASSERT_TRUE(Choose(s.cboBatch, 0));
             // Choosing the same batch again reloads it, so the loss meets that reload.
             ChooseAfterLoss([&] { Choose(s.cboBatch, 0); });
             EXPECT_EQ(s.lstAEmp->count() + s.lstSEmp->count(), 0);
             SaveIsRefused([&] { s.cmdUpdate_Click(); });
             EXPECT_EQ(Participants(), QStringList{"1:E3:AN"});
             testdb::RunAsUserAction([&] { Choose(s.cboBatch, 0); });
             EXPECT_EQ(Texts(s.lstSEmp).size(), 1);
             // The reload shows E3, the one participant kept by the first test's cleanup.
             EXPECT_EQ(EmployeeIdOf(s.lstSEmp->item(0)->text()), "E3");
         }},
    };
    // Unlike the first test, nothing is cleared between these cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.run();
        ui->verify();
    }
}

} // namespace
