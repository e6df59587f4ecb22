// What the fund forms, the hours, course and plan reports and the batch schedule print, read
// back from their PDFs: each figure under the label that names it, worked out from the
// fixture's rows (nothing where nothing is recorded, and totals that say what they leave out), and
// the column headings of the objective, cost, hours and transaction pages below each group's
// block.
#include "reports/tests/reportdatafixture.h"

#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class PrintedFigures : public ReportDataFixture {
protected:
    void SetUp() override
    {
        ReportDataFixture::SetUp();
        InstallReportTemplates();
        // hr prints the training data of CC1, one of its cost centres.
        testdb::psql(QStringLiteral("INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES ('hr', 'ORGP2', 'CC1')"));
        // The run of 05/01/2026: batch 1 (at most 10, in the Hall) meets 3.5 and 4 hours,
        // batch 2 (at most 6, in Room 2) 2 hours; E1 attends both days of batch 1, E3 the one
        // of batch 2, rejected E2 none.  Batch 1 has a trainer.
        testdb::psql(QStringLiteral(
            "UPDATE kv_schedulebatch SET maxparticipant = 6 WHERE regisno = 'ORGP2' AND batchid = 2;"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, providerid) VALUES ('ORGP2', 'T1', 'Tia', 'P1');"
            "INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 1, 'T1');"
            "INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 1, '2026-01-05', '09:00', '12:30'),"
            " ('ORGP2', 'C1', '2026-01-05', 1, '2026-01-06', '09:00', '13:00'),"
            " ('ORGP2', 'C1', '2026-01-05', 2, '2026-01-05', '14:00', '16:00');"
            "INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid, attdate, attend, absent) VALUES"
            " ('ORGP2', 'C1', '2026-01-05', 1, 'E1', '2026-01-05', 1, 0), ('ORGP2', 'C1', '2026-01-05', 1, 'E1', '2026-01-06', 1, 0),"
            " ('ORGP2', 'C1', '2026-01-05', 2, 'E3', '2026-01-05', 1, 0), ('ORGP2', 'C1', '2026-01-05', 2, 'E3', '2026-01-06', 0, 1);"));
    }

    // The text of a template printed with these parameters, selection and formulas, in its layout.
    QString Print(const QString& file, const QStringList& parameters, const QString& selection = {},
                  const QStringList& formulas = {})
    {
        ReportRequest request;
        request.templatePath = ReportFolder() + file;
        request.parameters = parameters;
        request.selection = selection;
        request.formulas = formulas;
        const QString pdf = out_.filePath(file + QStringLiteral(".pdf"));
        try {
            const std::shared_ptr<ReportRun> run = RunReport(request);
            WritePdf(LayoutReport(*run, run->tpl.pageLayout()), pdf, file);
        } catch (const ReportError& e) {
            ADD_FAILURE() << file.toStdString() << ": " << e.description.toStdString();
            return {};
        }
        return PdfText(pdf);
    }

    static QString Run(const QString& date)
    {
        return QStringLiteral("{kv_courseSchedule.regisno} = \"ORGP2\" AND {kv_courseSchedule.courseid} = \"C1\""
                              " AND {kv_courseSchedule.datestart} = Date(%1)").arg(date);
    }

    QTemporaryDir out_;
};

// The lines of a page of layout text, trimmed on the right.
QStringList Lines(const QString& text)
{
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    QStringList lines;
    for (QString l : text.split(u'\n'))
        lines << l.remove(trailing);
    return lines;
}

// The index of the first line matching the pattern, or -1.
int LineOf(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression re(pattern);
    for (int i = 0; i < lines.size(); ++i)
        if (re.match(lines[i]).hasMatch())
            return int(i);
    return -1;
}

// Whether the last line of a page above its footer is one of a group's heading lines: a
// heading left at the foot of a page, its rows on the next.
bool EndsWithAHeading(const QStringList& lines, const QStringList& headings)
{
    static const QRegularExpression footer(QStringLiteral("^\\s*$|^Printed |Page \\d+ of \\d+$"));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (footer.match(lines[i]).hasMatch())
            continue;
        for (const QString& h : headings)
            if (QRegularExpression(h).match(lines[i]).hasMatch())
                return true;
        return false;
    }
    return false;
}

TEST_F(PrintedFigures, EachFigureStandsUnderTheLabelThatNamesIt)
{
    const QString me = Spid();
    // E1 has two records of no run (hours unknown) beside its two known ones, E2 one record of
    // unknown hours, E4 no record at all.
    // L1 is the job level of the cost centre's listing, C1 the course of the approval listing.
    for (const QString chosen : {"E1", "E2", "E4", "L1", "C1"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", chosen, me}), "ok");
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid) VALUES"
        " ('ORGP2', 'E1', 'C2', '2025-05-05', '2025-05-05', 'P1'), ('ORGP2', 'E1', 'C2', '2026-05-05', '2026-05-05', 'P1');"
        // The cost type's words in two languages.
        "DELETE FROM ox_reference WHERE reftype = 'COSTTYPE' AND refcode = 'FEE';"
        "INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder) VALUES"
        " ('COSTTYPE', '1', 'FEE', 'Eng', 'Course fee', 1), ('COSTTYPE', '1', 'FEE', 'BM', 'Yuran kursus', 1);"));
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempTrainTrns"), {"ADD", kOrg, "05/01/2026", "C1", "1", me}), "ok");
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempTrainTrns"), {"ADD", kOrg, "05/01/2026", "C1", "2", me}), "ok");
    // The hours each participant attended, from the batch's times of the days marked attended.
    const QString attended = QueryValue(QStringLiteral(
        "SELECT string_agg(a.empid || ':' || to_char(extract(epoch FROM t.timeend - t.timestart) / 3600, 'FM0.00'), ',' ORDER BY a.empid)"
        "  FROM kv_trainattendance a JOIN kv_scheduletime t USING (regisno, courseid, datestart, batchid)"
        " WHERE t.trdate = a.attdate AND a.attend = 1"));
    ASSERT_EQ(attended, QStringLiteral("E1:3.50,E1:4.00,E3:2.00"));

    const QString batches1 = QStringLiteral("^\\s*1\\s+10\\s+Hall$");
    const QString batches2 = QStringLiteral("^\\s*2\\s+6\\s+Room 2$");
    struct Case {
        QString file;
        QStringList parameters;
        QString selection;
        QStringList lines;       // patterns each of which some line matches
        QStringList absent;      // patterns no line matches
    };
    const QList<Case> cases = {
        // The run's figures: type and scheme as words, the average training hours so called,
        // the run's most participants for the programme, and every batch with its own limit
        // and venue.
        {"sbl2.rpt", {"Eng"}, Run("2026,01,05"),
         {"Training type\\s+Internal training$", "Average training hours\\s+8$", "Most participants \\(programme\\)\\s+20$",
          "Number of batches\\s+2$", batches1, batches2},
         {"INT$"}},
        {"prolus1.rpt", {"Eng"}, Run("2026,01,05"),
         {"Training type\\s+Internal training$", "Average training hours\\s+8$", "Number of participants\\s+2$", batches1,
          batches2},
         {}},
        {"sbl1.rpt", {"Eng"}, Run("2026,03,15"), {"Scheme\\s+Levy scheme SBL$"}, {"Scheme\\s+SBL$"}},
        // A run without a saved batch has none.
        {"sbl2.rpt", {"Eng"}, Run("2026,03,15"), {"Number of batches\\s+0$"}, {"Number of batches\\s+1$"}},
        // The run's 2 participants (not the rejected E2), its planned cost per participant and
        // the total of its recorded cost lines, each so called; the cost types in the user's
        // language.
        {"sbl5.rpt", {"Eng"}, Run("2026,01,05"), {"Number of participants\\s+2$", "Planned cost per participant \\(RM\\)\\s+100\\.00$"}, {}},
        {"sbl7.rpt", {kOrg, "C1", "05/01/2026", "BM"}, {},
         {"^Participants\\s+2$", "^Planned cost per participant \\(RM\\)\\s+100\\.00$", "^FEE\\s+Yuran kursus\\s+300\\.00$",
          "^Total of the recorded costs \\(RM\\)\\s+345\\.50$"},
         {"Course fee"}},
        {"prolus3.rpt", {kOrg, "C1", "05/01/2026", "Eng"}, {},
         {"^Participants\\s+2$", "^FEE\\s+Course fee\\s+300\\.00$", "^Total of the recorded costs \\(RM\\)\\s+345\\.50$"},
         {"Yuran"}},
        // Runs without cost lines show no cost, and the total says it leaves them out.
        {"kv_course.rpt", {kOrg, "~~ALL~~", "2026", "Eng"}, {},
         {"^C1\\s+First Aid\\s+05/01/2026\\s+06/01/2026.*\\s8\\s+2\\s+345\\.50$", "^C1\\s+First Aid\\s+15/03/2026\\s+15/03/2026.*\\s4\\s+1$",
          "\\s4\\s+345\\.50$", "Runs without cost lines, blank and not in the cost: 2$"},
         {"0\\.00$"}},
        {"kv_traningPlan.rpt", {kOrg, "2026"}, {},
         {"^C1\\s+First Aid(\\s+\\d+){14}\\s+345\\.50$", "^C2\\s+Fire Drill(\\s+\\d+){14}$", "^\\s*runs without cost lines: 1$",
          "Total(\\s+\\d+){14}\\s+345\\.50$", "Runs without cost lines, not in the cost: 2$"},
         {"0\\.00$"}},
        // A record without a run has no hours (not 0); an employee's total adds the known ones,
        // is blank when none is known, and says how many records it leaves out; a chosen
        // employee without records shows with a total of 0.
        {"kv_emptraindetail.rpt", {kOrg, me, "RPT"}, {},
         {"^C1\\s+First Aid\\s+\\S+\\s+\\S+\\s+8$", "^C2\\s+Fire Drill\\s+\\S+\\s+\\S+\\s+6$",
          "Total of the average training hours\\s+14$", "^C1\\s+First Aid\\s+15/03/2025\\s+15/03/2025$",
          "Total of the average training hours$", "Records without hours, left out of the total: 2$",
          "Records without hours, left out of the total: 1$", "^E4\\s+Dee", "Total of the average training hours\\s+0$"},
         {"15/03/2025\\s+0$"}},
        // The level's 2026 records in the cost centre: E1's two runs (8 and 6 hours, 100.00 and
        // 80.00 planned a participant) and one record of no run.
        {"kv_EmployeeTrainingData(CostCenterYear).rpt", {kOrg, "CC1", "2026", me, " ", "RPT"}, {},
         {"Level total\\s+14\\s+180\\.00$", "Planned cost \\(RM\\)$", "Planned cost: the run's planned cost per participant",
          "Records without hours, left out of the hours: 1\\s+Records without a planned cost, left out of the cost: 1$"},
         {"\\sCost \\(RM\\)$"}},
        {"kv_EmployeeTrainingData.rpt", {kOrg, " ", me, "RPT"}, {},
         {"^C1\\s+First Aid\\s+\\S+\\s+\\S+\\s+8\\s+Alpha$", "^C1\\s+First Aid\\s+15/03/2025\\s+15/03/2025\\s+Alpha$",
          "Courses\\s+4\\s+14$", "Records without hours, left out of the total: 2$", "Courses\\s+1$",
          "Records without hours, left out of the total: 1$", "^E4\\s+Dee", "Courses\\s+0\\s+0$"},
         {}},
        // The listing: the run's average once, each participant's days and the hours of them.
        {"traintrans.rpt", {}, QStringLiteral("{kv_temptraintrans.reportid} = %1").arg(me),
         {"Average training hours\\s+8$", "Participants\\s+2\\s+Rejected, not counted: 1$",
          "^\\s*1\\s+E1\\s+Ann\\s+Approved\\s+2\\s+7\\.50$",
          "^\\s*1\\s+E2\\s+Bob\\s+Rejected\\s+0\\s+0\\.00$", "^\\s*2\\s+E3\\s+Cid\\s+Approved\\s+1\\s+2\\.00$"},
         {"Approved\\s+\\d+\\s+8$"}},
        // Every status: the first run's three entries (rejected E2 among them) and the second
        // run's one, each so called, not participants.
        {"kv_hrdapprove.rpt", {kOrg, "2026", me, "hr", "ALL"}, {},
         {"^\\s*1\\s+E2\\s+Bob\\s+Finance\\s+Rejected", "^\\s*Entries of the run\\s+3$", "^\\s*Entries of the run\\s+1$",
          "^\\s*Entries of the course\\s+4$", "^\\s*Total entries\\s+4$", "^Entries: the employees listed for a run in the status above"},
         {"[Pp]articipants"}},
        // Batch 1's two entries, confirmed E1 and rejected E2, and the total says whom it counts.
        {"kv_coursedetail.rpt", {kOrg, "C1", "05/01/2026", "1", me}, {},
         {"^E2\\s+Bob\\s+Finance\\s+Reject$", "^Total:\\s+2\\s+Entries of every status, those marked Reject included: 2$",
          "^Total:\\s+2$", "^Total:\\s+1$"},
         {}},
        // A status without participants still prints its section, with a total of 0 (the
        // schedule's two days and the one trainer count 2 and 1).
        {"kv_coursedetail2.rpt", {kOrg, "C1", "05/01/2026", "1", "Plan", me}, {},
         {"Average training hours:\\s+8$", "^Participants$", "^Total:\\s+0$", "^Total:\\s+2$", "^Total:\\s+1$"},
         {}},
        // The level type of an organisation's gradings in the user's language, and no unit.
        {"levelcompgrade.rpt", {kOrg, "ORG", "", "1", "", "", "BM"}, {},
         {"^Type:\\s+Organisasi$", "Coaches new hires"},
         {"~~", "Type:\\s+Organisation"}},
    };
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
        " VALUES ('COMPETENCYDESC', '1', 'ORG', 'BM', 'Organisasi', 1);"
        "INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description)"
        " VALUES ('ORGP2', 'ORG', '~~', 'L1', 'S1', 'Coaches new hires');"));
    for (const Case& c : cases) {
        const QString text = Print(c.file, c.parameters, c.selection);
        const QStringList lines = Lines(text);
        for (const QString& p : c.lines)
            EXPECT_GE(LineOf(lines, p), 0) << c.file.toStdString() << ": no line matches " << p.toStdString() << "\n"
                                           << text.toStdString();
        for (const QString& p : c.absent)
            EXPECT_LT(LineOf(lines, p), 0) << c.file.toStdString() << ": a line matches " << p.toStdString();
    }
}

TEST_F(PrintedFigures, ColumnHeadingsStandBelowEachGroupsBlockOnEveryPage)
{
    // Enough objectives, and training records of E1 in 2026, for a second page.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_objective (regisno, courseid, objective, remark, sortno)"
        " SELECT 'ORGP2', 'C1', 'Objective number ' || n, 'Outcome ' || n, n FROM generate_series(1, 70) n;"
        "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid)"
        " SELECT 'ORGP2', 'E1', 'C2', d, d, 'P1' FROM generate_series(date '2026-02-01', date '2026-04-30', interval '1 day') d;"));
    const QString me = Spid();
    // The employee, the job level of the cost centre's listing, the course of the registration
    // listings and the divisions of the competency grouping.
    for (const QString chosen : {"E1", "L1", "C1", "DV1", "DV2"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", chosen, me}), "ok");
    ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelTempTrainTrns"), {"ADD", kOrg, "05/01/2026", "C1", "1", me}), "ok");
    const QString objectives = QStringLiteral("{kv_courseobj.regisno} = \"ORGP2\" AND {kv_courseobj.courseid} = \"C1\"");
    struct Case {
        QString file;
        QStringList parameters;
        QString selection;
        QString block;       // the last line of the group's block
        QString heading;     // the column headings' line
        QString row;         // a line of the columns' values
    };
    const QList<Case> cases = {
        {"sbl3.rpt", {}, objectives, "^Programme\\s+First Aid$", "^\\s*No\\s+Objective$", "^\\s*\\d+\\s+Objective number"},
        {"sbl4.rpt", {}, objectives, "^Programme\\s+First Aid$", "^\\s*No\\s+Objective\\s+Expected outcome$",
         "^\\s*\\d+\\s+Objective number"},
        {"kv_emptraindetail.rpt", {kOrg, me, "RPT"}, {}, "^E1\\s+Ann\\s+Finance$",
         "^Course\\s+Course name\\s+Start\\s+End\\s+Avg\\. hours$", "^C2\\s+Fire Drill"},
        {"kv_EmployeeTrainingData.rpt", {kOrg, " ", me, "RPT"}, {}, "^E1\\s+Ann\\s+Finance$",
         "^Course\\s+Course name\\s+Start\\s+End\\s+Avg\\. hours\\s+Training provider\\s+Remark$", "^C2\\s+Fire Drill"},
        {"kv_EmployeeTrainingData(CostCenterYear).rpt", {kOrg, "CC1", "2026", me, " ", "RPT"}, {}, "^Level\\s+L1\\s+Junior$",
         "^Employee\\s+Name\\s+Course\\s+Course name\\s+Start\\s+End\\s+Avg\\. hours\\s+Planned cost \\(RM\\)$",
         "^E1\\s+Ann\\s+C2\\s+Fire Drill"},
        {"traintrans.rpt", {}, QStringLiteral("{kv_temptraintrans.reportid} = %1").arg(me), "^\\s*Run\\s+05/01/2026",
         "^\\s*Batch\\s+Employee\\s+Name\\s+Status\\s+Days attended\\s+Hours attended$", "^\\s*1\\s+E1\\s+Ann"},
        {"coursecost.rpt", {"Eng"}, QStringLiteral("{kv_coursecost.regisno} = \"ORGP2\""), "^Run starting:", "^\\s*Cost type\\s+Code\\s+Amount$",
         "\\sFEE\\s"},
        {"kv_hrdapprove.rpt", {kOrg, "2026", me, "hr", "ALL"}, {}, "^\\s*Run\\s+05/01/2026",
         "^\\s*Batch\\s+Employee\\s+Name\\s+Department\\s+Status\\s+Decided by\\s+Decided on$", "^\\s*1\\s+E1\\s+Ann"},
        {"kv_trainingcourse.rpt", {kOrg, "2026", me, "hr", "ALL"}, {}, "^C1\\s+First Aid$",
         "^Start\\s+End\\s+Batch\\s+Employee\\s+Name\\s+Department\\s+Need\\s+Status$", "^05/01/2026\\s+06/01/2026\\s+1\\s+E1"},
        {"kv_trainingneeds2.rpt", {kOrg, ""}, {}, "^Employee:\\s+E1\\s+Ann$",
         "^Course\\s+Reference No\\s+Date Start\\s+Date End\\s+Training Provider\\s+Batch\\s+Remark$", "^Fire Drill\\s+C2"},
        {"kv_grpcomp.rpt", {kOrg, "Eng", "RPTDIV", me}, {}, "^Division\\s+DV\\d\\s+(Operations|Support)$",
         "^Main\\s+Main competency\\s+Sub\\s+Sub competency$", "^M\\d\\s+\\S+\\s+S\\d"},
    };
    for (const Case& c : cases) {
        const QStringList pages = Print(c.file, c.parameters, c.selection).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_FALSE(pages.isEmpty()) << c.file.toStdString();
        // The objectives and E1's records fill more than a page.
        if (c.file.startsWith(QStringLiteral("sbl")) || c.file.contains(QStringLiteral("mployee"))
            || c.file.startsWith(QStringLiteral("kv_emp")) || c.file == QStringLiteral("kv_trainingneeds2.rpt")) {
            EXPECT_GE(pages.size(), 2) << c.file.toStdString();
        }
        // Every page with rows of the columns heads them below the block, above the rows (a
        // page left with a group's total alone needs no headings).
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = Lines(pages[p]);
            EXPECT_FALSE(EndsWithAHeading(lines, {c.block, c.heading})) << c.file.toStdString() << " page " << p + 1 << "\n"
                                                                       << pages[p].toStdString();
            const int row = LineOf(lines, c.row);
            if (row < 0)
                continue;
            const int block = LineOf(lines, c.block);
            const int heading = LineOf(lines, c.heading);
            EXPECT_GE(block, 0) << c.file.toStdString() << " page " << p + 1 << "\n" << pages[p].toStdString();
            EXPECT_GT(heading, block) << c.file.toStdString() << " page " << p + 1 << "\n" << pages[p].toStdString();
            EXPECT_LT(heading, row) << c.file.toStdString() << " page " << p + 1 << "\n" << pages[p].toStdString();
        }
    }
    // Each cost column is headed over its own values: the code under "Code", the words under
    // "Cost type".
    const QStringList lines = Lines(Print("coursecost.rpt", {"Eng"}, QStringLiteral("{kv_coursecost.regisno} = \"ORGP2\"")));
    const QString heading = lines.value(LineOf(lines, QStringLiteral("^\\s*Cost type\\s+Code")));
    const QString fee = lines.value(LineOf(lines, QStringLiteral("\\sFEE\\s")));
    ASSERT_FALSE(fee.isEmpty());
    EXPECT_LE(std::abs(int(fee.indexOf(QStringLiteral("FEE"))) - int(heading.indexOf(QStringLiteral("Code")))), 2)
        << heading.toStdString() << "\n" << fee.toStdString();
    EXPECT_LT(heading.indexOf(QStringLiteral("Cost type")), heading.indexOf(QStringLiteral("Code")));
}

} // namespace

// With more records of the first employee each time, the next employee's block and column
// headings fall at every place near the foot of page 1: neither is ever left there alone.
TEST_F(PrintedFigures, AnEmployeesBlockIsNeverLeftAtThePageFoot)
{
    const QString me = Spid();
    for (const QString chosen : {"E1", "E2", "E3"})
        ASSERT_EQ(FunctionWrite(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", chosen, me}), "ok");
    const QStringList headings{"^E\\d\\s+\\S+\\s+Finance$", "^Course\\s+Course name\\s+Start\\s+End\\s+Avg\\. hours$"};
    int secondOnPage2 = 0;
    for (int n = 36; n <= 48; ++n) {
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_trainingtransaction WHERE empid = 'E1' AND datestart >= '2027-01-01';"
            "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid)"
            " SELECT 'ORGP2', 'E1', 'C2', d, d, 'P1' FROM generate_series(date '2027-01-01', date '2027-01-01' + %1, interval '1 day') d;")
                         .arg(n - 1));
        const QStringList pages = Print("kv_emptraindetail.rpt", {kOrg, me, "RPT"}).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 1);
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_FALSE(EndsWithAHeading(Lines(pages[p]), headings)) << n << " records, page " << p + 1 << "\n" << pages[p].toStdString();
        if (pages.size() > 1 && LineOf(Lines(pages[1]), QStringLiteral("^E2\\s+Bob\\s+Finance$")) >= 0)
            ++secondOnPage2;
    }
    EXPECT_GE(secondOnPage2, 2);   // the records did push E2's block over the page's foot
}
