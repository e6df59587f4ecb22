// The registration and approval listings: the chosen courses as work rows, the year and the
// status code handed to the report, a new organisation starting afresh, and both listings
// printed through their templates.
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/frmrpthrdapprove.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Fixture that adds the logged-in user u1 and needs periods for RPTA, whose years drive the year
// list of both screens.
class Registration : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The periods go in out of order (2026, 2027, 2025) so the test can check that the year
        // list comes back newest first, with 2027 selected. ON CONFLICT DO NOTHING lets u1 already
        // exist.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('u1', 'User', 'ALL') ON CONFLICT DO NOTHING;"
            "INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend) VALUES"
            " ('RPTA', 2026, '2025-10-01', '2025-12-31'), ('RPTA', 2027, '2026-10-01', '2026-12-31'),"
            " ('RPTA', 2025, '2024-10-01', '2024-12-31');"));
    }
};

TEST_F(Registration, ListingsPrintTheChosenCoursesWithTheYearAndTheStatusCode)
{
    frmrpthrdapprove approve;
    frmRptCourseDetail detail;
    // Assigning a frmRptCourseDetail to a frmrpthrdapprove pointer only compiles because it
    // derives from that screen, so one loop drives both listings.
    struct Twin {
        frmrpthrdapprove* screen;
        QString file, title;
    };
    const QList<Twin> twins = {{&approve, "kv_hrdapprove.rpt", "HRD Approval Listing Report"},
                               {&detail, "kv_trainingcourse.rpt", "Training Needs/Registration Report"}};
    // Each status item and the code its last character gives the report.
    const QList<QPair<QString, QString>> statuses = {{"Approved          A", "A"},
                                                     {"Pending          P", "P"},
                                                     {"Rejected          R", "R"},
                                                     {"All        ALL", "ALL"}};
    // This process number is the third report parameter and keys this screen's work rows.
    const QString spid = QString::number(GetSpid());
    // Another process's row must outlast every print; the final allRows check proves that printing
    // removes only this process's rows.
    OtherWorkstationRows({"OTHER"});
    for (const Twin& t : twins) {
        frmrpthrdapprove& s = *t.screen;
        SCOPED_TRACE(t.file.toStdString());
        EXPECT_EQ(s.windowTitle(), t.title);
        EXPECT_EQ(Items(s.cboYear), (QStringList{"2027", "2026", "2025"}));
        EXPECT_EQ(s.cboYear->currentIndex(), 0);
        EXPECT_EQ(ItemCodes(s.courses->lstA), (QStringList{"RC2", "RC3", "RC1"}));
        // Marking RC1 and RC3 and clicking the single-add button moves them to the chosen list,
        // giving the work rows RC1 and RC3.
        MarkItems(s.courses->lstA, {"RC1", "RC3"});
        s.courses->cmdAdd1->click();
        ASSERT_EQ(s.cboStatus->count(), statuses.size());
        for (int i = 0; i < statuses.size(); ++i) {
            // A stale row is planted before each print, and the work rows still hold only RC1 and
            // RC3, so each print clears this process's rows before writing the chosen courses.
            LeftoverRows({"STALE"});
            Choose(s.cboStatus, i);
            s.cmdPrint_Click();
            const RecordedPrint& p = recorder->prints.back();
            EXPECT_EQ(p.call.reportFile, t.file);
            EXPECT_EQ(p.call.windowTitle, t.title);
            EXPECT_TRUE(p.call.selection.isEmpty());
            // The status formula carries the whole item text, padding included, while the status
            // parameter gets only the code.
            EXPECT_EQ(p.call.formulas, (QStringList{"companyname = \"Alpha Works\"", "year = \"2027\"",
                                                    "status = \"" + statuses[i].first + u'"'}));
            // Parameter order is organisation, year, process number, user, status code, the same
            // order the listing functions take.
            EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "2027", spid, "u1", statuses[i].second}));
            EXPECT_EQ(p.workRows, (QStringList{"kv_rpttempid: RC1", "kv_rpttempid: RC3"}));
        }
        CloseReportPreviews();

        // Another organisation empties the chosen courses; without a needs period its year is empty.
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrgB));
        // Choosing another organisation empties the chosen list and reloads the available courses
        // for that organisation.
        EXPECT_EQ(s.courses->lstS->count(), 0);
        EXPECT_EQ(ItemCodes(s.courses->lstA), QStringList{"RC9"});
        EXPECT_EQ(s.cboYear->count(), 0);
        // "All" was the last status chosen, yet the code is now "A", so changing organisation puts
        // the status back to its first item.
        EXPECT_EQ(s.StatusCode(), QStringLiteral("A"));
        // No course chosen: said, and no page of headings alone.
        ui->expectMessage(QStringLiteral("200"));
        s.cmdPrint_Click();
        ui->verify();
        // The message ends with the chosen list's label text, naming what is missing.
        EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + s.courses->lblS->text()));
        // The chosen course prints under the empty year.
        MarkItems(s.courses->lstA, {"RC9"});
        s.courses->cmdAdd1->click();
        s.cmdPrint_Click();
        const RecordedPrint& p = recorder->prints.back();
        EXPECT_EQ(p.call.formulas[1], QStringLiteral("year = \"\""));
        // An empty year reaches the report as an empty string, not as a missing parameter.
        EXPECT_EQ(p.call.parameters, (QStringList{kOrgB, "", spid, "u1", "A"}));
        EXPECT_EQ(p.workRows, QStringList{"kv_rpttempid: RC9"});
        CloseReportPreviews();
    }
    // Ten prints is 2 screens × (4 statuses + 1 after the switch); the refused print with no
    // course records nothing.
    EXPECT_EQ(recorder->prints.size(), 10u);
    EXPECT_EQ(recorder->allRows(), QStringList{"kv_rpttempid: OTHER"});
}

TEST_F(Registration, ListingsShowTheParticipantsOfTheirStatusWithTotals)
{
    // Adds a pending participant RE4 for RC1, and a 2027 need for RE3 under cost centre CC1.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
        " ('RPTA', 'RC1', '2027-04-12', 1, 'RE4', 'P');"
        "INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES ('RPTA', 'CC1', 'Plant');"
        "INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, enteredby) VALUES"
        " ('RPTA', 'RC1', 'CC1', 2027, 'RE3', 'u1');"));
    // Adds every course, selects the status item whose code matches, prints, and returns the
    // preview text.
    const auto printed = [this](frmrpthrdapprove& s, const QString& status) {
        s.courses->cmdAddAll->click();
        EXPECT_TRUE(LocateComboItem(s.cboStatus, status, 10, QStringLiteral("R")));
        s.cmdPrint_Click();
        return PreviewText();
    };
    const auto has = [](const QString& text, const QString& pattern) {
        return text.contains(QRegularExpression(pattern));
    };

    frmrpthrdapprove approve;
    QString text = printed(approve, QStringLiteral("A"));
    for (const QString shown : {"Alpha Works", "HRD Approval Listing", "Training needs year 2027", "Approved",
                                 "Safe Lifting", "05/03/2027", "Ann Lee", "Bob Tan", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // The approved listing must leave out the pending and rejected participants.
    EXPECT_FALSE(text.contains(QStringLiteral("Cy Ong")) || text.contains(QStringLiteral("Di Lim")));
    EXPECT_TRUE(has(text, QStringLiteral("Entries of the course\\s+2")));
    EXPECT_TRUE(has(text, QStringLiteral("Total entries\\s+2")));

    frmRptCourseDetail detail;
    text = printed(detail, QStringLiteral("ALL"));
    for (const QString shown : {"Alpha Works", "Training Needs and Registration by Course", "Training needs year 2027",
                                 "All", "Ann Lee", "Cy Ong", "Di Lim", "12/04/2027", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // Only the rejected participant had a need for the course.
    EXPECT_TRUE(has(text, QStringLiteral("Cy Ong\\s+Yes\\s+Rejected")));
    // An approved participant without a recorded need shows "No" beside the status.
    EXPECT_TRUE(has(text, QStringLiteral("Ann Lee\\s+No\\s+Approved")));
    // With status ALL, all four registrations are counted.
    EXPECT_TRUE(has(text, QStringLiteral("Total registered\\s+4")));
}

} // namespace
