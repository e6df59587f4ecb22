// The main window on the displays the program accepts, and every screen inside it: each
// registered screen in the frame's client area, each list screen's edit screen in the main
// window, on the smallest display (800 x 600); a report printed from an edit screen over it;
// a report's preview with all its tools.
// With SCREEN_SHOT_DIR set (and a real display, e.g. QT_QPA_PLATFORM=xcb under Xvfb) the
// tests save what the display shows there.
#include "app/screens.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/testing/uikeys.h"
#include "core/ui/masteredit.h"
#include "core/ui/choice.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainProviderType.h"
#include "report/report.h"
#include "report/reportpreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

class ScreenFit : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training Test");
        gUserAccess = QStringLiteral("ALL");
        if (RegisteredScreens().size() < 3)
            RegisterAllScreens();
    }
    void TearDown() override
    {
        delete MainWindow();
        DbTest::TearDown();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A main window as large as the smallest display, frame and all.
    static mdiMain* mainOn800By600()
    {
        auto* main = new mdiMain;
        main->show();
        main->showNormal();
        main->resize(QSize(800, 600) - (main->frameGeometry().size() - main->size()));   // less the frame
        main->move(0, 0);
        settle();
        return main;
    }

    // What the display shows, as SCREEN_SHOT_DIR/<name>-<width>x<height>.png.
    static void shot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("SCREEN_SHOT_DIR");
        QScreen* screen = QApplication::primaryScreen();
        if (dir.isEmpty() || !screen)
            return;
        settle();
        screen->grabWindow(0).save(QStringLiteral("%1/%2-%3x%4.png")
                                       .arg(dir, name)
                                       .arg(screen->geometry().width())
                                       .arg(screen->geometry().height()));
    }
};

// What the user sees of `w` lies inside `place`: `what` names it in a failure.
void ExpectInside(const QRect& place, const QRect& w, const QString& what)
{
    EXPECT_TRUE(place.contains(w)) << qPrintable(what) << ": " << w.x() << "," << w.y() << " " << w.width() << "x"
                                   << w.height() << " outside " << place.x() << "," << place.y() << " "
                                   << place.width() << "x" << place.height();
}

} // namespace

TEST_F(ScreenFit, MainWindowFillsTheAvailableScreenWithItsStatusBar)
{
    auto* main = new mdiMain;
    main->show();
    settle();
    const QRect available = main->screen()->availableGeometry();
    EXPECT_TRUE(main->isMaximized());
    EXPECT_EQ(main->frameGeometry(), available);
    main->timStatus_Timer();     // the first tick sizes panel 1
    settle();
    ExpectInside(available, main->frameGeometry(), "main window after the first tick");
    const QRect bar(QPoint(0, 0), main->statusBar()->size());
    ExpectInside(QRect(QPoint(0, 0), main->size()), main->statusBar()->geometry(), "status bar");
    for (QLabel* panel : main->sbrPanels)
        ExpectInside(bar, panel->geometry(), panel->objectName());
}

// The status bar's hints are whole on the smallest display: the hint panel, sized at the
// first tick, holds every hint the program shows there.
TEST_F(ScreenFit, EveryHintIsWholeInTheStatusBarOn800By600)
{
    mdiMain* main = mainOn800By600();
    main->timStatus_Timer();     // the first tick sizes panel 1
    settle();
    QLabel* panel = main->sbrPanels[0];
    const int room = panel->contentsRect().width() - 2 * qMax(0, panel->margin()) - qMax(0, panel->indent());
    for (const QString& code : {HintAdding, HintDeleting, HintDeleteCancelled, HintSaving, HintSaved, HintEntriesKept,
                                HintNewEntriesKept, HintEntriesShownAgain, HintNewRowKept, HintEntriesKeptFromLogin,
                                HintEntriesDropped, HintNewEntriesDropped}) {
        // A hint that names a record, with the widest name it shows (12 characters).
        const QString text = HintText(code, QString(12, u'W'));
        ASSERT_FALSE(text.isEmpty()) << qPrintable(code);
        main->showHint(text);
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), room)
            << qPrintable(code) << " \"" << qPrintable(text) << "\" in " << room << " px";
    }
}

TEST_F(ScreenFit, EveryScreenFitsAMainWindowOn800By600)
{
    mdiMain* main = mainOn800By600();
    ASSERT_EQ(main->frameGeometry(), QRect(0, 0, 800, 600));
    const QSize client = main->mdiArea->viewport()->size();

    for (const QString& name : RegisteredScreens()) {
        SCOPED_TRACE(name.toStdString());
        QWidget* screen = ShowScreen(name);
        settle();
        shot(name);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            ExpectInside(QRect(QPoint(0, 0), client), sub->geometry(), name);
            EXPECT_TRUE(sub->minimumSizeHint().boundedTo(client) == sub->minimumSizeHint())
                << "the screen's least size " << sub->minimumSizeHint().width() << "x"
                << sub->minimumSizeHint().height() << " exceeds the client area " << client.width() << "x"
                << client.height();
        } else {
            ExpectInside(main->frameGeometry(), screen->frameGeometry(), name);
        }
        // A list screen's edit screen opens over the main window, inside it.
        if (auto* list = qobject_cast<MasterList*>(screen)) {
            ui->expectModal([&](QDialog* edit) {
                edit->show();     // as running it modally does
                settle();
                ExpectInside(main->frameGeometry(), edit->frameGeometry(), edit->objectName());
                EXPECT_TRUE(edit->minimumSizeHint().boundedTo(main->size()) == edit->minimumSizeHint())
                    << qPrintable(edit->objectName());
                edit->hide();
                return int(QDialog::Rejected);
            });
            list->cmdAdd_Click();
        }
        screen->close();
        settle();
    }
}

TEST_F(ScreenFit, ReportFromAnEditScreenOpensOverItAndGivesItBack)
{
    InstallReportTemplates();
    SetReportHost([] { return MainMdiArea(); });
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('FITORG', 'Fitting Org') ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype, contactperson, telno,"
        " faxno, distance, status) VALUES ('FITORG', 'FITP01', 'Fitting Provider', 'E', 'Nur Aisyah',"
        " '03-22001000', '03-22001099', 12, '1')"));
    auto* main = new mdiMain;
    main->show();
    settle();
    auto* list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmTrainProvider")));
    ASSERT_TRUE(list);
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, QStringLiteral("FITORG")));
    int row = list->grid->maxRows();
    while (row >= 1 && list->grid->text(2, row) != QLatin1String("FITP01"))
        --row;
    ASSERT_GE(row, 1);
    shot(QStringLiteral("list"));

    ui->expectModal([&](QDialog* dialog) {
        // As the desktop runs it: modal over the main window.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        auto* edit = qobject_cast<frmTrainProviderType*>(dialog);
        if (!edit) {
            ADD_FAILURE() << "not the provider edit screen";
            return int(QDialog::Rejected);
        }
        edit->cboID->addItem(QStringLiteral("FITP01"));
        Choose(edit->cboID, edit->cboID->count() - 1);
        shot(QStringLiteral("edit"));
        edit->cmdPrint->click();
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        EXPECT_TRUE(preview) << "the preview takes the input at once";
        if (preview) {
            EXPECT_EQ(preview->parentWidget(), dialog);
            ExpectInside(main->frameGeometry(), preview->frameGeometry(), "preview");
            shot(QStringLiteral("preview"));
            preview->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        return int(QDialog::Rejected);
    });
    list->openRow(row);
    SetReportHost(nullptr);
}

// On the smallest display, a report's preview inside the main window shows every tool of its
// tool bars, none behind an overflow button, and the search box finds what is typed in it.
TEST_F(ScreenFit, PreviewShowsEveryToolOn800By600AndItsSearchFinds)
{
    InstallReportTemplates();
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('FITORG', 'Fitting Org') ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype, distance, status)"
        " SELECT 'FITORG', 'FITP' || lpad(g::text, 3, '0'), 'Fitting Provider ' || g, 'E', g, '1'"
        " FROM generate_series(1, 120) g"));
    mdiMain* main = mainOn800By600();
    ASSERT_EQ(main->frameGeometry(), QRect(0, 0, 800, 600));
    SetReportHost([] { return MainMdiArea(); });
    PrintReport(QStringLiteral("trainprovider.rpt"), QStringLiteral("{kv_trainingprovider.regisno} = 'FITORG'"),
                QStringLiteral("Training Provider Listing"));
    SetReportHost(nullptr);
    settle();
    auto* preview = main->findChild<ReportPreview*>();
    ASSERT_TRUE(preview);
    ASSERT_GT(preview->pageCount(), 1);
    shot(QStringLiteral("preview"));

    const QRect shown = preview->rect();
    const QList<QToolBar*> bars = preview->findChildren<QToolBar*>();
    ASSERT_FALSE(bars.isEmpty());
    QStringList tools;
    for (QToolBar* bar : bars) {
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            if (a->isSeparator() || !w)
                continue;
            const QString name = w->objectName();
            tools << name;
            EXPECT_TRUE(w->isVisible()) << qPrintable(name) << " is hidden";
            ExpectInside(shown, QRect(w->mapTo(preview, QPoint(0, 0)), w->size()), name);
        }
        for (QWidget* more : bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(more->isVisible()) << qPrintable(bar->objectName()) << " overflows";
    }
    for (const char* tool : {"btnPrint", "btnPageSetup", "btnExportPdf", "btnRefresh", "btnFirstPage", "btnPrevPage",
                             "txtPage", "btnNextPage", "btnLastPage", "cboZoom", "txtSearch", "btnFind", "btnClose"})
        EXPECT_TRUE(tools.contains(QString::fromLatin1(tool))) << tool;

    // Typed into the search box, Enter finds the text, and so does Find Next.
    auto* search = preview->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    ASSERT_TRUE(search);
    search->setFocus();
    testui::type(preview, QStringLiteral("Fitting Provider 120"));
    testui::press(preview, Qt::Key_Return);
    const int found = preview->currentPage();
    EXPECT_EQ(found, preview->pageCount() - 1);
    preview->showPage(0);
    preview->findChild<QAbstractButton*>(QStringLiteral("btnFind"))->click();
    EXPECT_EQ(preview->currentPage(), found);
}
