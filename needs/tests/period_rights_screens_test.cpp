// The period screen and the two rights screens: what they send, store and refuse.
#include "needs/tests/needsfixture.h"

#include "core/dates.h"
#include "core/platform.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "needs/frmTNAPeriod.h"
#include "needs/frmUnlockUser.h"
#include "needs/frmUserAssignFinance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

// Tests drive three screens through their widgets: the period screen frmTNAPeriod, and the two
// rights screens frmUserAssignFinance and frmUnlockUser. Each test then checks both what the
// screen shows and the rows stored in wn_tnaperiod, kv_userassignfinance and kv_unlockuser.
// PeriodScreen pins the clock and puts the day-first date format back after every test. Its Enter
// helper imitates a whole Add, fill and Update pass, and Periods reads the stored rows back as
// comparable strings. RightsScreens gives user u1 two tasks before each test and supplies readers
// for list contents, cost-centre rights and exempted users. A test registers each expected message
// code with ui->expectMessage before the click that raises it.
class PeriodScreen : public NeedsScreens {
protected:
    void SetUp() override
    {
        NeedsScreens::SetUp();
        // A fixed clock keeps the offered years predictable: the first test expects exactly three
        // years, 2026, 2027 and 2028.
        ui->now = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    }
    void TearDown() override
    {
        // The month-first test changes this global setting, so it is restored here; otherwise
        // later tests would read their dates month-first.
        gDateFormat = QStringLiteral("DD/MM/YYYY");
        NeedsScreens::TearDown();
    }
    // Add enables the panel, and the Update click runs validation and the write. When lock is left
    // false, the stored lock column reads 0.
    static void Enter(frmTNAPeriod& s, int yearIndex, const QString& start, const QString& end, bool lock = false)
    {
        s.cmdAdd->click();
        s.cboYear->setCurrentIndex(yearIndex);
        s.mskDateStart->setText(start);
        s.mskDateEnd->setText(end);
        s.chkLock->setChecked(lock);
        s.cmdUpdate->click();
    }
    static QStringList Periods()
    {
        // Each row becomes one string such as "2026 2026-10-01 2026-12-31 0". The expected values
        // show that dates are stored in ISO form whatever the typing format is. Only organisation
        // 'ORGN' is read.
        return QueryRows("SELECT year || ' ' || datestart || ' ' || dateend || ' ' || lock FROM wn_tnaperiod"
                         " WHERE regisno = 'ORGN' ORDER BY year");
    }
};

TEST_F(PeriodScreen, AddsAPeriodForEachOfferedYearAndRefusesATakenOne)
{
    frmTNAPeriod s;
    s.show();
    // text(col, row) uses row 0 for the header, so these are the captions of columns 1 to 4.
    EXPECT_EQ((QStringList{s.grdCert->text(1, 0), s.grdCert->text(2, 0), s.grdCert->text(3, 0), s.grdCert->text(4, 0)}),
              (QStringList{"Year", "TN Period Start", "TN Period End", "Lock"}));
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // Until Add is clicked, choosing an organisation alone leaves the panel disabled.
    EXPECT_FALSE(s.panDetail->isEnabled());
    ASSERT_EQ(s.cboYear->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.cboYear->itemText(i), QString::number(2026 + i));
        // Every year gets the same dates. Only index 1 (2027) is locked, which gives the single
        // lock value of 1 in the expected rows.
        Enter(s, i, "01/10/2026", "31/12/2026", i == 1);
        // After a successful Update the mode is empty and the panel is disabled again, ready for
        // the next Add.
        EXPECT_EQ(s.EditMode, "");
        EXPECT_FALSE(s.panDetail->isEnabled());
    }
    EXPECT_EQ(Periods(), QStringList({"2026 2026-10-01 2026-12-31 0", "2027 2026-10-01 2026-12-31 1",
                                      "2028 2026-10-01 2026-12-31 0"}));
    EXPECT_EQ(s.grdCert->maxRows(), 3);
    // The grid lists the newest year first while Periods sorts ascending: row 1 is 2028, and row 2
    // (2027) carries the Lock tick checked below.
    EXPECT_EQ(s.grdCert->text(1, 1), "2028");
    EXPECT_TRUE(s.grdCert->isChecked(4, 2));

    // A taken year: "237", the typed dates stay, the focus is on the year to change and
    // nothing is written.
    ui->expectMessage("237");
    // Index 1 is 2027, which already has a period, so "237" is expected and the screen stays in
    // ADD mode.
    Enter(s, 1, "02/10/2026", "03/10/2026");
    EXPECT_EQ(s.EditMode, "ADD");
    EXPECT_EQ(s.mskDateStart->text(), "02/10/2026");
    EXPECT_EQ(s.focusWidget(), s.cboYear);
    EXPECT_EQ(Periods().size(), 3);

    // At the keyboard, row by row: the year, Lock beside it, then the two dates.
    s.cmdCancel->click();
    s.cmdAdd->click();
    s.cboYear->setFocus();
    // The tab order is checked three steps on from the year box.
    EXPECT_EQ(testui::tabChain(&s, 3), QStringList({"chkLock", "mskDateStart", "mskDateEnd"}));
}

TEST_F(PeriodScreen, RefusesWhatIsMissingOrWrongBeforeWriting)
{
    frmTNAPeriod s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // A year of -1 leaves no year chosen. msg is the expected message code, and extra is the
    // required tail of the shown text: the field caption with a leading space, or nothing.
    struct Case {
        int year;
        const char* start;
        const char* end;
        const char* msg;
        const char* extra;
    };
    const QList<Case> cases = {
        {-1, "01/01/2027", "02/01/2027", "200", " Year"},
        {0, "", "02/01/2027", "200", " TNA Date Start"},
        {0, "01/01/2027", "", "200", " TNA Date End"},
        {0, "31/02/2027", "02/03/2027", "208", " TNA Date Start"},
        {0, "01/01/2027", "02/13/2027", "208", " TNA Date End"},
        {0, "05/01/2027", "04/01/2027", "505", ""},
    };
    for (const Case& c : cases) {
        ui->expectMessage(c.msg);
        s.cmdAdd->click();
        s.cboYear->setCurrentIndex(c.year);
        // Both boxes are emptied first, so a field left blank by a case stays blank instead of
        // keeping the previous case's text.
        s.mskDateStart->clearDate();
        s.mskDateEnd->clearDate();
        // An empty C string in the case means the box is left cleared.
        if (*c.start)
            s.mskDateStart->setText(c.start);
        if (*c.end)
            s.mskDateEnd->setText(c.end);
        s.cmdUpdate->click();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(QString::fromLatin1(c.extra))) << c.msg << c.extra;
        s.cmdCancel->click();
    }
    // None of the refused cases wrote a row.
    EXPECT_TRUE(Periods().isEmpty());
    // Start and end on one day pass.
    Enter(s, 0, "05/01/2027", "05/01/2027");
    EXPECT_EQ(Periods(), QStringList{"2026 2027-01-05 2027-01-05 0"});

    // Without an organisation: "200" with its caption.
    s.cboOrgan->setCurrentIndex(-1);
    ui->expectMessage("200");
    Enter(s, 1, "05/01/2027", "05/01/2027");
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Organisation"));
}

TEST_F(PeriodScreen, PickedRowIsChangedOrDeletedAndTheHeaderPicksNothing)
{
    Period(2025, false);
    Period(2024, true);
    frmTNAPeriod s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // A click on header row 0 loads nothing and keeps the panel disabled.
    s.grdCert->clickCell(1, 0);
    EXPECT_EQ(s.EditMode, "");
    EXPECT_FALSE(s.panDetail->isEnabled());

    // With the newest year first, row 2 is 2024. In UPD mode the year box offers only the loaded
    // year, hence a count of 1.
    s.grdCert->clickCell(2, 2);
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(s.cboYear->count(), 1);
    EXPECT_EQ(s.cboYear->currentText(), "2024");
    EXPECT_EQ(s.mskDateStart->text(), "01/01/2024");
    EXPECT_TRUE(s.chkLock->isChecked());
    EXPECT_TRUE(s.cmdDelete->isEnabled());
    s.mskDateEnd->setText("30/06/2024");
    s.chkLock->setChecked(false);
    s.cmdUpdate->click();
    // The expected 2025 row shows the seeded period as 1 January to 31 March.
    EXPECT_EQ(Periods(), QStringList({"2024 2024-01-01 2024-06-30 0", "2025 2025-01-01 2025-03-31 0"}));

    // Row 1 is 2025; deleting it leaves only the changed 2024 row.
    s.grdCert->clickCell(1, 1);
    s.cmdDelete->click();
    EXPECT_EQ(Periods(), QStringList{"2024 2024-01-01 2024-06-30 0"});
    EXPECT_EQ(s.grdCert->maxRows(), 1);
    EXPECT_EQ(s.EditMode, "");
}

// At the keyboard: the row the arrow keys move to is the row loaded, so Delete deletes the
// year the highlight shows; Tab leaves the grid for the next control, Shift+Tab for the one
// before.
TEST_F(PeriodScreen, TheRowTheArrowKeysReachIsTheRowDeletedAndTabLeavesTheGrid)
{
    Period(2025, false);
    Period(2024, true);
    Exempt(2025, QStringLiteral("u1"));
    Exempt(2024, QStringLiteral("u2"));
    frmTNAPeriod s;
    s.show();
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // Loading row 2 first means the Up key below must move the load to row 1.
    s.grdCert->clickCell(1, 2);
    ASSERT_EQ(s.cboYear->currentText(), "2024");
    s.grdCert->view()->setFocus();
    testui::press(&s, Qt::Key_Up);
    EXPECT_EQ(s.grdCert->activeRow(), 1);
    EXPECT_EQ(s.cboYear->currentText(), "2025");
    EXPECT_FALSE(s.chkLock->isChecked());
    EXPECT_EQ(s.EditMode, "UPD");
    // Tab and Shift+Tab leave the grid at once, whatever cell holds the cursor.
    testui::press(&s, Qt::Key_Tab);
    // Focus is taken from the application, or from the form when the application reports none;
    // either way it must lie outside the grid.
    EXPECT_FALSE(s.grdCert->isAncestorOf(QApplication::focusWidget() ? QApplication::focusWidget() : s.focusWidget()));
    s.grdCert->view()->setFocus();
    testui::press(&s, Qt::Key_Backtab);
    EXPECT_EQ(s.focusWidget(), s.cboOrgan);
    s.cmdDelete->click();
    // Deleting 2025 also removes that year's exemption of u1, while the exemption of u2 under 2024
    // stays.
    EXPECT_EQ(Periods(), QStringList{"2024 2024-01-01 2024-03-31 1"});
    EXPECT_EQ(QueryRows("SELECT year || ' ' || userid FROM kv_unlockuser WHERE regisno = 'ORGN' ORDER BY year"),
              QStringList{"2024 u2"});
}

TEST_F(PeriodScreen, DatesTypedMonthFirstAreStoredAsTheSameDays)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    frmTNAPeriod s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // Index 1 is 2027. Typed month first, 31 January is stored as 2027-01-31.
    Enter(s, 1, "01/31/2027", "02/05/2027");
    EXPECT_EQ(Periods(), QStringList{"2027 2027-01-31 2027-02-05 0"});
    // The grid shows the start date (column 2, row 1) back in the chosen month-first format.
    EXPECT_EQ(s.grdCert->text(2, 1), "01/31/2027");
    s.grdCert->clickCell(1, 1);
    // Saving the loaded row unchanged must not move its dates, so the display format survives a
    // load and save round trip.
    s.cmdUpdate->click();
    EXPECT_EQ(Periods(), QStringList{"2027 2027-01-31 2027-02-05 0"});
}

// ---------------------------------------------------------------------------------------
class RightsScreens : public NeedsScreens {
protected:
    void SetUp() override
    {
        NeedsScreens::SetUp();
        // The logged-in user holds the tasks of the screens that grant rights and exemptions.
        QueryValue("INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'u1', '524'),"
                   " ('TRN', 'u1', 'TS06') ON CONFLICT DO NOTHING");
    }
    static QStringList Items(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    static QStringList Rights(const QString& user)
    {
        // Each right reads as "organisation:cost code", sorted, for one user across all
        // organisations.
        return QueryRows("SELECT regisno || ':' || costcode FROM kv_userassignfinance WHERE userid = ?"
                         " ORDER BY 1", {user});
    }
    static QStringList Exempted(int year)
    {
        // userid is cast to text so rows compare as plain strings; only organisation 'ORGN' is
        // read.
        return QueryRows("SELECT userid::text FROM kv_unlockuser WHERE regisno = 'ORGN' AND year = ? ORDER BY 1",
                         {QString::number(year)});
    }
};

TEST_F(RightsScreens, CostCentresOfAUserAreReplacedAndEachKeyShowsItsOwn)
{
    Right("u2", "CCB");
    // CCP belongs only to ORGP and CCD adds a fourth centre to ORGN. The expected lists below show
    // which key each centre appears under.
    testdb::psql("INSERT INTO yv_costcentre VALUES ('ORGP', 'CCP', 'Pee'), ('ORGN', 'CCD', 'Delta')");
    frmUserAssignFinance s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrganisation, kOrg));
    ASSERT_TRUE(LocateComboItem(s.cboUserID, "u1", 10, "L"));
    EXPECT_EQ(Items(s.lstAGrp), QStringList({"CCA", "CCB", "CCC", "CCD"}));
    EXPECT_TRUE(Items(s.lstSGrp).isEmpty());

    // Items 0 and 2 are CCA and CCC, the two rights saved below.
    s.lstAGrp->item(0)->setSelected(true);
    s.lstAGrp->item(2)->setSelected(true);
    s.cmdGrpAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Rights("u1"), QStringList({"ORGN:CCA", "ORGN:CCC"}));
    EXPECT_EQ(ShownHint(), HintText(HintSaved));

    // Another user's, then another organisation's choice; unsaved moves are dropped.
    s.cmdGrpRemoveAll->click();
    ASSERT_TRUE(LocateComboItem(s.cboUserID, "u2", 10, "R"));
    EXPECT_EQ(Items(s.lstSGrp), QStringList{"CCB"});
    ASSERT_TRUE(SelectOrganisation(s.cboOrganisation, "ORGP"));
    EXPECT_EQ(Items(s.lstAGrp), QStringList{"CCP"});
    ASSERT_TRUE(SelectOrganisation(s.cboOrganisation, kOrg));
    ASSERT_TRUE(LocateComboItem(s.cboUserID, "u1", 10, "L"));
    EXPECT_EQ(Items(s.lstSGrp), QStringList({"CCA", "CCC"}));

    // A failed save keeps the stored set; an emptied list empties it.
    s.cmdGrpAddAll->click();
    testdb::psql("DELETE FROM yv_costcentre WHERE costcode = 'CCD'");
    ui->expectMessage("201");   // a right on a cost centre that is gone
    s.cmdUpdate->click();
    EXPECT_EQ(Rights("u1"), QStringList({"ORGN:CCA", "ORGN:CCC"}));
    s.cmdGrpRemoveAll->click();
    // Saving an empty selected list removes all of u1's rights, while u2's right is untouched.
    s.cmdUpdate->click();
    EXPECT_TRUE(Rights("u1").isEmpty());
    EXPECT_EQ(Rights("u2"), QStringList{"ORGN:CCB"});
}

TEST_F(RightsScreens, ExemptUsersOfAYearAreTickedAndReplaced)
{
    Period(2026, true);
    Period(2027, true);
    Exempt(2026, "u2");
    frmUnlockUser s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // Years are listed newest first, so index 0 is 2027 and index 1 is 2026.
    ASSERT_EQ(s.cboYear->currentText(), "2027");
    auto ticked = [&] {
        QStringList out;
        for (int i = 0; i < s.lstUser->count(); ++i)
            if (s.lstUser->item(i)->checkState() == Qt::Checked)
                out << s.lstUser->item(i)->text();
        return out;
    };
    EXPECT_TRUE(ticked().isEmpty());
    // Index 1 is 2026, whose seeded exemption ticks u2.
    ASSERT_TRUE(Choose(s.cboYear, 1));
    EXPECT_EQ(ticked(), QStringList{"u2"});

    // A click on the box or on the name ticks once; Update replaces the year's set and says
    // so; the other year keeps its own.
    s.resize(420, 440);
    s.show();
    const QRect item = s.lstUser->visualItemRect(s.lstUser->item(0));
    // The width of the check indicator places the clicks: left + 3 + box/2 aims at the box, and
    // left + box + 20 lands on the name.
    const int box = s.lstUser->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, s.lstUser);
    const auto click = [&](int x) {
        const QPointF at(x, item.center().y());
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, s.lstUser->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(s.lstUser->viewport(), &e);
        }
        return ticked();
    };
    // The first click on the box ticks u1, the next click (on the name) unticks it, and a second
    // name click ticks it again. Each click toggles exactly once.
    EXPECT_EQ(click(item.left() + 3 + box / 2), QStringList({"u1", "u2"}));   // the box
    EXPECT_EQ(click(item.left() + box + 20), QStringList{"u2"});              // the name
    EXPECT_EQ(click(item.left() + box + 20), QStringList({"u1", "u2"}));
    // The clicked item is the current one: Down goes on to the next, whose box Space ticks.
    EXPECT_EQ(s.lstUser->currentRow(), 0);
    // Key events go straight to the list widget, as if it held the focus.
    const auto key = [&](int k, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(s.lstUser, &e);
    };
    key(Qt::Key_Down, QString());
    EXPECT_EQ(s.lstUser->currentRow(), 1);
    // u2 starts ticked, so the first Space unticks it and the second ticks it again.
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(ticked(), QStringList{"u1"});
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(ticked(), QStringList({"u1", "u2"}));
    s.cmdUpdate->click();
    // Update replaces 2026's whole set with the two ticked users.
    EXPECT_EQ(Exempted(2026), QStringList({"u1", "u2"}));
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    // 2027 has no exemptions; updating it empty leaves it empty.
    ASSERT_TRUE(Choose(s.cboYear, 0));
    EXPECT_TRUE(ticked().isEmpty());
    s.cmdUpdate->click();
    EXPECT_TRUE(Exempted(2027).isEmpty());
    ASSERT_TRUE(Choose(s.cboYear, 1));
    // Unticking every user and updating empties 2026's set.
    for (int i = 0; i < s.lstUser->count(); ++i)
        s.lstUser->item(i)->setCheckState(Qt::Unchecked);
    s.cmdUpdate->click();
    EXPECT_TRUE(Exempted(2026).isEmpty());

    // An organisation without periods has no year: Update sends nothing (and shows nothing).
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGP"));
    EXPECT_TRUE(s.cboYear->currentText().isEmpty());
    s.cmdUpdate->click();
}

} // namespace
