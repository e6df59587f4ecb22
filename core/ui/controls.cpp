#include "core/ui/controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QComboBox* NamedCombo(QWidget* parent, const char* name)
{
    auto* c = NamedControl<QComboBox>(parent, name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

Grid* NamedGrid(QWidget* parent, const char* name, const QStringList& headers, std::initializer_list<int> widths)
{
    auto* g = NamedControl<Grid>(parent, name);
    g->setMaxCols(int(headers.size()));
    for (int col = 1; col <= headers.size(); ++col)
        g->setText(col, 0, headers[col - 1]);
    const int charWidth = g->fontMetrics().averageCharWidth() + 1;
    int col = 0;
    for (int w : widths) {
        ++col;
        if (w > 0)
            g->setColumnWidth(col, w * charWidth);
    }
    return g;
}

QPushButton* CaptionedButton(QWidget* parent, const char* name, ButtonPicture picture)
{
    QPushButton* b = PictureButton(parent, QString::fromLatin1(name), picture);
    b->setToolTip(b->accessibleName());
    return b;
}

QHBoxLayout* CaptionRow(QLabel* caption, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(control, 1);
    return row;
}
