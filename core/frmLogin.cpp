#include "core/frmLogin.h"

#include <QLabel>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Login"), this));
    resize(360, 200);
}
