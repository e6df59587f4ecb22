// The competency and objective appraisal screens.
#include "core/testing/sharedrole.h"
#include "appraisal/tests/appraisalfixture.h"

#include "appraisal/frmEmpCompetency.h"
#include "appraisal/frmEmpObjective.h"
#include "appraisal/frmObjDesc.h"
#include "competency/frmCompDesc.h"
#include "core/helpers.h"
#include "core/testing/longpaste.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "report/testing/previewtext.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <type_traits>

namespace {

void PickEmployee(EmployeeChoice* emp, const QString& id)
{
    // Typing the id and then searching by it is the path a user takes.
    emp->cboEmpID->setEditText(id);
    emp->searchById();
}

// The screen with the organisation, the revision and the employee chosen.
template <typename Screen>
std::unique_ptr<Screen> OpenAppraisal(const QString& year, const QString& period, const QString& employee)
{
    // Each choice uses EXPECT rather than ASSERT, so the screen is still returned when one fails.
    // The employee is picked only after the organisation and revision are set.
    auto s = std::make_unique<Screen>();
    s->show();
    EXPECT_TRUE(SelectOrganisation(s->cboOrgan, "ORGA"));
    EXPECT_TRUE(LocateComboItem(s->cboRevYear, year, 10, "L"));
    EXPECT_TRUE(LocateComboItem(s->cboRevPeriod, period, 10, "R"));
    PickEmployee(s->emp, employee);
    return s;
}

template <typename Screen>
class AppraisalScreenTest : public AppraisalFixture {
protected:
    void SetUp() override
    {
        AppraisalFixture::SetUp();
        // An organisation-wide policy of 40 objective and 60 competency; these are the "40%" and
        // "60%" maximum captions the tests read.
        testdb::psql("INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight)"
                     " VALUES ('ORGA', 'ORG', '', '~~ALL~~', 40, 60)");
    }
    void TearDown() override
    {
        // The screen is destroyed before the previews are closed and the database fixture is torn
        // down.
        s.reset();
        CloseReportPreviews();
        AppraisalFixture::TearDown();
    }
    void Open(const QString& year = "2026", const QString& period = "P1", const QString& employee = "E1")
    {
        s = OpenAppraisal<Screen>(year, period, employee);
    }
    // Picks a level in a row's list, as the user does.
    void Level(int row, const QString& code)
    {
        s->grid->clickCell(1, row);
        const QStringList items = s->grid->comboList(LevelCol(), row);
        // ItemCodes turns the list texts into codes, so the level is found by code, not by its
        // caption.
        const int index = ItemCodes(items).indexOf(code);
        ASSERT_GE(index, 0) << code.toStdString();
        ASSERT_TRUE(s->grid->chooseComboCell(LevelCol(), row, index));
    }
    // The level sits in column 3 of the competency grid and column 5 of the objective grid.
    static int LevelCol() { return std::is_same_v<Screen, frmEmpCompetency> ? 3 : 5; }
    std::unique_ptr<Screen> s;
};

using CompetencyScreen = AppraisalScreenTest<frmEmpCompetency>;
using ObjectiveScreen = AppraisalScreenTest<frmEmpObjective>;

TEST_F(CompetencyScreen, ALevelFillsScoreAndFlagsAndASaveLeavesTheScreenIdle)
{
    testdb::psql("INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2026, 'C1'), ('ORGA', 'E1', 2026, 'C2'),"
                 " ('ORGA', 'E1', 2026, 'C3')");
    Open();
    ASSERT_EQ(s->grid->maxRows(), 3);
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    EXPECT_EQ(s->txtMaxScore->text(), "60%");
    EXPECT_EQ(s->txtTotScore->text(), "0.00%");
    Level(1, "V2");
    // Choosing V2 fills score 2 in column 4 and the two flag columns with "1" and "0"; V3 turns
    // the flags to "0" and "1".
    EXPECT_EQ(s->grid->text(4, 1), "2");
    EXPECT_EQ(s->grid->value(5, 1) + s->grid->value(6, 1), "10");
    Level(1, "V3");
    EXPECT_EQ(s->grid->value(5, 1) + s->grid->value(6, 1), "01");
    EXPECT_EQ(s->txtTotScore->text(), "20.00%");   // the total follows the grid: 3 / (3 levels x 3 rows) x 60
    Level(2, "V1");
    Level(3, "V3");
    // Scores 3, 1 and 3: 7 / (3 levels × 3 rows) × 60 = 46.666…, shown as 46.67%.
    EXPECT_EQ(s->txtTotScore->text(), "46.67%");

    struct Case {
        QStringList weightages;
        QString msg, extra;
    };
    // A blank weightage gives 200, a non-number gives 206, and a total other than 1 gives 287 with
    // the total spelled out. 0.33 three times totals 0.99, not 1.
    const QList<Case> cases = {
        {{"0.5", "", "0.5"}, "200", "Max. Weightage"},
        {{"0.5", "0.4", "x"}, "206", "Max. Weightage"},
        {{"0.5", "0.4", "0.09"}, "287", "they total 0.99 (99%)."},
        {{"0.33", "0.33", "0.33"}, "287", "they total 0.99 (99%)."},
        {{"0.5", "0.5", "0.25"}, "287", "they total 1.25 (125%)."},
    };
    for (const Case& c : cases) {
        for (int row = 1; row <= 3; ++row)
            s->grid->setText(2, row, c.weightages[row - 1]);
        ui->expectMessage(c.msg);
        s->cmdUpdate_Click();
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.extra)) << c.msg.toStdString();
    }
    // Row 2 loses its level while the weightages now total 0.5 + 0.25 + 0.25 = 1, so only the
    // missing level is reported and nothing is stored.
    s->grid->setText(3, 2, "");
    for (int row = 1; row <= 3; ++row)
        s->grid->setText(2, row, row == 1 ? "0.5" : "0.25");
    ui->expectMessage("200");
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Level"));
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empcompetency"), "0");

    Level(2, "V1");
    // The remark is stored trimmed as "fine". After the save the grid is cleared and the screen
    // returns to idle, but the revision year stays chosen.
    s->grid->setText(7, 1, " fine ");
    s->cmdUpdate_Click();
    EXPECT_EQ(QueryRows("SELECT comsubid || ':' || weightage || ':' || levelid || ':' || score || ':' || training"
                        " || ':' || perfmgt || ':' || remark FROM kv_empcompetency ORDER BY 1").join(u','),
              "C1:0.5:V3:3:false:true:fine,C2:0.25:V1:1:false:false:,C3:0.25:V3:3:false:true:");
    EXPECT_EQ(s->emp->EmpMode, "");
    EXPECT_EQ(s->grid->maxRows(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_EQ(s->cboRevYear->currentText(), "2026");

    // Loaded again: (3 + 1 + 3) / (3 levels x 3 rows) x 60.
    PickEmployee(s->emp, "E1");
    EXPECT_EQ(s->txtTotScore->text(), "46.67%");
    EXPECT_TRUE(s->cmdPrint->isEnabled());

    // A save that fails at its third row keeps the saved appraisal and the grid.
    s->grid->setText(3, 3, "Gone      VX");
    ui->expectBox("VX");
    s->cmdUpdate_Click();
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empcompetency"), "3");
    EXPECT_EQ(s->grid->maxRows(), 3);
    EXPECT_EQ(s->emp->EmpMode, "UPD");
    if (!qEnvironmentVariableIsEmpty("SCREEN_SHOT_DIR")) {   // the level list open
        s->grid->clickCell(LevelCol(), 2);
        // The grid's rows and columns count from 1 and the model's from 0, hence index(1,
        // LevelCol() - 1) for row 2.
        s->grid->view()->edit(s->grid->view()->model()->index(1, LevelCol() - 1));
        if (auto* editor = s->grid->view()->findChild<QComboBox*>())
            editor->showPopup();
        Shot("frmEmpCompetency-levels", s.get());
    }
}

// Another workstation saved the employee's period after this screen read it: a save that
// replaced the rows would undo that, so nothing is stored; then the grid shows the rows stored.
TEST_F(CompetencyScreen, ASaveOverRowsChangedOnAnotherWorkstationStoresNothingAndShowsWhatIsStored)
{
    testdb::psql("INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2026, 'C1'), ('ORGA', 'E1', 2026, 'C2')");
    struct Case {
        const char* what;
        const char* other;
        QString stored;
    };
    const Case cases[] = {
        {"a level changed", "UPDATE kv_empcompetency SET levelid = 'V1', score = 1 WHERE comsubid = 'C2'",
         "C1:0.5:V2,C2:0.5:V1"},
        {"a row removed", "DELETE FROM kv_empcompetency WHERE comsubid = 'C2'", "C1:0.5:V2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two stored rows before the screen reads them.
        testdb::psql("DELETE FROM kv_empcompetency;"
                     "INSERT INTO kv_empcompetency (regisno, revyear, revid, empid, comsubid, weightage, levelid, score)"
                     " VALUES ('ORGA', 2026, 'P1', 'E1', 'C1', 0.5, 'V2', 2), ('ORGA', 2026, 'P1', 'E1', 'C2', 0.5, 'V3', 3)");
        Open();
        ASSERT_EQ(s->grid->maxRows(), 2);
        // The other workstation's change lands after the screen has loaded the rows.
        testdb::psql(c.other);
        s->grid->setText(7, 1, "typed");
        ui->expectMessage("914");
        s->cmdUpdate_Click();
        // Confirms that the 914 message was actually shown.
        ui->verify();
        EXPECT_EQ(QueryRows("SELECT comsubid || ':' || weightage || ':' || levelid FROM kv_empcompetency ORDER BY 1")
                      .join(u','),
                  c.stored);
        // The grid was reloaded from storage, so the typed remark is gone.
        EXPECT_NE(s->grid->text(7, 1), "typed");
        EXPECT_EQ(s->emp->EmpMode, "UPD");
    }
}

TEST_F(CompetencyScreen, AClosedPeriodRefusesFirstAndTheViewerGetsTheRowAndOrganisation)
{
    testdb::searchListsEveryEmployee();
    testdb::psql("INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2020, 'C1'), ('ORGA', 'E1', 2026, 'C2'),"
                 " ('ORGA', 'E1', 2026, 'C3');"
                 // E1 also works for another organisation: the viewer needs the organisation.
                 "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGB', 'Other Org');"
                 "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGB', 'E1', 'Ann B');"
                 "INSERT INTO kv_levelcompgrade VALUES ('ORGA', 'ORG', '~~', 'L1', 'C3', 'Leads a team')");
    // In the closed period the save stops with 346 before any blank weightage or level is
    // reported, and the message ends with the closing date.
    Open("2020", "OLD");
    ASSERT_EQ(s->grid->maxRows(), 1);
    ui->expectMessage("346");   // before the blank weightage and level
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" 31/01/2021"));

    Open();
    ASSERT_EQ(s->grid->maxRows(), 2);
    // Row 2 of the 2026 grid is C3, the row whose description the viewer must open.
    s->grid->clickCell(2, 2);
    const QString type = s->cboType->currentText();
    ui->expectModal([&type](QDialog* d) {
        auto* v = static_cast<frmCompDesc*>(d);
        EXPECT_EQ(v->txtEmpID->text(), "E1");
        EXPECT_EQ(ItemCodes(QStringList{v->cboCompetency->currentText()}), QStringList({"C3"}));
        // Only the employee's two assigned structures are offered.
        EXPECT_EQ(v->cboCompetency->count(), 2);
        EXPECT_EQ(v->cboType->currentText(), type);
        EXPECT_EQ(v->txtComDesc->toPlainText(), "Leads a team");
        return 0;
    });
    s->cmdDesc_Click();
    // An employee the user may not see: the screen goes back to idle.
    gUserID = "CLERK";
    // A user who may not see E3 gets 265, and the grid stays empty.
    ui->expectMessage("265");
    PickEmployee(s->emp, "E3");
    EXPECT_EQ(s->grid->maxRows(), 0);
    EXPECT_EQ(s->emp->EmpMode, "");
}

TEST_F(CompetencyScreen, PrintShowsTheAppraisalWithTheScreensCaptions)
{
    testdb::psql("INSERT INTO kv_empcompetency VALUES ('ORGA', 2026, 'P1', 'E1', 'C1', 1, 'V2', 2, true, false, 'ok')");
    InstallReportTemplates();
    Open();
    // One row with weightage 1 and score 2: 2 / (3 levels × 1 row) × 60 = 40.00%.
    EXPECT_EQ(s->txtTotScore->text(), "40.00%");
    s->cmdPrint_Click();
    QTemporaryDir out;
    const QString text = PrintedPreviewText(out.filePath("comp.pdf"));
    for (const char* part : {"Competency", "Ann", "Alpha", "Fair", "40.00%", "60%"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

// The typed cells of both appraisals: a paste longer than its column stays whole and the save
// refuses it naming the column, its cell active; nothing is written.
TEST_F(CompetencyScreen, ACellPastedLongerThanItsColumnIsRefusedWhole)
{
    using namespace testui;
    testdb::psql("INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2026, 'C1');"
                 "INSERT INTO kv_empobjective VALUES ('ORGA', 'E1', 2026, 4, 'Sales', 'Grow', '')");
    // The screen is released from its typed unique_ptr into a QWidget one. The objective screen
    // opens on P2, where item 4 is listed unsaved.
    const OpenScreen competency = [] { return std::unique_ptr<QWidget>(OpenAppraisal<frmEmpCompetency>("2026", "P1", "E1").release()); };
    const OpenScreen objective = [] { return std::unique_ptr<QWidget>(OpenAppraisal<frmEmpObjective>("2026", "P2", "E1").release()); };
    const SaveScreen save = [](QWidget* s) { static_cast<AppraisalScreen*>(s)->cmdUpdate_Click(); };
    // Limits of 255, 4, 255 and 10 characters, the weightage treated as a number. The last lambda
    // counts both tables, so any write would show.
    ExpectLongPastesRefused(*ui,
                            {CellField("competency: remark", "Remark", 255, competency, save, "grdCompetency", 7),
                             AsNumber(CellField("competency: weightage", "Max. Weightage", 4, competency, save, "grdCompetency", 2)),
                             CellField("objective: remark", "Remark", 255, objective, save, "grdObjective", 7),
                             CellField("objective: target date", "Target Date", 10, objective, save, "grdObjective", 3)},
                            [] {
                                return QueryRows("SELECT 'c', count(*)::text FROM kv_empcompetency UNION ALL"
                                                 " SELECT 'o', count(*)::text FROM kv_empobjappraisal");
                            });
}

TEST_F(ObjectiveScreen, SavedRowsAKeyResultAreasListOrNothing)
{
    testdb::psql("INSERT INTO kv_empobjective VALUES ('ORGA', 'E1', 2026, 4, 'Sales', 'Grow', 'More accounts'),"
                 " ('ORGA', 'E1', 2026, 7, 'Cost', 'Cut', ''), ('ORGA', 'E2', 2026, 1, 'Staff', 'Keep', '');"
                 "INSERT INTO kv_empobjappraisal VALUES ('ORGA', 2026, 'P1', 'E1', 4, '2026-06-30', 1, 'V3', 3, '')");
    Open();
    // Only P1 has a saved row for item 4: 3 / (3 levels × 1 row) × 40 = 40.00%.
    EXPECT_EQ(s->grid->maxRows(), 1);   // the saved appraisal
    EXPECT_TRUE(s->cmdPrint->isEnabled());
    EXPECT_EQ(s->txtTotScore->text(), "40.00%");
    EXPECT_EQ(s->txtMaxScore->text(), "40%");
    // In P2 nothing is saved, so the key result areas 4 and 7 are listed, printing is off and no
    // total is shown.
    Open("2026", "P2");
    EXPECT_EQ(s->grid->maxRows(), 2);   // the key result areas to appraise
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    EXPECT_FALSE(s->cmdPrint->isEnabled());
    EXPECT_EQ(s->txtTotScore->text(), "");
    EXPECT_EQ(s->grid->text(8, 2), "7");
    // The description of a key result area, only from its first two columns.
    Shot("frmEmpObjective", s.get());
    // Only one dialog is expected: the second double-click, on column 3, must open none.
    ui->expectModal([](QDialog* d) {
        Shot("frmObjDesc", d);
        EXPECT_EQ(static_cast<frmObjDesc*>(d)->txtDesc->toPlainText(), "More accounts");
        return 0;
    });
    s->grid->doubleClickCell(2, 1);
    s->grid->doubleClickCell(3, 1);   // nothing

    // Checks: the weightages' total before the dates, then the dates.
    Level(1, "V1");
    Level(2, "V2");
    s->grid->setText(3, 1, "31/02/2026");
    s->grid->setText(3, 2, "15/07/2026");
    s->grid->setText(4, 1, "0.5");
    s->grid->setText(4, 2, "0.4");
    ui->expectMessage("287");
    s->cmdUpdate_Click();
    s->grid->setText(4, 2, "0.5");
    ui->expectMessage("208");
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Target Date"));
    s->grid->setText(3, 1, "");
    ui->expectMessage("200");
    s->cmdUpdate_Click();
    s->grid->setText(3, 1, "28/02/2026");
    s->cmdUpdate_Click();
    // The target dates are stored as ISO dates.
    EXPECT_EQ(QueryRows("SELECT itemno || ':' || targetdate || ':' || weightage || ':' || levelid || ':' || score"
                        " FROM kv_empobjappraisal WHERE revid = 'P2' ORDER BY 1").join(u','),
              "4:2026-02-28:0.5:V1:1,7:2026-07-15:0.5:V2:2");
    EXPECT_EQ(s->emp->EmpMode, "");

    Open("2026", "P1", "E3");   // neither saved rows nor key result areas
    EXPECT_EQ(s->grid->maxRows(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    // With neither saved rows nor key result areas, even the grid is disabled.
    EXPECT_FALSE(s->grid->isEnabled());
}

} // namespace
