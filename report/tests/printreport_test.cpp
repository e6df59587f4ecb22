// PrintReport and the two listings against the real database: previews, PDFs read back with
// pdftotext, the critical box of a failed print, printers present or not, and the work
// rows keyed by the connection's process number.
#include "core/boxup.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "core/testing/uikeys.h"
#include "report/report.h"
#include "report/reportpreview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A report over the work table itself, as the report screens' templates read it.
const char* kWorkRows = R"({
  "template": "trreport 1",
  "page": { "size": "A4" },
  "source": { "view": "kv_rpttempid", "columns": ["controlid", "reportid:number"],
              "fields": { "kv_rpttempid.reportid": "reportid" }, "order": ["controlid"] },
  "formulas": { "ReportID": "" },
  "reportHeader": { "height": 10, "items": [ { "text": "Process {@ReportID}" } ] },
  "detail": { "height": 6, "items": [ { "field": "controlid" } ] }
})";

class ReportPrint : public DbTest {
protected:
    // Holds the PDFs written by pdfText and by the export case; QTemporaryDir removes the folder
    // and its files when the fixture is destroyed.
    QTemporaryDir out;

    void SetUp() override
    {
        DbTest::SetUp();
        // The critical box case expects this name as the title of its box, so it is set before
        // anything can show one.
        gAppName = QStringLiteral("Training");
        // The shipped templates go into the report folder first, so worktest.rpt lands beside them
        // and ReportFolder() names the same place the failure messages print.
        InstallReportTemplates();
        QFile work(ReportFolder() + QStringLiteral("worktest.rpt"));
        // ASSERT here ends SetUp, and with it the case, when the template can't be written.
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
        work.write(kWorkRows);
        work.close();

        // Empties the three tables first so every case sees the same rows. The organisation and
        // employee inserts skip rows that are already there. ORG1 gets three providers at
        // distances 12.5, 30 and 7.25, with P03 at status '0', and three trainers, of which only
        // T01 has an employee. ORG2's P09 and T09 exist only so the selections can be seen to
        // leave them out.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_trainer; DELETE FROM kv_trainingprovider; DELETE FROM kv_rpttempid;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'Acme Training Sdn Bhd'), ('ORG2', 'Other Org')"
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORG1', 'E001', 'Aminah Yusof') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype, contactperson,"
            "  address1, address2, postcode, city, state, country, telno, faxno, distance, status) VALUES"
            " ('ORG1', 'P01', 'Acme In-house Academy', 'I', 'Siti', 'Level 3, Wisma Acme', '', '50450', 'Kuala Lumpur',"
            "  '', 'Malaysia', '03-1234567', '03-1234568', 12.5, '1'),"
            " ('ORG1', 'P02', 'Borneo Skills and Safety Training Consultancy Svc', 'E', 'Mr. O''Brien',"
            "  'Lot 12, Jalan Perindustrian Kolombong Jaya', 'Mile 5.5 Off Jalan Tuaran', '88450', 'Kota Kinabalu',"
            "  'Sabah', 'Malaysia', '088-123456', '', 30, '1'),"
            " ('ORG1', 'P03', 'Coastal Learning', 'E', '', '', '', '', '', '', '', '', '', 7.25, '0'),"
            " ('ORG2', 'P09', 'Elsewhere Training', 'E', '', '', '', '', '', '', '', '', '', 99, '1');"
            "INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid) VALUES"
            " ('ORG1', 'T01', 'Aminah Yusof', 'E001', 'P01'),"
            " ('ORG1', 'T02', 'Brian O''Brien', '', 'P02'),"
            " ('ORG1', 'T03', 'Chong Wei Ming', '', 'P02'),"
            " ('ORG2', 'T09', 'Somebody Else', '', 'P09');"));
        // Starts the case with no formula set by an earlier case, since several cases set
        // ReportFormula(0) and then check it is empty after the print.
        rpt.ResetReport();
    }

    void TearDown() override
    {
        // The list is copied before anything is deleted, so deleting one preview can't change what
        // the loop walks over.
        const QList<ReportPreview*> open = previews();   // before any is deleted: their popups go with them
        for (ReportPreview* p : open)
            delete p;
        DbTest::TearDown();
    }

    static QList<ReportPreview*> previews()
    {
        // Only top-level ReportPreview windows are collected. A preview hosted inside a QMdiArea
        // sub-window is not top-level and is left out, which the hosted cases rely on when they
        // expect this list to be empty.
        QList<ReportPreview*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreview*>(w))
                out << p;
        return out;
    }

    // The single preview PrintReport opened, written to PDF and read back as text.
    QString pdfText(const QString& name)
    {
        const auto list = previews();
        // With no preview, or several, the text can't be tied to one report, so a failure is
        // recorded and empty text returned, which also fails the caller's contains checks.
        if (list.size() != 1) {
            ADD_FAILURE() << list.size() << " previews open";
            return {};
        }
        const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
        // The PDF is made from the document the preview already holds, under the preview's title,
        // so the text read back is what the preview shows and not a fresh run of the report.
        WritePdf(list.first()->document(), pdf, list.first()->windowTitle());
        // Only when REPORT_SHOT_DIR is set: the PDF is copied there and a picture of the preview,
        // resized to 1100 by 800, is saved beside it as name-preview.png. Without it the preview
        // keeps its size.
        if (const QString dir = qEnvironmentVariable("REPORT_SHOT_DIR"); !dir.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the previous copy is removed
            // first.
            QFile::remove(dir + u'/' + name + QStringLiteral(".pdf"));
            QFile::copy(pdf, dir + u'/' + name + QStringLiteral(".pdf"));
            list.first()->resize(1100, 800);
            list.first()->grab().save(dir + u'/' + name + QStringLiteral("-preview.png"));
        }
        return PdfText(pdf);
    }
};

TEST_F(ReportPrint, ProviderListingOfOneOrganisation)
{
    ui->printers = 0;   // no printer: the preview opens all the same
    PrintReport(QStringLiteral("trainprovider.rpt"),
                QStringLiteral("{kv_trainingprovider.regisno} = 'ORG1'"), QStringLiteral("Training Provider Listing"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->windowTitle(), QStringLiteral("Training Provider Listing"));
    EXPECT_TRUE(previews().first()->isMaximized());
    const QString text = pdfText(QStringLiteral("trainprovider"));
    // The totals follow from ORG1's three providers: 12.5 + 30 + 7.25 = 49.75 and a count of 3.
    // P09 of ORG2, at 99, would change both if the selection let it through.
    for (const char* s : {"Training Provider Listing", "Acme Training Sdn Bhd", "Acme In-house Academy", "P02",
                          "Coastal Learning", "Wisma Acme", "Mr. O'Brien", "12.50", "Inactive",
                          "Average distance:", "18.63", "Total providers:", "Total distance:", "49.75", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Elsewhere"))) << "another organisation's provider";
    // The \s+ lets any spacing between label and number pass, however the text comes back from the
    // PDF.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total providers:\\s+3")))) << text.toStdString();
    // The print date is checked only by its dd/dd/dddd shape, since its value changes from day to
    // day.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4}"))));
}

TEST_F(ReportPrint, ProviderListingOfOneProviderByTheEditScreensSelection)
{
    PrintReport(QStringLiteral("trainprovider.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_trainingprovider.regisno"), QStringLiteral("org1")),
                              SelectionEquals(QStringLiteral("kv_trainingprovider.providerid"), QStringLiteral("p02  "))}),
                QStringLiteral("Training Provider Listing"));
    const QString text = pdfText(QStringLiteral("oneprovider"));
    EXPECT_TRUE(text.contains(QStringLiteral("Borneo Skills"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Acme In-house")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total providers:\\s+1"))));
}

TEST_F(ReportPrint, TrainerListingsAllInternalAndExternal)
{
    const QString org = QStringLiteral("ORG1");
    // One entry per listing: the formula sets the title the template prints, the selection picks
    // the trainers, and shown and hidden list text that must or must not appear in the PDF.
    const struct {
        QString formula;
        QString selection;
        QString title;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {QStringLiteral("Title='All Trainer Listing'"), QStringLiteral("{kv_trainer.regisno} = '") + org + u'\'',
         QStringLiteral("All Trainer Listing"), {QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03")},
         {QStringLiteral("T09")}},
        {QStringLiteral("Title='Internal Trainer Listing'"),
         QStringLiteral("{kv_trainer.regisno} = \"") + org + QStringLiteral("\" AND {kv_trainer.empid} <> ''"),
         QStringLiteral("Internal Trainer Listing"), {QStringLiteral("T01"), QStringLiteral("E001")},
         {QStringLiteral("T02"), QStringLiteral("T03"), QStringLiteral("T09")}},
        {QStringLiteral("Title='External Trainer Listing'"),
         QStringLiteral("{kv_trainer.regisno} = \"") + org + QStringLiteral("\" AND {kv_trainer.empid} = ''"),
         QStringLiteral("External Trainer Listing"), {QStringLiteral("T02"), QStringLiteral("Brian O'Brien"), QStringLiteral("T03")},
         {QStringLiteral("T01"), QStringLiteral("T09")}},
    };
    // The first selection quotes its value with single quotes, the other two with double quotes,
    // so both forms must be accepted.
    for (const auto& c : cases) {
        // Reset before setting this listing's formula; the check after PrintReport then shows the
        // print itself cleared it again.
        rpt.ResetReport();
        rpt.ReportFormula(0) = c.formula;
        PrintReport(QStringLiteral("trainer.rpt"), c.selection, QStringLiteral("Trainer Listing"));
        EXPECT_TRUE(rpt.formulas().isEmpty()) << "reset after the print";
        // Named after the title's first word in lower case: trainer-all, trainer-internal and
        // trainer-external.
        const QString text = pdfText(QStringLiteral("trainer-") + c.title.section(u' ', 0, 0).toLower());
        EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << c.title.toStdString() << ": " << s.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << c.title.toStdString() << ": " << s.toStdString();
        // The expected total comes from shown: All lists T03 and T01, so 3; External lists T03 but
        // not T01, so 2; Internal lists no T03, so 1. These match ORG1's three trainers, of which
        // only T01 has an employee.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total trainers:\\s+%1").arg(c.shown.contains(QStringLiteral("T03")) ? (c.shown.contains(QStringLiteral("T01")) ? 3 : 2) : 1))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
        // Each listing's preview is deleted before the next print, so pdfText finds exactly one.
        for (ReportPreview* p : previews())
            delete p;
    }
}

TEST_F(ReportPrint, PreviewOpensMaximisedInsideTheMainWindowsArea)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // With a host set, the preview is expected to become a sub-window of that area rather than a
    // top-level window. The host is cleared straight after, so the print at the end of this case
    // opens a window of its own.
    SetReportHost([&] { return &area; });
    PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
    SetReportHost(nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().first();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Trainer Listing"));
    ASSERT_TRUE(qobject_cast<ReportPreview*>(sub->widget()));
    EXPECT_EQ(qobject_cast<ReportPreview*>(sub->widget())->document().pages.size(), 1);
    // previews() lists top-level ReportPreviews only, so an empty list shows the preview is not a
    // separate window.
    EXPECT_TRUE(previews().isEmpty());

    // The preview's Close button closes the preview only, never the window that holds it.
    sub->widget()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    // Delivers pending deferred deletions, so any widget the close scheduled with deleteLater is
    // gone before the sub-window list is checked, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.isVisible());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // Esc closes it as Close does, from its pages or from a box of its tool bar.
    for (const char* from : {"scrPages", "txtSearch", "txtPage", "cboZoom"}) {
        SCOPED_TRACE(from);
        SetReportHost([&] { return &area; });
        PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
        SetReportHost(nullptr);
        ASSERT_EQ(area.subWindowList().size(), 1);
        QWidget* preview = area.subWindowList().first()->widget();
        // The page area is the preview's focus proxy, so giving the preview focus puts the
        // keyboard on its pages.
        EXPECT_EQ(preview->focusProxy(), preview->findChild<QWidget*>(QStringLiteral("scrPages")));
        QWidget* target = preview->findChild<QWidget*>(QString::fromLatin1(from));
        ASSERT_TRUE(target);
        // Esc goes straight to each named widget in turn, and each time the preview must close
        // just as Close closes it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &esc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area.isVisible());
        EXPECT_TRUE(area.subWindowList().isEmpty());
    }

    // A preview opened without a host is its own window and closes itself.
    PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
    ASSERT_EQ(previews().size(), 1);
    previews().first()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(ReportPrint, PreviewFromAModalScreenOpensAboveItAndGivesItsInputBack)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    QDialog opener;     // an edit screen, modal over the main window as when it runs
    // ApplicationModal blocks input to every other window, the area included, as a modal edit
    // screen does while it runs.
    opener.setWindowModality(Qt::ApplicationModal);
    opener.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &opener);
    SetReportHost([&] { return &area; });
    PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
    SetReportHost(nullptr);

    // Not behind the modal screen in the blocked main window, but a window over the screen
    // that takes the input at once.
    EXPECT_TRUE(area.subWindowList().isEmpty());
    ASSERT_EQ(previews().size(), 1);
    ReportPreview* preview = previews().first();
    // The preview is parented to the modal screen and becomes the active modal widget itself, so
    // it takes input while the screen waits under it.
    EXPECT_EQ(preview->parentWidget(), &opener);
    EXPECT_EQ(QApplication::activeModalWidget(), preview);
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Trainer Listing"));

    preview->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previews().isEmpty());
    // After the preview closes, the modal role goes back to the screen that opened it.
    EXPECT_EQ(QApplication::activeModalWidget(), &opener);
    EXPECT_TRUE(opener.isVisible());
}

TEST_F(ReportPrint, ClosingAPreviewLeavesTheWindowThatPrintedAsItWas)
{
    // Runs once with the opener at its own geometry and once maximised; both times the opener and
    // the other sub-window must come back exactly as they were.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "opener maximised" : "opener in its own place");
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        auto* list = new QWidget;
        QMdiSubWindow* opener = area.addSubWindow(list);
        // A second sub-window at a known geometry, checked afterwards to show that closing the
        // preview changed nothing of it.
        QMdiSubWindow* other = area.addSubWindow(new QWidget);
        other->setGeometry(400, 300, 200, 150);
        other->show();
        opener->setGeometry(20, 30, 420, 260);
        opener->show();
        if (maximised)
            opener->showMaximized();
        area.setActiveSubWindow(opener);
        // Taken after any maximising and activation, so in the maximised run it is the maximised
        // geometry that must come back.
        const QRect place = opener->geometry();

        SetReportHost([&] { return &area; });
        PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
        SetReportHost(nullptr);
        // The new preview is expected to be the active sub-window, which is how it is found
        // without knowing its place in the list.
        QMdiSubWindow* preview = area.activeSubWindow();
        ASSERT_TRUE(preview && qobject_cast<ReportPreview*>(preview->widget()));
        EXPECT_TRUE(preview->isMaximized());

        preview->widget()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the opener and the other sub-window remain, and the opener is active again.
        ASSERT_EQ(area.subWindowList().size(), 2);
        EXPECT_EQ(area.activeSubWindow(), opener);
        EXPECT_EQ(opener->isMaximized(), maximised);
        EXPECT_EQ(opener->geometry(), place);
        EXPECT_FALSE(other->isMaximized());
        EXPECT_EQ(other->geometry(), QRect(400, 300, 200, 150));
    }
}

TEST_F(ReportPrint, MissingTemplateShowsTheCriticalBoxWithTheFullPathAndResets)
{
    // A formula and a procedure parameter are set beforehand, so the checks afterwards show that a
    // failed print clears both.
    rpt.ReportFormula(0) = QStringLiteral("Title='x'");
    rpt.ReportProcParam(0) = QStringLiteral("ORG1");
    // The expected text is the name as given, then, on a new line, the report folder joined with
    // that name. "Trainer.rpt" differs from the installed "trainer.rpt" only in case and still
    // counts as missing.
    ui->expectBox(QStringLiteral("The report file Trainer.rpt was not found.\n") + ReportFolder() + QStringLiteral("Trainer.rpt"));
    PrintReport(QStringLiteral("Trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));   // names are case-sensitive
    ASSERT_EQ(ui->shown.size(), 1);
    EXPECT_EQ(ui->shown[0].icon, BoxIcon::Critical);
    // The box's title is gAppName as SetUp set it.
    EXPECT_EQ(ui->shown[0].title, QStringLiteral("Training"));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(rpt.formulas().isEmpty());
    EXPECT_TRUE(rpt.procParams().isEmpty());
}

TEST_F(ReportPrint, RefusedSelectionsAndFormulasShowWhyAndReset)
{
    const struct {
        QVariant selection;
        QString formula;
        QString message;
    } cases[] = {
        {QStringLiteral("{kv_trainer.password} = 'x'"), {}, QStringLiteral("The field {kv_trainer.password} is not known")},
        {QStringLiteral("{kv_trainer.regisno} = 'ORG1' OR {kv_trainer.regisno} = 'ORG2'"), {}, QStringLiteral("\"OR\" is not allowed")},
        {QVariant(42), {}, QStringLiteral("a field such as {table.field} expected")},   // a number converts to text
        {QString(), QStringLiteral("Colour = 'red'"), QStringLiteral("The formula field \"Colour\" is not known")},
    };
    // Each case sets its own formula; the empty formula of the first three leaves the selection as
    // the only thing to refuse.
    for (const auto& c : cases) {
        rpt.ReportFormula(0) = c.formula;
        ui->expectBox(c.message);
        PrintReport(QStringLiteral("trainer.rpt"), c.selection, QStringLiteral("Trainer Listing"));
        EXPECT_TRUE(rpt.formulas().isEmpty());
        // Whatever the reason, the box text ends with a newline and the template's full path, just
        // as when the template is missing.
        EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral("\n") + ReportFolder() + QStringLiteral("trainer.rpt")));
    }
    // None of the refused prints leaves a preview open.
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(ReportPrint, PrintSaysWhyWithoutAPrinterAndOpensTheDialogWithOne)
{
    PrintReport(QStringLiteral("trainer.rpt"), SelectionEquals(QStringLiteral("kv_trainer.regisno"), QStringLiteral("ORG1")),
                QStringLiteral("Trainer Listing"));
    ASSERT_EQ(previews().size(), 1);
    // The print action is found by object name, so renaming actPrint would break this and the
    // cases below.
    QAction* print = previews().first()->findChild<QAction*>(QStringLiteral("actPrint"));
    ASSERT_TRUE(print);

    ui->printers = 0;
    ui->expectBox(QStringLiteral("No printer is installed on this workstation"));
    print->trigger();

    ui->printers = 1;
    bool dialog = false;
    // The handler sees the dialog instead of showing it, records whether it is a QPrintDialog and
    // answers Rejected, so nothing is sent to a printer.
    ui->expectModal([&](QDialog* d) { dialog = qobject_cast<QPrintDialog*>(d) != nullptr; return int(QDialog::Rejected); });
    print->trigger();
    EXPECT_TRUE(dialog);

    // Export to PDF works without a printer too.
    ui->printers = 0;
    const QString pdf = out.filePath(QStringLiteral("exported.pdf"));
    // The handler checks the folder the file dialog starts in, picks the target file and accepts,
    // so the export writes a file whose presence can then be checked.
    ui->expectModal([&](QDialog* d) {
        auto* f = qobject_cast<QFileDialog*>(d);
        if (f) {
            // It opens in the user's documents folder (the home folder when there is none),
            // not in the folder the program was started from.
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            EXPECT_EQ(f->directory().absolutePath(),
                      QDir(QDir(documents).exists() ? documents : QDir::homePath()).absolutePath());
            f->selectFile(pdf);
        }
        return int(QDialog::Accepted);
    });
    previews().first()->findChild<QAction*>(QStringLiteral("actExportPdf"))->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
}

// Each dialog the preview opens is a box that waits for the user's answer while it is up, so
// that nothing waiting for the boxes to close (the sign of life) runs under it.
TEST_F(ReportPrint, EveryDialogOfThePreviewIsABoxWhileItIsUp)
{
    PrintReport(QStringLiteral("trainer.rpt"), SelectionEquals(QStringLiteral("kv_trainer.regisno"), QStringLiteral("ORG1")),
                QStringLiteral("Trainer Listing"));
    ASSERT_EQ(previews().size(), 1);
    // Print, Page setup and Export PDF each open a dialog; for each, the handler notes that
    // BoxUp() was true while the dialog was up, then rejects it.
    for (const char* action : {"actPrint", "actPageSetup", "actExportPdf"}) {
        SCOPED_TRACE(action);
        bool shown = false;
        bool boxUp = false;
        ui->expectModal([&](QDialog*) {
            shown = true;
            boxUp = BoxUp();
            return int(QDialog::Rejected);
        });
        previews().first()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        ui->verify();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(boxUp);
        // Once the dialog is closed, BoxUp() must be false again.
        EXPECT_FALSE(BoxUp()) << "still a box once closed";
    }
}

TEST_F(ReportPrint, PreviewNavigatesSearchesZoomsAndRefreshesFromRowsInMemory)
{
    // Enough trainers for three pages.
    testdb::psql(QStringLiteral("INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid) "
                                "SELECT 'ORG1', 'X' || lpad(g::text, 3, '0'), 'Trainer number ' || g, '', 'P03' "
                                "FROM generate_series(1, 110) g"));
    PrintReport(QStringLiteral("trainer.rpt"), SelectionEquals(QStringLiteral("kv_trainer.regisno"), QStringLiteral("ORG1")),
                QStringLiteral("Trainer Listing"));
    ASSERT_EQ(previews().size(), 1);
    ReportPreview* p = previews().first();
    ASSERT_EQ(p->pageCount(), 3);
    // find moves to the page holding the match; "Trainer number 100" is on the third page, index
    // 2. A miss returns false.
    EXPECT_TRUE(p->find(QStringLiteral("Trainer number 100")));
    EXPECT_EQ(p->currentPage(), 2);
    EXPECT_FALSE(p->find(QStringLiteral("no such text")));
    // Page indexes count from 0, so First gives 0 and Next from there gives 1.
    p->findChild<QAction*>(QStringLiteral("actFirstPage"))->trigger();
    EXPECT_EQ(p->currentPage(), 0);
    p->findChild<QAction*>(QStringLiteral("actNextPage"))->trigger();
    EXPECT_EQ(p->currentPage(), 1);
    p->setZoom(2.0);
    EXPECT_EQ(p->zoom(), 2.0);

    // The rows were all read before PrintReport returned: deleting them changes nothing.
    testdb::psql(QStringLiteral("DELETE FROM kv_trainer WHERE trainerid LIKE 'X%'"));
    p->findChild<QAction*>(QStringLiteral("actRefresh"))->trigger();
    // Still 3 pages and a total of 113 (3 from SetUp + 110) after the X rows are gone, so Refresh
    // lays out the rows already in memory again.
    EXPECT_EQ(p->pageCount(), 3);
    const QString text = pdfText(QStringLiteral("trainer-3pages"));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 3")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total trainers:\\s+113"))));
}

// At the keyboard, on the pages: the paging keys page (with Ctrl too) and every page reached,
// by a key, a button or its typed number, shows its top; Right and Left scroll a page wider
// than the view across before they page; Tab goes round the tool bar and back to the pages.
TEST_F(ReportPrint, PreviewPagesByKeysShowsEachPagesTopAndTabReachesTheToolBar)
{
    testdb::psql(QStringLiteral("INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid) "
                                "SELECT 'ORG1', 'X' || lpad(g::text, 3, '0'), 'Trainer number ' || g, '', 'P03' "
                                "FROM generate_series(1, 110) g"));
    QMdiArea area;
    // At this width a page at 100% fits across the view, which the horizontal scroll bar's maximum
    // of 0 below confirms.
    area.resize(1100, 700);
    area.show();
    area.activateWindow();
    SetReportHost([&] { return &area; });
    PrintReport(QStringLiteral("trainer.rpt"), SelectionEquals(QStringLiteral("kv_trainer.regisno"), QStringLiteral("ORG1")),
                QStringLiteral("Trainer Listing"));
    SetReportHost(nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto* p = qobject_cast<ReportPreview*>(area.subWindowList().first()->widget());
    ASSERT_TRUE(p);
    ASSERT_EQ(p->pageCount(), 3);
    // Lets the area lay out the preview so the scroll bar ranges read below are set.
    QCoreApplication::processEvents();
    auto* pages = p->findChild<QScrollArea*>(QStringLiteral("scrPages"));
    ASSERT_TRUE(pages);
    pages->setFocus();
    // Focus must be on the pages, since press sends each key to whatever widget has focus.
    ASSERT_EQ(QApplication::focusWidget(), pages);
    QScrollBar* down = pages->verticalScrollBar();
    QScrollBar* across = pages->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "a page is taller than the view";
    ASSERT_EQ(across->maximum(), 0) << "a page is as wide as the view at 100%";
    // Sends ShortcutOverride, KeyPress and KeyRelease to the focus widget, the order Qt uses for a
    // real key stroke, so a widget that accepts the override gets the key before any shortcut
    // would. Posted events then run before the checks.
    const auto press = [](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* to = QApplication::focusWidget();
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, mods);
        QApplication::sendEvent(to, &shortcut);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(to, &release);
        QCoreApplication::processEvents();
    };

    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int page;   // from 0, after the key
    } keys[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1},    {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 2},    {Qt::Key_PageUp, Qt::NoModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0}, {Qt::Key_PageUp, Qt::NoModifier, 0},
        {Qt::Key_Right, Qt::NoModifier, 1},       {Qt::Key_Right, Qt::ControlModifier, 2},
        {Qt::Key_Left, Qt::NoModifier, 1},        {Qt::Key_Left, Qt::ControlModifier, 0},
        {Qt::Key_End, Qt::ControlModifier, 2},    {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::NoModifier, 2},         {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    // Each row starts at the foot of the current page. From page 0, PageDown gives 1,
    // Ctrl+PageDown the last page 2, and PageDown on the last page stays at 2. Each move must also
    // set the page box, scroll to the page's top and keep focus on the pages.
    for (const auto& k : keys) {
        // Names the key and the 1-based page it was pressed on, so a failure shows which step went
        // wrong.
        const std::string what = QKeySequence(QKeyCombination(k.mods, Qt::Key(k.key))).toString().toStdString() + " from page "
                                 + std::to_string(p->currentPage() + 1);
        down->setValue(down->maximum());   // scrolled to the foot of the page
        press(k.key, k.mods);
        EXPECT_EQ(p->currentPage(), k.page) << what;
        EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("txtPage"))->text(), QString::number(k.page + 1)) << what;
        EXPECT_EQ(down->value(), 0) << what << ": the page shows its top";
        EXPECT_EQ(QApplication::focusWidget(), pages) << what;
    }
    // Up and Down scroll the page and leave it as it is.
    press(Qt::Key_Down);
    EXPECT_GT(down->value(), 0);
    EXPECT_EQ(p->currentPage(), 0);

    // A page reached by its typed number or by a button shows its top too.
    auto* number = p->findChild<QLineEdit*>(QStringLiteral("txtPage"));
    down->setValue(down->maximum());
    number->setFocus();
    number->selectAll();
    // The whole number is selected first, so the typed 3 replaces it, and Return goes to the page
    // box that still has focus.
    testui::type(p, QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_EQ(p->currentPage(), 2);
    EXPECT_EQ(down->value(), 0) << "the typed page shows its top";
    down->setValue(down->maximum());
    // The scroll is set back to the foot first, so a value of 0 afterwards shows the button itself
    // showed the top.
    p->findChild<QAction*>(QStringLiteral("actPrevPage"))->trigger();
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_EQ(down->value(), 0);

    // Wider than the view, a page is scrolled across by Right and Left before they page.
    p->setZoom(3.0);
    QCoreApplication::processEvents();
    pages->setFocus();
    // At 300% the page is wider than the view, so Right and Left now have room to scroll across.
    ASSERT_GT(across->maximum(), 0);
    across->setValue(0);
    // From the left edge, Right scrolls across and leaves the page; only at the right edge does
    // the next Right go on to page 2.
    press(Qt::Key_Right);
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_GT(across->value(), 0);
    across->setValue(across->maximum());
    press(Qt::Key_Right);
    EXPECT_EQ(p->currentPage(), 2);
    // Left on page 2 must scroll back across rather than go to page 1.
    press(Qt::Key_Left);
    EXPECT_EQ(p->currentPage(), 2);
    EXPECT_LT(across->value(), across->maximum());
    p->setZoom(1.0);

    // Tab goes from the pages through the tool bar, left to right, and back; Shift+Tab the
    // other way.
    pages->setFocus();
    const QStringList round{"btnPrint", "btnPageSetup", "btnExportPdf", "btnRefresh", "btnFirstPage", "btnPrevPage",
                            "txtPage", "btnNextPage", "btnLastPage", "cboZoom", "txtSearch", "btnFind", "btnClose",
                            "scrPages"};
    // tabChain must give these 14 names in this order, ending back on scrPages.
    EXPECT_EQ(testui::tabChain(p, int(round.size())), round);
    // Shift+Tab from the pages goes the other way, to Close first.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnClose"));
    // Space on a button of the tool bar presses it.
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // Find Next
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // the search box
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // the zoom list
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // Last page
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnLastPage"));
    // Page 0 is shown first, so reaching page 2 proves Space pressed Last page.
    p->showPage(0);
    press(Qt::Key_Space);
    EXPECT_EQ(p->currentPage(), 2);
}

TEST_F(ReportPrint, WorkRowsOfEachConnectionStayApart)
{
    // The connection's process number, under which this case files its work rows.
    const QString spid = QString::number(GetSpid());
    ASSERT_NE(spid, QStringLiteral("0"));
    // Another workstation (another connection, another process number, still open) prints at
    // the same time, and an interrupted print of an earlier connection left a row under our number.
    QueryValue(QStringLiteral("INSERT INTO kv_rpttempid SELECT 'OTHER', a.pid FROM pg_stat_activity a"
                              " WHERE a.application_name = 'test fixtures' AND a.datname = current_database()"));
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid VALUES ('STALE', %1)").arg(spid));

    // DEL first clears the rows under our number, STALE with them. ADD then files C002, C001 and
    // E9, and DEL_EMP given "e9 " is expected to take E9 out, since the PDF must not show it.
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid})));
    for (const QString& code : {QStringLiteral("C002"), QStringLiteral("C001"), QStringLiteral("E9")})
        ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ADD"), code, spid})));
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL_EMP"), QStringLiteral("e9 "), spid})));

    rpt.ResetReport();
    rpt.ReportFormula(0) = QStringLiteral("ReportID = SQL_ProcessID");
    // The selection matches reportid as a number against our process number; with the formula set
    // to SQL_ProcessID, the header prints "Process " and that number.
    PrintReport(QStringLiteral("worktest.rpt"), SelectionEqualsNumber(QStringLiteral("kv_rpttempid.reportid"), spid.toLongLong()),
                QString());
    // The work rows are deleted again right after the print, yet the PDF made afterwards still
    // lists C001 and C002, so it does not read the table again.
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid})));
    const QString text = pdfText(QStringLiteral("worktest"));
    EXPECT_TRUE(text.contains(QStringLiteral("Process ") + spid)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("C001")));
    EXPECT_TRUE(text.contains(QStringLiteral("C002")));
    EXPECT_FALSE(text.contains(QStringLiteral("OTHER")));
    EXPECT_FALSE(text.contains(QStringLiteral("E9")));
    EXPECT_FALSE(text.contains(QStringLiteral("STALE")));
    // Only OTHER is left: our rows went with DEL, and the other connection's row was never
    // touched.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT controlid::text FROM kv_rpttempid ORDER BY 1")), QStringList{QStringLiteral("OTHER")});

    // The login clears what an earlier connection left under this number, and nothing else.
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid VALUES ('STALE', %1)").arg(spid));
    // Called with no arguments, the clear removes the new STALE row under our number and leaves
    // OTHER.
    ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_clearRptTempID"))));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT controlid::text FROM kv_rpttempid ORDER BY 1")), QStringList{QStringLiteral("OTHER")});

    // An unknown mode shows this box and makes ExecSQL return false.
    ui->expectBox(QStringLiteral("mode \"ZAP\" is not one of ADD, DEL, DEL_EMP"));
    EXPECT_FALSE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ZAP"), QString(), spid})));
}

TEST_F(ReportPrint, CommandLineRendererConnectsLikeTheClient)
{
    const QString pdf = out.filePath(QStringLiteral("cli.pdf"));
    // A user of the trainer screens logs in; the password comes on standard input.
    QueryValue(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey) VALUES ('render', 'Render', '!render', '0');"
                              "INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'render', '285')"));
    QProcess p;
    // TRRENDER_PATH is a compile-time definition. The arguments give the user, formula, selection
    // and title, then the template and the output PDF.
    p.start(QStringLiteral(TRRENDER_PATH),
            {QStringLiteral("-u"), QStringLiteral("render"), QStringLiteral("-f"), QStringLiteral("Title='All Trainer Listing'"), QStringLiteral("-s"),
             QStringLiteral("{kv_trainer.regisno} = 'ORG1'"), QStringLiteral("-t"), QStringLiteral("Trainer Listing"),
             QStringLiteral("trainer.rpt"), pdf});
    // The password goes on standard input, which is then closed so the program reads to its end.
    p.write("!render\n");
    p.closeWriteChannel();
    // Up to 30 seconds for the renderer to log in, run the report and write the PDF.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString text = PdfText(pdf, false);
    EXPECT_TRUE(text.contains(QStringLiteral("All Trainer Listing")));
    EXPECT_TRUE(text.contains(QStringLiteral("Chong Wei Ming")));

    // A selection with no closing quote, and no user, must end the run with exit code 1 and "no
    // closing '" on standard error.
    p.start(QStringLiteral(TRRENDER_PATH), {QStringLiteral("-s"), QStringLiteral("{kv_trainer.regisno} = 'ORG1"),
                                            QStringLiteral("trainer.rpt"), pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("no closing '")));
}

} // namespace
