// The needs screen, the employee screen and the training matrix driven as a user would.
#include "needs/tests/needsfixture.h"

#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "courses/frmCourseContent.h"
#include "needs/frmTNATransaction.h"
#include "needs/frmTNATransaction2.h"
#include "needs/frmTrainingMatrix.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

class NeedsScreen : public NeedsScreens {
protected:
    void SetUp() override
    {
        NeedsScreens::SetUp();
        Right("u1", "CCA");
        Period(2027, false);
    }
    static void Open(frmTNATransaction& s)
    {
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
        ASSERT_EQ(s.cboFinID->currentText(), "CCA");
        ASSERT_EQ(s.cboYear->currentText(), "2027");
    }
    static QStringList Figures(const frmTNATransaction& s)
    {
        return {s.txtBudget->text(), s.txtCost->text(), s.txtBalance->text()};
    }
    static void Refresh(frmTNATransaction& s) { ASSERT_TRUE(Choose(s.cboFinID, 0)); }
};

TEST_F(NeedsScreen, FiguresShowBudgetTotalAndBalance)
{
    struct Case {
        const char* budget;   // nullptr: no budget row
        QStringList needs;    // course:employee
        QStringList shown;
    };
    const QList<Case> cases = {
        {nullptr, {}, {"0.00", "0.00", "0.00"}},
        {"1000", {"C2:E1"}, {"1000.00", "250.50", "749.50"}},
        {"1000", {"C1:E1", "C2:E1"}, {"1000.00", "1250.50", "-250.50"}},
        {nullptr, {"C1:E2"}, {"0.00", "1000.00", "-1000.00"}},
    };
    frmTNATransaction s;
    Open(s);
    for (const Case& c : cases) {
        testdb::psql("DELETE FROM kv_tnabudget; DELETE FROM kv_tnatransaction;");
        if (c.budget)
            testdb::psql(QStringLiteral("INSERT INTO kv_tnabudget VALUES ('ORGN', 'CCA', 2027, %1)").arg(c.budget));
        for (const QString& n : c.needs)
            Need(n.section(u':', 0, 0), "CCA", 2027, n.section(u':', 1, 1));
        Refresh(s);
        EXPECT_EQ(Figures(s), c.shown) << c.budget << c.needs.join(u',').toStdString();
    }
}

TEST_F(NeedsScreen, BudgetIsSavedOnEveryLeavingWhenANumber)
{
    Need("C2", "CCA", 2027, "E1");
    frmTNATransaction s;
    Open(s);
    s.txtBudget->setText("1500");
    s.txtBudget_LostFocus();
    EXPECT_EQ(Budget("CCA", 2027), "1500.00");
    EXPECT_EQ(Figures(s), QStringList({"1500", "250.50", "1249.50"}));

    // Leaving again without a change saves again, but never over another workstation's
    // change: a budget removed meanwhile stays removed ("914"), and the figures are read again.
    s.txtBudget_LostFocus();
    EXPECT_EQ(Budget("CCA", 2027), "1500.00");
    testdb::psql("DELETE FROM kv_tnabudget");
    ui->expectMessage("914");
    s.txtBudget_LostFocus();
    EXPECT_EQ(Budget("CCA", 2027), "");
    EXPECT_EQ(Figures(s), QStringList({"0.00", "250.50", "-250.50"}));

    // A lone point: "206", nothing saved, the text kept.
    s.txtBudget->setText(".");
    ui->expectMessage(MsgNotNumeric);
    s.txtBudget_LostFocus();
    EXPECT_EQ(s.txtBudget->text(), ".");
    EXPECT_EQ(Budget("CCA", 2027), "");

    // More decimals than the budget keeps: "510", nothing saved, the text kept.
    s.txtBudget->setText("12.505");
    ui->expectMessage(MsgTooManyDigits);
    s.txtBudget_LostFocus();
    EXPECT_EQ(s.txtBudget->text(), "12.505");
    EXPECT_EQ(Budget("CCA", 2027), "");

    // A cleared box saves 0.00.
    s.txtBudget->clear();
    s.txtBudget_LostFocus();
    EXPECT_EQ(s.txtBudget->text(), "0.00");
    EXPECT_EQ(Budget("CCA", 2027), "0.00");
    EXPECT_EQ(s.txtBalance->text(), "-250.50");

    // Saved under the key of the last refresh, never under a cost centre without a right.
    testdb::psql("INSERT INTO kv_userassignfinance VALUES ('u1', 'ORGN', 'CCB')");
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    ASSERT_TRUE(LocateComboItem(s.cboFinID, "CCB", 10, "R"));
    s.txtBudget->setText("99");
    s.txtBudget_LostFocus();
    EXPECT_EQ(Budget("CCB", 2027), "99.00");
    EXPECT_EQ(Budget("CCA", 2027), "0.00");
}

TEST_F(NeedsScreen, LockMakesTheBudgetReadOnlyOnlyForAClosedYear)
{
    struct Case {
        int lock;   // -1 no period
        bool exempt;
        bool readOnly;
    };
    const QList<Case> cases = {{-1, false, false}, {0, false, false}, {1, false, true}, {1, true, false}};
    for (const Case& c : cases) {
        testdb::psql("DELETE FROM wn_tnaperiod");
        Period(2027, false);   // the year offered, whatever its lock
        if (c.lock < 0)
            testdb::psql("DELETE FROM wn_tnaperiod");
        else
            testdb::psql(QStringLiteral("UPDATE wn_tnaperiod SET lock = '%1'").arg(c.lock));
        if (c.exempt)
            Exempt(2027, "u1");
        frmTNATransaction s;
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
        if (c.lock < 0) {
            // No period: no year is offered, nothing to change.
            EXPECT_TRUE(s.cboYear->currentText().isEmpty());
            EXPECT_EQ(s.grdDetail->maxRows(), 0);
            continue;
        }
        EXPECT_EQ(s.txtBudget->isReadOnly(), c.readOnly) << c.lock << c.exempt;
        // Leaving the box saves only when it could be changed.
        s.txtBudget->setText("5");
        s.txtBudget_LostFocus();
        EXPECT_EQ(Budget("CCA", 2027), c.readOnly ? "" : "5.00") << c.lock << c.exempt;
        testdb::psql("DELETE FROM kv_tnabudget; DELETE FROM kv_unlockuser");
    }
}

TEST_F(NeedsScreen, CategoriesCountsAfterTheEmployeeScreenAndTheContentViewer)
{
    testdb::psql("UPDATE kv_course SET content = '<p>Course <b>one</b> content</p>' WHERE courseid = 'C1'");
    frmTNATransaction s;
    Open(s);
    // The first category is chosen, "<ALL>" follows it in the list.
    EXPECT_EQ(CodeRight(s.cboCategory->currentText(), 10), "SK1");
    EXPECT_EQ(s.cboCategory->itemText(s.cboCategory->count() - 1), "<ALL>");
    ASSERT_EQ(s.grdDetail->maxRows(), 1);
    EXPECT_EQ(CodeRight(s.grdDetail->text(1, 1), 10), "C1");
    ASSERT_TRUE(Choose(s.cboCategory, s.cboCategory->count() - 1));
    ASSERT_EQ(s.grdDetail->maxRows(), 2);
    EXPECT_EQ(s.grdDetail->text(5, 2), "Detail");

    // The employee screen of a row: its ticks saved, the counts read again after it closes.
    ui->expectModal([](QDialog* d) {
        auto* e = qobject_cast<frmTNATransaction2*>(d);
        EXPECT_EQ(CodeRight(e->cboCourse->currentText(), 10), "C2");
        EXPECT_EQ(e->lblFinID->text(), "CCA");
        EXPECT_EQ(e->grdDetail->maxRows(), 3);
        e->grdDetail->clickCell(1, 1);
        e->grdDetail->clickCell(1, 3);
        e->cmdUpdate->click();
        return 0;
    });
    s.grdDetail->clickCell(5, 2);
    EXPECT_EQ(Needs("C2", "CCA", 2027), QStringList({"E1", "E3"}));
    EXPECT_EQ(s.grdDetail->text(3, 2), "2");
    EXPECT_EQ(s.grdDetail->text(4, 2), "501.00");
    EXPECT_EQ(s.txtCost->text(), "501.00");

    // A double click shows the row's course content, read-only.
    ui->expectModal([](QDialog* d) {
        auto* c = qobject_cast<frmCourseContent*>(d);
        EXPECT_TRUE(c->txtCContent->toPlainText().contains("Course one content"));
        EXPECT_FALSE(c->cmdUpdate->isVisibleTo(c));
        return 0;
    });
    s.grdDetail->doubleClickCell(2, 1);
    EXPECT_EQ(gCallerForm, "frmtnatransaction");

    ui->expectModal([](QDialog* d) {
        auto* m = qobject_cast<frmTrainingMatrix*>(d);
        EXPECT_EQ(m->grdDetail->maxRows(), 3);
        return 0;
    });
    s.cmdMatrix->click();
}

// ---------------------------------------------------------------------------------------
class EmployeeScreen : public NeedsScreens {
protected:
    void SetUp() override
    {
        NeedsScreens::SetUp();
        Right("u1", "CCA");
    }
    static void Open(frmTNATransaction2& e, const QString& course = QStringLiteral("C1"))
    {
        e.txtRegisNo->setText(kOrg);
        e.lblFinID->setText("CCA");
        e.lblYear->setText("2027");
        e.FillCourse();
        EXPECT_EQ(e.cboCourse->currentIndex(), -1);
        LocateComboItem(e.cboCourse, course, 10, "R");
    }
    static QStringList Ids(const Grid* g)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r)
            out << g->text(2, r);
        return out;
    }
};

TEST_F(EmployeeScreen, TicksAreSavedInGridOrderAndNoTickEmptiesTheCourse)
{
    Need("C1", "CCA", 2027, "E1");
    Need("C1", "CCA", 2027, "E4");   // resigned since
    frmTNATransaction2 e;
    Open(e);
    ASSERT_EQ(Ids(e.grdDetail), QStringList({"E1", "E2", "E3", "E4"}));
    EXPECT_EQ(e.grdDetail->value(1, 1), "1");
    EXPECT_TRUE(e.cmdUpdate->isVisibleTo(&e));
    // The appended row: its colour, its resign date in view, nothing in it changes.
    EXPECT_EQ(e.grdDetail->rowBackground(4), QColor(0xFA, 0xFD, 0xCE));
    EXPECT_EQ(e.grdDetail->text(9, 4), "30/06/2025");
    EXPECT_EQ(e.grdDetail->text(10, 4), "2");
    EXPECT_TRUE(e.grdDetail->isColumnHidden(10));
    e.grdDetail->clickCell(1, 4);
    EXPECT_TRUE(e.grdDetail->isChecked(1, 4));

    // Sorted by date joined: the ticks go out in that order.
    e.grdDetail->clickCell(8, 0);
    ASSERT_EQ(Ids(e.grdDetail), QStringList({"E4", "E3", "E1", "E2"}));
    e.grdDetail->clickCell(1, 2);
    e.grdDetail->clickCell(1, 4);
    e.cmdUpdate->click();
    EXPECT_EQ(QueryRows("SELECT empid::text FROM kv_tnatransaction WHERE courseid = 'C1' ORDER BY enteredat, ctid"),
              QStringList({"E4", "E3", "E1", "E2"}));

    for (int r = 1; r <= e.grdDetail->maxRows(); ++r)
        if (e.grdDetail->isChecked(1, r))
            e.grdDetail->clickCell(1, r);
    e.cmdUpdate->click();
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList{"E4"});   // the locked need stays
}

TEST_F(EmployeeScreen, AFailedSaveKeepsTheStoredNeedsAndShowsWhy)
{
    Need("C1", "CCA", 2027, "E1");
    frmTNATransaction2 e;
    Open(e);
    e.grdDetail->clickCell(1, 1);   // E1 unticked: the delete alone would lose E1's need
    e.grdDetail->clickCell(1, 3);   // E3, who moves to another cost centre meanwhile
    testdb::psql("UPDATE yv_employee SET costcode = 'CCB' WHERE empid = 'E3'");
    ui->expectBox("not an active employee");
    e.cmdUpdate->click();
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList{"E1"});
    EXPECT_TRUE(e.grdDetail->isChecked(1, 3));

    // The right taken away meanwhile: refused by the server, nothing changes.
    testdb::psql("DELETE FROM kv_userassignfinance");
    ui->expectBox("not one of yours");
    e.cmdUpdate->click();
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList{"E1"});
}

// The refused save has rolled back its delete before the refusal shows: the cost centre is
// free for another workstation's save of the same needs while the box is up.
TEST_F(EmployeeScreen, ARefusedSaveHoldsTheCostCentreForNobodyWhileItsBoxIsUp)
{
    testdb::psql("INSERT INTO ox_users (userid, username, password, passwordkey) VALUES"
                 " ('concurrent', 'Concurrent', '!conc', '0') ON CONFLICT (userid) DO NOTHING");
    Right("concurrent", "CCA");
    Need("C1", "CCA", 2027, "E1");
    frmTNATransaction2 e;
    Open(e);
    e.grdDetail->clickCell(1, 3);   // E3, who moves to another cost centre meanwhile
    testdb::psql("UPDATE yv_employee SET costcode = 'CCB' WHERE empid = 'E3'");
    testdb::OtherSession other;
    ui->expectBox("not an active employee").whileShown([&] {
        other = testdb::runInOtherSession(
            "SELECT sp_kv_insdeltnatransaction('ORGN', 'C1', 'CCA', '2027', '', 'DEL', '');\n"
            "SELECT sp_kv_insdeltnatransaction('ORGN', 'C1', 'CCA', '2027', 'E2', 'ADD', 'P');\n");
    });
    e.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(other.code, 0) << other.output.toStdString();
    EXPECT_EQ(Needs("C1", "CCA", 2027), QStringList{"E2"});
    EXPECT_TRUE(e.grdDetail->isChecked(1, 1));
    EXPECT_TRUE(e.grdDetail->isChecked(1, 3));
}

TEST_F(EmployeeScreen, EachHeaderSortsByItsKeyAndMarkedRowsAreLocked)
{
    Need("C1", "CCA", 2027, "E4");
    frmTNATransaction2 e;
    Open(e);
    struct Case {
        int col;
        const char* order;
        QStringList ids;
    };
    const QList<Case> cases = {
        {1, "jobgrade,datejoin", {"E3", "E2", "E4", "E1"}}, {2, "empid", {"E1", "E2", "E3", "E4"}},
        {3, "name", {"E2", "E3", "E1", "E4"}},              {4, "jobgrade,datejoin", {"E3", "E2", "E4", "E1"}},
        {5, "department", {"E2", "E3", "E1", "E4"}},        {6, "jobgrade", {"E2", "E3", "E1", "E4"}},
        {7, "jobtitle", {"E1", "E3", "E2", "E4"}},          {8, "datejoin", {"E4", "E3", "E1", "E2"}},
        {9, "resigndate", {"E4", "E1", "E2", "E3"}},        {10, "jobgrade,datejoin", {"E3", "E2", "E4", "E1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frmTNATransaction2::SortOrderOf(e.grdDetail->text(c.col, 0)), c.order) << c.col;
        e.grdDetail->clickCell(c.col, 0);
        ASSERT_EQ(Ids(e.grdDetail), c.ids) << c.col;
        const int marked = int(c.ids.indexOf("E4")) + 1;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(e.grdDetail->rowBackground(r) == frmTNATransaction2::LockedRowColor(), r == marked) << c.col;
            EXPECT_EQ(e.grdDetail->isCellLocked(1, r), r == marked) << c.col;
        }
    }
    // Only the marked row's tick is locked.
    const int marked = 4;
    e.grdDetail->clickCell(1, marked);
    EXPECT_TRUE(e.grdDetail->isChecked(1, marked));
    e.grdDetail->clickCell(1, 1);
    EXPECT_TRUE(e.grdDetail->isChecked(1, 1));
}

TEST_F(EmployeeScreen, ClosedYearHidesUpdateAndACourseNotOfferedLoadsNothing)
{
    Period(2027, true);
    frmTNATransaction2 e;
    Open(e);
    EXPECT_EQ(e.grdDetail->maxRows(), 3);
    EXPECT_FALSE(e.cmdUpdate->isVisibleTo(&e));
    e.grdDetail->clickCell(2, 0);
    EXPECT_FALSE(e.cmdUpdate->isVisibleTo(&e));
    Exempt(2027, "u1");
    LocateComboItem(e.cboCourse, "C2", 10, "R");
    EXPECT_TRUE(e.cmdUpdate->isVisibleTo(&e));

    frmTNATransaction2 other;
    Open(other, "C3");   // not flagged for needs
    EXPECT_EQ(other.cboCourse->currentIndex(), -1);
    EXPECT_EQ(other.grdDetail->maxRows(), 0);
}

} // namespace
