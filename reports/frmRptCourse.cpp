/*
 * Two criteria screens pass their choices straight to a report as formulas and procedure
 * parameters, with no work rows. frmRptCourse offers a month, led by an all-months item, and a
 * year; frmRptTrainingPlan offers a year only. Both fill their combos after finishSetup() from the
 * server-set application date. Both print through the shared rpt object, which is reset before
 * each print so earlier settings do not carry over.
 */
#include "reports/frmRptCourse.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "report/report.h"
#include "reports/itemname.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmRptCourse::frmRptCourse()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptCourse"), .title = QStringLiteral("Course Report"),
                      .databaseLabels = true, .clearHintOnExit = true})
{
    cboMonth = addCombo("cboMonth", "lblMonth", "month", &lblMonth);
    cboYear = addCombo("cboYear", "lblYear", "year", &lblYear);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblMonth).caption(4, lblYear)
        .tooltip(5, cmdPrint).tooltip(6, cmdExit);
    finishSetup();

    // The months, the current one chosen (the application clock, set from the server), and the
    // all-months item in front of them.
    FillReferenceCombo(QStringLiteral("MONTH"), cboMonth, QStringLiteral("1"), false);
    GetServerDate(103);
    const QDate today = AppNow().date();
    // The month number is looked for in the last 10 characters of each item; e.g. 7 marks the
    // seventh month.
    LocateComboItem(cboMonth, QString::number(today.month()), 10, QStringLiteral("R"));
    // The all-months item is added only when months were filled and the lookup succeeded.
    // Inserting at index 0 shifts the current index with it, so the current month stays chosen.
    if (cboMonth->count() > 0 && ExecSQL(Proc(QStringLiteral("sp_ox_selReference"),
                                              {QStringLiteral("ALLMONTH"), QStringLiteral("1"), gLanguage}))) {
        FetchRow();
        cboMonth->insertItem(0, gData[1]);
    }
    const int y = today.year();
    // The seven years run y, y + 1, then y - 1 back to y - 5. The current year is then chosen by
    // its text.
    for (const int year : {y, y + 1, y - 1, y - 2, y - 3, y - 4, y - 5})
        cboYear->addItem(QString::number(year));
    cboYear->setCurrentText(QString::number(y));
}

void frmRptCourse::cmdPrint_Click()
{
    // The busy state is held until the method returns.
    BusyScope busy;
    const QString month = cboMonth->currentText();
    rpt.ResetReport();
    // The month goes in twice: its name for the heading formula, and its code (the last 10
    // characters) for MonthID and the procedure.
    rpt.ReportFormula(0) = FormulaText(QStringLiteral("Month"), ItemName(month));
    rpt.ReportFormula(1) = QStringLiteral("Year = ") + cboYear->currentText();
    rpt.ReportFormula(2) = FormulaText(QStringLiteral("OrganName"), OrganisationName());
    rpt.ReportFormula(3) = FormulaText(QStringLiteral("MonthID"), month.right(10).trimmed());
    // The parameters go in this order: organisation, month code, year, language.
    rpt.ReportProcParam(0) = OrganisationCode();
    rpt.ReportProcParam(1) = month.right(10).trimmed();
    rpt.ReportProcParam(2) = cboYear->currentText();
    rpt.ReportProcParam(3) = gLanguage;
    PrintReport(QStringLiteral("kv_course.rpt"), QString(), windowTitle());
}

frmRptTrainingPlan::frmRptTrainingPlan()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptTrainingPlan"),
                      .title = QStringLiteral("Overall Training Plan Report"), .databaseLabels = true,
                      .clearHintOnExit = true})
{
    cboYear = addCombo("cboYear", "lblYear", "Year", &lblYear);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(4, lblYear).tooltip(5, cmdPrint).tooltip(6, cmdExit);
    finishSetup();

    // Two years back and one ahead, kept in the order of their text, the current one chosen.
    GetServerDate(103);
    const int y = AppNow().date().year();
    QStringList years;
    // sort() orders the years as text, which for four-digit years matches numeric order. So y, y +
    // 1, y - 1, y - 2 become y - 2, y - 1, y, y + 1.
    for (const int year : {y, y + 1, y - 1, y - 2})
        years << QString::number(year);
    years.sort();
    cboYear->addItems(years);
    cboYear->setCurrentText(QString::number(y));
}

void frmRptTrainingPlan::cmdPrint_Click()
{
    BusyScope busy;
    rpt.ResetReport();
    // Only the organisation and the year reach the report; no formulas are set after the reset.
    rpt.ReportProcParam(0) = OrganisationCode();
    rpt.ReportProcParam(1) = cboYear->currentText();
    PrintReport(QStringLiteral("kv_traningPlan.rpt"), QString(), windowTitle());
}
