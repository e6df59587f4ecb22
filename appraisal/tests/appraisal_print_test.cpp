// The printed competency and objective appraisals, read back from their PDFs.
#include "appraisal/tests/appraisalfixture.h"

#include "report/report.h"
#include "report/testing/previewtext.h"

#include <QTemporaryDir>

namespace {

class AppraisalPrint : public AppraisalFixture {
protected:
    // The temporary folder whose file paths the printed PDFs are read from.
    QTemporaryDir out;

    void SetUp() override
    {
        AppraisalFixture::SetUp();
        InstallReportTemplates();
        // Seed rows: two structures assigned with only C1 appraised, and two appraised key result
        // areas. The second area's text looks like a date, and the print test expects it printed
        // unchanged.
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_empcompsub VALUES ('ORGA', 'E1', 2026, 'C1'), ('ORGA', 'E1', 2026, 'C2');"
            "INSERT INTO kv_empcompetency VALUES ('ORGA', 2026, 'P1', 'E1', 'C1', 0.5, 'V3', 3, false, true,"
            " 'Leads the weekly review');"
            "INSERT INTO kv_empobjective VALUES ('ORGA', 'E1', 2026, 1, 'Sales growth', 'Ten new accounts', 'd'),"
            " ('ORGA', 'E1', 2026, 2, '05/06/2006', 'Keep costs level', '');"
            "INSERT INTO kv_empobjappraisal VALUES ('ORGA', 2026, 'P1', 'E1', 1, '2026-06-30', 0.7, 'V2', 2, 'On track'),"
            " ('ORGA', 2026, 'P1', 'E1', 2, '2026-05-31', 0.3, 'V1', 1, '');"));
    }
    void TearDown() override
    {
        CloseReportPreviews();
        AppraisalFixture::TearDown();
    }
    QString print(const QString& file, const QString& title)
    {
        // Resets before the parameters are set, so values from an earlier print in the same test
        // are not carried along.
        rpt.ResetReport();
        // Organisation, year, period, employee, "Eng", then the total and maximum captions the
        // printout must repeat.
        const QStringList params = {"ORGA", "2026", "P1", "E1", "Eng", "66.67%", "40%"};
        for (int i = 0; i < params.size(); ++i)
            rpt.ReportProcParam(i) = params[i];
        PrintReport(file, QString(), title);
        // A screenshot is taken only when a preview window opened.
        if (!OpenReportPreviews().isEmpty()) {
            OpenReportPreviews().first()->resize(900, 700);
            Shot(file.section(u'.', 0, 0) + QStringLiteral("-preview"), OpenReportPreviews().first());
        }
        // The text is read from the PDF named after the report in the temporary folder.
        return PrintedPreviewText(out.filePath(file + QStringLiteral(".pdf")));
    }
};

TEST_F(AppraisalPrint, TheCompetencyAppraisalPrintsItsRowsUnderTheEmployeeAndPeriod)
{
    const QString text = print("comp.rpt", "Competency");
    for (const char* part : {"Competency", "Max. Weightage", "Performance Mgt", "Appraisal Org", "E1", "Ann", "2026", "First half", "Alpha", "0.5",
                             "Good", "Leads the weekly review", "Beta", "Total Score:", "66.67%", "40%", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

TEST_F(AppraisalPrint, TheObjectiveAppraisalPrintsItsSavedRows)
{
    const QString text = print("obj.rpt", "Employee Objective Report");
    // The target date stored as 2026-06-30 must appear as 30/06/2026.
    for (const char* part : {"Employee Objective Report", "Max. Weightage", "Ann", "First half", "Sales growth", "Ten new accounts",
                             "30/06/2026", "0.7", "Fair", "On track", "05/06/2006", "Keep costs level", "66.67%",
                             "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

} // namespace
