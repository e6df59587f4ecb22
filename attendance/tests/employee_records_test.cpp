// The training records of one employee (individual and department screens): the field tests,
// adding, changing the reference no, deleting, the button states and the employee access.
#include "core/testing/sharedrole.h"
#include "attendance/tests/recordsfixture.h"

#include "attendance/frmDeptTrainingData.h"
#include "attendance/frmEmployeeTrainingData.h"
#include "core/mdiMain.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

// Fixture for the individual and department training-record screens: each test starts with a main
// window and one stored record for E1 (course C1, 01/03/2024 to 02/03/2024, reference R-1), which
// the screens list as grid row 1.
class EmployeeRecords : public RecordsFixture {
protected:
    void SetUp() override
    {
        // The base setup runs before the main window is made and the record is added, and TearDown
        // undoes these steps in the reverse order.
        RecordsFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
        // This record is the key the duplicate case hits and the row the delete and Esc tests
        // pick.
        AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("01/03/2024"),
                  QStringLiteral("02/03/2024"), QStringLiteral("R-1"));
    }
    void TearDown() override
    {
        // The main window is released before the base teardown runs.
        main_.reset();
        RecordsFixture::TearDown();
    }

    // The screen with the organisation chosen and, when given, an employee found by id.
    template <typename Screen>
    std::unique_ptr<Screen> open(const QString& empid = QString())
    {
        // Screen is frmEmployeeTrainingData or frmDeptTrainingData, since the tests keep both in a
        // unique_ptr to the first. An empty empid leaves the screen with no employee, which is how
        // the state-table test starts.
        auto s = std::make_unique<Screen>();
        s->show();
        // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
        // that returns a value, so a failed pick is recorded and the screen is still returned.
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        if (!empid.isEmpty()) {
            s->cboEmpID->setEditText(empid);
            // The id is typed into cboEmpID first, and the search is run with true, as every
            // employee search in these tests does.
            s->SearchEmployeeBy(true);
        }
        return s;
    }
    static void fill(frmEmployeeTrainingData& s, int course, int provider, const QString& start, const QString& end)
    {
        // An index of -1 leaves a box with no choice, which is how the field tests make the course
        // or provider missing. Dates go in as raw text, so an unfilled mask such as "__/__/____"
        // can be set.
        s.cboCourse->setCurrentIndex(course);
        s.cboTrainingProvider->setCurrentIndex(provider);
        s.mskDateStart->setText(start);
        s.mskDateEnd->setText(end);
    }
    static void key(QWidget* w, int k, const QString& text = QString())
    {
        // sendEvent delivers the key to the widget synchronously, so no focus and no running event
        // loop are needed.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    // Add, Update, Delete enabled, as "AUD" with "-" for a disabled one.
    static QString buttons(const frmEmployeeTrainingData& s)
    {
        // For example, Add off, Update on and Delete off gives "-U-".
        return QString(s.cmdAdd->isEnabled() ? u'A' : u'-') + (s.cmdUpdate->isEnabled() ? u'U' : u'-')
               + (s.cmdDelete->isEnabled() ? u'D' : u'-');
    }
    QString lastExtra(const QString& msgText) const
    {
        // Drops the first msgText.size() characters of the last shown message: with msgText "X", a
        // shown "X Course" gives " Course". With nothing shown, the result is empty.
        return ui->shown.isEmpty() ? QString() : ui->shown.last().text.mid(msgText.size());
    }

private:
    std::unique_ptr<mdiMain> main_;
};

// Each case starts a fresh Add, enters one fault, and presses Update. The test expects that case's
// message and caption, focus on the faulty field, ADD mode kept and storage unchanged. Every field
// checked before the faulty one is filled validly, so each check is reached in turn.
TEST_F(EmployeeRecords, FieldTestsRefuseInOrderWithTheCaptionAndFocusAndWriteNothing)
{
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    // The one record from SetUp must be listed before the duplicate case can hit it.
    ASSERT_EQ(s->grdTraining->maxRows(), 1);
    struct Case {
        std::function<void(frmEmployeeTrainingData&)> set;
        QString msg, extra;
        std::function<QWidget*(frmEmployeeTrainingData&)> focus;   // nullptr: focus not moved
    };
    // Builds a setter that chooses course and provider index 0 and types the two given dates.
    const auto dates = [](const char* a, const char* b) {
        return [=](frmEmployeeTrainingData& f) { fill(f, 0, 0, QString::fromLatin1(a), QString::fromLatin1(b)); };
    };
    // The date cases keep the other date valid. 31/02/2024 and 32/01/2024 are impossible dates,
    // and an end of 01/01/2024 after a start of 02/01/2024 is refused as ending before the start.
    const QList<Case> cases = {
        {[](frmEmployeeTrainingData& f) { fill(f, 0, 0, "01/01/2024", "01/01/2024"); f.cboEmpID->setEditText(" "); },
         MsgRequiredField, " Employee ID", [](frmEmployeeTrainingData& f) -> QWidget* { return f.cboEmpID; }},
        {[](frmEmployeeTrainingData& f) { fill(f, -1, 0, "01/01/2024", "01/01/2024"); },
         MsgRequiredField, " Course", [](frmEmployeeTrainingData& f) -> QWidget* { return f.cboCourse; }},
        {[](frmEmployeeTrainingData& f) { fill(f, 0, -1, "01/01/2024", "01/01/2024"); },
         MsgRequiredField, " Training Provider", [](frmEmployeeTrainingData& f) -> QWidget* { return f.cboTrainingProvider; }},
        {dates("__/__/____", "01/01/2024"), MsgRequiredField, " Date Start",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateStart; }},
        {dates("31/02/2024", "01/01/2024"), MsgInvalidDate, " Date Start",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateStart; }},
        {dates("01/01/2024", "__/__/____"), MsgRequiredField, " Date End",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateEnd; }},
        {dates("01/01/2024", "32/01/2024"), MsgInvalidDate, " Date End",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateEnd; }},
        {dates("02/01/2024", "01/01/2024"), MsgEndBeforeStart, "",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateEnd; }},
        // the key of the listed record: course C1 is "Safety", the second item
        {[](frmEmployeeTrainingData& f) { fill(f, 1, 0, "01/03/2024", "09/03/2024"); }, MsgRecordExists, "",
         [](frmEmployeeTrainingData& f) -> QWidget* { return f.mskDateStart; }},
    };
    // A snapshot of storage, so that any case writing anything is caught.
    const QStringList before = Stored();
    for (const Case& c : cases) {
        // A refused Update leaves the screen in ADD mode, so each case starts from a fresh Add.
        s->cmdAdd_Click();
        // This guards the duplicate case: item 1 must end in C1, so index 1 with start 01/03/2024
        // matches the SetUp record's key.
        ASSERT_EQ(s->cboCourse->itemText(1).right(2), "C1");
        c.set(*s);
        // Focus is parked in the remark, so a refusal that moves focus is visible.
        s->txtRemark->setFocus();
        ui->expectMessage(c.msg);
        s->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.extra.isEmpty() ? QStringLiteral("") : c.extra))
            << ui->shown.last().text.toStdString();
        // For captionless messages, such as end-before-start or a duplicate, this checks that no
        // field caption such as " Date End" was added.
        if (c.extra.isEmpty()) {
            EXPECT_FALSE(ui->shown.last().text.endsWith(QStringLiteral(" Date End")));
        }
        QWidget* want = c.focus ? c.focus(*s) : s->txtRemark;
        QWidget* got = s->focusWidget();
        // The focus can land on a child of the field, such as a combo box's inner line edit, so
        // the child's parent is accepted too.
        EXPECT_TRUE(got == want || (got && got->parentWidget() == want)) << c.msg.toStdString() << c.extra.toStdString();
        EXPECT_EQ(s->EditMode, "ADD");
        EXPECT_EQ(Stored(), before);
        // The first case blanked the id to " ". Putting E1 back keeps the later cases on the found
        // employee.
        s->cboEmpID->setEditText(QStringLiteral("E1"));
    }
}

TEST_F(EmployeeRecords, AddThenUpdateChangesOnlyTheReferenceNo)
{
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    s->cmdAdd_Click();
    // While adding, only Update is enabled.
    EXPECT_EQ(buttons(*s), "-U-");
    EXPECT_EQ(s->EditMode, "ADD");
    // The Stored() check below shows these indexes are saved as course C2 and provider P2.
    fill(*s, 0, 1, QStringLiteral("05/05/2024"), QStringLiteral("05/05/2024"));   // Leadership, the quoted provider
    // A single quote in the reference must not stop the save, as the saved hint and the two-row
    // grid confirm.
    s->txtreferenceid->setText(QStringLiteral("R'2"));
    s->txtRemark->setPlainText(QStringLiteral("first run"));
    s->cmdUpdate_Click();
    // After a save only Add is on, and the fields are locked, as the disabled course box shows.
    EXPECT_EQ(buttons(*s), "A--");
    EXPECT_EQ(s->grdTraining->maxRows(), 2);
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    EXPECT_FALSE(s->cboCourse->isEnabled());

    // A listed record: only the reference no stays editable, and Update sends "UPD" with no key check.
    s->PickRow(2);
    // Picking a listed record enables all three buttons and switches to UPD mode.
    EXPECT_EQ(buttons(*s), "AUD");
    EXPECT_EQ(s->EditMode, "UPD");
    // The provider saved from index 1 is shown back by its quoted name.
    EXPECT_EQ(s->cboTrainingProvider->currentText(), kQuoted);
    EXPECT_EQ(s->mskDateStart->text(), "05/05/2024");
    EXPECT_FALSE(s->cboCourse->isEnabled());
    EXPECT_FALSE(s->txtRemark->isEnabled());
    EXPECT_TRUE(s->txtreferenceid->isEnabled());
    s->txtreferenceid->setText(QStringLiteral("R-NEW"));
    s->cmdUpdate_Click();
    // Only the reference no changed; the key, dates and provider of both records are as before.
    EXPECT_EQ(Stored(), (QStringList{"E1|C1|01/03/2024|02/03/2024|P1|R-1", "E1|C2|05/05/2024|05/05/2024|P2|R-NEW"}));
    // The remark, which is locked in UPD mode, keeps its value from the first save.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT remark FROM kv_trainingtransaction WHERE courseid = 'C2'")), "first run");
}

TEST_F(EmployeeRecords, HeaderClickOnlySwitchesAddOnAndAddNarrowsProvidersToTheDisplayedOne)
{
    // Adds two more providers to ORGR, with names chosen so only one starts like "Alpha Training".
    testdb::psql(QStringLiteral("INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES"
                                " ('ORGR', 'P3', 'Alpha Training Two'), ('ORGR', 'P4', 'Beta')"));
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    s->cmdAdd_Click();
    // The two fixture providers plus the two inserted above.
    EXPECT_EQ(s->cboTrainingProvider->count(), 4);
    // Row 0 is the header. Picking it while adding keeps ADD mode and Update, and only takes away
    // Delete.
    s->PickRow(0);
    EXPECT_EQ(buttons(*s), "AU-");
    EXPECT_EQ(s->EditMode, "ADD");

    // With row 1 displayed, the next Add lists two of the four providers and leaves no course or
    // provider chosen.
    s->PickRow(1);
    s->cmdAdd_Click();
    QStringList listed;
    for (int i = 0; i < s->cboTrainingProvider->count(); ++i)
        listed << s->cboTrainingProvider->itemText(i);
    EXPECT_EQ(listed, (QStringList{"Alpha Training", "Alpha Training Two"}));
    EXPECT_EQ(s->cboTrainingProvider->currentIndex(), -1);
    EXPECT_EQ(s->cboCourse->currentIndex(), -1);
}

TEST_F(EmployeeRecords, DeleteAskedNoKeepsTheRecordYesRemovesItByItsKey)
{
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    s->PickRow(1);
    // Answering No must leave the record and show status text 010 in the English labels.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s->cmdDelete_Click();
    EXPECT_EQ(StatusLabelText().trimmed(), QueryValue(QStringLiteral(
        "SELECT text FROM ox_speclabel WHERE code = '010' AND langcode = 'Eng'")));
    // The record is still stored after the No answer.
    EXPECT_EQ(Stored().size(), 1);

    // An edited reference no does not stop the delete.
    s->txtreferenceid->setText(QStringLiteral("typed over"));
    // Answering Yes deletes by the record's key, so the edited reference no above does not matter.
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s->cmdDelete_Click();
    EXPECT_TRUE(Stored().isEmpty());
    // The grid empties, Delete goes off, and Add and Update stay on.
    EXPECT_EQ(s->grdTraining->maxRows(), 0);
    EXPECT_EQ(buttons(*s), "AU-");
    // Update stays on with empty fields and stops at the course.
    ui->expectMessage(MsgRequiredField);
    // With every field empty, the first missing field reported is the course, not the employee.
    s->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" Course")));
}

TEST_F(EmployeeRecords, WriteRefusalsKeepTheFieldsTheModeAndTheList)
{
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    // Another workstation stores the key between the check and the write.
    s->cmdAdd_Click();
    fill(*s, 0, 0, QStringLiteral("07/07/2024"), QStringLiteral("08/07/2024"));
    s->txtreferenceid->setText(QStringLiteral("mine"));
    // The check procedure now returns no rows, so the pre-save key test passes and only the write
    // itself meets the record added next.
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkTrainingTransaction(p_regisno text, p_empid text,"
                                " p_courseid text, p_datestart text)"
                                " RETURNS SETOF text[] LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$"));
    // Course index 0 is C2, so this stores the very key the screen is about to write.
    AddRecord(QStringLiteral("E1"), QStringLiteral("C2"), QStringLiteral("07/07/2024"), QStringLiteral("07/07/2024"));
    // The write is refused with the same message as the pre-save check.
    ui->expectMessage(MsgRecordExists);
    s->cmdUpdate_Click();
    // The refused write keeps ADD mode, the typed fields, the one-row grid and the "-U-" buttons.
    EXPECT_EQ(s->EditMode, "ADD");
    EXPECT_EQ(s->txtreferenceid->text(), "mine");
    EXPECT_EQ(s->mskDateEnd->text(), "08/07/2024");
    EXPECT_EQ(s->grdTraining->maxRows(), 1);
    EXPECT_EQ(buttons(*s), "-U-");

    // A listed record deleted meanwhile elsewhere: the delete deletes nothing, says that the
    // records were changed on another workstation ("914") and shows them as stored.
    s->PickRow(1);
    // The displayed C1 record is removed behind the screen's back.
    testdb::psql(QStringLiteral("DELETE FROM kv_trainingtransaction WHERE courseid = 'C1'"));
    // The count after the outside delete; the screen must neither lower it further nor list more
    // rows than it.
    const QString left = QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainingtransaction"));
    // The confirmation is answered Yes, then "914" must follow.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(QStringLiteral("914"));
    s->cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainingtransaction")), left);
    EXPECT_EQ(s->grdTraining->maxRows(), left.toInt());
    // The reload clears the displayed record's reference no.
    EXPECT_EQ(s->txtreferenceid->text(), "");
}

TEST_F(EmployeeRecords, ChoosingAnotherEmployeeWhileAddingLeavesNothingToWrite)
{
    auto s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
    s->cmdAdd_Click();
    // Choose is used with index 0 to pick the employee again.
    Choose(s->cboEmpID, 0);   // the employee chosen again empties the fields and the mode
    EXPECT_EQ(s->EditMode, "");
    EXPECT_EQ(buttons(*s), "AU-");
    fill(*s, 0, 0, QStringLiteral("01/01/2025"), QStringLiteral("01/01/2025"));
    // With no edit mode, Update has nothing to write, so the one stored record stays alone.
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored().size(), 1);
}

TEST_F(EmployeeRecords, EscInEitherEmployeeBoxResetsTheScreen)
{
    // Covers both employee boxes on both screens, four runs in all, each on a fresh screen.
    for (bool idBox : {true, false}) {
        for (bool dept : {false, true}) {
            std::unique_ptr<frmEmployeeTrainingData> s;
            if (dept)
                s = open<frmDeptTrainingData>(QStringLiteral("E1"));
            else
                s = open<frmEmployeeTrainingData>(QStringLiteral("E1"));
            // A found employee puts EmployeeMode in "UPD"; Esc must clear it.
            ASSERT_EQ(s->EmployeeMode, "UPD");
            QComboBox* box = idBox ? s->cboEmpID : s->cboEmpName;
            const QString before = box->currentText();
            key(box, Qt::Key_X, QStringLiteral("x"));   // a chosen employee takes no typing
            EXPECT_EQ(box->currentText(), before);
            // A displayed record shows that Esc also clears the record fields, such as the
            // reference no.
            s->PickRow(1);
            key(box, Qt::Key_Escape);
            EXPECT_EQ(s->EmployeeMode, "");
            EXPECT_EQ(s->cboEmpID->count(), 0);
            EXPECT_EQ(s->cboEmpName->currentText(), "");
            EXPECT_EQ(s->grdTraining->maxRows(), 0);
            // After the reset, the department screen leaves Add off while the individual screen
            // keeps it on.
            EXPECT_EQ(buttons(*s), dept ? "---" : "A--");
            EXPECT_EQ(s->txtreferenceid->text(), "");
        }
    }
}

TEST_F(EmployeeRecords, ButtonsAndFieldsFollowTheStateTables)
{
    struct Step {
        const char* name;
        std::function<void(frmEmployeeTrainingData&)> act;
        QString individual, department;   // buttons, then "F" when the course box is enabled
    };
    // Steps run in order on one screen, each from the state the one before left. The "saved" step
    // writes a second record for E1.
    const QList<Step> steps = {
        {"opened", [](frmEmployeeTrainingData&) {}, "A---", "A---"},
        {"employee chosen", [](frmEmployeeTrainingData& f) { f.cboEmpID->setEditText("E1"); f.SearchEmployeeBy(true); },
         "A---", "A---"},
        {"adding", [](frmEmployeeTrainingData& f) { f.cmdAdd_Click(); }, "-U-F", "-U-F"},
        {"record displayed", [](frmEmployeeTrainingData& f) { f.PickRow(1); }, "AUD-", "A-D-"},
        {"saved", [](frmEmployeeTrainingData& f) {
             // Course index 0 is C2, so each pass leaves the C1 and C2 records, two in all, as
             // checked after the steps.
             f.cmdAdd_Click();
             fill(f, 0, 0, "01/06/2024", "02/06/2024");
             f.cmdUpdate_Click();
         }, "A---", "A---"},
        {"Cancel", [](frmEmployeeTrainingData& f) { f.cmdCancel_Click(); }, "A---", "A---"},
    };
    for (bool dept : {false, true}) {
        // Removes the C2 record the previous pass saved, so that the second pass's save is not a
        // duplicate.
        testdb::psql(QStringLiteral("DELETE FROM kv_trainingtransaction WHERE courseid = 'C2'"));
        std::unique_ptr<frmEmployeeTrainingData> s;
        if (dept)
            s = open<frmDeptTrainingData>();
        else
            s = open<frmEmployeeTrainingData>();
        for (const Step& st : steps) {
            st.act(*s);
            // For example, adding gives "-U-F": Update on and the course box enabled.
            const QString state = buttons(*s) + (s->cboCourse->isEnabled() ? u'F' : u'-');
            EXPECT_EQ(state, dept ? st.department : st.individual) << st.name << (dept ? " (department)" : "");
        }
        EXPECT_EQ(Stored().size(), 2);
        // The reference no stays editable only on the individual screen.
        EXPECT_EQ(s->txtreferenceid->isEnabled(), !dept);
    }
    // The department screen lists a course counted in the training needs without Delete.
    auto d = open<frmDeptTrainingData>(QStringLiteral("E1"));
    // E1 now has two records: the SetUp record and the C2 record saved by the loop.
    ASSERT_EQ(d->grdTraining->maxRows(), 2);
    // Row 2 gives neither Delete nor an edit mode, while row 1 gives Delete.
    d->PickRow(2);
    EXPECT_EQ(buttons(*d), "A--");
    EXPECT_EQ(d->EditMode, "");
    d->PickRow(1);
    EXPECT_EQ(buttons(*d), "A-D");
    EXPECT_FALSE(d->txtreferenceid->isEnabled());
}

TEST_F(EmployeeRecords, DepartmentScreenLeavesNothingToAddDeleteOrPrintForARefusedEmployee)
{
    testdb::searchListsEveryEmployee();
    // A stored record for E3 means a screen that wrongly listed E3's records would show a row.
    AddRecord(QStringLiteral("E3"), QStringLiteral("C1"), QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024"));
    // As "clerk", E3 is refused, as the expected MsgNoEmployeeAccess shows.
    gUserID = QStringLiteral("clerk");
    auto s = open<frmDeptTrainingData>(QStringLiteral("E1"));
    ASSERT_EQ(s->grdTraining->maxRows(), 1);
    // Clears the found E1 and the mode, so the E3 search starts with no employee chosen.
    s->cboEmpID->clear();
    s->cboEmpName->clear();
    s->EmployeeMode.clear();
    s->cboEmpID->setEditText(QStringLiteral("E3"));
    ui->expectMessage(MsgNoEmployeeAccess);
    s->SearchEmployeeBy(true);
    // The refusal leaves no rows, no employee and no employee mode.
    EXPECT_EQ(s->grdTraining->maxRows(), 0);
    EXPECT_EQ(s->cboEmpID->currentText(), "");
    EXPECT_EQ(s->cboEmpName->currentText(), "");
    EXPECT_EQ(s->EmployeeMode, "");

    // Nor for an id typed afterwards.
    s->cboEmpID->setEditText(QStringLiteral("E3"));
    // Add, Print and Delete each stop with MsgRequiredField and leave no edit mode.
    for (const auto& action : std::initializer_list<std::function<void()>>{
             [&] { s->cmdAdd_Click(); }, [&] { s->cmdPrint_Click(); }, [&] { s->cmdDelete_Click(); }}) {
        ui->expectMessage(MsgRequiredField);
        action();
        EXPECT_EQ(s->EditMode, "");
    }
    // Both stored records, E1 and E3 on C1, are untouched.
    EXPECT_EQ(Stored().size(), 2);
}

} // namespace
