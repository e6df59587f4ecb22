// The training record report: one employee's records, or the whole organisation's when no
// employee is chosen, under the organisation's name, with its page count.
#include "attendance/tests/recordsfixture.h"

#include "attendance/frmDeptTrainingData.h"
#include "attendance/frmEmployeeTrainingData.h"
#include "core/texts.h"
#include "core/ui/pickers.h"
#include "report/reportlayout.h"
#include "report/reportpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

// Each test prints through a screen and reads back the text of the resulting preview as a PDF.
class RecordsPrint : public RecordsFixture {
protected:
    // This temporary directory holds the extracted PDF and is removed with the fixture.
    QTemporaryDir out;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        gAppName = QStringLiteral("Training");
        InstallReportTemplates();
        // The organisation name is set to contain an apostrophe and an ampersand, so the report
        // header must show both literally.
        testdb::psql(QStringLiteral("UPDATE ox_organisation SET orgname = 'O''Hara & Sons' WHERE regisno = 'ORGR'"));
        AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("01/03/2024"),
                  QStringLiteral("02/03/2024"), QStringLiteral("REF-ANN"));
        // Enough records of a second employee for three landscape pages.
        testdb::psql(QStringLiteral(
            "INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, providerid, referenceno)"
            " SELECT 'ORGR', 'E2', 'C2', DATE '2020-01-01' + i, DATE '2020-01-01' + i, 'P2', 'REF-BOB-' || i"
            " FROM generate_series(1, 60) i"));
    }
    void TearDown() override
    {
        // Previews that a failing test left open are deleted here so they cannot be counted by the
        // next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(w))
                delete w;
        RecordsFixture::TearDown();
    }
    // The text of the one preview that printing opened (and closes it).
    QString printedText()
    {
        QList<ReportPreview*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreview*>(w))
                list << p;
        // Exactly one preview must be open. Zero means nothing was printed, and more means an
        // earlier preview was not closed.
        if (list.size() != 1) {
            ADD_FAILURE() << list.size() << " previews open";
            return {};
        }
        const QString pdf = out.filePath(QStringLiteral("records.pdf"));
        // The preview's document is written under its window title. The preview is then deleted,
        // so that a second print in the same test again finds exactly one preview.
        WritePdf(list.first()->document(), pdf, list.first()->windowTitle());
        delete list.first();
        return PdfText(pdf, false);
    }
};

TEST_F(RecordsPrint, PrintsTheChosenEmployeeOrTheWholeOrganisation)
{
    frmEmployeeTrainingData s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // With no employee chosen, the report covers both E1's record and E2's 60 records, which need
    // three pages.
    s.cmdPrint_Click();   // no employee: the organisation
    QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("O'Hara & Sons"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("REF-ANN")));
    EXPECT_TRUE(text.contains(QStringLiteral("REF-BOB-60")));
    // E2's records were inserted with provider P2, whose name contains both kinds of quote.
    EXPECT_TRUE(text.contains(kQuoted));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 3 of 3"))) << text.toStdString();

    // SearchEmployeeBy loads E1 so that the next print is limited to that employee's single record
    // on one page.
    s.cboEmpID->setEditText(QStringLiteral("E1"));
    s.SearchEmployeeBy(true);
    s.cmdPrint_Click();
    text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("O'Hara & Sons")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ann")) && text.contains(QStringLiteral("REF-ANN")));
    EXPECT_TRUE(text.contains(QStringLiteral("01/03/2024")));
    EXPECT_FALSE(text.contains(QStringLiteral("REF-BOB")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
}

TEST_F(RecordsPrint, DepartmentScreenPrintsOnlyAnAllowedEmployee)
{
    gUserID = QStringLiteral("clerk");
    frmDeptTrainingData s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // With no employee chosen, this screen answers with MsgRequiredField instead of printing a
    // report.
    ui->expectMessage(MsgRequiredField);   // never the whole organisation
    s.cmdPrint_Click();
    // E2 is in department D1, which the clerk's access group covers, so this print goes ahead.
    s.cboEmpID->setEditText(QStringLiteral("E2"));
    s.SearchEmployeeBy(true);
    s.cmdPrint_Click();
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("REF-BOB-1")));
    EXPECT_FALSE(text.contains(QStringLiteral("REF-ANN")));
}

} // namespace
