#include "core/platform.h"
#include "core/keylocks.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>
#include <cstdlib>

namespace {

class DesktopPlatform : public Platform {
public:
    int showBox(const BoxRequest& box) override
    {
        // A box waits for the user: the arrow while it is up, whatever was busy before.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        QMessageBox mb(QApplication::activeWindow());
        mb.setText(box.text);
        mb.setWindowTitle(box.title);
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

    int execModal(QDialog* screen) override { return screen->exec(); }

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

} // namespace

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
