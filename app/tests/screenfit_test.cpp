// The main window on the displays the program accepts, and every screen inside it: each
// registered screen in the frame's client area, each list screen's edit screen in the main
// window, on the smallest display (800 x 600); a report printed from an edit screen over it.
// With SCREEN_SHOT_DIR set (and a real display, e.g. QT_QPA_PLATFORM=xcb under Xvfb) the
// tests save what the display shows there.
#include "app/screens.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/ui/masteredit.h"
#include "core/ui/choice.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainProviderType.h"
#include "report/report.h"
#include "report/reportpreview.h"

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

TEST_F(ScreenFit, EveryScreenFitsAMainWindowOn800By600)
{
    auto* main = new mdiMain;
    main->show();
    main->showNormal();
    main->resize(QSize(800, 600) - (main->frameGeometry().size() - main->size()));   // less the frame
    main->move(0, 0);
    settle();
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
