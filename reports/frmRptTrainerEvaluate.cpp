/*
 * RunRangeScreen is the shared base: organisation, course and date-range combos wired into a
 * RunCascade that reads runs sorted by text and no batches, plus a check that a run is chosen.
 * frmRptTrainerEvaluate prints the trainer results filtered by organisation, course and run start
 * date. frmRptHrdfApp first confirms that the course still exists, then prints a series of report
 * pages. Which pages it prints depends on whether gData[3] equals "SBL", and each page gets its
 * own selection and procedure parameters. Both print only after ValidateData passes.
 */
#include "reports/frmRptTrainerEvaluate.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "report/report.h"
#include "reports/frmRptHRDF.h"
#include "reports/runcascade.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

RunRangeScreen::RunRangeScreen(const QString& screenName, const QString& title)
    : CriteriaScreen({.screenName = screenName, .title = title, .databaseLabels = true})
{
    lblOrgan->setText(QStringLiteral("Organisation "));
    cboCourse = addCombo("cboCourse", "lblCourse", "Course", &lblCourse);
    cboDateRange = addCombo("cboDateRange", "lblDateRange", "Date Range", &lblDateRange);
    // With Batches::None, runChosen returns before any batch query. The Setup leaves
    // selectFirstCourse and selectFirstRun at true, so a course and its first run are chosen
    // automatically.
    cascade = new RunCascade(this,
                             {.courseMode = QStringLiteral("IDDESC"), .runs = RunCascade::Runs::DateRange,
                              .batches = RunCascade::Batches::None},
                             cboOrgan, cboCourse, cboDateRange);
    // Numbered caption and tooltip entries; the numbers decide which text lands on which control.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblDateRange)
        .tooltip(5, cmdPrint).tooltip(6, cmdExit);
}

void RunRangeScreen::organisationChosen()
{
    cascade->organisationChosen();
}

bool RunRangeScreen::ValidateData()
{
    // Only the run combo is checked; a non-blank run text passes even if it holds no date.
    if (!IsBlank(cboDateRange->currentText()))
        return true;
    ShowMessage(MsgRequiredField, u' ' + lblDateRange->text());
    cboDateRange->setFocus();
    return false;
}

frmRptTrainerEvaluate::frmRptTrainerEvaluate()
    : RunRangeScreen(QStringLiteral("frmRptTrainerEvaluate"), QStringLiteral("Trainer Evaluation Transaction"))
{
    finishSetup();
}

void frmRptTrainerEvaluate::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    // RunStartDMY answers dd/mm/yyyy, read here with Qt's "MM" for months. An empty answer gives
    // an invalid QDate.
    const QDate start = QDate::fromString(cascade->RunStartDMY(), QStringLiteral("dd/MM/yyyy"));
    rpt.ReportProcParam(0) = gLanguage;   // the levels' texts
    // All three conditions must hold: organisation, course and run start date.
    PrintReport(QStringLiteral("trainerevaluatetrns.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_trainerresult.regisno"), OrganisationCode()),
                              SelectionEquals(QStringLiteral("kv_trainerresult.courseid"), cascade->CourseId()),
                              SelectionEqualsDate(QStringLiteral("kv_trainerresult.datestart"), start)}),
                QStringLiteral("Training Evaluation Transaction Report"));
}

frmRptHrdfApp::frmRptHrdfApp()
    : RunRangeScreen(QStringLiteral("frmRptHrdfApp"), QStringLiteral("Human Resource Development Fund Application Form"))
{
    finishSetup();
}

void frmRptHrdfApp::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    const QString org = OrganisationCode();
    const QString course = cascade->CourseId();
    // IDDETAIL with the course id reads that one course; a failed query ends printing without a
    // message here.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org, course, QStringLiteral("IDDETAIL")})))
        return;
    FetchRow();
    if (!gFound) {
        // The course was deleted since the list was read: say so rather than print nothing.
        ShowMessage(MsgNotFound, u' ' + lblCourse->text());
        return;
    }
    // busy lives until the function returns, spanning every page printed below.
    BusyScope busy;
    const QString start = cascade->RunStartDMY();
    const QString run = FundRunSelection(org, course, start);
    // The objectives pages filter by organisation and course only, not by run.
    const QString objectives = SelectionAnd({SelectionEquals(QStringLiteral("kv_courseobj.regisno"), org),
                                             SelectionEquals(QStringLiteral("kv_courseobj.courseid"), course)});
    // A run's page takes the user's language (its coded values come as texts), the
    // participant pages take the run, the cost pages the run and the language.
    enum class Args { Language, Run, RunLanguage, None };
    struct Page {
        const char* file;
        QString selection;
        Args args;
    };
    // "SBL" gives seven pages and anything else three; pages with an empty selection depend on
    // their procedure parameters alone.
    const QList<Page> pages = gData[3] == QStringLiteral("SBL")
        ? QList<Page>{{"sbl1.rpt", run, Args::Language}, {"sbl2.rpt", run, Args::Language},
                      {"sbl3.rpt", objectives, Args::None}, {"sbl4.rpt", objectives, Args::None},
                      {"sbl5.rpt", run, Args::Language}, {"sbl6.rpt", QString(), Args::Run},
                      {"sbl7.rpt", QString(), Args::RunLanguage}}
        : QList<Page>{{"prolus1.rpt", run, Args::Language}, {"prolus2.rpt", QString(), Args::Run},
                      {"prolus3.rpt", QString(), Args::RunLanguage}};
    for (const Page& page : pages) {
        // PrintReport resets the report control after each page: the parameters are set anew.
        if (page.args == Args::Language) {
            rpt.ReportProcParam(0) = gLanguage;
        } else if (page.args != Args::None) {
            rpt.ReportProcParam(0) = org;
            rpt.ReportProcParam(1) = course;
            rpt.ReportProcParam(2) = start;
            if (page.args == Args::RunLanguage)
                rpt.ReportProcParam(3) = gLanguage;
        }
        // Each page is printed with an empty title.
        PrintReport(QString::fromLatin1(page.file), page.selection, QString());
    }
}
