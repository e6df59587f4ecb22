// The main and the sub title list screens: the multi-row delete and the hand-over to the
// edit screen, run on both.
#include "doctitles/frmDocTitle.h"
#include "doctitles/frmSubDocTitle.h"
#include "doctitles/tests/doctitlesfixture.h"

#include "core/ui/pickers.h"

#include <QPushButton>
#include <functional>

namespace {

// Kind is one parameter of the suite. It holds the name used in test names, a factory for a new
// list screen, and the table that ids() reads back.
struct Kind {
    const char* name;
    std::function<StatusMasterList*()> list;
    const char* table;
};

// Each TEST_P below runs twice: once on the main title list and once on the sub title list.
const Kind kKinds[] = {
    {"main", [] { return new frmDocTitle1; }, "kv_doctitlemain"},
    {"sub", [] { return new frmSubDocTitle1; }, "kv_doctitlesub"},
};

// googletest finds this overload and prints the parameter by its name instead of dumping its
// bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class DocTitleList : public DocTitleScreens, public ::testing::WithParamInterface<Kind> {
protected:
    // ids() returns each stored title's id, taken as the text before the first '|' of each row
    // that Titles returns for the parameter's table.
    QStringList ids() const
    {
        QStringList out;
        for (const QString& row : Titles(QString::fromLatin1(GetParam().table)))
            out << row.section(u'|', 0, 0);
        return out;
    }
};

} // namespace

TEST_P(DocTitleList, DeleteOfTickedRowsNamesTheGroupedOneAfterAnEmptyLineAndDeletesTheOthers)
{
    std::unique_ptr<StatusMasterList> list(GetParam().list());
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORG1"));
    ASSERT_EQ(list->grid->maxRows(), 4);
    EXPECT_EQ(QStringList({list->grid->text(1, 0), list->grid->text(2, 0), list->grid->text(3, 0),
                           list->grid->text(4, 0)}),
              QStringList({"Delete", "TitleID", "Description", "Status"}));
    EXPECT_EQ(list->cmdDelete->toolTip(), "Delete");
    EXPECT_EQ(list->grid->text(4, 2), "Inactive");   // OFF
    ASSERT_TRUE(list->cmdPrint);
    EXPECT_TRUE(list->cmdPrint->isHidden());

    // Row 2 (OFF) stays unticked. FREE and XANY are deleted, while USED is refused because a
    // grouping uses it, so OFF and USED remain.
    for (int row : {1, 3, 4})   // FREE, USED, XANY
        list->grid->clickCell(1, row);
    // The expected messages are queued in order: the confirmation "103" answered Yes, then "210",
    // which lists the refused rows.
    ui->expectMessage("103", AnswerYes).expectMessage("210");
    list->cmdDelete_Click();
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith(":\r\rUsed title")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(ids(), QStringList({"OFF", "USED"}));
    ASSERT_EQ(list->grid->maxRows(), 2);
    EXPECT_EQ(list->grid->text(2, 2), "USED");
    // After the delete the grid is read again, so the ticks are gone and the kept row's tick reads
    // "0".
    EXPECT_EQ(list->grid->value(1, 2), "0");
    EXPECT_EQ(ShownHint(), HintText("012"));   // the delete is over: what it deleted is stored
}

TEST_P(DocTitleList, AddAndADoubleClickedRowOpenTheEditScreenAndTheGridIsReadAgain)
{
    std::unique_ptr<StatusMasterList> list(GetParam().list());
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORG2"));
    EXPECT_EQ(list->grid->maxRows(), 0);

    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<StatusMasterEdit*>(d);
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->organisationCode(), "ORG2");
        e->cboID->setEditText("NEW");
        e->cboDescription->setEditText("New title");
        e->cmdUpdate_Click();
        return int(QDialog::Accepted);
    });
    list->cmdAdd_Click();
    ASSERT_EQ(list->grid->maxRows(), 1);
    EXPECT_EQ(list->grid->text(2, 1), "NEW");

    // Row 0 is the header, so no modal opens here. The next expectation is queued for the double
    // click on row 1.
    list->grid->doubleClickCell(2, 0);   // the header row opens nothing
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<StatusMasterEdit*>(d);
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->organisationCode(), "ORG2");
        EXPECT_EQ(e->cboID->currentText(), "NEW");
        EXPECT_EQ(e->cboDescription->currentText(), "New title");
        e->cboDescription->setEditText("Renamed");
        e->cmdUpdate_Click();
        // The dialog returns Rejected after its Update has saved, yet the grid still shows
        // "Renamed". The list reads its grid again whatever the dialog's result.
        return int(QDialog::Rejected);
    });
    list->grid->doubleClickCell(4, 1);
    ASSERT_EQ(list->grid->maxRows(), 1);
    EXPECT_EQ(list->grid->text(3, 1), "Renamed");
}

// The name generator uses param.name, so each test appears once under "main" and once under "sub".
INSTANTIATE_TEST_SUITE_P(Both, DocTitleList, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
