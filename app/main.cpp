#include "app/screens.h"
#include "core/frmAbout.h"
#include "core/mdiMain.h"
#include "core/startup.h"
#include "report/report.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    app.setWindowIcon(ProgramIcon());     // every window's, child windows' included

    // The subsystems' screens, opened from the main window's menu.
    RegisterAllScreens();
    // Report previews open as child windows of the main window.
    SetReportHost([] { return MainMdiArea(); });

    Main();
    return app.exec();
}
