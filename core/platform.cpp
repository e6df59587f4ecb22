#include "core/platform.h"
#include "core/boxup.h"
#include "core/keylocks.h"
#include "core/querylayer.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <utility>

namespace {

class DesktopPlatform : public Platform {
public:
    int showBox(const BoxRequest& box) override
    {
        const BoxUpScope up;
        // A box waits for the user: the arrow while it is up, whatever was busy before.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        QMessageBox mb(QApplication::activeWindow());
        mb.setText(box.text);
        mb.setWindowTitle(box.title);
        // The window manager cuts a title wider than its window: the box is as wide as its
        // title in a title bar's font (bold, about a fifth wider than the text's), with room
        // for the bar's buttons.  The box sizes itself from its contents as it is shown, so
        // its row of buttons, which spans the box, is made as wide as that.
        if (auto* buttons = mb.findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            buttons->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(box.title) * 6 / 5 + 100);
        }
        switch (box.icon) {
        case BoxIcon::None: mb.setIcon(QMessageBox::NoIcon); break;
        case BoxIcon::Question: mb.setIcon(QMessageBox::Question); break;
        case BoxIcon::Exclamation: mb.setIcon(QMessageBox::Warning); break;
        case BoxIcon::Critical: mb.setIcon(QMessageBox::Critical); break;
        case BoxIcon::Information: mb.setIcon(QMessageBox::Information); break;
        }
        if (box.systemModal)
            mb.setWindowModality(Qt::ApplicationModal);
        if (box.buttons == BoxButtons::YesNo) {
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            mb.setDefaultButton(box.defaultNo ? QMessageBox::No : QMessageBox::Yes);
            mb.setEscapeButton(QMessageBox::No);
            return mb.exec() == QMessageBox::Yes ? AnswerYes : AnswerNo;
        }
        mb.setStandardButtons(QMessageBox::Ok);
        mb.exec();
        return AnswerOk;
    }

    // A modal screen is a window of the window that opened it (the active one, else the
    // main window), so that any window manager maps it over that window and keeps it on top;
    // once shown it is raised and given the focus.
    int runModal(QDialog* screen) override
    {
        if (!screen->parentWidget()) {
            QWidget* opener = QApplication::activeWindow();
            if (!opener || opener == screen)
                opener = VisibleMainWindow();
            if (opener && opener != screen) {
                screen->winId();    // the native window, to name its opener
                if (QWindow* window = screen->windowHandle())
                    window->setTransientParent(opener->windowHandle());
            }
        }
        QTimer::singleShot(0, screen, [screen] {
            screen->raise();
            screen->activateWindow();
        });
        return screen->exec();
    }

    static QWidget* VisibleMainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<QMainWindow*>(w))
                return w;
        }
        return nullptr;
    }

    void exitProgram(int code) override { std::exit(code); }

    int printerCount() override { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

    DisplayInfo display() override
    {
        DisplayInfo d;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            // Qt gives the geometry in scaled units: the display's own pixels are that many
            // times the device pixel ratio (1920 x 1080 at 200 % reads 960 x 540).
            d.width = qRound(s->geometry().width() * s->devicePixelRatio());
            d.height = qRound(s->geometry().height() * s->devicePixelRatio());
            d.bitsPerPixel = s->depth();
        }
        return d;
    }

    KeyLocks keyLocks() override { return ReadX11KeyLocks(); }

    // Switching the display mode is the desktop's business on this platform: refused.
    bool changeDisplayMode(int, int, int) override { return false; }

    QDateTime systemNow() override { return QDateTime::currentDateTime(); }

    void setBusy(bool busy) override
    {
        if (!qApp)
            return;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

DesktopPlatform desktop;
Platform* current = &desktop;
qint64 clockOffsetMs = 0;

int boxesUp = 0;
std::function<void()> afterBoxes;

} // namespace

BoxUpScope::BoxUpScope() { ++boxesUp; }

BoxUpScope::~BoxUpScope()
{
    if (--boxesUp > 0 || !afterBoxes)
        return;
    // Run from the event loop, once the caller of the box has gone on from it.
    auto action = std::exchange(afterBoxes, {});
    if (auto* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, std::move(action));
}

bool BoxUp() { return boxesUp > 0; }

int ExecDialogBox(QDialog* dialog)
{
    const BoxUpScope up;
    return platform().execModal(dialog);
}

bool DeferWhileBoxUp(std::function<void()> action)
{
    if (boxesUp == 0)
        return false;
    afterBoxes = std::move(action);
    return true;
}

int Platform::execModal(QDialog* screen)
{
    if (ActionStopped())
        return QDialog::Rejected;
    LoadWatch::modalShown();
    return runModal(screen);
}

void Platform::endProgram(int code)
{
    exitProgram(code);
    std::abort();
}

Platform& platform() { return *current; }

void setPlatform(Platform* p) { current = p ? p : &desktop; }

QDateTime AppNow() { return platform().systemNow().addMSecs(clockOffsetMs); }

void SetAppClock(const QDateTime& serverNow)
{
    if (serverNow.isValid())
        clockOffsetMs = platform().systemNow().msecsTo(serverNow);
}
