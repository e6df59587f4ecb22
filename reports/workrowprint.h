#pragma once
// The print of a report that reads work rows: the items a user chose are written under the
// connection's process number, the report reads them, and they are deleted again.
//
//   WorkRowPrint print;
//   print.reportFile = "kv_trainingatt.rpt";
//   print.title = windowTitle();
//   print.codes = pair->selectedCodes(10, "L");          // one work row per code, in order
//   print.settings = [&](const QString& spid) {           // formulas, parameters, selection
//       ReportSettings s;
//       s.formulas = {{"Course", courseName}, {"OrganName", OrganisationName()}};
//       s.parameters = {OrganisationCode(), courseId, start, batch, spid, "RPT"};
//       return s;
//   };
//   PrintWithWorkRows(print);
//
// The steps: read the process number (a failure, or 0, stops with nothing done); delete its
// rows (rows an interrupted print left are never printed); write one row per code, all in one
// statement (ExecRows: a write that fails writes none, its message names the code, nothing is
// printed); reset `rpt`, set
// the formulas (FormulaText: quotes inside a value cannot break one) and the parameters; call
// PrintReport; then delete the rows again, on every path after the first delete, unless the
// connection was lost meanwhile: the rows belonged to the connection that wrote them and went
// with it, and the new connection's process number is another.
//
// By default the rows go to kv_rpttempid through sp_kv_InsDelRptTempID ('ADD', code, n) and
// ('DEL', '', n); a report with its own work table gives its own statements.
#include "core/querylayer.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct ReportSettings {
    QVector<QPair<QString, QString>> formulas;   // name, value; set as ReportFormula(0, 1, ...)
    QStringList processIdFormulas;               // then "name = SQL_ProcessID" for each name
    QStringList parameters;                      // ReportProcParam(0, 1, ...)
    QString selection;                           // the selection formula ("" selects every row)
};

struct WorkRowPrint {
    QString reportFile;
    QString title;
    QStringList codes;
    // The settings of the print; `spid` is the process number as text.
    std::function<ReportSettings(const QString& spid)> settings;
    // The delete of every row of the process number, and the write of one row: a call of
    // one function (Proc) whose rows go together in one statement.
    std::function<Statement(const QString& spid)> clear;
    std::function<Statement(const QString& code, const QString& spid)> write;
};

// sp_kv_InsDelRptTempID('DEL', '', spid) and ('ADD', code, spid).
Statement ClearRptTempID(const QString& spid);
Statement WriteRptTempID(const QString& code, const QString& spid);

// Runs the print; answers whether the report was shown.
bool PrintWithWorkRows(const WorkRowPrint& print);
