#pragma once
#include <QDialog>

class QLabel;
class QTimer;

// The splash screen: program title and version; closes itself 500 ms after it loads.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblModule;
    QLabel* LBVersion;
    QTimer* Timer1;

protected:
    void mousePressEvent(QMouseEvent*) override {}   // a click does not close it
    void keyPressEvent(QKeyEvent*) override {}
};
