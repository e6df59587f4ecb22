/*
 * Prints competency or objective appraisals for chosen employees within one revision year and
 * period of the organisation. Choosing an organisation reloads the employees and revision years,
 * and choosing a year reloads its periods. On print, the radio buttons pick one DevTransKind.
 * PrintWithWorkRows then gets closures that clear and write that kind's work table through its
 * procedure, and a selection that limits the report to this session's rows.
 */
#include "reports/frmRptDevTrans.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The work table of one report kind: its insert-and-delete procedure, file and title.
struct DevTransKind {
    QString procedure;
    QString table;
    QString reportFile;
    QString title;
};

// Each kind pairs its procedure with the work table whose reportid the selection formula filters.
const DevTransKind kCompetency{QStringLiteral("sp_kv_InsDelTempEmpComp"), QStringLiteral("kv_tempempcomp"),
                               QStringLiteral("devtrncomp.rpt"), QStringLiteral("Competency Transaction Report")};
const DevTransKind kObjective{QStringLiteral("sp_kv_InsDelTempEmpObj"), QStringLiteral("kv_tempempobj"),
                              QStringLiteral("devtrnobj.rpt"), QStringLiteral("Objective Transaction Report")};

} // namespace

frmRptDevTrans::frmRptDevTrans()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptDevTrans"),
                      .title = QStringLiteral("Development Transaction Report"), .cancelButton = true,
                      .databaseLabels = true})
{
    cboRevYear = addCombo("cboRevYear", "lblRevYear", "Revision Year", &lblRevYear);
    cboRevPeriod = addCombo("cboRevPeriod", "lblRevPeriod", "Revision Period", &lblRevPeriod);
    // Both radio buttons share one parent, so Qt makes them exclusive. Competency starts checked,
    // so a kind is chosen from the start.
    auto* kinds = new QWidget(this);
    auto* row = new QHBoxLayout(kinds);
    row->setContentsMargins(0, 0, 0, 0);
    optComp = new QRadioButton(QStringLiteral("Competency"), kinds);
    optComp->setObjectName(QStringLiteral("optComp"));
    optObj = new QRadioButton(QStringLiteral("Objective"), kinds);
    optObj->setObjectName(QStringLiteral("optObj"));
    optComp->setChecked(true);
    row->addWidget(optComp);
    row->addWidget(optObj);
    row->addStretch();
    // With no caption panel, column 0 of this row stays empty.
    addRow(nullptr, kinds);
    // The lists are lstAEmp and lstSEmp, while the movers keep their plain names.
    employees = addPair({.kind = QStringLiteral("Emp"), .availableCaption = QStringLiteral("Available Employee"),
                         .selectedCaption = QStringLiteral("Selected Employee"), .kindOnMovers = false});
    // Choosing a year reloads that year's periods.
    OnChoose(cboRevYear, this, &frmRptDevTrans::FillRevisionPeriods);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblRevYear).caption(4, lblRevPeriod)
        .caption(5, optComp).caption(6, optObj).caption(7, employees->lblA).caption(8, employees->lblS)
        .tooltip(9, cmdPrint).tooltip(10, cmdCancel).tooltip(11, cmdExit);
    finishSetup();
}

void frmRptDevTrans::Initialize()
{
    cboRevYear->clear();
    cboRevPeriod->clear();
    employees->clear();
}

// The organisation's employees and revision years (newest first, the first chosen).
void frmRptDevTrans::organisationChosen()
{
    // All three are emptied first, so a failing query shows nothing rather than the previous
    // organisation's data.
    Initialize();
    const QString org = OrganisationCode();
    if (ExecSQL(Proc(QStringLiteral("sp_jy_SelRptDevTrans"), {QStringLiteral("SEL_AVAILABLEEMP"), org})))
        FillList(employees->lstA);
    // The years are read with year "0" and mode "DISTINCT"; the periods come later, once a year is
    // chosen.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRevision"), {org, QString(), QStringLiteral("0"), QStringLiteral("DISTINCT")})))
        FillCombo(cboRevYear, true);
}

void frmRptDevTrans::FillRevisionPeriods()
{
    // The periods are cleared first, so a failed query leaves none. The query takes the trimmed
    // year and mode "IDDESC".
    cboRevPeriod->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRevision"),
                     {OrganisationCode(), QString(), cboRevYear->currentText().trimmed(), QStringLiteral("IDDESC")})))
        FillCombo(cboRevPeriod, true);
}

// Cancel reloads the organisation's data, which also empties the selection and the year and period
// choices.
void frmRptDevTrans::cmdCancel_Click() { organisationChosen(); }

// The chosen employees, then the revision year and period (a print without them would list
// nothing).
bool frmRptDevTrans::ValidateData()
{
    // && stops at the first failure, so the employee check comes first and only one message shows.
    return employees->requireChosen() && RequireChosen({{cboRevYear, lblRevYear}, {cboRevPeriod, lblRevPeriod}});
}

void frmRptDevTrans::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    // kind refers to one of the namespace constants, which live for the whole program, so the
    // closures may hold it by reference.
    const DevTransKind& kind = optComp->isChecked() ? kCompetency : kObjective;
    const QString org = OrganisationCode();
    const QString year = cboRevYear->currentText().trimmed();
    const QString period = CodeRight(cboRevPeriod->currentText(), 10);
    WorkRowPrint print;
    print.reportFile = kind.reportFile;
    print.title = kind.title;
    // The employee ids are the first 10 characters of each selected item.
    print.codes = employees->selectedCodes(10, QStringLiteral("L"));
    // "DEL" with the spid empties this session's rows; each "ADD" writes one employee's rows.
    print.clear = [&kind](const QString& spid) {
        return Proc(kind.procedure, {QStringLiteral("DEL"), spid, QString(), QStringLiteral("0"), QString(), QString(), QString()});
    };
    // org, year and period are captured by reference, so this closure is usable only until this
    // method returns.
    print.write = [&](const QString& emp, const QString& spid) {
        return Proc(kind.procedure, {QStringLiteral("ADD"), spid, org, year, period, emp, gLanguage});
    };
    print.settings = [&kind](const QString& spid) {
        ReportSettings s;
        // For spid 57 and the competency kind, this gives {kv_tempempcomp.reportid} = 57.
        s.selection = QStringLiteral("{%1.reportid} = %2").arg(kind.table, spid);
        return s;
    };
    PrintWithWorkRows(print);
}
