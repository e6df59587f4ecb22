// The provider and trainer screens print their listings with selections whose quotes are
// escaped: a hostile id selects exactly its own row.
#include "providers/tests/providersfixture.h"

#include "core/globals.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainProviderType.h"
#include "providers/frmTrainer.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class ProviderPrint : public ProvidersFixture {
protected:
    // Temporary directory whose listing.pdf receives each print; it goes away with the fixture.
    QTemporaryDir out;

    void SetUp() override
    {
        ProvidersFixture::SetUp();
        gAppName = QStringLiteral("Training");
        InstallReportTemplates();
    }
    void TearDown() override
    {
        // Previews are closed before the base teardown runs, so no print from one test carries
        // into the next.
        CloseReportPreviews();
        ProvidersFixture::TearDown();
    }
    // The text of the one preview that printing opened (and closes it).
    QString printedText() { return PrintedPreviewText(out.filePath(QStringLiteral("listing.pdf"))); }
};

TEST_F(ProviderPrint, EditScreenPrintsExactlyTheLoadedProvider)
{
    // The id holds a double quote, a single quote and OR, so an unescaped selection would either
    // fail or match more rows than this one.
    const QString hostile = QStringLiteral("P\"1' OR");
    AddProvider(hostile, QStringLiteral("Quoted Provider"), QStringLiteral("E"));
    AddProvider(QStringLiteral("P2"), QStringLiteral("Plain Provider"), QStringLiteral("E"));
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    f.cboID->addItem(hostile);
    // Choosing the only item loads that provider; EditMode "UPD" below confirms the load happened
    // before printing.
    Choose(f.cboID, 0);
    ASSERT_EQ(f.EditMode, "UPD");
    f.cmdPrint->click();
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Quoted Provider"))) << text.toStdString();
    // The second provider being absent shows that the selection matched exactly one row.
    EXPECT_FALSE(text.contains(QStringLiteral("Plain Provider")));
}

TEST_F(ProviderPrint, TrainerListPrintsTheChosenKind)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddEmployee(QStringLiteral("E1"));
    // T1 belongs to the internal provider PI and is linked to employee E1; T2 has no employee and
    // belongs to the external provider PE.
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Insider Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Outsider Bob"), {}, QStringLiteral("PE"));
    frmTrainer l;
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, kOrg));
    Choose(l.optInternal);
    l.cmdPrint->click();
    QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Insider Ann"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Outsider Bob")));
    // printedText closed the first preview, so the next read sees only the listing printed under
    // All, which must hold both trainers.
    Choose(l.optAll);
    l.cmdPrint->click();
    text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Insider Ann")) && text.contains(QStringLiteral("Outsider Bob")))
        << text.toStdString();
}

} // namespace
