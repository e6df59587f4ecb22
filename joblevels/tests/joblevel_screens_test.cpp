// The job level list and edit screens: validation, the check rule, deletes refused by the keys,
// and both prints read back from PDF.
#include "joblevels/tests/joblevelsfixture.h"

#include "core/menu.h"
#include "core/screenregistry.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "joblevels/frmJobLevelType.h"
#include "joblevels/frmJoblevel.h"
#include "joblevels/joblevels.h"
#include "report/testing/previewtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixture for the job level list and edit screens, with PDF output written into a temporary
// directory that the fixture owns.
class JobLevelPair : public JobLevelScreens {
protected:
    QTemporaryDir out;

    // Closes any report previews before the shared teardown, so a preview from one test can't show
    // up as an open preview in a later test's checks.
    void TearDown() override
    {
        CloseReportPreviews();
        JobLevelScreens::TearDown();
    }
    // Takes every level of every organisation as one string: columns joined by '|' and rows by
    // ';', ordered by organisation and then id, so a whole table state compares in a single
    // assertion.
    static QString Levels()
    {
        return QueryRows("SELECT regisno::text, levelid::text, description::text FROM kv_joblevel ORDER BY 1, 2").join(u';');
    }
    // Builds an edit screen that already has organisation ORGJ selected; the unique_ptr deletes it
    // when the test moves on.
    static std::unique_ptr<frmJobLevelType> Editor()
    {
        auto e = std::make_unique<frmJobLevelType>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, "ORGJ"));
        return e;
    }
    // Adds the id as a combo item and then chooses it, which loads that level the way a pick from
    // the list would; the screen must then be in update mode.
    static std::unique_ptr<frmJobLevelType> Loaded(const QString& id)
    {
        auto e = Editor();
        e->cboID->addItem(id);
        Choose(e->cboID, e->cboID->count() - 1);
        EXPECT_EQ(e->EditMode, "UPD");
        return e;
    }
    // Reads back the text of the last print, which went to levels.pdf.
    QString printed() { return PrintedPreviewText(out.filePath("levels.pdf")); }
};

TEST_F(JobLevelPair, EditScreenRefusesWithItsMessageAndWritesNothing)
{
    Level("MGR", "Manager");
    const QString before = Levels();
    // namesId and namesDesc say which field's label the refusal message ends with; when both are
    // false the message ends with no label.
    struct Case { QString id, desc, msg; bool namesId, namesDesc; };
    const QVector<Case> cases = {
        {"  ", "Something", "200", true, false},
        {"X1", " ", "200", false, true},
        {"ABCDEFGHIJK", "Something", "211", true, false},
        {"X1", QString(51, u'd'), "211", false, true},
        {"mgr", "Something", "202", false, false},
        {"X1", "MANAGER ", "216", false, false},
        {"~~ALL~~", "Every level", "202", false, false},
    };
    // Each case opens a new editor in add mode, so one refusal can't leave state behind for the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        auto e = Editor();
        e->cmdAdd_Click();
        e->cboID->setEditText(c.id);
        e->cboDescription->setEditText(c.desc);
        ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        // A text too long also names the most characters its field takes.
        const QString limit = c.msg != "211" ? QString() : QStringLiteral(" (at most %1 characters)").arg(c.namesId ? 10 : 50);
        const QString extra = c.namesId     ? u' ' + e->lblID->text() + limit
                            : c.namesDesc ? u' ' + e->lblDesc->text() + limit : QString();
        EXPECT_TRUE(ui->shown.last().text.endsWith(extra)) << ui->shown.last().text.toStdString();
        // A refused save keeps the screen in add mode and leaves the table exactly as it was.
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(Levels(), before);
    }
    EXPECT_EQ(Editor()->lblID->text(), "Job Level ID");

    // The longest values pass; a loaded level keeps its own description and takes a new one.
    auto e = Editor();
    // The 10- and 50-character values are the exact limits, so they are saved and show the "012"
    // hint.
    e->cmdAdd_Click();
    e->cboID->setEditText("ABCDEFGHIJ");
    e->cboDescription->setEditText(QString(50, u'd'));
    e->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    // "mgr" loads MGR, and an update that keeps its own description passes the duplicate
    // description check.
    auto m = Loaded("mgr");
    m->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    m = Loaded("MGR");
    // The spaces around " Chief " are trimmed before it is stored, as the final table string
    // shows.
    m->cboDescription->setEditText(" Chief ");
    m->cmdUpdate_Click();
    EXPECT_EQ(Levels(), "ORGJ|ABCDEFGHIJ|" + QString(50, u'd') + ";ORGJ|MGR|Chief");
}

TEST_F(JobLevelPair, ALevelInUseIsNotDeletedFromTheEditScreen)
{
    Level("P", "Policy level");
    Policy("P", "8", "F", "", "100");
    auto e = Loaded("P");
    // Answering No leaves the level loaded, and answering Yes while a policy still uses it gives
    // MsgInUse and also keeps it loaded.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(Levels(), "ORGJ|P|Policy level");
    // Once the policy is deleted through the write function, nothing refers to the level, so the
    // next delete removes it and clears the edit mode.
    ASSERT_EQ(Write("sp_kv_insUpdDelTrainingPolicy", {"ORGJ", "P", "0", "", "", "0", "DEL"}), "ok");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Levels(), "");
    EXPECT_EQ(e->EditMode, "");
}

// The list sends no check: the keys refuse the levels in use, which one "210" lists, and the
// other ticked rows go.
TEST_F(JobLevelPair, ListDeletesTheFreeTickedRowsAndListsTheOnesInUse)
{
    // P has a policy, G has a grouping and L has a course link; A and Z are not used anywhere.
    for (const QString& id : QStringList{"A", "G", "L", "P", "Z"})
        Level(id, "Level " + id);
    Policy("P", "8", "F", "", "100");
    Group("G", "JT", "T1");
    Link("C1", "L");
    frmJoblevel list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, "ORGJ"));
    ASSERT_EQ(list.grid->maxRows(), 5);
    // Column 1 is the tick column; rows 1 to 4 are A, G, L and P, so only A is free to go and Z is
    // left unticked.
    for (int row = 1; row <= 4; ++row)   // every row but Z
        list.grid->setValue(1, row, "1");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    // The single refusal lists each level in use after a carriage return, in grid order.
    EXPECT_TRUE(ui->shown.last().text.endsWith("\rG\rL\rP")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(Levels(), "ORGJ|G|Level G;ORGJ|L|Level L;ORGJ|P|Level P;ORGJ|Z|Level Z");
    EXPECT_EQ(list.grid->maxRows(), 4);

    // No tick, nothing sent; "No" deletes nothing either.
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    list.cmdDelete_Click();
    // Row 4 is Z once A has gone, and answering No leaves all four rows in place.
    list.grid->setValue(1, 4, "1");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    list.cmdDelete_Click();
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_EQ(list.grid->maxRows(), 4);
}

TEST_F(JobLevelPair, ListUpdateOpensTheActiveLevelAndClosesTheListAfterwards)
{
    Level("E", "Executive");
    Level("M", "Manager");
    QPointer<frmJoblevel> list = new frmJoblevel;
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORGJ"));
    list->show();
    // Rows are ordered by id, so row 2 is M and the editor must open on Manager.
    list->grid->setActiveCell(2, 2);
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmJobLevelType*>(d);
        EXPECT_EQ(e->cboID->currentText(), "M");
        EXPECT_EQ(e->cboDescription->currentText(), "Manager");
        e->cboDescription->setEditText("Management");
        e->cmdUpdate_Click();
        return int(QDialog::Accepted);
    });
    list->cmdUpdate_Click();
    // The list closes through a deferred delete, so posted deletes are processed before the
    // QPointer is checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(Levels(), "ORGJ|E|Executive;ORGJ|M|Management");

    // Add and a double-click keep it open.
    list = new frmJoblevel;
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORGJ"));
    list->show();
    ui->expectModal([](QDialog* d) { return int(QDialog::Rejected); });
    list->cmdAdd_Click();
    ui->expectModal([](QDialog* d) { return int(QDialog::Rejected); });
    list->openRow(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(list.isNull());
    delete list;
}

TEST_F(JobLevelPair, ListPrintsTheOrganisationsLevelsAndTheEditScreenTheLoadedOne)
{
    gAppName = "Training";
    InstallReportTemplates();
    // Quote characters in an id check that the print's selection still finds exactly that level.
    const QString quoted = "Q\"1' OR";
    Level(quoted, "Quoted level");
    Level("PLAIN", "Plain level");
    // A level of another organisation must not appear on ORGJ's listing.
    Level("OTHER", "Other org level", "ORGK");

    frmJoblevel list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, "ORGJ"));
    list.cmdPrint->click();
    QString text = printed();
    EXPECT_TRUE(text.contains("Job Level Listing") && text.contains("Jay Org")) << text.toStdString();
    EXPECT_TRUE(text.contains("Quoted level") && text.contains("Plain level"));
    EXPECT_FALSE(text.contains("Other org level"));
    EXPECT_TRUE(text.contains("Page 1 of 1"));

    auto e = Loaded(quoted);
    e->cmdPrint->click();
    text = printed();
    EXPECT_TRUE(text.contains("Quoted level")) << text.toStdString();
    EXPECT_FALSE(text.contains("Plain level"));

    // A blank id prints nothing.
    e->cmdCancel_Click();
    e->cmdPrint->click();
    EXPECT_TRUE(OpenReportPreviews().isEmpty());
}

// Each menu item of the subsystem opens its own screen.
TEST_F(JobLevelPair, MenuItemsOpenTheirScreens)
{
    RegisterJobLevelScreens();
    for (const char* item : {"mnuJobLevel", "mnulGrpLevel", "mnuLevelCourse", "mnuGrpCourseLevel", "mnuTrainingPolicy"}) {
        // Each menu item is found by name, and the screen it names must be registered and open as
        // a widget whose objectName is that screen's name.
        const int row = MenuIndex(QString::fromLatin1(item));
        ASSERT_GE(row, 0) << item;
        const QString screen = QString::fromLatin1(MenuTree()[size_t(row)].screen);
        EXPECT_TRUE(IsScreenRegistered(screen)) << item;
        QWidget* w = ShowScreen(screen, ScreenWindow::TopLevel);
        ASSERT_NE(w, nullptr) << item;
        EXPECT_EQ(w->objectName(), screen) << item;
        delete w;
    }
}

} // namespace
