#pragma once
// The About box: the program's title and version, drawn closing up from wide letter spacing
// (never wider than the box has room for), and a button that starts the system information
// tool named in setup.ini.
#include <QIcon>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The title's letter spacing, frame by frame: from the start spacing it shrinks by one pixel
// a frame to below -3, then steps back up to the end spacing, where it stops.
struct TitleAnimation {
    int spacing = 128;
    int endSpacing = -2;
    int step = -1;
    bool bounce = false;
    int countdown = 0;
    bool ended = false;
    void advance();    // the spacing of the next frame; sets ended on the last one
};

// The program's picture (the About box's book): the icon of every window of the program.
QIcon ProgramIcon();

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QString titleText() const;
    bool animating() const;     // the running mark
    // The letter spacing the title is drawn with now: the animation's, at most the widest at
    // which the whole title fits the box.
    int titleSpacing() const;

    QLabel* Picture1;
    QLabel* lblVersion;     // the version in plain text, whatever the title's room
    QPushButton* Command1;
    QPushButton* cmdOK;

    // Starts the system information tool ([Setup] SysInfoPath), without a shell; when there is
    // none or it cannot be started, says so.
    void StartSysInfo();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void frame();
    int fittingSpacing() const;
    TitleAnimation anim_;
    QTimer* animation_;
};
