#include "report/report.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/platform.h"
#include "report/reportengine.h"
#include "report/reportpreview.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

ReportControl rpt;

namespace {
std::function<QMdiArea*()>& reportHost()
{
    static std::function<QMdiArea*()> host;
    return host;
}

std::function<void(const PrintCall&)>& printObserver()
{
    static std::function<void(const PrintCall&)> observer;
    return observer;
}

QString& slot(QStringList& list, int index)
{
    Q_ASSERT(index >= 0 && index < 1000);
    index = qBound(0, index, 999);
    while (list.size() <= index)
        list.append(QString());
    return list[index];
}

// The main window's child windows as they were when a preview opened.  The frame maximises
// whichever window it activates after closing a maximised one, and un-maximises the active
// one when the preview takes its place.  As the preview closes, the opener is made active
// again while the preview is still there (so the frame has nothing left to choose once it is
// gone), and every window is put back in its state and place.
class ChildWindowsState : public QObject {
public:
    explicit ChildWindowsState(QMdiArea* area) : area_(area), opener_(area->activeSubWindow())
    {
        for (QMdiSubWindow* sub : area->subWindowList())
            windows_.append({sub, sub->windowState() & ~Qt::WindowActive, sub->geometry()});
    }

    // Watches the preview's child window, and goes with it.
    void watch(QMdiSubWindow* preview)
    {
        setParent(preview);
        preview->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && area_) {
            if (opener_ && opener_->isVisible())
                area_->setActiveSubWindow(opener_);
            for (const Window& w : windows_) {
                if (!w.sub)
                    continue;
                const Qt::WindowStates now = w.sub->windowState();
                if ((now & ~Qt::WindowActive) != w.state)
                    w.sub->setWindowState(w.state | (now & Qt::WindowActive));
                if (w.state == Qt::WindowNoState && w.sub->geometry() != w.geometry)
                    w.sub->setGeometry(w.geometry);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Window {
        QPointer<QMdiSubWindow> sub;
        Qt::WindowStates state;     // without the active flag
        QRect geometry;
    };
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> opener_;
    QList<Window> windows_;
};

void showPreview(std::shared_ptr<ReportRun> run, const QString& title)
{
    QMdiArea* area = reportHost() ? reportHost()() : nullptr;
    auto* preview = new ReportPreview(std::move(run));
    preview->setWindowTitle(title);
    preview->setAttribute(Qt::WA_DeleteOnClose);

    // Printed from a modal screen (an edit screen's Print): the main window takes no input
    // while that screen is open, so the preview opens as a window of its own over it, over
    // the main window's place, modal in its turn; closing it gives the input back to the
    // screen that printed.
    if (QWidget* opener = QApplication::activeModalWidget()) {
        preview->setParent(opener, Qt::Window);
        preview->setWindowModality(Qt::ApplicationModal);
        if (area)
            preview->setGeometry(area->window()->geometry());
        QObject::connect(preview, &QObject::destroyed, opener, [opener] {
            opener->raise();
            opener->activateWindow();
        });
        preview->showMaximized();
        return;
    }

    if (!area) {
        preview->move(0, 0);
        preview->showMaximized();
        return;
    }
    auto* before = new ChildWindowsState(area);
    QMdiSubWindow* sub = area->addSubWindow(preview);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(title);
    before->watch(sub);
    sub->move(0, 0);
    sub->showMaximized();
}
} // namespace

void ReportControl::ResetReport()
{
    formulas_.clear();
    params_.clear();
}

QString& ReportControl::ReportFormula(int index) { return slot(formulas_, index); }
QString& ReportControl::ReportProcParam(int index) { return slot(params_, index); }

void SetReportHost(std::function<QMdiArea*()> host) { reportHost() = std::move(host); }

void SetPrintObserver(std::function<void(const PrintCall&)> observer) { printObserver() = std::move(observer); }

bool PrintReport(const QString& reportFile, const QVariant& selectionFormula, const QString& windowTitle)
{
    BusyScope busy;
    ReportRequest request;
    request.templatePath = ReportFolder() + reportFile;
    request.selection = selectionFormula.toString();
    request.formulas = rpt.formulas();
    request.parameters = rpt.procParams();
    request.title = windowTitle;
    if (printObserver())
        printObserver()({reportFile, request.selection, request.formulas, request.parameters, windowTitle});
    // The settings serve this one print, whether it is shown or refused.
    rpt.ResetReport();

    std::shared_ptr<ReportRun> run;
    try {
        run = RunReport(request);
    } catch (const ReportError& e) {
        if (e.told)
            return false;
        BoxRequest box;
        box.text = e.description + u'\n' + request.templatePath;
        box.title = gAppName;
        box.icon = BoxIcon::Critical;
        box.buttons = BoxButtons::Ok;
        platform().showBox(box);
        return false;
    }
    showPreview(std::move(run), windowTitle);
    return true;
}
