// Training records for many employees of one course: the course load, the duplicate test of
// every selected employee before any write, the all-or-nothing save, and the course a save
// may write for.
#include "attendance/tests/recordsfixture.h"

#include "attendance/attendance.h"
#include "attendance/frmEmployeeTrainingData.h"
#include "attendance/frmtrainingbycc.h"
#include "attendance/frmtrainingdatabycourse.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/longpaste.h"
#include "core/texts.h"
#include "core/ui/datebox.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {

// Matched as the screen shows it, spelling included.
const QString kSaved = QStringLiteral("Record has been sucessfully updated!");

// Fixture for the training-data-by-course screens. It adds a second organisation, ORGS, with its
// own course C1, so the same course id exists in two organisations.
class RecordsByCourse : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
        // The ORGS course C1 lets a switch of organisation keep a course id that still matches.
        testdb::psql(QStringLiteral("INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGS', 'Second Org');"
                                    "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('ORGS', 'SK', 'Skill');"
                                    "INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
                                    " ('ORGS', 'C1', 'Other Safety', 'SK')"));
    }
    void TearDown() override
    {
        // The main window is released before the base teardown, the reverse of SetUp.
        main_.reset();
        RecordsFixture::TearDown();
    }

    // The screen with course `course` loaded by its id and the employees moved in.
    template <typename Screen = frmtrainingbycc>
    std::unique_ptr<Screen> loaded(const QString& course, const QStringList& employees)
    {
        // Steps: find the course by id, select each candidate whose CodeLeft(text, 10) is one of
        // `employees`, move the selection in with cmdAdd1, and fill dates 01/04/2024 to 03/04/2024
        // and reference BATCH-7.
        auto s = std::make_unique<Screen>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboCourseID->setEditText(course);
        // Search(true) searches the text in the course id box.
        s->Search(true);
        for (int i = 0; i < s->lstAEmp->count(); ++i)
            if (employees.contains(CodeLeft(s->lstAEmp->item(i)->text(), 10)))
                s->lstAEmp->item(i)->setSelected(true);
        // The moved employees land in lstSEmp, which the save writes for.
        s->cmdAdd1->click();
        s->mskDateStart->setText(QStringLiteral("01/04/2024"));
        s->mskDateEnd->setText(QStringLiteral("03/04/2024"));
        s->txtreferenceid->setText(QStringLiteral("BATCH-7"));
        return s;
    }

private:
    std::unique_ptr<mdiMain> main_;
};

TEST_F(RecordsByCourse, ACourseLoadListsCandidatesAndProvidersAndASaveWritesEverySelectedEmployee)
{
    // A lowercase "c" still loads C1, as the id box then shows.
    auto s = loaded<>(QStringLiteral("c"), {QStringLiteral("E1"), QStringLiteral("E3")});
    EXPECT_EQ(s->cboCourseID->currentText(), "C1");
    EXPECT_EQ(s->cboDescription->currentText(), "Safety");
    EXPECT_EQ(s->lstAEmp->count(), 1);   // E2 left; E4 has resigned
    EXPECT_EQ(s->lstSEmp->count(), 2);
    // The course's provider P1 is chosen without the test picking it.
    EXPECT_EQ(CodeRight(s->cboTrainingProvider->currentText(), 10), "P1");
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    // After the load, Update is on and Add is off.
    EXPECT_FALSE(s->cmdAdd->isEnabled());
    ui->expectBox(kSaved);
    s->cmdUpdate_Click();
    // One record per selected employee, all sharing the dates, provider and reference.
    EXPECT_EQ(Stored(), (QStringList{"E1|C1|01/04/2024|03/04/2024|P1|BATCH-7", "E3|C1|01/04/2024|03/04/2024|P1|BATCH-7"}));
    // The screen is not reset: a second Update names the first employee as a duplicate.
    ui->expectBox(QStringLiteral("E1 contain duplicate record !"));
    s->cmdUpdate_Click();
    // The duplicate box is shown with the information icon.
    EXPECT_EQ(ui->shown.last().icon, BoxIcon::Information);
    EXPECT_EQ(Stored().size(), 2);
}

// The reference no and the remark of a record, by course and by employee: a paste longer than
// the field stays whole and the save refuses it naming the field; nothing is written.
TEST_F(RecordsByCourse, AReferenceOrRemarkPastedLongerThanItsFieldIsRefusedWhole)
{
    using namespace testui;
    // Each opener hands back a fresh screen as a QWidget, so the paste helper can open one per
    // field.
    const OpenScreen byCourse = [this] { return std::unique_ptr<QWidget>(loaded<>(QStringLiteral("C1"), {"E1"}).release()); };
    const OpenScreen byEmployee = [] {
        auto s = std::make_unique<frmEmployeeTrainingData>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboEmpID->setEditText(QStringLiteral("E1"));
        s->SearchEmployeeBy(true);
        // A complete valid Add, so the over-long paste is the only fault.
        s->cmdAdd_Click();
        s->cboCourse->setCurrentIndex(0);
        s->cboTrainingProvider->setCurrentIndex(0);
        s->mskDateStart->setText(QStringLiteral("05/05/2024"));
        s->mskDateEnd->setText(QStringLiteral("05/05/2024"));
        return std::unique_ptr<QWidget>(s.release());
    };
    const SaveScreen saveByCourse = [](QWidget* s) { static_cast<frmtrainingbycc*>(s)->cmdUpdate_Click(); };
    const SaveScreen saveByEmployee = [](QWidget* s) { static_cast<frmEmployeeTrainingData*>(s)->cmdUpdate_Click(); };
    // The limits are 50 for the reference and 500 for the remark. The snapshot also joins every
    // stored remark, so any write would show.
    ExpectLongPastesRefused(
        *ui,
        {BoxField("by course: reference", "Reference No", 50, byCourse, saveByCourse, "txtreferenceid"),
         BoxField("by course: remark", "Remark", 500, byCourse, saveByCourse, "txtRemark"),
         BoxField("by employee: reference", "Reference No", 50, byEmployee, saveByEmployee, "txtreferenceid"),
         BoxField("by employee: remark", "Remark", 500, byEmployee, saveByEmployee, "txtRemark")},
        [] { return Stored() << QueryValue(QStringLiteral("SELECT string_agg(remark, '|') FROM kv_trainingtransaction")); });
}

TEST_F(RecordsByCourse, ADuplicateOfTheSecondEmployeeStopsTheSaveBeforeAnyWrite)
{
    // E2 already holds C1 from 01/04/2024, the start that loaded() types.
    AddRecord(QStringLiteral("E2"), QStringLiteral("C1"), QStringLiteral("01/04/2024"), QStringLiteral("01/04/2024"));
    auto s = loaded<>(QStringLiteral("C1"), {QStringLiteral("E1"), QStringLiteral("E2")});
    // Only E2 is named; E1, tested first, is not written either.
    ui->expectBox(QStringLiteral("E2 contain duplicate record !"));
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("E2|C1|01/04/2024|01/04/2024|P1|")});
}

TEST_F(RecordsByCourse, AFailedWriteUndoesEveryRecordOfTheSave)
{
    auto s = loaded<>(QStringLiteral("C1"), {QStringLiteral("E1"), QStringLiteral("E2")});
    // Another workstation stores E2's record after the duplicate tests (which, with their
    // companion for many rows gone, find nothing).
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION sp_kv_chkTrainingTransaction(p_regisno text, p_empid text,"
                                " p_courseid text, p_datestart text)"
                                " RETURNS SETOF text[] LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$;"
                                "DROP FUNCTION sp_kv_chkTrainingTransaction_rows(text[])"));
    // The end date 02/04/2024 tells this record apart from the save's 03/04/2024.
    AddRecord(QStringLiteral("E2"), QStringLiteral("C1"), QStringLiteral("01/04/2024"), QStringLiteral("02/04/2024"));
    ui->expectMessage(MsgRecordExists);   // and no success box
    s->cmdUpdate_Click();
    // The save is all or nothing: E1's record is gone, and only the outside record remains.
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("E2|C1|01/04/2024|02/04/2024|P1|")});
}

TEST_F(RecordsByCourse, AnEmployeeMovedInTwiceIsWrittenOnce)
{
    testdb::psql(QStringLiteral("INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
                                " ('ORGR', 'C3', 'Safety Two', 'SK');"
                                "INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position) VALUES"
                                " ('ORGR', 'C3', 'P1', 1)"));
    // E1 is moved in for C1, then moved in again after loading C3.
    auto s = loaded<>(QStringLiteral("C1"), {QStringLiteral("E1")});
    s->cboCourseID->setEditText(QStringLiteral("C3"));
    s->Search(true);
    s->lstAEmp->item(0)->setSelected(true);
    s->cmdAdd1->click();
    // lstSEmp lists E1 twice.
    ASSERT_EQ(s->lstSEmp->count(), 2);
    ui->expectBox(kSaved);
    s->cmdUpdate_Click();
    // Only one record is written, and it is for C3, the course of the last load.
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("E1|C3|01/04/2024|03/04/2024|P1|BATCH-7")});
}

TEST_F(RecordsByCourse, ASaveWritesOnlyForTheCourseOfTheLastLoadInItsOrganisation)
{
    struct Case {
        const char* name;
        std::function<void(frmtrainingbycc&)> act;
        QString caption;
    };
    // Each case spoils one thing after a good load; the save must stop at that caption.
    const QList<Case> cases = {
        {"nothing selected", [](frmtrainingbycc& f) { f.lstSEmp->clear(); }, " Selected employee"},
        {"typed over", [](frmtrainingbycc& f) { f.cboCourseID->setEditText("C2"); }, " Course ID"},
        {"another organisation", [](frmtrainingbycc& f) { SelectOrganisation(f.cboOrgan, "ORGS"); }, " Course ID"},
        {"a search that found nothing", [this](frmtrainingbycc& f) {
             f.cboCourseID->setEditText("ZZ");
             ui->expectMessage(MsgNotFound);
             f.Search(true);   // the box keeps no course
         }, " Course ID"},
        {"a course without providers", [](frmtrainingbycc& f) {
             f.cboCourseID->setEditText("C2");
             f.Search(true);
         }, " Training Provider"},
    };
    // A fresh load per case, so each case spoils only one thing.
    for (const Case& c : cases) {
        auto s = loaded<>(QStringLiteral("C1"), {QStringLiteral("E1")});
        c.act(*s);
        ui->expectMessage(MsgRequiredField);
        s->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.caption)) << c.name << ": " << ui->shown.last().text.toStdString();
        // No case writes anything.
        EXPECT_TRUE(Stored().isEmpty()) << c.name;
    }
}

TEST_F(RecordsByCourse, DatesFollowTheConfiguredSeparator)
{
    // A dash-separated date format, mask and separator.
    gDateFormat = QStringLiteral("DD-MM-YYYY");
    gDateSep = QStringLiteral("-");
    gDateMask = QStringLiteral("##-##-####");
    auto s = loaded<>(QStringLiteral("C1"), {QStringLiteral("E2")});
    s->mskDateStart->setText(QStringLiteral("05-06-2024"));
    s->mskDateEnd->setText(QStringLiteral("07-06-2024"));
    EXPECT_EQ(s->mskDateStart->text(), "05-06-2024");
    ui->expectBox(kSaved);
    s->cmdUpdate_Click();
    // The dates are stored with slashes whatever the configured separator.
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("E2|C1|05/06/2024|07/06/2024|P1|BATCH-7")});
}

TEST_F(RecordsByCourse, DepartmentScreenSearchesAndSavesAlikeAndEscResetsTheCourse)
{
    // The department screen is loaded and saved through the same helper.
    auto s = loaded<frmtrainingbyccdept>(QStringLiteral("C1"), {QStringLiteral("E3")});
    EXPECT_EQ(s->windowTitle(), "Department Training Data By Course Type");
    ui->expectBox(kSaved);
    s->cmdUpdate_Click();
    EXPECT_EQ(Stored().size(), 1);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc in the description box clears the course and the selected employees and turns Update
    // off.
    QCoreApplication::sendEvent(s->cboDescription, &esc);
    EXPECT_EQ(s->cboCourseID->currentText(), "");
    EXPECT_EQ(s->lstSEmp->count(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_EQ(s->txtreferenceid->text(), "BATCH-7");   // the details stay
    EXPECT_TRUE(s->txtreferenceid->isEnabled());
}

TEST_F(RecordsByCourse, HiddenPrintOpensTheInertViewOnce)
{
    // Registers the attendance screens, so FindScreen can find the view by name.
    RegisterAttendanceScreens();
    frmtrainingbycc s;
    EXPECT_TRUE(s.cmdPrint->isHidden());
    // Two clicks must leave a single view, and one that is empty and inert.
    s.cmdPrint_Click();
    s.cmdPrint_Click();
    auto* view = qobject_cast<frmtrainingdatabycourse*>(FindScreen(QStringLiteral("frmtrainingdatabycourse")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->cboOrgan->count(), 0);
    EXPECT_FALSE(view->cmdUpdate->isEnabled());
    view->cmdExit->click();
    // Runs pending deferred deletions, so the view closed by Exit is gone before FindScreen looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindScreen(QStringLiteral("frmtrainingdatabycourse")), nullptr);
}

} // namespace
