// The training transaction listings: the run screen's and the date range screen's checks in
// their order, and the listing rows each argument form writes for the print.
#include "core/helpers.h"
#include "core/ui/pickers.h"
#include "core/testing/uikeys.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "reports/frmRptTrainTran.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

class Listings : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The columns are listed in the order of the fields in each recorded row, as in
        // "RC1|2027-03-05|1|RE1": course, run start, batch, employee.
        recorder->watch(QStringLiteral("kv_temptraintrans"), QStringLiteral("courseid, datestart, batchid, empid"));
    }
    // The selection a listing print must carry: the work table filtered on reportid equal to this
    // session's GetSpid(). For example, a spid of 57 gives "{kv_temptraintrans.reportid} = 57".
    static QString Selection() { return QStringLiteral("{kv_temptraintrans.reportid} = %1").arg(GetSpid()); }
};

TEST_F(Listings, RunScreenChecksCourseAndRunThenListsTheChosenBatches)
{
    // The rows expected below still carry 2027-03-05, so the month-first setting does not change
    // which run is written.
    gDateFormat = QStringLiteral("MM/DD/YYYY");   // the run still travels as day/month/year
    frmRptTrainTran screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Training Transaction"));
    // The first course has no run.
    ui->expectMessage(QStringLiteral("200"));
    // The screen opens on a course with no run, so the print is refused with "200" naming the
    // caption that ends in " Date".
    screen.cmdPrint_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" Date")));
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC1"), 10, QStringLiteral("R")));
    // Course RC1's run offers batches 1 and 2 as available.
    EXPECT_EQ(ItemCodes(screen.batches->lstA), (QStringList{"1", "2"}));
    // Choosing the run again empties the chosen batches.
    MarkItems(screen.batches->lstA, {"2"});
    screen.batches->cmdAdd1->click();
    // Batch 2 was moved to the selected list; picking the run again must leave that list empty.
    Choose(screen.cboDate, 0);
    EXPECT_EQ(screen.batches->lstS->count(), 0);
    // No batch chosen: said, and nothing printed.
    ui->expectMessage(QStringLiteral("200"));
    screen.cmdPrint_Click();
    // The refusal names the selected list's caption and puts the focus on that list, and no print
    // is recorded.
    EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + screen.batches->lblS->text()));
    EXPECT_EQ(screen.focusWidget(), screen.batches->lstS);
    EXPECT_TRUE(recorder->prints.empty());
    // Both batches are chosen, yet every expected row below belongs to batch 1.
    screen.batches->cmdAddAll->click();
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const RecordedPrint& p = recorder->prints[0];
    EXPECT_EQ(p.call.reportFile, QStringLiteral("traintrans.rpt"));
    EXPECT_EQ(p.call.windowTitle, QStringLiteral("Training Transaction Listing"));
    EXPECT_EQ(p.call.selection, Selection());
    EXPECT_EQ(p.workRows, (QStringList{"kv_temptraintrans: RC1|2027-03-05|1|RE1", "kv_temptraintrans: RC1|2027-03-05|1|RE2",
                                       "kv_temptraintrans: RC1|2027-03-05|1|RE3"}));
    // No rows are left in the watched table once the print has finished.
    EXPECT_TRUE(recorder->allRows().isEmpty());
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("Safe Lifting")));

    // An organisation without courses empties the course and run lists; the check stops the print.
    ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgB));
    ASSERT_TRUE(LocateComboItem(screen.cboCourse, QStringLiteral("RC9"), 10, QStringLiteral("R")));
    EXPECT_EQ(screen.cboDate->count(), 0);
    ui->expectMessage(QStringLiteral("200"));
    screen.cmdPrint_Click();
    EXPECT_EQ(recorder->prints.size(), 1u);
}

TEST_F(Listings, DateRangeScreenChecksInOrderAndSendsItsRangesAsDayMonthYear)
{
    frmRptTrainingTrans screen;
    struct Case {
        QString from, to, bFrom, bTo;
        QString msg;          // "" when the print goes ahead
        QLabel* caption;      // the caption the message names
        QWidget* focus;
    };
    // Each case fills the two dates and the two batch numbers, then names the expected message,
    // the caption it ends with and the field that gets the focus. In order: From empty, To empty,
    // From an impossible date (31/02), To an impossible date (32/03), To before From, a batch
    // number missing (a single space counts as missing), a batch number with a letter in it, batch
    // From above batch To (10 > 9) and finally no course chosen. Together they show which check
    // fires first.
    const QList<Case> cases = {
        {"", "", "", "", "200", screen.lblFrom, screen.mskFrom},
        {"05/03/2027", "", "", "", "200", screen.lblTo, screen.mskTo},
        {"31/02/2027", "05/03/2027", "", "", "208", screen.lblFrom, screen.mskFrom},
        {"05/03/2027", "32/03/2027", "", "", "208", screen.lblTo, screen.mskTo},
        {"05/03/2027", "04/03/2027", "1", "2", "208", screen.lblTo, screen.mskTo},
        {"05/03/2027", "05/03/2027", "", "2", "200", screen.lblBFrom, screen.txtBFrom},
        {"05/03/2027", "05/03/2027", "1", " ", "200", screen.lblBTo, screen.txtBTo},
        {"05/03/2027", "05/03/2027", "1a", "2", "206", screen.lblBFrom, screen.txtBFrom},
        {"05/03/2027", "05/03/2027", "1", "2b", "206", screen.lblBTo, screen.txtBTo},
        {"05/03/2027", "05/03/2027", "10", "9", "293", nullptr, screen.txtBFrom},
        // Every field right but no course chosen: the report would print its headings alone.
        {"05/03/2027", "05/03/2027", "9", "10", "200", screen.courses->lblS, screen.courses->lstS},
        {"01/03/2027", "30/04/2027", "5", "5", "200", screen.courses->lblS, screen.courses->lstS},
    };
    for (const Case& c : cases) {
        // A label for the failing case, such as "05/03/2027,04/03/2027,1,2".
        const std::string what = (c.from + u',' + c.to + u',' + c.bFrom + u',' + c.bTo).toStdString();
        screen.mskFrom->setText(c.from);
        screen.mskTo->setText(c.to);
        screen.txtBFrom->setText(c.bFrom);
        screen.txtBTo->setText(c.bTo);
        // The count is taken per case, so each case shows on its own whether it added a print.
        const size_t before = recorder->prints.size();
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        screen.cmdPrint_Click();
        if (!c.msg.isEmpty()) {
            EXPECT_EQ(ui->shown.last().msgId, c.msg) << what;
            // Message "293" names no caption (caption is null), so its text must end in a bare
            // space.
            EXPECT_TRUE(ui->shown.last().text.endsWith(c.caption ? u' ' + c.caption->text() : QStringLiteral(" ")))
                << what << ": " << ui->shown.last().text.toStdString();
            EXPECT_EQ(screen.focusWidget(), c.focus) << what;
            EXPECT_EQ(recorder->prints.size(), before) << what;
        } else {
            EXPECT_EQ(recorder->prints.size(), before + 1) << what;
        }
    }
    ui->verify();

    // Chosen courses go with the organisation they were chosen for: a new one empties both lists.
    MarkItems(screen.courses->lstA, {"RC1"});
    screen.courses->cmdAdd1->click();
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    screen.mskFrom->setText(QStringLiteral("03/01/2027"));
    screen.mskTo->setText(QStringLiteral("03/05/2027"));
    screen.txtBFrom->setText(QStringLiteral("1"));
    screen.txtBTo->setText(QStringLiteral("1"));
    screen.cmdPrint_Click();
    const RecordedPrint& p = recorder->prints.back();
    EXPECT_EQ(p.call.selection, Selection());
    EXPECT_EQ(p.workRows, (QStringList{"kv_temptraintrans: RC1|2027-03-05|1|RE1", "kv_temptraintrans: RC1|2027-03-05|1|RE2",
                                       "kv_temptraintrans: RC1|2027-03-05|1|RE3"}));
    EXPECT_TRUE(recorder->allRows().isEmpty());
    // Switching to organisation B clears the chosen course and offers only that organisation's
    // RC9.
    ASSERT_TRUE(SelectOrganisation(screen.cboOrgan, kOrgB));
    EXPECT_EQ(screen.courses->lstS->count(), 0);
    EXPECT_EQ(ItemCodes(screen.courses->lstA), QStringList{"RC9"});

    // A batch box takes four digits and nothing else.
    screen.txtBFrom->clear();
    screen.txtBFrom->setFocus();
    // Of "12a-345" the letter and the dash are refused, and so is the fifth digit, which leaves
    // "1234".
    testui::type(&screen, QStringLiteral("12a-345"));
    EXPECT_EQ(screen.txtBFrom->text(), QStringLiteral("1234"));
}

} // namespace
