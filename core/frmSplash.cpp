/*
 * Builds the frameless splash dialog: a gradient panel with the program title in large bold
 * centred text above a right-aligned version line. A one-shot timer then accepts the dialog, so a
 * caller running it modally gets control back without any input.
 */
#include "core/frmSplash.h"

#include "core/appinfo.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(460, 260);
    setStyleSheet(QStringLiteral(
        "frmSplash { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e79, stop:1 #2e75b6);"
        " border: 1px solid #12304b; } QLabel { color: white; }"));

    lblModule = new QLabel(ProgramTitle(), this);
    lblModule->setObjectName(QStringLiteral("lblModule"));
    QFont f = lblModule->font();
    f.setPointSize(20);
    f.setBold(true);
    lblModule->setFont(f);
    lblModule->setAlignment(Qt::AlignCenter);
    // Word wrap lets a long title run onto several lines inside the fixed 460-pixel width.
    lblModule->setWordWrap(true);

    auto* fixed = new QLabel(QStringLiteral("Version:"), this);
    LBVersion = new QLabel(QStringLiteral("%1.%2.%2").arg(VersionMajor()).arg(VersionMinor()), this);
    LBVersion->setObjectName(QStringLiteral("LBVersion"));

    auto* version = new QHBoxLayout;
    version->addStretch();
    version->addWidget(fixed);
    version->addWidget(LBVersion);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(lblModule);
    layout->addStretch();
    layout->addLayout(version);

    // The timer is a child of the dialog, so it goes away with the dialog; being single-shot, it
    // calls accept only once.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    Timer1->start();
}
