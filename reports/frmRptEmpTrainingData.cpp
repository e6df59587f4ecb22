/*
 * Two screens print training data through PrintWithWorkRows, which writes the chosen codes as work
 * rows before the report runs. The employee screen uses one procedure for every step and picks the
 * action by its last argument: SELEMP lists, DEL clears a process number's rows, ADD writes one
 * employee, and RPT is the report's own mode. The cost centre and year screen lists cost centres
 * and levels through a second procedure. It keeps the organisation code it listed them for and
 * writes the chosen levels through sp_kv_InsDelRptTempID.
 */
#include "reports/frmRptEmpTrainingData.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "reports/itemname.h"
#include "reports/tnayears.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Shared by the list, clear, write and report steps; only the mode argument changes between them.
const QString kEmployeeProc = QStringLiteral("sp_kv_rpt_EmployeeTrainingData");
// Lists both cost centres (mode FIN) and levels (mode LEVEL) for the second screen.
const QString kLevelProc = QStringLiteral("sp_kv_rpt_EmployeeTrainingData_CostCentre_Year");

} // namespace

frmRptEmpTrainingData::frmRptEmpTrainingData()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptEmpTrainingData"),
                      .title = QStringLiteral("Employee Training Data Report")})
{
    employees = addPair({.kind = QStringLiteral("Emp"), .availableCaption = QStringLiteral("Available Employee"),
                         .selectedCaption = QStringLiteral("Selected Employee"), .kindOnMovers = false,
                         .doubleClick = true});
    employees->cmdAdd1->setObjectName(QStringLiteral("cmdGrpAdd1"));
    employees->cmdAddAll->setObjectName(QStringLiteral("cmdGrpAddAll"));
    employees->cmdRemove1->setObjectName(QStringLiteral("cmdGrpRemove1"));
    employees->cmdRemoveAll->setObjectName(QStringLiteral("cmdGrpRemoveAll"));
    finishSetup();
}

// Employees chosen for one organisation are never printed with another's code: both lists
// start again.
void frmRptEmpTrainingData::organisationChosen()
{
    employees->clear();
    // Arguments: organisation, current user, an empty process number slot, mode SELEMP.
    if (ExecSQL(Proc(kEmployeeProc, {OrganisationCode(), gUserID, QString(), QStringLiteral("SELEMP")})))
        FillList(employees->lstA);
}

void frmRptEmpTrainingData::cmdPrint_Click()
{
    // Printing stops when requireChosen reports that no employee is chosen.
    if (!employees->requireChosen())
        return;
    // The code is read once, so the clear, write and settings callbacks all use the same
    // organisation.
    const QString org = OrganisationCode();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_EmployeeTrainingData.rpt");
    print.title = windowTitle();
    print.codes = employees->selectedCodes(10, QStringLiteral("L"));
    // Clear deletes this process number's earlier rows, with an empty employee and mode DEL. Write
    // then adds one row for each chosen code with mode ADD.
    print.clear = [org](const QString& spid) { return Proc(kEmployeeProc, {org, QString(), spid, QStringLiteral("DEL")}); };
    print.write = [org](const QString& emp, const QString& spid) {
        return Proc(kEmployeeProc, {org, emp, spid, QStringLiteral("ADD")});
    };
    print.settings = [this, org](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("companyname"), OrganisationName()}};
        // The report runs the same procedure in RPT mode with a single space where write puts the
        // employee code.
        s.parameters = {org, QStringLiteral(" "), spid, QStringLiteral("RPT")};
        return s;
    };
    PrintWithWorkRows(print);
}

frmRptEmpTrainingData2::frmRptEmpTrainingData2()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptEmpTrainingData2"),
                      .title = QStringLiteral("Employee Training Data (Cost Center and Year)")})
{
    cboCostCentre = addCombo("cboCostCentre", "SSPanel5", "Cost Center", &SSPanel5);
    cboYear = addCombo("cboYear", "lblYear", "Year", &lblYear);
    levels = addPair({.kind = QStringLiteral("Level"), .availableCaption = QStringLiteral("Available Level"),
                      .selectedCaption = QStringLiteral("Selected Level"), .availableLabel = QStringLiteral("SSPanel2"),
                      .selectedLabel = QStringLiteral("SSPanel3"), .doubleClick = true});
    finishSetup();
}

// Levels chosen for one organisation are never printed with another's code: both lists start
// again.
void frmRptEmpTrainingData2::organisationChosen()
{
    // Stored so that Print passes the same code the cost centres and levels were listed for,
    // instead of reading the combo again.
    organisation_ = OrganisationCode();
    // Six arguments: the stored organisation, three empty slots, the user, and the mode.
    const auto list = [this](const char* mode) {
        return Proc(kLevelProc, {organisation_, QString(), QString(), QString(), gUserID, QString::fromLatin1(mode)});
    };
    cboCostCentre->clear();
    if (ExecSQL(list("FIN")))
        FillCombo(cboCostCentre, true);
    FillTnaYears(cboYear, organisation_);
    // The levels are cleared only after the cost centre and year lists are refilled, and are then
    // reloaded for the new organisation.
    levels->clear();
    if (ExecSQL(list("LEVEL")))
        FillList(levels->lstA);
}

void frmRptEmpTrainingData2::cmdPrint_Click()
{
    if (!levels->requireChosen())
        return;
    // The whole combo text is kept. ItemName turns it into the CostCenter formula, and its last
    // ten characters, trimmed, become the cost centre code parameter.
    const QString costCentre = cboCostCentre->currentText();
    // Trimmed so padding in the combo text reaches neither the Year formula nor the year
    // parameter.
    const QString year = cboYear->currentText().trimmed();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_EmployeeTrainingData(CostCenterYear).rpt");
    print.title = windowTitle();
    print.codes = levels->selectedCodes(10);
    // Levels go to the shared temporary ID rows. DEL with an empty code clears the process
    // number's rows, and ADD writes one level per chosen code.
    print.clear = [](const QString& spid) {
        return Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid});
    };
    print.write = [](const QString& level, const QString& spid) {
        return Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ADD"), level, spid});
    };
    print.settings = [this, costCentre, year](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("CompanyName"), OrganisationName()},
                      {QStringLiteral("CostCenter"), ItemName(costCentre)},
                      {QStringLiteral("Year"), year}};
        // Parameter order: the stored organisation, cost centre code, year, spid, a single space,
        // RPT.
        s.parameters = {organisation_, costCentre.right(10).trimmed(), year, spid, QStringLiteral(" "),
                        QStringLiteral("RPT")};
        return s;
    };
    PrintWithWorkRows(print);
}
