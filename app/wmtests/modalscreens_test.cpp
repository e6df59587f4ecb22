// Modal screens on a real X server with a window manager (the test runs under scripts/wm.sh):
// an edit screen opened from its list, again and again, is mapped every time, over the main
// window, with the focus.
#include "app/tests/demofixture.h"
#include "core/platform.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QWindow>

namespace {

class ModalScreens : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        setPlatform(nullptr);     // the desktop's own modal loops
    }
    void TearDown() override
    {
        setPlatform(ui);
        DemoDataTest::TearDown();
    }
};

// The X server's own word: the window and all its ancestors are mapped.
bool Viewable(const QWidget* w)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(w->winId())});
    info.waitForFinished(5000);
    return QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QLatin1String("Map State: IsViewable"));
}

// What the user sees of the modal screen once it is up, or why it never came up.
struct Seen {
    QString objectName;
    bool exposed = false;
    bool active = false;
    bool viewable = false;
    bool overMain = false;
};

} // namespace

TEST_F(ModalScreens, AnEditScreenOpenedManyTimesIsMappedOverItsListEveryTime)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under scripts/wm.sh";
    auto* main = new mdiMain;
    main->show();
    SettleWindows(300);
    auto* list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmTrainProvider")));
    ASSERT_TRUE(list);
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, QStringLiteral("HQ")));
    ASSERT_GT(list->grid->maxRows(), 0);
    SettleWindows(200);

    constexpr int Times = 40;
    QStringList failures;
    for (int i = 1; i <= Times; ++i) {
        Seen seen;
        QElapsedTimer waited;
        waited.start();
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const bool timedOut = waited.elapsed() > 5000;
            if (!modal) {
                if (timedOut)
                    watch.stop();
                return;
            }
            seen.objectName = modal->objectName();
            seen.exposed = modal->windowHandle() && modal->windowHandle()->isExposed();
            seen.active = QApplication::activeWindow() == modal;
            if ((seen.exposed && seen.active) || timedOut) {
                seen.viewable = Viewable(modal);
                seen.overMain = main->frameGeometry().contains(modal->frameGeometry().center());
                watch.stop();
                modal->reject();
            }
        });
        watch.start();
        i % 2 ? list->cmdAdd_Click() : list->openRow(1);
        watch.stop();
        if (!(seen.exposed && seen.active && seen.viewable && seen.overMain))
            failures << QStringLiteral("opening %1 (%2): exposed %3, active %4, viewable %5, over the main window %6")
                            .arg(i)
                            .arg(seen.objectName.isEmpty() ? QStringLiteral("no modal screen") : seen.objectName)
                            .arg(seen.exposed)
                            .arg(seen.active)
                            .arg(seen.viewable)
                            .arg(seen.overMain);
    }
    EXPECT_TRUE(failures.isEmpty()) << qPrintable(failures.join(u'\n'));
}
