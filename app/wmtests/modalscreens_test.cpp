// Modal screens on a real X server with a window manager (the test runs under scripts/wm.sh):
// an edit screen opened from its list, again and again, is mapped every time, over the main
// window, with the focus.
#include "app/tests/demofixture.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/masterlist.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QScreen>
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
    info.waitForFinished(60000);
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
            const bool timedOut = waited.elapsed() > 30000;   // far beyond what a busy machine takes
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

// A message box is wide enough for the window manager to draw its whole title: the title in
// the title bar's font (openbox's default, sans 8 point bold) with the icon and the window
// buttons beside it fits the box's frame.  With SHOTS_DIR set, a picture of each box is kept.
TEST_F(ModalScreens, AMessageBoxIsWideEnoughForItsWholeTitle)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under scripts/wm.sh";
    auto* main = new mdiMain;
    main->show();
    SettleWindows(300);
    QFont titleFont(QStringLiteral("sans"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    const QFontMetrics fm(titleFont);
    constexpr int Buttons = 4 * 22;   // the icon and up to three buttons, with their spacing
    QStringList failures;
    const QStringList names = {QStringLiteral("Training and Development"),
                               QStringLiteral("Training and Development Management System of the Group")};
    for (const QString& appName : names) {
        for (const QString& msg : {MsgRequiredField, MsgConfirmDelete}) {
            gAppName = appName;
            QString title;
            int frame = 0;
            QElapsedTimer waited;
            waited.start();
            QTimer watch;
            watch.setInterval(20);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget* box = QApplication::activeModalWidget();
                if (!box && waited.elapsed() < 30000)
                    return;
                watch.stop();
                if (!box)
                    return;
                SettleWindows(300);
                title = box->windowTitle();
                frame = box->frameGeometry().width();
                if (const QString dir = qEnvironmentVariable("SHOTS_DIR"); !dir.isEmpty())
                    box->screen()->grabWindow(0).save(QStringLiteral("%1/box-%2-%3.png").arg(dir, msg).arg(appName.size()));
                static_cast<QDialog*>(box)->reject();
            });
            watch.start();
            ShowMessage(msg, QString(), QString(), msg == MsgConfirmDelete ? MsgTypeYesNoDefaultNo : MsgTypeExclamation);
            watch.stop();
            const int need = fm.horizontalAdvance(title) + Buttons;
            if (title.isEmpty() || frame < need)
                failures << QStringLiteral("box %1 titled \"%2\": %3 px wide, its title needs %4").arg(msg, title).arg(frame).arg(need);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << qPrintable(failures.join(u'\n'));
}
