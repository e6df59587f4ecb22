/*
 * Builds the Print button, and inserts a widget after another one in a screen's box layouts.
 */
#include "providers/providerkit.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

QPushButton* PrintButton(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("cmdPrint"));
    const QIcon icon = parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    // Without a style icon the button shows the word Print. Its accessible name is Print either
    // way.
    if (icon.isNull())
        b->setText(QStringLiteral("Print"));
    else
        b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setMinimumSize(44, 36);
    b->setAccessibleName(QStringLiteral("Print"));
    return b;
}

void InsertButtonAfter(QWidget* screen, QWidget* existing, QWidget* added)
{
    // The first box layout holding `existing` gets `added` just after it. If no layout holds it,
    // nothing is inserted.
    for (QBoxLayout* box : screen->findChildren<QBoxLayout*>()) {
        const int at = box->indexOf(existing);
        if (at >= 0) {
            box->insertWidget(at + 1, added);
            return;
        }
    }
}
