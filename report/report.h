#pragma once
// Report printing: the report control `rpt` of the main window and PrintReport.
//
// A printing screen:
//   rpt.ResetReport();
//   rpt.ReportFormula(0) = FormulaText("companyname", organisationName);
//   rpt.ReportProcParam(0) = organisationCode;
//   PrintReport("kv_trainingneeds2.rpt", "", "Employee Training Data");
// or passes a selection built with the helpers of report/reportformula.h:
//   PrintReport("trainprovider.rpt",
//               SelectionAnd({SelectionEquals("kv_trainingprovider.regisno", org),
//                             SelectionEquals("kv_trainingprovider.providerid", id)}),
//               "Training Provider Listing");
// PrintReport reads every row before it returns (work rows may be deleted right after),
// opens the preview maximised in the main window, and resets `rpt` whatever happened.
#include "report/reportformula.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QMdiArea;

// The report control: formula texts and data-function parameters for the next print.
class ReportControl {
public:
    // Clears every formula and parameter left from an earlier print.
    void ResetReport();
    // Formula field number `index` (from 0): a text "name = value".
    QString& ReportFormula(int index);
    // Parameter number `index` (from 0) of the report's data function.
    QString& ReportProcParam(int index);

    const QStringList& formulas() const { return formulas_; }
    const QStringList& procParams() const { return params_; }

private:
    QStringList formulas_;
    QStringList params_;
};

// The one report control of the program (the main window's).
extern ReportControl rpt;

// Runs the report file of the fixed folder's report folder with the selection formula (any
// value that converts to text) and the settings of `rpt`, and shows it in a preview window
// titled `windowTitle`.  A failure shows a critical box: its description, a line break and
// the full path of the report file (none when its cause has had its message: a lost
// connection).  `rpt` is reset afterwards in every case.  Answers whether the report was shown.
bool PrintReport(const QString& reportFile, const QVariant& selectionFormula, const QString& windowTitle);

// What one PrintReport call was handed, as the call received it (before `rpt` is reset).
struct PrintCall {
    QString reportFile;
    QString selection;
    QStringList formulas;
    QStringList parameters;
    QString windowTitle;
};

// Tests watch the prints: the observer runs at the start of every PrintReport call, while the
// caller's work rows are still stored, and before the report is read.  An empty function
// removes it.  The program sets none.
void SetPrintObserver(std::function<void(const PrintCall&)> observer);

// Where previews open: the main window's MDI area.  Without a host (or when it answers
// nullptr) a preview opens as a top-level window.
void SetReportHost(std::function<QMdiArea*()> host);
