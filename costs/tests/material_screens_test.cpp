// The material edit and list screens: validation with its messages, captions and focus, the
// check rule, deletes of materials on a run, and both prints read back from PDF.
#include "costs/tests/costsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmMaterial.h"
#include "costs/frmMaterialType.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The control that has the focus on a screen (an editable combo box for its line edit).
QString FocusName(QWidget* screen)
{
    // When an editable combo box has the focus, its line edit child holds it. The name is then
    // taken from the combo box, so checks can compare against names like "cboMaterialID". If
    // nothing has the focus, the result is empty.
    QWidget* w = screen->focusWidget();
    if (w && !w->parentWidget()->isWindow() && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

class MaterialScreens : public CostScreens {
protected:
    // Print tests write their PDFs here; the directory is removed when the fixture ends.
    QTemporaryDir out;

    // Previews are closed before CostScreens tears down the main window.
    void TearDown() override
    {
        CloseReportPreviews();
        CostScreens::TearDown();
    }
    // Covers all organisations, ordered by organisation and then id, so one string shows whether
    // anything at all was written.
    static QString Materials()
    {
        return QueryRows("SELECT regisno::text, materialid::text, description::text, price::text, remark"
                         " FROM kv_coursematerial ORDER BY 1, 2").join(u';');
    }
    static std::unique_ptr<frmMaterialType> Editor()
    {
        auto e = std::make_unique<frmMaterialType>();
        // EXPECT is used instead of ASSERT because gtest's ASSERT cannot return from a function
        // that returns a value.
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, kOrg));
        return e;
    }
    static std::unique_ptr<frmMaterialType> Loaded(const QString& id)
    {
        auto e = Editor();
        // Choosing the added id makes the screen load that material. An "UPD" mode afterwards
        // shows it was found; "book" loads BOOK.
        e->cboID->addItem(id);
        Choose(e->cboID, e->cboID->count() - 1);
        EXPECT_EQ(e->EditMode, "UPD");
        return e;
    }
    QString printed() { return PrintedPreviewText(out.filePath("materials.pdf")); }
};

TEST_F(MaterialScreens, EditScreenRefusesWithMessageCaptionAndFocusAndWritesNothing)
{
    Material("BOOK", "Handbook");
    const QString before = Materials();
    // msg is the expected message code. The message must end with the caption label's text, or
    // nothing is checked when caption is null. focus names the control that must get the focus.
    struct Case { QString id, desc, price, msg; const char* caption; const char* focus; };
    // A blank id, an 11-character id and a 51-character description fail on length or presence.
    // The four prices fail as numbers. "book" clashes with BOOK regardless of case, and " HANDBOOK
    // " clashes with its description once trimmed.
    const QVector<Case> cases = {
        {" ", "Something", "1", "200", "lblMaterialID", "cboMaterialID"},
        {"X1", "  ", "1", "200", "lblDesc", "cboDescription"},
        {"ABCDEFGHIJK", "Something", "1", "211", "lblMaterialID", "cboMaterialID"},
        {"X1", QString(51, u'd'), "1", "211", "lblDesc", "cboDescription"},
        {"X1", "Something", "", "206", "lblPrice", "txtPrice"},
        {"X1", "Something", "1e3", "206", "lblPrice", "txtPrice"},
        {"X1", "Something", ".", "206", "lblPrice", "txtPrice"},
        {"X1", "Something", "1,000", "206", "lblPrice", "txtPrice"},
        {"book", "Something", "1", "202", nullptr, "cboMaterialID"},
        {"X1", " HANDBOOK ", "1", "216", nullptr, "cboMaterialID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + u'/' + c.price).toStdString());
        auto e = Editor();
        e->show();
        // Add comes first so the screen is in "ADD" mode before the fields are filled.
        e->cmdAdd_Click();
        e->cboID->setEditText(c.id);
        e->cboDescription->setEditText(c.desc);
        e->txtPrice->setText(c.price);
        ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        // A text too long also names the most characters its field takes.
        const QString limit = c.msg != "211" ? QString()
                            : QStringLiteral(" (at most %1 characters)").arg(QString::fromLatin1(c.focus) == QLatin1String("cboDescription") ? 50 : 10);
        // For "ABCDEFGHIJK" the focus is cboMaterialID, so the message must end with " " plus the
        // label text plus " (at most 10 characters)".
        const QString extra = c.caption ? u' ' + e->findChild<QLabel*>(c.caption)->text() + limit : QString();
        EXPECT_TRUE(ui->shown.last().text.endsWith(extra)) << ui->shown.last().text.toStdString();
        EXPECT_EQ(FocusName(e.get()), c.focus);
        // A refusal keeps the screen in ADD mode, keeps the typed id and leaves the table
        // unchanged.
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->cboID->currentText(), c.id);
        EXPECT_EQ(Materials(), before);
    }

    // The longest values pass; the price goes as typed and the texts trimmed.
    auto e = Editor();
    e->cmdAdd_Click();
    e->cboID->setEditText("ABCDEFGHIJ");
    e->cboDescription->setEditText(QString(50, u'd'));
    e->txtPrice->setText("12.50");
    e->txtRemark->setText("Printed");
    e->cmdUpdate_Click();
    // After a save the screen clears its mode and resets the price to "0".
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(e->txtPrice->text(), "0");
    // "ABCDEFGHIJ" sorts before "BOOK", so the new row comes before the earlier contents.
    EXPECT_EQ(Materials(), "ORGC|ABCDEFGHIJ|" + QString(50, u'd') + "|12.50|Printed;" + before);
}

TEST_F(MaterialScreens, LoadedMaterialIsChangedAndDeletedOnlyAfterYes)
{
    Material("BOOK", "Handbook", "3");
    auto e = Loaded("book");
    EXPECT_EQ(e->cboDescription->currentText(), "Handbook");
    // A stored price of "3" is shown with two decimals.
    EXPECT_EQ(e->txtPrice->text(), "3.00");
    EXPECT_TRUE(e->txtPrice->isEnabled());
    e->txtPrice->setText("4.5");
    // Answering No leaves the material in place, shows hint "010" and keeps "UPD", so the price
    // typed before still saves as 4.50.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e->cmdDelete_Click();
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_EQ(e->EditMode, "UPD");
    e->cmdUpdate_Click();
    EXPECT_EQ(Materials(), "ORGC|BOOK|Handbook|4.50|");
    e = Loaded("BOOK");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(Materials(), "");
}

// A material on a run is refused by the edit screen and by the list, which deletes the other
// ticked rows and names the refused one in one "210".
TEST_F(MaterialScreens, MaterialOnARunIsRefusedOnBothScreens)
{
    Material("BOOK", "Handbook");
    Material("KIT", "First aid kit");
    Material("PEN", "Pen");
    Material("PAD", "Pad");
    OnRun("C1", kMarch, "KIT");

    auto e = Loaded("KIT");
    // The delete is confirmed first; then the in-use message follows, and the screen stays in
    // "UPD".
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");

    frmMaterial list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    Grid* grid = list.grid;
    // Only ORGC's four materials are listed.
    ASSERT_EQ(grid->maxRows(), 4);
    // Column 1 is the tick and column 2 the code. BOOK, KIT and PEN are ticked and PAD is not, so
    // BOOK and PEN go, KIT is refused, and KIT and PAD remain.
    for (int row = 1; row <= grid->maxRows(); ++row)
        grid->setValue(1, row, grid->text(2, row) == "PAD" ? "0" : "1");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list.cmdDelete_Click();
    // The single message holds exactly two "\r", a blank line before the refused code KIT.
    EXPECT_EQ(ui->shown.last().text.count("\r"), 2);
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rKIT"));
    EXPECT_EQ(QueryValue("SELECT string_agg(materialid::text, ',' ORDER BY materialid) FROM kv_coursematerial"), "KIT,PAD");
    EXPECT_EQ(grid->maxRows(), 2);
}

TEST_F(MaterialScreens, PrintsOneOrganisationOrOneMaterial)
{
    InstallReportTemplates();
    Material("BOOK", "Handbook", "35");
    // This id has quote marks in it; it must still be stored, printed and loaded by its id.
    Material("P\"OR'1=1", "Hostile pen", "2");
    Material("OTHER", "Other org's", "9", "ORGD");

    frmMaterial list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, kOrg));
    // The list print covers the selected organisation only, so ORGD's material is absent.
    list.cmdPrint_Click();
    QString text = printed();
    EXPECT_TRUE(text.contains("Course Material Listing"));
    EXPECT_TRUE(text.contains("Handbook"));
    EXPECT_TRUE(text.contains("35.00"));
    EXPECT_TRUE(text.contains("Hostile pen"));
    EXPECT_FALSE(text.contains("Other org"));

    auto e = Loaded("P\"OR'1=1");
    // Printing from the edit screen covers just the loaded material, so Handbook is absent.
    e->cmdPrint_Click();
    text = printed();
    EXPECT_TRUE(text.contains("Hostile pen"));
    EXPECT_FALSE(text.contains("Handbook"));
}

} // namespace
