// The reports of one batch of a course run: the schedule with the participants of a status or
// all of them, and the attendance of chosen participants.  The run travels as its start date
// in day/month/year whatever the user's date layout.
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "reports/frmRptEmpTrainAtt.h"
#include "reports/frmRptPlanConfirm.h"
#include "reports/tests/reportsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

namespace {

// Adds batch 1 of RC1's run starting 2027-03-05 under RPTA, with its days, trainer, one pending
// participant and recorded attendance, plus the organisation RPTC, which has no courses, for the
// refusal cases.
class BatchReports : public ReportsFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first. RPTA, RC1 and the employees RE1 and RE2 that the inserts
        // below name are not created here.
        ReportsFixture::SetUp();
        // Batch 1 of the March run: its venue, two days, a trainer, a pending participant, and
        // what was recorded of the attendance.
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('RPTC', 'Gamma Empty');"
            "INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, 9, 'Hall Seven');"
            "INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, '2027-03-05', '09:00', '12:30'),"
            " ('RPTA', 'RC1', '2027-03-05', 1, '2027-03-06', '14:00', '17:15');"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES ('RPTA', 'T1', 'Tom Hardy', 'P1');"
            "INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'T1');"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'RE4', 'P');"
            "INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid, attdate, attend, absent) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'RE1', '2027-03-05', 1, 0), ('RPTA', 'RC1', '2027-03-05', 1, 'RE1', '2027-03-06', 1, 0),"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'RE2', '2027-03-05', 1, 0), ('RPTA', 'RC1', '2027-03-05', 1, 'RE2', '2027-03-06', 0, 1);"));
    }
    // The process number as text. It is the last parameter of the schedule and attendance reports.
    static QString Spid() { return QString::number(GetSpid()); }
    // The counts of the report's "Total:" lines, in print order.
    static QStringList Totals(const QString& text)
    {
        QStringList totals;
        // Whitespace is squeezed out first, so "Total: 2" and "Total:\n2" both match and give "2".
        const QString squeezed = Squeezed(text);
        // globalMatch yields the matches in text order, so a report with day, trainer and
        // participant totals gives {"2", "1", "4"}.
        for (const auto& m : QRegularExpression(QStringLiteral("Total:(\\d+)")).globalMatch(squeezed))
            totals << m.captured(1);
        return totals;
    }
    // Every whitespace run is removed, so column spacing does not matter: "Ann Lee   2   0"
    // becomes "AnnLee20".
    static QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s+"))); }
    // Cuts the code, width 10 from the left, out of each item text in list order. "RE1       Ann
    // Lee" gives "RE1".
    static QStringList EmployeeIds(const QListWidget* list)
    {
        QStringList ids;
        for (int i = 0; i < list->count(); ++i)
            ids << CodeLeft(list->item(i)->text(), 10);
        return ids;
    }
    static void PickCourse(QComboBox* cboCourse, const QString& id)
    {
        // An ASSERT inside a void helper ends only this helper. The calling test carries on even
        // if the course was not found.
        ASSERT_TRUE(LocateComboItem(cboCourse, id, 10, QStringLiteral("R")));
    }
};

// Each case leaves out the first missing criterion in the order course, run, batch. The print is
// refused with message 200, whose text ends with that criterion's caption, and focus moves to its
// combo.
TEST_F(BatchReports, ScheduleScreensRequireCourseRunAndBatchInThatOrder)
{
    frmRptPlanConfirm plan;
    frmRptCourseScheduleDetail detail;
    struct Case {
        CourseScheduleScreen* screen;
        QString org;
        // Empty skips PickCourse, so the organisation's first course stays chosen.
        QString course;        // "" keeps what the organisation brought
        // When true, the first run is chosen by hand, because the detail screen chooses none
        // itself.
        bool chooseRun;
        // The label whose text must end the refusal message.
        QLabel* caption;
        // The combo that must hold focus after the refusal.
        QComboBox* focus;
    };
    // RPTC has no courses. RC2 has courses but no run, so the period is refused. The detail screen
    // chooses neither run nor batch on its own, so RC1 is refused first for the run and then, with
    // a run chosen, for the batch.
    const QList<Case> cases = {
        {&plan, "RPTC", "", false, plan.lblCourse, plan.cboCourse},                 // no course
        {&plan, kOrgA, "RC2", false, plan.lblPeriod, plan.cboPeriod},               // a course without runs
        {&detail, kOrgA, "RC1", false, detail.lblPeriod, detail.cboPeriod},         // the twin chooses no run
        {&detail, kOrgA, "RC1", true, detail.lblBatch, detail.cboBatch},            // ... nor a batch
    };
    for (const Case& c : cases) {
        // Screen name plus course. It is streamed into every failure so the cases can be told
        // apart.
        const std::string what = (c.screen->objectName() + u' ' + c.course).toStdString();
        ASSERT_TRUE(SelectOrganisation(c.screen->cboOrgan, c.org)) << what;
        if (!c.course.isEmpty())
            PickCourse(c.screen->cboCourse, c.course);
        if (c.chooseRun)
            Choose(c.screen->cboPeriod, 0);
        // One message 200 is expected per case. The expectations are checked together by
        // ui->verify() after the loop.
        ui->expectMessage(QStringLiteral("200"));
        c.screen->cmdPrint_Click();
        // The shown text must end with a space and the caption, for example " Course" when
        // lblCourse reads "Course".
        EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + c.caption->text())) << what;
        EXPECT_EQ(c.screen->focusWidget(), c.focus) << what;
    }
    // No refused case reached the printer.
    EXPECT_TRUE(recorder->prints.empty());
    ui->verify();
    // The organisation change emptied the runs and batches before the new courses came.
    ASSERT_TRUE(SelectOrganisation(plan.cboOrgan, kOrgB));
    // After the change to kOrgB, the plan screen holds no runs and no batches.
    EXPECT_EQ(plan.cboPeriod->count(), 0);
    EXPECT_EQ(plan.cboBatch->count(), 0);
}

TEST_F(BatchReports, PlanAndConfirmPrintsTheBatchWithTheParticipantsOfTheStatus)
{
    // Month-first layout: the period shows as "03/05/2027 - 03/07/2027", while the run start
    // parameter stays "05/03/2027".
    gDateFormat = QStringLiteral("MM/DD/YYYY");   // shown month first, sent day first
    // An own leftover row "OLD" and another workstation's row "RE9". The print must delete the
    // first and keep the second.
    LeftoverRows({"OLD"});
    OtherWorkstationRows({"RE9"});
    frmRptPlanConfirm screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Plan & Confirm Report"));
    // Plan is the status offered first.
    EXPECT_EQ(screen.cboStatus->currentText(), QStringLiteral("Plan"));
    PickCourse(screen.cboCourse, QStringLiteral("RC1"));
    // Picking the course chooses its first run and batch 1 without further clicks.
    EXPECT_EQ(screen.cboPeriod->currentText(), QStringLiteral("03/05/2027 - 03/07/2027"));
    EXPECT_EQ(screen.cboBatch->currentText(), QStringLiteral("1"));
    struct Case {
        QString status;
        QStringList shown;
        QStringList hidden;
        QString participants;   // the count under the participants
    };
    // Di Lim (RE4) was inserted here as pending. The other names' statuses come from the base
    // data, as the shown and hidden lists for each status imply.
    const QList<Case> cases = {
        {"Plan", {"Di Lim"}, {"Ann Lee", "Bob Tan", "Cy Ong"}, "1"},
        {"Confirmed", {"Ann Lee", "Bob Tan"}, {"Di Lim", "Cy Ong"}, "2"},
        {"Reject", {"Cy Ong"}, {"Ann Lee", "Di Lim"}, "1"},
    };
    for (const Case& c : cases) {
        const std::string what = c.status.toStdString();
        Choose(screen.cboStatus, screen.cboStatus->findText(c.status));
        // Cleared per case so prints[0] is this status's print.
        recorder->prints.clear();
        screen.cmdPrint_Click();
        ASSERT_EQ(recorder->prints.size(), 1u) << what;
        const RecordedPrint& p = recorder->prints[0];
        EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_coursedetail2.rpt"));
        EXPECT_EQ(p.call.windowTitle, QStringLiteral("Plan & Confirm Report"));
        // No selection formula. The report is narrowed by its parameters, the process number last.
        EXPECT_TRUE(p.call.selection.isEmpty());
        EXPECT_EQ(p.call.formulas, (QStringList{"Course = \"Safe Lifting\"", "Period = \"03/05/2027 - 03/07/2027\"",
                                                "OrganName = \"Alpha Works\"", "Status = \"" + c.status + u'"'}));
        // Order: organisation, course, run start day first, batch, status, process number.
        EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "RC1", "05/03/2027", "1", c.status, Spid()}));
        EXPECT_TRUE(p.workRows.isEmpty()) << what;   // the rows an earlier print left were deleted first
        // Compatibility normalisation folds width and ligature variants, so plain contains()
        // checks match the preview.
        const QString text = PreviewText().normalized(QString::NormalizationForm_KC);
        for (const QString& part : c.shown + QStringList{"Course Schedule", "Alpha Works", "Safe Lifting",
                                                        "03/05/2027 - 03/07/2027", "Status:", c.status, "Hall Seven",
                                                        "03/05/2027", "09:00", "12:30", "17:15", "Tom Hardy",
                                                        "Acme Training", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(part)) << what << ": " << part.toStdString() << "\n" << text.toStdString();
        // The participants of the other statuses must not appear.
        for (const QString& part : c.hidden)
            EXPECT_FALSE(text.contains(part)) << what << ": " << part.toStdString();
        // Two days, one trainer, the participants.
        EXPECT_EQ(Totals(text), (QStringList{"2", "1", c.participants})) << what;
    }
    // No work rows of this process number survive the prints, and the other workstation's single
    // row is untouched.
    EXPECT_TRUE(OwnRows().isEmpty());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = %1").arg(kOtherSpid)),
              QStringLiteral("1"));
}

TEST_F(BatchReports, CourseScheduleShowsEveryParticipantOfTheChosenBatch)
{
    frmRptCourseScheduleDetail screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Course Schedule Report"));
    // The detail screen has no status combo, so no status formula or parameter is sent.
    EXPECT_EQ(screen.cboStatus, nullptr);
    PickCourse(screen.cboCourse, QStringLiteral("RC1"));
    // The detail screen selects neither run nor batch, so both are chosen here.
    Choose(screen.cboPeriod, 0);
    Choose(screen.cboBatch, 0);
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const PrintCall& call = recorder->prints[0].call;
    EXPECT_EQ(call.reportFile, QStringLiteral("kv_coursedetail.rpt"));
    // Default day-first layout: 5 to 7 March shows as "05/03/2027 - 07/03/2027".
    EXPECT_EQ(call.formulas, (QStringList{"Course = \"Safe Lifting\"", "Period = \"05/03/2027 - 07/03/2027\"",
                                          "OrganName = \"Alpha Works\""}));
    // Same as the plan screen but without the status: the process number is fifth.
    EXPECT_EQ(call.parameters, (QStringList{kOrgA, "RC1", "05/03/2027", "1", Spid()}));
    const QString text = PreviewText().normalized(QString::NormalizationForm_KC);
    for (const char* part : {"Ann Lee", "Bob Tan", "Cy Ong", "Di Lim", "Confirmed", "Reject", "Plan", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    // Two days, one trainer, and all four participants whatever their status.
    EXPECT_EQ(Totals(text), (QStringList{"2", "1", "4"}));
}

TEST_F(BatchReports, AttendancePrintsTheChosenParticipantsDaysUnderItsOwnProcessNumber)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    frmRptEmpTrainAtt screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Employees Training Attendance"));
    // The first course has no runs: it is deselected and nothing is listed.
    EXPECT_EQ(screen.cboCourse->currentIndex(), -1);
    EXPECT_EQ(screen.employees->lstA->count(), 0);
    // Choosing RC1 fills the period with its first run in the month-first layout.
    PickCourse(screen.cboCourse, QStringLiteral("RC1"));
    EXPECT_EQ(screen.cboPeriod->currentText(), QStringLiteral("03/05/2027 - 03/07/2027"));
    // The batch's participants that were not rejected.
    EXPECT_EQ(EmployeeIds(screen.employees->lstA), (QStringList{"RE1", "RE2", "RE4"}));

    // Nothing chosen: nothing written, printed or said.
    screen.cmdPrint_Click();
    // No message was expected here, so a refusal box would fail the run.
    EXPECT_TRUE(recorder->prints.empty());

    // Set up after the empty print, so the real print must remove RE3 and keep the other
    // workstation's RE4.
    LeftoverRows({"RE3"});
    OtherWorkstationRows({"RE4"});
    MarkItems(screen.employees->lstA, {});
    // The first two available items, RE1 and RE2, are marked and moved to the selected list.
    screen.employees->lstA->item(0)->setSelected(true);
    screen.employees->lstA->item(1)->setSelected(true);
    screen.employees->cmdAdd1->click();
    screen.cmdPrint_Click();
    ASSERT_EQ(recorder->prints.size(), 1u);
    const RecordedPrint& p = recorder->prints[0];
    EXPECT_EQ(p.call.reportFile, QStringLiteral("kv_trainingatt.rpt"));
    EXPECT_EQ(p.call.windowTitle, QStringLiteral("Employees Training Attendance"));
    EXPECT_EQ(p.call.formulas, (QStringList{"Course = \"Safe Lifting\"", "Period = \"03/05/2027 - 03/07/2027\"",
                                            "Batch = \"1\"", "OrganName = \"Alpha Works\""}));
    // The process number is fifth, followed by the fixed "RPT".
    EXPECT_EQ(p.call.parameters, (QStringList{kOrgA, "RC1", "05/03/2027", "1", Spid(), "RPT"}));
    // Only the two chosen employees are written. The leftover RE3 was deleted before the write.
    EXPECT_EQ(p.workRows, (QStringList{"kv_rpttempid: RE1", "kv_rpttempid: RE2"}));
    EXPECT_TRUE(OwnRows().isEmpty());
    const QString text = PreviewText().normalized(QString::NormalizationForm_KC);
    for (const char* part : {"Training Attendance", "Alpha Works", "Safe Lifting", "03/05/2027 - 03/07/2027", "Ann Lee",
                             "Bob Tan", "Employees:", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Di Lim")));
    // Days present and absent per employee, then their totals: 2 0 / 1 1 / 3 1.
    EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("AnnLee20"))) << text.toStdString();
    EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("BobTan11"))) << text.toStdString();
    // Two employees. Days present are 2 + 1 = 3, and days absent are 0 + 1 = 1.
    EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("Employees:2Totaldays31"))) << text.toStdString();

    // Another batch drops the chosen employees; a batch that is not a whole number lists nobody.
    Choose(screen.cboBatch, 1);
    EXPECT_EQ(screen.employees->lstS->count(), 0);
    // Eleven digits exceed the nine that ParseBatch accepts, so this batch yields no participant
    // list.
    screen.cboBatch->addItem(QStringLiteral("99999999999"));
    Choose(screen.cboBatch, screen.cboBatch->count() - 1);
    EXPECT_EQ(screen.employees->lstA->count(), 0);
    // Cancel keeps the courses and deselects the course.
    screen.cmdCancel_Click();
    // After Cancel no course is selected and no runs remain listed.
    EXPECT_EQ(screen.cboCourse->currentIndex(), -1);
    EXPECT_EQ(screen.cboPeriod->count(), 0);
}

} // namespace
