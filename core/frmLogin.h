#pragma once
// The login screen: identifies the user against the shared user table, then opens the
// main window.
#include "core/texts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    void RetrieveLabel();
    // The login steps; true when the user is logged in and the main window is shown.
    bool cmdLogin_Click();
    void cmdExit_Click();

    QLabel* lblHeader;
    QLabel* lblLoginID;
    QLineEdit* txtUserID;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QPushButton* cmdLogin;
    QPushButton* cmdExit;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refuse(const QString& msgId, const QString& extra = QString());
    LabelTable labels_;
    bool loggedIn_ = false;
};
