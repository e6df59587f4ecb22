/*
 * One criteria screen class serves two listings. The default constructor and frmRptCourseDetail
 * each pass a Listing to the protected constructor, which builds year and status combos and a
 * course list pair. Choosing an organisation refills the courses, the training-needs years and the
 * statuses. Printing requires a chosen course, then hands the chosen codes and report settings to
 * PrintWithWorkRows. Only the codes and settings are set on WorkRowPrint here; no clear or write
 * step is given.
 */
#include "reports/frmrpthrdapprove.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "reports/tnayears.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

frmrpthrdapprove::frmrpthrdapprove()
    : frmrpthrdapprove({.screenName = QStringLiteral("frmrpthrdapprove"),
                        .title = QStringLiteral("HRD Approval Listing Report"),
                        .reportFile = QStringLiteral("kv_hrdapprove.rpt")})
{
}

frmRptCourseDetail::frmRptCourseDetail()
    : frmrpthrdapprove({.screenName = QStringLiteral("frmRptCourseDetail"),
                        .title = QStringLiteral("Training Needs/Registration Report"),
                        .reportFile = QStringLiteral("kv_trainingcourse.rpt")})
{
}

// The report file is fixed per instance; the title goes to the window and later to the print
// title.
frmrpthrdapprove::frmrpthrdapprove(const Listing& listing)
    : CriteriaScreen({.screenName = listing.screenName, .title = listing.title}), reportFile_(listing.reportFile)
{
    cboYear = addCombo("cboYear", "lblYear", "Year", &lblYear);
    cboStatus = addCombo("cboStatus", "lblstatus", "Status", &lblstatus);
    courses = addPair({.kind = QStringLiteral("Course"), .availableCaption = QStringLiteral("Available Course"),
                       .selectedCaption = QStringLiteral("Selected Course"), .doubleClick = true});
    finishSetup();
}

// Courses chosen under one organisation are never printed under another: both lists start
// again with the new organisation's courses.
void frmrpthrdapprove::organisationChosen()
{
    // The code is read once and used for all three refills.
    const QString org = OrganisationCode();
    courses->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org, QString(), QStringLiteral("IDDESC3")})))
        FillList(courses->lstA);
    FillTnaYears(cboYear, org);
    FillReferenceCombo(QStringLiteral("TRAINSTATUS"), cboStatus, QStringLiteral("1"), true);
}

QString frmrpthrdapprove::StatusCode() const
{
    // Only the last character counts: an item ending "… R" gives "R", while an item ending in any
    // other letter, or an empty combo (right(1) gives ""), gives "ALL".
    const QString last = cboStatus->currentText().right(1);
    if (last == u"A" || last == u"P" || last == u"R")
        return last;
    return QStringLiteral("ALL");
}

void frmrpthrdapprove::cmdPrint_Click()
{
    if (!courses->requireChosen())
        return;
    const QString year = cboYear->currentText().trimmed();
    // The shown status text goes to the formula; the one-letter code goes to the parameters.
    const QString status = cboStatus->currentText().trimmed();
    const QString code = StatusCode();
    WorkRowPrint print;
    print.reportFile = reportFile_;
    print.title = windowTitle();
    print.codes = courses->selectedCodes(10);
    // The lambda captures this, so the organisation name and code are read when PrintWithWorkRows
    // calls it, not when Print is clicked. Year, status and code are copies taken at the click.
    print.settings = [this, year, status, code](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("companyname"), OrganisationName()},
                      {QStringLiteral("year"), year},
                      {QStringLiteral("status"), status}};
        // Parameter order: organisation, year, process number, user, status code.
        s.parameters = {OrganisationCode(), year, spid, gUserID, code};
        return s;
    };
    PrintWithWorkRows(print);
}
