// The course list and the course edit screen against the database.
#include "core/ui/choice.h"
#include "core/helpers.h"
#include "core/ui/keptentries.h"
#include "courses/frmCourse.h"
#include "courses/frmCourseType.h"
#include "courses/frmSkillType.h"
#include "courses/tests/screenfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace {

// The fixture gives every test the organisation ORG1 with two categories, TECH and MGMT, and one
// course, C1, in MGMT. Tests that count rows in kv_course therefore start from exactly one.
class CourseScreen : public CourseScreens {
protected:
    void SetUp() override
    {
        CourseScreens::SetUp();
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'TECH', 'Technical', '1', 'ADD')");
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'MGMT', 'Management', '1', 'ADD')");
        // The categories are inserted first because C1 names MGMT as its category. Later tests
        // expect MGMT to be what the screen shows for C1.
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C1', 'Leading', 'MGMT', '100', '', '0', 'ADD')");
    }
    static QString course(const QString& id)
    {
        // Each row comes back with its columns separated by '|', and rows are joined by ';'. A
        // missing course gives an empty string. The remark is bracketed so that leading and
        // trailing spaces can be seen in the expected text.
        return QueryRows("SELECT courseid::text, description::text, skillid::text, cost::text, "
                         "'[' || remark || ']', includetn::text FROM kv_course WHERE courseid = ?", {id}).join(u';');
    }
    // The id is appended and then chosen like a user pick, which makes the screen load that
    // course. The tests then read the loaded values from the controls.
    static void load(frmCourseType& e, const QString& id)
    {
        e.cboID->addItem(id);
        Choose(e.cboID, e.cboID->count() - 1);
    }
    // Grid rows are numbered from 1 to maxRows. Column 2 holds the course id; column 1 is the tick
    // box that the list's Delete acts on.
    static QStringList gridIds(const Grid* g)
    {
        QStringList ids;
        for (int r = 1; r <= g->maxRows(); ++r)
            ids << g->text(2, r);
        return ids;
    }
};

} // namespace

// Choosing an organisation lists its categories and the first category's courses; Add opens
// the edit screen, whose Update validates, checks and writes; the list then reloads.
TEST_F(CourseScreen, TheRoadOfOneRequest)
{
    frmCourse list;
    // The categories come first and <ALL> comes last: index 0 is MGMT, index 1 is Technical, index
    // 2 is <ALL>. CodeRight takes the code from the rightmost 10 characters of an item's text.
    ASSERT_EQ(list.cboCategory->count(), 3);
    EXPECT_EQ(list.cboCategory->itemText(2), "<ALL>");
    EXPECT_EQ(CodeRight(list.cboCategory->currentText(), 10), "MGMT");
    EXPECT_EQ(gridIds(list.grid), QStringList({"C1"}));
    Choose(list.cboCategory, 1);   // Technical
    EXPECT_EQ(gridIds(list.grid), QStringList());

    // The handler runs when the list opens the edit screen modally, and its return value is that
    // dialog's result.
    ui->expectModal([&](QDialog* d) {
        auto* e = static_cast<frmCourseType*>(d);
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->organisationCode(), "ORG1");
        EXPECT_TRUE(e->cboSkill->isEnabled());
        // The spaces are typed on purpose. The stored row shows the id and description trimmed,
        // while the remark keeps its spaces.
        type(e->cboID, " C2 ");
        type(e->cboDescription, "Spreadsheets ");
        EXPECT_EQ(CodeRight(e->cboSkill->currentText(), 10), "TECH");   // the list's category
        e->txtCost->setText("12.5");
        e->txtRemark->setText(" as typed ");
        Choose(e->chkInclude);
        // A successful Update shows hint 012 and clears the screen for the next entry. The mode
        // becomes empty, the cost resets to 0.00 and Objective is disabled.
        e->cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
        EXPECT_EQ(e->EditMode, "");
        EXPECT_EQ(e->txtCost->text(), "0.00");
        EXPECT_FALSE(e->cmdObjective->isEnabled());
        return int(QDialog::Accepted);
    });
    list.cmdAdd_Click();
    // A cost typed as 12.5 is stored as 12.50, and the ticked include box is stored as 1.
    EXPECT_EQ(course("C2"), "C2|Spreadsheets|TECH|12.50|[ as typed ]|1");
    EXPECT_EQ(CodeRight(list.cboCategory->currentText(), 10), "TECH");   // the filter stays
    EXPECT_EQ(gridIds(list.grid), QStringList({"C2"}));

    ui->expectModal([&](QDialog* d) {
        auto* e = static_cast<frmCourseType*>(d);
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->cboDescription->currentText(), "Spreadsheets");
        EXPECT_EQ(CodeRight(e->cboSkill->currentText(), 10), "TECH");
        EXPECT_EQ(e->txtCost->text(), "12.50");
        EXPECT_TRUE(e->chkInclude->isChecked());
        EXPECT_TRUE(e->cmdObjective->isEnabled());
        return int(QDialog::Rejected);
    });
    // Double-clicking row 1 opens the same screen in UPD mode with C2 already loaded.
    list.grid->doubleClickCell(2, 1);

    Choose(list.cboCategory, 2);   // <ALL>
    EXPECT_EQ(gridIds(list.grid), QStringList({"C1", "C2"}));
    // Column 1 of the row is the unticked selection box.
    EXPECT_EQ(list.grid->value(1, 1), "0");

    // A course added from the list of all categories starts without one.
    ui->expectModal([&](QDialog* d) {
        auto* e = static_cast<frmCourseType*>(d);
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->cboSkill->currentIndex(), -1);
        return int(QDialog::Rejected);
    });
    list.cmdAdd_Click();
}

TEST_F(CourseScreen, ValidationInOrderWritesNothing)
{
    // msg is the expected message code. caption names the label whose text the message must end
    // with, followed by limit.
    struct Case { QString id, desc; bool category; QString cost, msg, caption, limit; };
    const QVector<Case> cases = {
        {"", "Desc", true, "1", "200", "lblCourse", ""},
        {"C5", " ", true, "1", "200", "lblDesc", ""},
        {"C5", "Desc", false, "1", "200", "lblSkills", ""},
        {"C5678901234", "Desc", true, "", "211", "lblCourse", " (at most 10 characters)"},
        {"C5", QString(256, u'd'), true, "", "211", "lblDesc", " (at most 255 characters)"},
        {"C5", "Desc", true, " ", "200", "lblCost", ""},
        {"c1", "Desc", true, "1", "202", "", ""},
        {"C5", "LEADING ", true, "1", "216", "", ""},
    };
    // The cases run in the order the checks run: blank id, blank description, no category, id over
    // 10 characters, description over 255, blank cost. Then come the duplicates: "c1" matches C1
    // (202), and "LEADING " matches C1's description (216).
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + " " + c.msg).toStdString());
        frmCourseType e;
        e.cmdAdd_Click();
        type(e.cboID, c.id);
        type(e.cboDescription, c.desc);
        if (c.category)
            LocateComboItem(e.cboSkill, "TECH", 10, "R");
        // An empty cost passes, as in the length cases and the final write, but a single space is
        // refused with 200.
        e.txtCost->setText(c.cost);
        ui->expectMessage(c.msg);
        e.cmdUpdate_Click();
        if (!c.caption.isEmpty()) {
            EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + e.findChild<QLabel*>(c.caption)->text() + c.limit))
                << ui->shown.last().text.toStdString();
        }
        EXPECT_EQ(e.EditMode, "ADD");
        // Every refused case leaves only the seeded C1 in the table.
        EXPECT_EQ(QueryValue("SELECT count(*)::text FROM kv_course"), "1");
    }
    frmCourseType e;
    e.cmdAdd_Click();
    type(e.cboID, "C5");
    // Exactly 255 characters is the largest description that is accepted and stored whole.
    type(e.cboDescription, QString(255, u'd'));
    LocateComboItem(e.cboSkill, "TECH", 10, "R");
    e.cmdUpdate_Click();
    EXPECT_EQ(QueryValue("SELECT length(description)::text FROM kv_course WHERE courseid = 'C5'"), "255");
}

TEST_F(CourseScreen, ACategoryMissingFromTheListIsLeftBlankNotTakenFromTheCourseBefore)
{
    frmCourseType e;
    load(e, "C1");
    ASSERT_EQ(CodeRight(e.cboSkill->currentText(), 10), "MGMT");
    // Another workstation adds a category and a course of it after this screen listed categories.
    sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'NEWC', 'New category', '1', 'ADD')");
    sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C9', 'Nine', 'NEWC', '1', '', '0', 'ADD')");
    // Return in the description box looks the course up by its description, which loads C9.
    type(e.cboDescription, "Nine");
    key(e.cboDescription->lineEdit(), Qt::Key_Return, "\r");
    ASSERT_EQ(e.cboID->currentText(), "C9");
    // NEWC was added after the combo was filled, so the category shows as blank instead of keeping
    // MGMT from C1.
    EXPECT_EQ(e.cboSkill->currentIndex(), -1);
    ui->expectMessage("200");
    // Update refuses the blank category with 200, so C9 stays exactly as the other insert stored
    // it.
    e.cmdUpdate_Click();
    EXPECT_EQ(course("C9"), "C9|Nine|NEWC|1.00|[]|0");
}

TEST_F(CourseScreen, DeleteAsksAndRefusesACourseInUse)
{
    frmCourseType e;
    load(e, "C1");
    // Answering No to the confirmation keeps the course loaded in UPD mode and shows hint 010.
    ui->expectMessage("103", AnswerNo);
    e.cmdDelete_Click();
    EXPECT_EQ(e.EditMode, "UPD");
    EXPECT_EQ(hint(), hintText("010"));
    // A table that references C1 makes the delete fail on the server. The screen reports 210 and
    // keeps C1 loaded.
    testdb::psql("CREATE TABLE kv_test_run (regisno citext, courseid citext, "
                 "FOREIGN KEY (regisno, courseid) REFERENCES kv_course)");
    testdb::psql("INSERT INTO kv_test_run VALUES ('ORG1', 'C1')");
    ui->expectMessage("103", AnswerYes).expectMessage("210");
    e.cmdDelete_Click();
    EXPECT_EQ(e.EditMode, "UPD");
    EXPECT_EQ(e.cboID->currentText(), "C1");
    // Once the reference is gone the same delete succeeds, the row disappears and the screen
    // resets.
    testdb::psql("DELETE FROM kv_test_run");
    ui->expectMessage("103", AnswerYes);
    e.cmdDelete_Click();
    EXPECT_EQ(course("C1"), "");
    EXPECT_EQ(e.EditMode, "");
}

TEST_F(CourseScreen, ObjectiveForACourseDeletedElsewhereResetsAndStoresNothing)
{
    frmCourseType e;
    load(e, "C1");
    // The row is removed behind the screen's back. Objective then reports 201, resets the screen,
    // disables Update and does not recreate the row.
    sql("DELETE FROM kv_course WHERE courseid = 'C1'");
    ui->expectMessage("201");
    e.cmdObjective->click();
    EXPECT_EQ(e.EditMode, "");
    EXPECT_EQ(e.cboID->currentText(), "");
    EXPECT_FALSE(e.cmdUpdate->isEnabled());
    EXPECT_EQ(QueryValue("SELECT count(*)::text FROM kv_course"), "0");
}

TEST_F(CourseScreen, ListDeleteRefusesCoursesInUseInOneMessageAndAnOrganisationChangeClearsTheGrid)
{
    for (const char* id : {"C2", "C3"})
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', ?, 'Course ' || ?, 'MGMT', '1', '', '0', 'ADD')", {id, id});
    testdb::psql("CREATE TABLE kv_test_run (regisno citext, courseid citext, "
                 "FOREIGN KEY (regisno, courseid) REFERENCES kv_course)");
    // C1 and C3 are referenced, so only C2 of the three ticked rows can be deleted.
    testdb::psql("INSERT INTO kv_test_run VALUES ('ORG1', 'C1'), ('ORG1', 'C3')");
    frmCourse list;
    Choose(list.cboCategory, 2);
    ASSERT_EQ(gridIds(list.grid), QStringList({"C1", "C2", "C3"}));
    for (int r = 1; r <= 3; ++r)
        list.grid->clickCell(1, r);
    ui->expectMessage("103", AnswerYes).expectMessage("210");
    list.cmdDelete_Click();
    // One 210 message lists the refused ids after a blank line, each separated by "\r".
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rC1\rC3"));
    EXPECT_EQ(QueryRows("SELECT courseid::text FROM kv_course ORDER BY 1"), QStringList({"C1", "C3"}));
    EXPECT_EQ(CodeRight(list.cboCategory->currentText(), 10), "MGMT");   // back on the first category

    // Organisation index 1 has no categories. The grid empties, and the category combo keeps one
    // entry with nothing chosen.
    Choose(list.cboOrgan, 1);   // an organisation without categories
    EXPECT_EQ(list.grid->maxRows(), 0);
    EXPECT_EQ(list.cboCategory->count(), 1);
    EXPECT_EQ(list.cboCategory->currentIndex(), -1);
}

// Cancel (also Esc in a key combo) resets the edit screen with the focus on the id; Exit
// empties the status-bar hint on the course screens, and leaves it on the category editor.
TEST_F(CourseScreen, CancelReturnsToTheIdAndExitClearsTheHint)
{
    frmCourseType e;
    // The screen is shown so that focus can move and focusWidget can be checked.
    e.show();
    e.cmdAdd_Click();
    type(e.cboID, "C7");
    e.cboDescription->setFocus();
    // Esc in the description's line edit cancels, so the mode becomes empty and focus returns to
    // the id combo or its line edit.
    key(e.cboDescription->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(e.EditMode, "");
    EXPECT_TRUE(e.focusWidget() == e.cboID || e.focusWidget() == e.cboID->lineEdit());
    EXPECT_EQ(hint(), "");

    struct Case { const char* screen; std::function<void()> exit; bool clears; };
    // The QPointer turns null if the form deletes itself when closed. Deleting a null pointer at
    // the end does nothing.
    QPointer<frmCourse> list = new frmCourse;   // deletes itself once closed
    frmSkillType2 category;
    const QVector<Case> cases = {
        {"frmCourseType", [&] { e.cmdExit->click(); }, true},
        {"frmCourse", [&] { list->cmdExit->click(); }, true},
        {"frmSkillType2", [&] { category.cmdExit->click(); }, false},
    };
    for (const Case& c : cases) {
        // The adding hint is set before each exit so that each case starts from the same status
        // bar. The category editor's exit leaves hint 008 showing.
        ShowStatusLabel(HintAdding);
        c.exit();
        EXPECT_EQ(hint(), c.clears ? QString() : hintText("008")) << c.screen;
    }
    delete list.data();
}

// The connection is lost while the course's write waits for the row another workstation holds
// (a server restart during the wait).  The write is part of the Update's transaction, so the
// server stored nothing of it; left, the screen keeps the typing as not stored, the course
// opened again shows it as not stored, and Update stores it.
TEST_F(CourseScreen, AWriteWhoseConnectionIsLostIsTakenAsNotStoredAndUpdateStoresIt)
{
    // Kept entries from other tests are dropped so that reopening C1 later finds only this test's
    // typing.
    KeptEntries::dropAll();
    {
        frmCourseType e;
        load(e, "C1");
        e.txtCost->setText("1500");
        // The other transaction holds C1's row with FOR UPDATE, so the Update's write blocks on
        // it.
        testdb::OpenTransaction other;
        ASSERT_EQ(other.run("SELECT 1 FROM kv_course WHERE courseid = 'C1' FOR UPDATE"), "ok");
        ui->expectBox("has been lost", AnswerYes);
        {
            // This object ends this session, found by GetSpid, while the write waits. Leaving the
            // scope finishes that wait.
            testdb::EndWhileWaiting restart(GetSpid());
            testdb::RunAsUserAction([&] { e.cmdUpdate_Click(); });
        }
        // The lost-connection box is answered Yes. Its text must say the data was not saved, and
        // must not say it may have been stored.
        ui->verify();
        const QString box = ui->shown.last().text;
        EXPECT_TRUE(box.contains("has not been saved")) << box.toStdString();
        EXPECT_FALSE(box.contains("may have stored")) << box.toStdString();
        EXPECT_EQ(e.EditMode, "UPD");
        EXPECT_EQ(e.txtCost->text(), "1500");   // still on the screen, as the box says
        // Exit keeps the typing as an unsaved entry for C1, as hint 142 shows. The database still
        // holds the old cost of 100.00.
        e.cmdExit_Click();
        EXPECT_EQ(hint(), hintText("142", "C1"));     // kept, not stored
    }
    EXPECT_EQ(course("C1"), "C1|Leading|MGMT|100.00|[]|0");

    frmCourseType again;
    // Reopening C1 restores the kept cost of 1500 with hint 144. Only the following Update writes
    // it.
    load(again, "C1");
    EXPECT_EQ(again.txtCost->text(), "1500");
    EXPECT_EQ(hint(), hintText("144"));   // shown again, not stored until Update
    again.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(course("C1"), "C1|Leading|MGMT|1500.00|[]|0");
    // Dropping the kept entries again stops this test's entry from reaching later tests.
    KeptEntries::dropAll();
}
