#include "report/report.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/platform.h"
#include "report/reportengine.h"
#include "report/reportpreview.h"

#include <QMdiArea>
#include <QMdiSubWindow>

ReportControl rpt;

namespace {
std::function<QMdiArea*()>& reportHost()
{
    static std::function<QMdiArea*()> host;
    return host;
}

QString& slot(QStringList& list, int index)
{
    Q_ASSERT(index >= 0 && index < 1000);
    index = qBound(0, index, 999);
    while (list.size() <= index)
        list.append(QString());
    return list[index];
}

void showPreview(std::shared_ptr<ReportRun> run, const QString& title)
{
    auto* preview = new ReportPreview(std::move(run));
    preview->setWindowTitle(title);
    QMdiArea* area = reportHost() ? reportHost()() : nullptr;
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        sub->move(0, 0);
        sub->showMaximized();
    } else {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->move(0, 0);
        preview->showMaximized();
    }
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

void PrintReport(const QString& reportFile, const QVariant& selectionFormula, const QString& windowTitle)
{
    BusyScope busy;
    ReportRequest request;
    request.templatePath = ReportFolder() + reportFile;
    request.selection = selectionFormula.toString();
    request.formulas = rpt.formulas();
    request.parameters = rpt.procParams();
    request.title = windowTitle;
    // The settings serve this one print, whether it is shown or refused.
    rpt.ResetReport();

    std::shared_ptr<ReportRun> run;
    try {
        run = RunReport(request);
    } catch (const ReportError& e) {
        BoxRequest box;
        box.text = e.description + u'\n' + request.templatePath;
        box.title = gAppName;
        box.icon = BoxIcon::Critical;
        box.buttons = BoxButtons::Ok;
        platform().showBox(box);
        return;
    }
    showPreview(std::move(run), windowTitle);
}
