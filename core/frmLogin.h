#pragma once
#include <QWidget>

// The login screen.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
};
