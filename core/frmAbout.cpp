/*
 * Builds the About window from a drawn book picture, a version label and two buttons, with the
 * program title painted above them by paintEvent rather than placed as a widget. Each show starts
 * a 20 ms timer that drives TitleAnimation. titleSpacing clamps the animation's spacing to what
 * fits the current width, so a resize during the close-up narrows the title at once. Closing stops
 * the timer, which lets the next show restart the title from wide spacing.
 */
#include "core/frmAbout.h"

#include "core/appinfo.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont titleFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(20);
    return f;
}

// The fixed picture of the layout: a small open book.
QPixmap aboutPicture()
{
    // Drawn fresh on each call, 64 by 64 on white: two page polygons meeting near x = 32, and
    // three slanted text lines per page at y = 28, 34 and 40.
    QPixmap pix(64, 64);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.setBrush(QColor(250, 235, 215));
    p.drawPolygon(QPolygon({{6, 14}, {31, 20}, {31, 56}, {6, 50}}));
    p.drawPolygon(QPolygon({{58, 14}, {33, 20}, {33, 56}, {58, 50}}));
    p.setPen(QPen(QColor(128, 0, 0), 1));
    for (int y = 28; y <= 44; y += 6) {
        p.drawLine(11, y - 4, 27, y);
        p.drawLine(37, y, 53, y - 4);
    }
    return pix;
}

} // namespace

QIcon ProgramIcon()
{
    return QIcon(aboutPicture());
}

void TitleAnimation::advance()
{
    if (spacing < -3 && !bounce) {
        bounce = true;
        step = +1;
        countdown = spacing + 4;
    }
    if (spacing > 128)
        step = -1;
    // Traced with endSpacing -2, the spacing falls by one a frame to -4. The next frame turns, and
    // the countdown of -1 raises the spacing to -3 with countdown 1. The next frame reaches 0 and
    // raises it to -2 with countdown 2. The frame after finds -2 and sets ended.
    if (!bounce) {
        spacing += step;
    } else if (spacing == endSpacing) {
        ended = true;
    } else if (--countdown < 1) {
        ++spacing;
        countdown = spacing + 4;
    }
}

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(aboutPicture());
    lblVersion = new QLabel(QStringLiteral("Version %1.%2").arg(VersionMajor()).arg(VersionMinor()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    Command1 = new QPushButton(QStringLiteral("System Info..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* body = new QHBoxLayout;
    body->addWidget(Picture1, 0, Qt::AlignTop);
    body->addWidget(lblVersion, 0, Qt::AlignTop);
    body->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(Command1);
    buttons->addStretch();
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 60, 10, 10);   // the title is drawn above
    layout->addLayout(body);
    // Wide enough for the title once its letters have closed up.
    QFont closed = titleFont();
    closed.setLetterSpacing(QFont::AbsoluteSpacing, TitleAnimation{}.endSpacing);
    resize(qMax(520, QFontMetrics(closed).horizontalAdvance(titleText()) + 30), 170);

    animation_ = new QTimer(this);
    animation_->setInterval(20);
    connect(animation_, &QTimer::timeout, this, &frmAbout::frame);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Load
    CenterForm(this);
}

QString frmAbout::titleText() const
{
    return gAppName + QStringLiteral("  ") + QString::number(VersionMajor()) + u'.'
         + QString::number(VersionMinor());
}

bool frmAbout::animating() const { return animation_->isActive(); }

int frmAbout::fittingSpacing() const
{
    const QString title = titleText();
    if (title.isEmpty())
        return anim_.endSpacing;
    // From x = 10, and the 4 pixels by which the drawing widens its rectangle.
    const int room = width() - 10 - 4;
    const int closed = QFontMetrics(titleFont()).horizontalAdvance(title);
    // Integer division spreads the spare pixels over every character: width 520, a closed width of
    // 300 and 15 characters give (506 - 300) / 15 = 13. A title already too wide gives a negative
    // share, held at endSpacing.
    return std::max(anim_.endSpacing, (room - closed) / int(title.size()));
}

int frmAbout::titleSpacing() const { return std::min(anim_.spacing, fittingSpacing()); }

void frmAbout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window again while the timer still runs keeps the current frame instead of
    // starting over.
    if (animating())
        return;
    // The letters close up from the widest spacing at which the whole title is in the box:
    // it is never shown cut while it closes up (unless even its closed form is wider).
    anim_ = TitleAnimation{};
    // With the + 1, the first timer frame lands exactly on the fitting spacing, which paintEvent
    // already draws before that frame through the clamp in titleSpacing.
    anim_.spacing = std::min(anim_.spacing, fittingSpacing() + 1);
    animation_->start();
}

void frmAbout::frame()
{
    anim_.advance();
    if (anim_.ended)
        animation_->stop();
    update();
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    // Without this stop the timer would keep running while hidden, animating() would stay true,
    // and the next showEvent would not restart the title.
    animation_->stop();
    QWidget::closeEvent(event);
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    QFont f = titleFont();
    f.setLetterSpacing(QFont::AbsoluteSpacing, titleSpacing());
    p.setFont(f);
    p.setPen(QColor(128, 0, 0));
    p.setClipRect(rect());
    // The box runs from x = 10 to the right edge and is 40 pixels tall from y = 12, inside the
    // 60-pixel top margin the constructor leaves above the layout.
    p.drawText(QRect(10, 12, qMax(0, width() - 10), 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               titleText());
}

void frmAbout::StartSysInfo()
{
    const QString program = ReadSetup(QStringLiteral("Setup"), QStringLiteral("SysInfoPath"), false);
    const QFileInfo info(program);
    // Only an existing, regular, executable file is started, detached and with no arguments. An
    // empty setting, a missing file or a failed start all fall through to the box.
    if (!program.isEmpty() && info.isFile() && info.isExecutable()
        && QProcess::startDetached(info.absoluteFilePath(), {}))
        return;
    BoxRequest box;
    box.text = QStringLiteral("System Information Is Unavailable At This Time");
    box.title = gAppName;
    platform().showBox(box);
}
