#include "core/mdiMain.h"
#include "core/startup.h"
#include "courses/courses.h"
#include "joblevels/joblevels.h"
#include "providers/providers.h"
#include "report/report.h"
#include "scheduling/scheduling.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);

    // The subsystems' screens, opened from the main window's menu.
    RegisterCourseScreens();
    RegisterProviderScreens();
    RegisterSchedulingScreens();
    RegisterJobLevelScreens();
    // Report previews open as child windows of the main window.
    SetReportHost([] { return MainMdiArea(); });

    Main();
    return app.exec();
}
