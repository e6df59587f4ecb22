// The period screen and the needs screen after another organisation was chosen: nothing of
// the organisation chosen before stays on the screen to be saved under the new one.
#include "needs/tests/needsfixture.h"

#include "core/dates.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "needs/frmTNAPeriod.h"
#include "needs/frmTNATransaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Needs-screen fixture with a reader of all stored periods, used to check that nothing of the
// first organisation is written after the switch.
class OrganisationChange : public NeedsScreens {
protected:
    static QStringList Periods()
    {
        // One string per period (regisno, year, start date, lock), sorted as text so ORGN rows
        // come before ORGP rows.
        return QueryRows("SELECT regisno || ' ' || year || ' ' || datestart || ' ' || lock FROM wn_tnaperiod"
                         " ORDER BY 1");
    }
};

TEST_F(OrganisationChange, APickedPeriodIsLetGoWhenAnotherOrganisationIsChosen)
{
    Period(2027, false);
    // ORGP gets its own locked period, so a stale update or delete landing on either organisation
    // would change the list checked at the end.
    testdb::psql("INSERT INTO wn_tnaperiod VALUES ('ORGP', 2027, '2027-05-01', '2027-06-30', '1')");
    frmTNAPeriod s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    ASSERT_EQ(s.grdCert->maxRows(), 1);
    // Clicking ORGN's only row loads that period and puts the screen in update mode.
    s.grdCert_Click(1, 1);
    ASSERT_EQ(s.EditMode, "UPD");
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGP"));
    EXPECT_EQ(s.EditMode, "");
    EXPECT_FALSE(s.panDetail->isEnabled());
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    EXPECT_FALSE(s.cmdDelete->isEnabled());
    // Qt ignores a click on a disabled button; the list below confirms that neither period
    // changed.
    s.cmdUpdate->click();
    s.cmdDelete->click();
    EXPECT_EQ(Periods(), QStringList({"ORGN 2027 2027-01-01 0", "ORGP 2027 2027-05-01 1"}));
}

TEST_F(OrganisationChange, AnOrganisationWithoutCostCentresShowsNoCoursesAndSavesNoBudget)
{
    Right("u1", "CCA");
    Period(2027, false);
    Need("C1", "CCA", 2027, "E1");
    testdb::psql("INSERT INTO kv_tnabudget VALUES ('ORGN', 'CCA', 2027, 500)");
    frmTNATransaction s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    ASSERT_GT(s.grdDetail->maxRows(), 0);
    ASSERT_EQ(s.txtBudget->text(), "500.00");

    // The screen lists nothing for ORGP, and its budget box turns read-only.
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGP"));   // no cost centre, year or category
    EXPECT_EQ(s.cboFinID->count(), 0);
    EXPECT_EQ(s.grdDetail->maxRows(), 0);
    EXPECT_EQ(s.txtBudget->text(), "0.00");
    EXPECT_TRUE(s.txtBudget->isReadOnly());
    // The lost-focus handler is the budget save; with no cost centre chosen it stores nothing, so
    // only ORGN's 500 remains.
    s.txtBudget->setText("900");
    s.txtBudget_LostFocus();
    EXPECT_EQ(QueryRows("SELECT regisno || ' ' || costcode || ' ' || budget FROM kv_tnabudget ORDER BY 1"),
              QStringList{"ORGN CCA 500.00"});
}

} // namespace
