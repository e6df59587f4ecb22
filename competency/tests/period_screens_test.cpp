// The revision period list and edit screens, driven offscreen against the database on a
// server clock of March 2031.
#include "competency/frmRevision.h"
#include "competency/frmRevisionType.h"
#include "competency/tests/competencyfixture.h"

#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/pickers.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Every test runs with the server clock at 2031-03-15 and four periods: ORGC's H1 in 2031, 2030
// and 2019, and ORGD's H1 in 2031.
class PeriodScreens : public CompetencyFixture {
protected:
    void SetUp() override
    {
        CompetencyFixture::SetUp();
        setClock(QStringLiteral("2031-03-15 10:00"));
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_revperiod;"
            "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate) VALUES"
            " ('ORGC', 2031, 'H1', 'First half', '2031-01-01', '2031-06-30', '2031-07-31'),"
            " ('ORGC', 2030, 'H1', 'First half 2030', '2030-01-01', '2030-06-30', '2030-07-31'),"
            " ('ORGC', 2019, 'H1', 'Old first half', '2019-01-01', '2019-06-30', '2019-07-31'),"
            " ('ORGD', 2031, 'H1', 'Other first half', '2031-01-01', '2031-06-30', '2031-07-31');"));
    }
    // Replaces the database's getdate() with one that returns a fixed timestamp, so the year list
    // the screens build from the server clock is predictable.
    static void setClock(const QString& when)
    {
        testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS"
                                    " $$ SELECT timestamp '%1' $$;")
                         .arg(when));
    }
    static std::unique_ptr<frmRevisionType> editor()
    {
        auto e = std::make_unique<frmRevisionType>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, QStringLiteral("ORGC")));
        return e;
    }
    static void load(frmRevisionType& e, const QString& id)
    {
        e.cboID->setEditText(id);
        e.cmdSrcID->click();
    }
    // Returns "description|start|end|expiry", with dates in the database's text form such as
    // 2032-01-01, or "" if the period is missing.
    static QString stored(const QString& year, const QString& id)
    {
        return QueryValue(QStringLiteral("SELECT description::text || '|' || startdate || '|' || enddate || '|' || expdate"
                                         " FROM kv_revperiod WHERE regisno = 'ORGC' AND revyear = ?::int AND revid = ?"),
                          {year, id});
    }
    static QStringList years(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(PeriodScreens, TheYearsFollowTheServerClockAndAnOldPeriodOpensInItsOwnYear)
{
    auto e = editor();
    // The year list runs from ten years before the clock year to ten years after: 2031 gives 2021
    // to 2041, 21 entries.
    QStringList expected;
    for (int y = 2021; y <= 2041; ++y)
        expected << QString::number(y);
    EXPECT_EQ(years(e->cboYear), expected);
    EXPECT_EQ(e->cboYear->currentText(), "2031");
    // The clock is moved to 2036, then Cancel rebuilds the list: it now starts at 2026 and shows
    // 2036 as current.
    setClock(QStringLiteral("2036-01-01 08:00"));
    e->cmdCancel_Click();
    EXPECT_EQ(e->cboYear->itemText(0), "2026");
    EXPECT_EQ(e->cboYear->currentText(), "2036");
    e.reset();

    // Twelve years back: outside the list, opened in its own year, never as this year's H1.
    setClock(QStringLiteral("2031-03-15 10:00"));
    frmRevision list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGC")));
    // Finds the 2019 row by the year in column 2. Column 5 holds its start date as dd/MM/yyyy.
    int row = 0;
    for (int r = 1; r <= list.grid->maxRows(); ++r)
        if (list.grid->text(2, r) == QLatin1String("2019"))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(list.grid->text(5, row), "01/01/2019");
    // 2019 is outside the 2021 to 2041 list, yet the editor opens in that year with the year box
    // locked. Cancel unlocks it and restores the 21 years.
    ui->expectModal([](QDialog* d) {
        auto* p = static_cast<frmRevisionType*>(d);
        EXPECT_EQ(p->cboYear->currentText(), "2019");
        EXPECT_FALSE(p->cboYear->isEnabled());
        EXPECT_EQ(p->EditMode, "UPD");
        EXPECT_EQ(p->cboDescription->currentText(), "Old first half");
        EXPECT_EQ(p->mskExpDate->text(), "31/07/2019");
        // Cancel gives the year list back.
        p->cmdCancel_Click();
        EXPECT_TRUE(p->cboYear->isEnabled());
        EXPECT_EQ(p->cboYear->count(), 21);
        return int(QDialog::Rejected);
    });
    list.openRow(row);
    ui->verify();
}

TEST_F(PeriodScreens, EachDateInputGetsItsMessageCaptionAndFocus)
{
    struct Case {
        const char* name;
        QString start, end, expiry;
        QString msg;
        QString caption;   // the extra text, "" for none
        int focus;         // 0 start, 1 end, 2 expiry
    };
    const QString blank = QStringLiteral("__/__/____");
    // Each case breaks one date. A refusal names the field in its caption and moves focus there.
    // Expiry before end has no caption, so its message must end with "end date.". Equal dates are
    // accepted.
    const QList<Case> cases = {
        {"start blank", blank, "30/06/2032", "30/06/2032", MsgRequiredField, " Start Date", 0},
        {"start on the 31st of April", "31/04/2032", "30/06/2032", "30/06/2032", MsgInvalidDate, " Start Date", 0},
        {"end blank", "01/01/2032", blank, "30/06/2032", MsgRequiredField, " End Date", 1},
        {"end not a date", "01/01/2032", "99/99/2032", "30/06/2032", MsgInvalidDate, " End Date", 1},
        {"end before start", "01/01/2032", "31/12/2031", "30/06/2032", MsgInvalidDate, " End Date", 1},
        {"expiry blank", "01/01/2032", "30/06/2032", blank, MsgRequiredField, " Expiry Date", 2},
        {"expiry on the 30th of February", "01/01/2032", "30/06/2032", "30/02/2032", MsgInvalidDate, " Expiry Date", 2},
        {"expiry before end", "01/01/2032", "30/06/2032", "29/06/2032", MsgExpiryBeforeEnd, "", 2},
        {"equal dates", "01/01/2032", "01/01/2032", "01/01/2032", QString(), "", 0},
    };
    auto e = editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case restarts with Add, year 2032 and id Q1, so only the dates differ from case to
        // case.
        e->cmdAdd_Click();
        Choose(e->cboYear, e->cboYear->findText("2032"));
        e->cboID->setEditText("Q1");
        e->cboDescription->setEditText("First quarter");
        e->mskSDate->setText(c.start);
        e->mskEDate->setText(c.end);
        e->mskExpDate->setText(c.expiry);
        if (!c.msg.isEmpty())
            ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        ui->verify();
        if (c.msg.isEmpty()) {
            EXPECT_EQ(stored("2032", "Q1"), "First quarter|2032-01-01|2032-01-01|2032-01-01");
            EXPECT_EQ(hint(), "Saved.");
            continue;
        }
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.caption.isEmpty() ? QStringLiteral("end date.") : c.caption))
            << ui->shown.last().text.toStdString();
        // Maps the case's focus index 0, 1 or 2 to the start, end or expiry date box.
        const DateBox* boxes[] = {e->mskSDate, e->mskEDate, e->mskExpDate};
        EXPECT_EQ(e->focusWidget(), boxes[c.focus]);
        EXPECT_EQ(e->EditMode, "ADD");
        // A refused case stores nothing. The one accepted case is last, so Q1 is absent for every
        // refusal.
        EXPECT_EQ(stored("2032", "Q1"), "");
    }
}

TEST_F(PeriodScreens, AnIdIsRefusedInItsYearOnlyAndAYearChangeLooksItUpAgain)
{
    auto e = editor();
    // "h1" in 2031 is refused as existing, matching H1 regardless of case. The same id in 2033 is
    // saved, because the check is made only within the chosen year.
    for (const QString& year : {QStringLiteral("2031"), QStringLiteral("2033")}) {
        SCOPED_TRACE(year.toStdString());
        e->cmdAdd_Click();
        Choose(e->cboYear, e->cboYear->findText(year));
        e->cboID->setEditText("h1");
        e->cboDescription->setEditText("Spring");
        e->mskSDate->setText("01/03/" + year);
        e->mskEDate->setText("31/05/" + year);
        e->mskExpDate->setText("31/05/" + year);
        if (year == QLatin1String("2031"))
            ui->expectMessage(MsgRecordExists);
        e->cmdUpdate_Click();
        ui->verify();
    }
    EXPECT_EQ(stored("2031", "H1"), "First half|2031-01-01|2031-06-30|2031-07-31");
    EXPECT_EQ(stored("2033", "H1"), "Spring|2033-03-01|2033-05-31|2033-05-31");

    // A loaded period, then another year: the same id of that year, or nothing found.
    load(*e, "H");
    // Typing "H" and searching loads the 2031 "First half".
    EXPECT_EQ(e->cboDescription->currentText(), "First half");
    // With a period loaded, choosing another year looks up the same id in that year; 2030 has one,
    // so it loads in UPD mode.
    Choose(e->cboYear, e->cboYear->findText("2030"));
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->cboDescription->currentText(), "First half 2030");
    EXPECT_EQ(e->mskSDate->text(), "01/01/2030");
    // 2029 has no H1: MsgNotFound is shown, the screen is cleared, and the year returns to the
    // clock's 2031.
    ui->expectMessage(MsgNotFound);
    Choose(e->cboYear, e->cboYear->findText("2029"));
    ui->verify();
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(e->cboID->currentText(), "");
    EXPECT_EQ(e->cboYear->currentText(), "2031");
}

TEST_F(PeriodScreens, APeriodRemovedElsewhereIsNotSavedAndNoLongerShown)
{
    auto e = editor();
    load(*e, "H1");
    e->mskEDate->setText("15/06/2031");
    // Removed by another workstation since the load: nothing is stored, "914" says why; read
    // again, the period is not found, and nothing of it stays on the screen to be saved.
    testdb::psql(QStringLiteral("DELETE FROM kv_revperiod WHERE regisno = 'ORGC' AND revyear = 2031;"));
    // Two messages in order: the "914" message from the refused save, then MsgNotFound when the
    // screen reads the period again.
    ui->expectMessage(QStringLiteral("914"));
    ui->expectMessage(MsgNotFound);
    e->cmdUpdate_Click();
    ui->verify();
    // No "Saved." hint is shown. The cleared screen leaves Update disabled, so nothing of the
    // removed period can be saved.
    EXPECT_NE(hint(), "Saved.");
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(e->cboID->currentText(), "");
    EXPECT_FALSE(e->cmdUpdate->isEnabled());
}

TEST_F(PeriodScreens, ThePrintsListTheOrganisationOrOneIdAcrossItsYears)
{
    InstallReportTemplates();
    QTemporaryDir out;
    // Runs the print action, checks that a "Revision Period Listing" preview opened, and returns
    // the PDF text normalised so ligatures become plain letters.
    const auto printed = [&out](const std::function<void()>& print) {
        print();
        const QList<ReportPreview*> previews = OpenReportPreviews();
        EXPECT_TRUE(!previews.isEmpty() && previews.first()->windowTitle() == "Revision Period Listing");
        // Ligatures back to letters.
        return PrintedPreviewText(out.filePath("periods.pdf")).normalized(QString::NormalizationForm_KC);
    };
    // H2 is added so the single-id print can be shown to leave out other ids of the same year.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate) VALUES"
        " ('ORGC', 2031, 'H2', 'Second half', '2031-07-01', '2031-12-31', '2032-01-31');"));
    auto e = editor();
    load(*e, "H1");
    // Printed from the edit screen with H1 loaded, the report lists ORGC's H1 in every year, but
    // not H2 and not ORGD's period.
    const QString one = printed([&] { e->cmdPrint->click(); });
    EXPECT_TRUE(one.contains("Old first half"));
    EXPECT_TRUE(one.contains("First half 2030"));
    EXPECT_TRUE(one.contains("31/07/2031"));
    EXPECT_FALSE(one.contains("Second half"));
    EXPECT_FALSE(one.contains("Other first half"));

    frmRevision list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGD")));
    // The list screen's print covers only the chosen organisation, ORGD, with its name in the
    // report.
    const QString other = printed([&] { list.cmdPrint->click(); });
    EXPECT_TRUE(other.contains("Other first half"));
    EXPECT_TRUE(other.contains("Dee Org"));
    EXPECT_FALSE(other.contains("Old first half"));
}
