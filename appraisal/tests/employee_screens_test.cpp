// The two screens that assign to an employee per year: competency structures and key result
// areas with their item panel and description editor.
#include "core/testing/sharedrole.h"
#include "appraisal/tests/appraisalfixture.h"

#include "appraisal/frmGrpEmpCompSub.h"
#include "appraisal/frmGrpEmpObjective.h"
#include "appraisal/frmKRADesc.h"
#include "core/helpers.h"
#include "core/testing/longpaste.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Chooses an employee as a user would: the id typed and searched.
void PickEmployee(EmployeeChoice* emp, const QString& id)
{
    // The search reads the text in the id box, so the id must be set there first; test 147 passes
    // "e1" in lower case and still expects E1 loaded in update mode.
    emp->cboEmpID->setEditText(id);
    emp->searchById();
}

class EmployeeScreens : public AppraisalFixture {
protected:
    // Returns E1's structure codes for the given year, sorted and comma-joined, or "" when none
    // are stored; the year is spliced into the SQL unquoted, so it must be a plain number.
    static QString Assigned(const QString& year)
    {
        return QueryRows("SELECT comsubid::text FROM kv_empcompsub WHERE empid = 'E1' AND year = " + year
                         + " ORDER BY 1").join(u',');
    }
};

TEST_F(EmployeeScreens, StructuresOfAYearAreChosenAndSavedAsAWhole)
{
    // Fixes the database clock at 2006-05-05, which the year list is built around: the
    // expectations below show 2006-5 = 2001 through 2006+1 = 2007, with the current year 2006
    // chosen.
    testdb::psql("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS"
                 " $$ SELECT timestamp '2006-05-05 10:00' $$");
    frmGrpEmpCompSub s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGA"));
    QStringList years;
    for (int i = 0; i < s.cboYear->count(); ++i)
        years << s.cboYear->itemText(i);
    EXPECT_EQ(years.join(u','), "2001,2002,2003,2004,2005,2006,2007");
    EXPECT_EQ(s.cboYear->currentText(), "2006");

    PickEmployee(s.emp, "e1");
    EXPECT_EQ(s.emp->EmpMode, "UPD");
    // C4 has status '0', and only the structures with status '1' are offered.
    EXPECT_EQ(ItemCodes(s.lstACompStructure), QStringList({"C1", "C2", "C3"}));   // not the inactive C4
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    MarkItems(s.lstACompStructure, {"C1", "C3"});
    s.cmdAdd1->click();
    EXPECT_EQ(ItemCodes(s.lstSCompStructure), QStringList({"C1", "C3"}));
    Shot("frmGrpEmpCompSub", &s);
    // A successful save clears the screen: employee mode empty, chosen list empty, Update
    // disabled. The employee must be picked again before another save.
    s.cmdUpdate_Click();
    EXPECT_EQ(Assigned("2006"), "C1,C3");
    EXPECT_EQ(s.emp->EmpMode, "");
    EXPECT_EQ(s.lstSCompStructure->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());

    // Another organisation keeps the year; an empty selection removes the year's set.
    PickEmployee(s.emp, "E1");
    // Picking again reloads what the save stored for 2006.
    EXPECT_EQ(ItemCodes(s.lstSCompStructure), QStringList({"C1", "C3"}));
    s.cmdRemoveAll->click();
    // Saving with nothing chosen deletes the year's rows instead of being refused.
    s.cmdUpdate_Click();
    EXPECT_EQ(Assigned("2006"), "");

    // A save that fails part-way keeps the old set and what the user chose.
    testdb::psql("INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2006, 'C2')");
    PickEmployee(s.emp, "E1");
    s.cmdAddAll->click();
    // C3 is already in the chosen list, so removing it from the structure table makes its insert
    // fail in the database; the box shown must name C3.
    testdb::psql("DELETE FROM kv_competencysub WHERE comsubid = 'C3'");
    ui->expectBox("C3");
    s.cmdUpdate_Click();
    // The earlier set (C2) survives, the three chosen codes stay listed and the mode stays UPD, so
    // the user can correct the choice and save again.
    EXPECT_EQ(Assigned("2006"), "C2");
    EXPECT_EQ(s.lstSCompStructure->count(), 3);
    EXPECT_EQ(s.emp->EmpMode, "UPD");
}

// A save over the structures of a year that another workstation changed after they were
// read stores nothing: the other's set stays, and the lists then show it.
TEST_F(EmployeeScreens, ASaveOverAYearsStructuresChangedOnAnotherWorkstationStoresNothingAndShowsWhatIsStored)
{
    testdb::psql("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS"
                 " $$ SELECT timestamp '2006-05-05 10:00' $$");
    // what labels the trace, other is SQL run between the read and the save, and stored is the set
    // expected to remain afterwards.
    struct Case {
        const char* what;
        const char* other;
        QString stored;
    };
    const Case cases[] = {
        {"a structure added", "INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2006, 'C2')", "C1,C2"},
        {"a structure removed", "DELETE FROM kv_empcompsub", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from E1 holding only C1 in 2006, so the screen reads that set before
        // the other change is made.
        testdb::psql("DELETE FROM kv_empcompsub; INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2006, 'C1')");
        frmGrpEmpCompSub s;
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGA"));
        PickEmployee(s.emp, "E1");
        // Runs after PickEmployee has read the set, so the stored set no longer matches what the
        // screen holds.
        testdb::psql(c.other);
        MarkItems(s.lstACompStructure, {"C3"});
        s.cmdAdd1->click();
        ui->expectMessage("914");
        s.cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(Assigned("2006"), c.stored);
        // The lists read again show what is stored, and the choice made again over it is saved.
        EXPECT_EQ(ItemCodes(s.lstSCompStructure).join(u','), c.stored);
        MarkItems(s.lstACompStructure, {"C3"});
        s.cmdAdd1->click();
        s.cmdUpdate_Click();
        // This save succeeds because the lists were read again. For the first case the expected
        // result is "C1,C2" plus ",C3".
        EXPECT_EQ(Assigned("2006"), c.stored.isEmpty() ? QString("C3") : c.stored + ",C3");
    }
}

TEST_F(EmployeeScreens, AccessIsCheckedAgainForEachYearAndARefusedEmployeeGetsNothing)
{
    testdb::searchListsEveryEmployee();
    // CLERK's access group covers department DP1, where E1 is, so E1 loads with the three active
    // structures.
    gUserID = "CLERK";
    frmGrpEmpCompSub s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, "ORGA"));
    PickEmployee(s.emp, "E1");
    EXPECT_EQ(s.lstACompStructure->count(), 3);
    // Without the access group CLERK may see no one. Choosing a year checks access again, shows
    // 265 and unloads the employee.
    testdb::psql("DELETE FROM yv_accessgroup");
    ui->expectMessage("265");
    Choose(s.cboYear, 0);
    EXPECT_EQ(s.emp->EmpMode, "");
    EXPECT_EQ(s.lstACompStructure->count(), 0);

    // Refused through the name list: nothing loaded, and Update names the employee id.
    s.emp->cboEmpName->setEditText("Ann");
    ui->expectMessage("265");
    s.emp->searchByName();
    EXPECT_EQ(s.lstACompStructure->count(), 0);
    // With no employee loaded, Update refuses with 200, and the message ends with the employee id
    // field's label.
    ui->expectMessage("200");
    s.cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith("Employee ID"));
    EXPECT_EQ(Assigned("2026"), "");
}

// Opens the key result area screen on ORGA and year 2026 before each test. The screen is shown
// because the panel checks in the next test read isHidden and isEnabled.
class KraScreen : public EmployeeScreens {
protected:
    void SetUp() override
    {
        EmployeeScreens::SetUp();
        s = std::make_unique<frmGrpEmpObjective>();
        s->show();
        ASSERT_TRUE(SelectOrganisation(s->cboOrgan, "ORGA"));
        ASSERT_TRUE(LocateComboItem(s->cboYear, "2026", 10, "L"));
    }
    void TearDown() override
    {
        // Destroys the screen before the base teardown releases the main window and the database.
        s.reset();
        EmployeeScreens::TearDown();
    }
    // Saves rows "K1|O1;K2|O2;..." for E1 in 2026 and shows them.
    void Load(int rows)
    {
        // Load(2) stores item numbers 1 and 2 as K1/O1/D1 and K2/O2/D2. Initialize then resets the
        // screen, and the pick fills the grid, giving Grid() "K1|O1;K2|O2".
        testdb::psql("DELETE FROM kv_empobjective");
        for (int i = 1; i <= rows; ++i)
            testdb::psql(QStringLiteral("INSERT INTO kv_empobjective VALUES ('ORGA', 'E1', 2026, %1, 'K%1', 'O%1', 'D%1')").arg(i));
        s->Initialize();
        PickEmployee(s->emp, "E1");
    }
    // Grid rows are 1-based; column 2 holds the key result area and column 3 the objective. An
    // empty grid gives "".
    QString Grid() const
    {
        QStringList out;
        for (int row = 1; row <= s->grdKRA->maxRows(); ++row)
            out << s->grdKRA->text(2, row) + u'|' + s->grdKRA->text(3, row);
        return out.join(u';');
    }
    // Both panel boxes empty give "|".
    QString Boxes() const { return s->txtKRA->text() + u'|' + s->txtObjective->text(); }
    std::unique_ptr<frmGrpEmpObjective> s;
};

TEST_F(KraScreen, TheItemPanelWalksTheGrid)
{
    struct Case {
        int rows;
        QString actions;   // add, dbl N, next, prev, close, tick N, delitem, "type K|O"
        QString grid;
        QString boxes;
    };
    // The cases show the panel's rules. next stores the typed row even with an empty objective
    // ("N|"). close drops an unstored new row, and also an edit of an existing row whose objective
    // is empty ("dbl 3;type X|;close"). prev, by contrast, keeps that edit and shows the row
    // before it.
    const QList<Case> cases = {
        {2, "add;type N|M;next", "K1|O1;K2|O2;N|M", "|"},
        {2, "add;type N|M;next;next", "K1|O1;K2|O2;N|M", "|"},
        {2, "add;type N|;next", "K1|O1;K2|O2;N|", "|"},
        {2, "add;type N|M;close", "K1|O1;K2|O2", "|"},
        {5, "dbl 3;type X|Y;close", "K1|O1;K2|O2;X|Y;K4|O4;K5|O5", "|"},
        {5, "dbl 3;type X|;close", "K1|O1;K2|O2;K3|O3;K4|O4;K5|O5", "|"},
        {5, "dbl 3;type X|;prev", "K1|O1;K2|O2;X|;K4|O4;K5|O5", "K2|O2"},
        {2, "dbl 2;next", "K1|O1;K2|O2", "|"},
        {2, "dbl 2;next;type N|M;next", "K1|O1;K2|O2;N|M", "|"},
        {2, "dbl 1;prev", "K1|O1;K2|O2", "K1|O1"},
        {2, "dbl 1;prev;type X|Y;close", "K1|O1;K2|O2", "|"},
        {3, "dbl 1;prev;next", "K1|O1;K2|O2;K3|O3", "K2|O2"},
        {1, "add;prev", "K1|O1", "K1|O1"},
        {2, "add;prev;type X|Y;close", "K1|O1;K2|O2", "|"},
        {2, "add;prev;type X|Y;next", "K1|O1;X|Y", "|"},
        {4, "tick 2;tick 3;delitem", "K1|O1;K4|O4", "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.rows) + ": " + c.actions).toStdString());
        Load(c.rows);
        for (const QString& a : c.actions.split(u';')) {
            // Everything after the first space: "dbl 3" gives "3" and "type N|M" gives "N|M".
            const QString arg = a.section(u' ', 1);
            if (a == "add")
                s->cmdAddItem_Click();
            else if (a.startsWith("dbl"))
                s->grdKRA->doubleClickCell(2, arg.toInt());
            else if (a == "next")
                s->cmdNext_Click();
            else if (a == "prev")
                s->cmdPrev_Click();
            else if (a == "close")
                s->cmdClose_Click();
            else if (a.startsWith("tick"))
                s->grdKRA->setValue(1, arg.toInt(), "1");
            else if (a == "delitem")
                s->cmdDelItem_Click();
            else if (a.startsWith("type")) {
                s->txtKRA->setText(arg.section(u'|', 0, 0));
                // section(1) of "N|" is "", so the objective box is emptied.
                s->txtObjective->setText(arg.section(u'|', 1));
            }
        }
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(Boxes(), c.boxes);
        // Only the item panel is usable while it is open.
        const bool open = !s->panDetail->isHidden();
        EXPECT_EQ(s->PanOutput->isEnabled(), !open);
        EXPECT_EQ(s->panButton->isEnabled(), !open);
        EXPECT_EQ(s->fraAddItem->isEnabled(), open);
        // Closes the panel so that the next case's Load starts with it shut.
        s->cmdClose_Click();
    }
}

TEST_F(KraScreen, TheDescriptionEditorTakesOverClearsOrLeavesTheRow)
{
    Load(2);
    struct Case {
        const char* action;
        const char* typed;
        const char* desc;
    };
    // The cases run in order and build on each other: cancel sees the text that update stored, and
    // exit leaves the "" that cancel saved.
    for (const Case& c : {Case{"update", "New text ", "New text "}, Case{"cancel", "", ""}, Case{"exit", "Other", ""}}) {
        SCOPED_TRACE(c.action);
        ui->expectModal([&](QDialog* d) {
            auto* e = static_cast<frmKRADesc*>(d);
            Shot("frmKRADesc", e);
            if (QString::fromLatin1(c.action) == "cancel") {
                // The row holds "New text " from the update case, and the editor shows it without
                // the trailing space.
                EXPECT_EQ(e->txtDesc->toPlainText(), "New text");   // as stored, trimmed
                e->cmdCancel_Click();
                EXPECT_EQ(e->txtDesc->toPlainText(), "");
                // Cancel empties the box, and Update then hands the empty text back, so the cell
                // becomes "".
                e->cmdUpdate_Click();
            } else {
                e->txtDesc->setPlainText(QString::fromLatin1(c.typed));
                if (QString::fromLatin1(c.action) == "update")
                    e->cmdUpdate_Click();
                else
                    e->cmdExit->click();
            }
            return 0;
        });
        // Clicking column 4 of row 2 opens the editor, which writes the description into column 5
        // of that row only; row 1 keeps D1.
        s->grdKRA->clickCell(4, 2);
        EXPECT_EQ(s->grdKRA->text(5, 2), QString::fromLatin1(c.desc));
        EXPECT_EQ(s->grdKRA->text(5, 1), "D1");
    }
}

TEST_F(KraScreen, ASaveKeepsEachRowsNumberAndTheTextsAsTyped)
{
    Load(3);
    // E1 already has a stored number of 3, and item 3 has a P1 appraisal, so the save below must
    // keep item 3 as it is.
    testdb::psql("INSERT INTO kv_empobjectiveno VALUES ('ORGA', 'E1', 2026, 3);"
                 "INSERT INTO kv_empobjappraisal VALUES ('ORGA', 2026, 'P1', 'E1', 3, '2026-06-30', 1, 'V1', 1, '')");
    s->grdKRA->setValue(1, 2, "1");
    // Deletes row 2. Its number is not reused: the new row gets item number 4, giving
    // "1:K1,3:K3,4:05/06/2006".
    s->cmdDelItem_Click();
    s->cmdAddItem_Click();
    // Text that looks like a date is kept exactly as typed.
    s->txtKRA->setText("05/06/2006");
    s->txtObjective->setText("New one");
    Shot("frmGrpEmpObjective-panel", s.get());
    s->cmdNext_Click();
    s->cmdClose_Click();
    EXPECT_EQ(s->grdKRA->text(2, 3), "05/06/2006");
    s->cmdUpdate_Click();
    EXPECT_EQ(QueryRows("SELECT itemno || ':' || kra FROM kv_empobjective ORDER BY itemno").join(u','),
              "1:K1,3:K3,4:05/06/2006");
    EXPECT_EQ(s->emp->EmpMode, "");
    // The appraised key result area (3) still has its appraisal.
    EXPECT_EQ(Rows("sp_kv_selDevObjective", {"ORGA", "2026", "P1", "E1", "0", "DETAIL"}).value(0).left(6), "K3|O3|");

    // A save that the database refuses keeps the stored set and the grid.
    PickEmployee(s->emp, "E1");
    // Puts 256 characters into row 1's objective, one more than the column's 255, so the database
    // refuses the save.
    s->grdKRA->setText(3, 1, QString(256, u'x'));
    ui->expectBox("255");
    s->cmdUpdate_Click();
    // The three stored rows stay, and the grid still shows all three.
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empobjective"), "3");
    EXPECT_EQ(s->grdKRA->maxRows(), 3);

    // The delete of the set asks first.
    ui->expectMessage("103", AnswerNo);
    // Answering No to message 103 deletes nothing; only Yes removes the set, and Update is then
    // disabled.
    s->cmdDelete_Click();
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empobjective"), "3");
    ui->expectMessage("103", AnswerYes);
    s->cmdDelete_Click();
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empobjective"), "0");
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
}

// A save over key result areas that another workstation changed after they were read stores
// nothing: the other's texts stay, and the grid then shows them.
TEST_F(KraScreen, ASaveOverKeyResultAreasChangedOnAnotherWorkstationStoresNothingAndShowsWhatIsStored)
{
    Load(2);
    // The other workstation changes row 2, while this screen edits row 1. The save is still
    // refused with 914, and the reload then replaces "Mine" with the stored K1.
    testdb::psql("UPDATE kv_empobjective SET objective = 'Theirs' WHERE itemno = 2");
    s->grdKRA->setText(2, 1, "Mine");
    ui->expectMessage("914");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(QueryRows("SELECT kra || ':' || objective FROM kv_empobjective ORDER BY itemno").join(u','),
              "K1:O1,K2:Theirs");
    EXPECT_EQ(Grid(), "K1|O1;K2|Theirs");
}

// A key result area, an objective (grid cells) and a description pasted longer than they may
// be stay whole and are refused at the save naming the field; nothing is stored or handed on.
TEST_F(KraScreen, ATextPastedLongerThanItsFieldIsRefusedWhole)
{
    using namespace testui;
    Load(1);
    // Filled by the editor's callback, so any text the editor hands on shows up in the final
    // listing.
    QStringList described;   // the descriptions the editor handed on
    const OpenScreen screen = [] {
        auto s = std::make_unique<frmGrpEmpObjective>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, "ORGA"));
        EXPECT_TRUE(LocateComboItem(s->cboYear, "2026", 10, "L"));
        PickEmployee(s->emp, "E1");
        return std::unique_ptr<QWidget>(s.release());
    };
    const OpenScreen editor = [&described] {
        auto d = std::make_unique<frmKRADesc>([&described](const QString& text) { described << text; });
        d->show();
        return std::unique_ptr<QWidget>(d.release());
    };
    const SaveScreen save = [](QWidget* s) { static_cast<frmGrpEmpObjective*>(s)->cmdUpdate_Click(); };
    const SaveScreen update = [](QWidget* d) { static_cast<frmKRADesc*>(d)->cmdUpdate_Click(); };
    // The key result area and objective are grid cells in columns 2 and 3 with a 255 limit, and
    // the description is the editor's box. The last function lists the stored rows plus the
    // handed-on texts, so a store or a hand-on after a refused paste would show in it.
    ExpectLongPastesRefused(
        *ui,
        {CellField("key result area", "Key Result Area", 255, screen, save, "grdKRA", 2),
         CellField("objective", "Objective", 255, screen, save, "grdKRA", 3),
         BoxField("description", "Description", 255, editor, update, "txtDesc")},
        [&described] {
            return QueryRows("SELECT itemno || ':' || kra || ':' || objective || ':' || description FROM kv_empobjective")
                   + described;
        });
}

TEST_F(KraScreen, AnEmployeeRefusedThroughTheNameListCannotBeSavedOrDeleted)
{
    testdb::searchListsEveryEmployee();
    Load(1);
    // Cid is in DP2, outside CLERK's DP1. Initialize runs after the user switch so the screen
    // starts from the new user.
    gUserID = "CLERK";
    s->Initialize();
    s->emp->cboEmpName->setEditText("Cid");
    ui->expectMessage("265");
    s->emp->searchByName();
    EXPECT_EQ(s->grdKRA->maxRows(), 0);
    ui->expectMessage("200");
    // Update and Delete both refuse with 200 while no employee is loaded, and the one stored row
    // remains.
    s->cmdUpdate_Click();
    ui->expectMessage("200");
    s->cmdDelete_Click();
    EXPECT_EQ(QueryValue("SELECT count(*) FROM kv_empobjective"), "1");
}

} // namespace
