// The trainer evaluation item edit and list screens: the save path with its messages, the
// delete of rated items from both screens, the list's Update, and both prints read back.
#include "evaluation/tests/evaluationfixture.h"

#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "evaluation/frmTrainerItem.h"
#include "evaluation/frmTrainerItemType.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPointer>

namespace {

// Fixture for the item screens: prints read back from a PDF path in a temporary directory, and
// helpers that open the item type edit screen on the kOrg organisation, either blank or loaded
// with one id.
class ItemScreens : public EvaluationScreens {
protected:
    // QTemporaryDir removes itself with its contents when the fixture ends; printed() reads the
    // file items.pdf inside it.
    QTemporaryDir out;

    void TearDown() override
    {
        // Report previews that a print left open are closed before the base fixture's own teardown
        // runs.
        CloseReportPreviews();
        EvaluationScreens::TearDown();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    static std::unique_ptr<frmTrainerItemType> Editor()
    {
        auto e = std::make_unique<frmTrainerItemType>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, kOrg));
        return e;
    }
    // Adds the id to the ID list and chooses that last entry, which loads the record. The choice
    // is the added one even when the list already held items.
    static std::unique_ptr<frmTrainerItemType> Loaded(const QString& id)
    {
        auto e = Editor();
        e->cboID->addItem(id);
        Choose(e->cboID, e->cboID->count() - 1);
        EXPECT_EQ(e->EditMode, "UPD");
        return e;
    }
    QString printed() { return PrintedPreviewText(out.filePath("items.pdf")); }
};

TEST_F(ItemScreens, EditScreenAddsRefusesUpdatesAndDeletes)
{
    Item("KNOW", "KNOWLEDGE");
    auto e = Editor();
    EXPECT_EQ(e->windowTitle(), "Trainer Evaluation Item Type");
    EXPECT_EQ(e->lblID->text(), "Evaluate ID");
    struct Case { QString id, desc, msg, extra; };
    // Each case is refused and leaves nothing stored. "ABCDEFGHIJK" is 11 characters against a
    // limit of 10, so it gives "211". "know" matches KNOW regardless of case ("202"), and
    // "knowledge " matches KNOWLEDGE regardless of case and the trailing space ("216").
    const QVector<Case> cases = {
        {" ", "Pace", "200", " Evaluate ID"},
        {"PACE", " ", "200", " Description"},
        {"ABCDEFGHIJK", "Pace", "211", " Evaluate ID (at most 10 characters)"},
        {"PACE", QString(51, u'D'), "211", " Description (at most 50 characters)"},
        {"know", "Pace", "202", ""},
        {"PACE", "knowledge ", "216", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + u'/' + c.msg).toStdString());
        e->cmdAdd_Click();
        e->cboID->setEditText(c.id);
        e->cboDescription->setEditText(c.desc);
        ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        // The message text ends with the field caption named in extra. An empty extra makes
        // endsWith pass for any text.
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.extra)) << ui->shown.last().text.toStdString();
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(Items(), "ORGE|KNOW|KNOWLEDGE");
    }

    e->cmdAdd_Click();
    // The id is stored as "PACE" with its spaces dropped. The 50-character description is the
    // longest that passes, as the 51-character case above shows.
    e->cboID->setEditText(" PACE ");
    e->cboDescription->setEditText(QString(50, u'P'));
    e->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(Items(), "ORGE|KNOW|KNOWLEDGE;ORGE|PACE|" + QString(50, u'P'));

    // Loading "pace" finds PACE, so the lookup ignores case.
    e = Loaded("pace");
    EXPECT_EQ(e->cboDescription->currentText(), QString(50, u'P'));
    e->cboDescription->setEditText("PACE OF THE SESSIONS");
    e->cmdUpdate_Click();
    EXPECT_EQ(Items(), "ORGE|KNOW|KNOWLEDGE;ORGE|PACE|PACE OF THE SESSIONS");

    e = Loaded("PACE");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e->cmdDelete_Click();
    // Answering No keeps the record and the update mode.
    EXPECT_EQ(e->EditMode, "UPD");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Items(), "ORGE|KNOW|KNOWLEDGE");
}

// A rated item is refused by the edit screen and by the list, which deletes the other ticked
// rows and names the refused one in one "210".
TEST_F(ItemScreens, RatedItemIsRefusedOnBothScreens)
{
    Item("KNOW", "Knowledge");
    Item("PACE", "Pace");
    Item("TIME", "Time keeping");
    Item("CLEAR", "Clarity");
    Rated("KNOW");

    auto e = Loaded("KNOW");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");

    frmTrainerItem list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    Grid* grid = list.grid;
    EXPECT_EQ(grid->text(1, 0), "Delete");
    EXPECT_EQ(grid->text(2, 0), "Evaluate ID");
    // KNOW, PACE, TIME and CLEAR. Every row except CLEAR is ticked, so the delete removes PACE and
    // TIME, refuses KNOW, and leaves CLEAR,KNOW in two rows.
    ASSERT_EQ(grid->maxRows(), 4);
    for (int row = 1; row <= grid->maxRows(); ++row)
        grid->setValue(1, row, grid->text(2, row) == "CLEAR" ? "0" : "1");
    // With SCREEN_SHOT_DIR set (under Xvfb) both screens are saved as they show.
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty()) {
        list.show();
        e->show();
        QApplication::processEvents();
        list.grab().save(dir + "/frmTrainerItem.png");
        e->grab().save(dir + "/frmTrainerItemType.png");
    }
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    EXPECT_EQ(ui->shown.last().text.count("\r"), 2);
    // The refused id follows two carriage returns, which are the only two in the message.
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rKNOW"));
    EXPECT_EQ(QueryValue("SELECT string_agg(evaluateid::text, ',' ORDER BY evaluateid) FROM kv_trainerevaluateitem"),
              "CLEAR,KNOW");
    EXPECT_EQ(grid->maxRows(), 2);
}

// Update opens the active row's item and closes the list once the edit screen is closed, also
// when no row was there to open.
TEST_F(ItemScreens, ListUpdateClosesTheList)
{
    Item("KNOW", "Knowledge");
    // ORGE has the KNOW row to open; ORGF has none, so there Update must close the list without
    // opening the edit screen.
    for (bool withRow : {true, false}) {
        SCOPED_TRACE(withRow);
        auto* list = new frmTrainerItem;
        ASSERT_TRUE(SelectOrganisation(list->cboOrgan, withRow ? "ORGE" : "ORGF"));
        if (withRow) {
            list->grid->clickCell(2, 1);
            ui->expectModal([&](QDialog* d) {
                EXPECT_EQ(static_cast<frmTrainerItemType*>(d)->cboID->currentText(), "KNOW");
                // The handler checks that the edit screen opened on KNOW and closes it as
                // Rejected.
                return int(QDialog::Rejected);
            });
        }
        QPointer<frmTrainerItem> alive(list);
        list->cmdUpdate->click();
        QApplication::processEvents();
        // Deferred deletes are delivered explicitly, so a list scheduled with deleteLater is gone
        // before alive is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());   // closed and deleted
        ui->verify();
    }
}

TEST_F(ItemScreens, PrintsOneOrganisationOrOneItem)
{
    InstallReportTemplates();
    Item("KNOW", "Knowledge");
    // An id holding both quote kinds checks that the id reaches the print as data. The ORGF item
    // must not appear in kOrg's listing.
    Item("Q\"OR'1=1", "Hostile item");
    Item("OTHER", "Other org's", "ORGF");

    frmTrainerItem list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    list.cmdPrint_Click();
    // A screenshot is taken only when the directory is set and at least one preview is open.
    if (const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR"); !dir.isEmpty() && !OpenReportPreviews().isEmpty()) {
        OpenReportPreviews().first()->resize(900, 700);
        OpenReportPreviews().first()->show();
        QApplication::processEvents();
        OpenReportPreviews().first()->grab().save(dir + "/trainerevaluateitem-preview.png");
    }
    QString text = printed();
    EXPECT_TRUE(text.contains("Trainer Evaluate Item Listing"));
    EXPECT_TRUE(text.contains("Knowledge"));
    EXPECT_TRUE(text.contains("Hostile item"));
    EXPECT_FALSE(text.contains("Other org"));

    // Printing from the loaded edit screen lists only that item, so Knowledge must be absent.
    auto e = Loaded("Q\"OR'1=1");
    e->cmdPrint_Click();
    text = printed();
    EXPECT_TRUE(text.contains("Hostile item"));
    EXPECT_FALSE(text.contains("Knowledge"));
}

} // namespace
