// The main window's screens in every window state, on a real X server with a window manager
// (the test runs under scripts/wm.sh): the client settles whatever the states, a screen
// chosen from the menu comes up where it can be used, Ctrl+F4 closes the active screen, and a
// criteria screen comes back from its preview as it was.
#include "app/tests/demofixture.h"
#include "report/report.h"
#include "report/reportpreview.h"
#include "reports/frmRptEmpTrainDetail.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Counts the focus changes and the shows of the program's windows while it watches.
class Churn : public QObject {
public:
    Churn() { qApp->installEventFilter(this); }
    ~Churn() override { qApp->removeEventFilter(this); }
    int focusIns = 0;
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            ++focusIns;
        else if (event->type() == QEvent::Show && watched->isWidgetType()
                 && (static_cast<QWidget*>(watched)->isWindow()
                     || qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget())))
            ++shows;
        return false;
    }
};

class WindowStates : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        InstallReportTemplates();
        SetReportHost([] { return MainMdiArea(); });     // as the program sets it
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under scripts/wm.sh";
        ASSERT_TRUE(LogInAsAdmin());
        main = MainWindow();
        // The window manager activates the main window when it gets to it; the focus comes with that.
        ASSERT_TRUE(SettleUntil([this] { return QApplication::activeWindow() == main; }));
        SettleWindows(300);
    }
    void TearDown() override
    {
        SetReportHost(nullptr);
        DemoDataTest::TearDown();
    }
    // Chooses a menu item as the user does, and lets the windows settle.
    QMdiSubWindow* choose(const char* item)
    {
        QAction* action = main->menuAction(QString::fromLatin1(item));
        EXPECT_TRUE(action && action->isEnabled()) << item;
        if (action)
            action->trigger();
        SettleWindows(300);
        return main->mdiArea->activeSubWindow();
    }

    // What churns while the program is left alone for a while.
    static Churn* idle(int ms)
    {
        auto* churn = new Churn;
        SettleWindows(ms);
        return churn;
    }

    // Closes every screen, and lets them go.
    void closeAll()
    {
        main->mdiArea->closeAllSubWindows();
        SettleWindows(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
    }

    // The child windows, the active one marked, for a failure's message.
    QString windows() const
    {
        QStringList out;
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            out << (sub == main->mdiArea->activeSubWindow() ? QStringLiteral("*") : QString()) + sub->windowTitle();
        return out.join(QStringLiteral(", "));
    }

    mdiMain* main = nullptr;
};

} // namespace

TEST_F(WindowStates, MaximisedScreensSettleAndTheTopOneClosesByItsExit)
{
    // By the maximise button, then by the route of a closed preview (the frame maximises the
    // next screen it activates), each with two and three screens open.
    for (const bool byPreview : {false, true}) {
        SCOPED_TRACE(byPreview ? "after a preview" : "maximise button");
        QMdiSubWindow* first = choose("mnuSkillType");
        ASSERT_TRUE(first);
        if (byPreview) {
            PrintReport(QStringLiteral("trainer.rpt"), QString(), QStringLiteral("Trainer Listing"));
            SettleWindows(300);
            auto* preview = qobject_cast<ReportPreview*>(main->mdiArea->activeSubWindow()->widget());
            ASSERT_TRUE(preview) << qPrintable(windows());
            preview->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
            SettleWindows(300);
        }
        first->showMaximized();
        SettleWindows(300);
        for (const char* item : {"mnuCertificateType", "mnuRptCompetency"}) {
            SCOPED_TRACE(item);
            QMdiSubWindow* top = choose(item);
            ASSERT_TRUE(top);
            std::unique_ptr<Churn> churn(idle(2000));
            EXPECT_LT(churn->focusIns, 10);
            EXPECT_LT(churn->shows, 10);
            EXPECT_TRUE(top->isMaximized());
            EXPECT_EQ(main->mdiArea->activeSubWindow(), top);
        }
        // Ctrl+Tab goes round them, each maximised in its turn, and the client settles each time.
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow* before = main->mdiArea->activeSubWindow();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            std::unique_ptr<Churn> churn(idle(1000));
            EXPECT_LT(churn->focusIns, 10);
            EXPECT_LT(churn->shows, 10);
            QMdiSubWindow* now = main->mdiArea->activeSubWindow();
            ASSERT_TRUE(now);
            EXPECT_NE(now, before);
            EXPECT_TRUE(now->isMaximized());
            EXPECT_TRUE(now->isAncestorOf(QApplication::focusWidget()));
        }
        // The top screen answers its own Exit.
        QPointer<QMdiSubWindow> top = main->mdiArea->activeSubWindow();
        auto* exit = top->widget()->findChild<QPushButton*>(QStringLiteral("cmdExit"));
        ASSERT_TRUE(exit);
        exit->click();
        SettleWindows(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!top || !top->isVisible()) << qPrintable(windows());
        std::unique_ptr<Churn> churn(idle(1000));
        EXPECT_LT(churn->focusIns, 10);
        closeAll();
    }
}

TEST_F(WindowStates, AScreenChosenFromTheMenuComesUpRestoredAndActive)
{
    for (const bool othersMaximised : {false, true}) {
        SCOPED_TRACE(othersMaximised ? "the others maximised" : "the others in their places");
        QMdiSubWindow* certificate = choose("mnuCertificateType");
        ASSERT_TRUE(certificate);
        const QSize size = certificate->size();
        certificate->showMinimized();
        SettleWindows(300);
        QMdiSubWindow* category = choose("mnuSkillType");
        ASSERT_TRUE(category && category != certificate);
        if (othersMaximised) {
            category->showMaximized();
            SettleWindows(300);
        }
        EXPECT_EQ(choose("mnuCertificateType"), certificate);
        EXPECT_FALSE(certificate->isMinimized());
        EXPECT_EQ(certificate->isMaximized(), othersMaximised);
        if (!othersMaximised) {
            EXPECT_EQ(certificate->size(), size);
        }
        EXPECT_TRUE(certificate->widget()->isVisible());
        EXPECT_TRUE(certificate->isAncestorOf(QApplication::focusWidget()));
        closeAll();
    }
}

TEST_F(WindowStates, CtrlF4AndCtrlWCloseTheActiveScreen)
{
    for (const auto& key : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(key.toString().toStdString());
        QPointer<QMdiSubWindow> below = choose("mnuSkillType");
        QPointer<QMdiSubWindow> top = choose("mnuCertificateType");
        ASSERT_TRUE(below && top);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && top->isAncestorOf(focus));
        QTest::keySequence(focus, key);
        SettleWindows(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!top || !top->isVisible());
        ASSERT_TRUE(below);
        EXPECT_TRUE(below->isVisible());
        closeAll();
    }
}

TEST_F(WindowStates, ACriteriaScreenComesBackFromItsPreviewAsItWas)
{
    QMdiSubWindow* competency = choose("mnuRptCompetency");
    QMdiSubWindow* gap = choose("mnuRptGapAnalysis");
    ASSERT_TRUE(competency && gap && competency != gap);
    auto* screen = qobject_cast<frmRptGapAnalysisD*>(gap->widget());
    ASSERT_TRUE(screen);
    const QRect place = gap->geometry();
    const QRect otherPlace = competency->geometry();
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "closed by Esc" : "closed by Close");
        screen->employees->cmdAddAll->click();
        ASSERT_GT(screen->employees->lstS->count(), 0) << screen->employees->lstA->count();
        screen->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        SettleWindows(500);
        QMdiSubWindow* preview = main->mdiArea->activeSubWindow();
        ASSERT_TRUE(preview && qobject_cast<ReportPreview*>(preview->widget())) << qPrintable(windows());
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            preview->widget()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        SettleWindows(500);
        EXPECT_EQ(main->mdiArea->activeSubWindow(), gap);
        EXPECT_FALSE(gap->isMaximized());
        EXPECT_EQ(gap->geometry(), place);
        EXPECT_FALSE(competency->isMaximized());
        EXPECT_EQ(competency->geometry(), otherPlace);
        screen->employees->cmdRemoveAll->click();
    }
}
