#pragma once
// Runs a report: reads the template, checks the selection and formulas against it, and
// reads every row through the program's open connection.  The result holds everything the
// layout needs, so preview, printer and PDF never go back to the database.
#include "report/reportformula.h"
#include "report/reporttemplate.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <memory>

struct Statement;

struct ReportRequest {
    QString templatePath;     // full path of the template file
    QString selection;        // selection formula ("" selects every row)
    QStringList formulas;     // "name = value" texts (empty entries are skipped)
    QStringList parameters;   // positional parameters of the data function
    QString title;            // window title
};

struct ReportRun {
    ReportTemplate tpl;
    QVector<QStringList> rows;        // one per row, columns as the template declares them
    QStringList formulaValues;        // one per declared formula
    QDateTime printedAt;              // the application clock when the rows were read
    QString title;
};

// A selection condition bound to a declared column.
struct BoundCondition {
    int column = -1;
    CompareOp op = CompareOp::Equal;
    ValueType type = ValueType::Text;
    QString value;                    // text, number text, or ISO date
};

// Checks each condition against the template's fields; a field the template does not
// declare, or a value of the wrong kind, is a ReportError.
QVector<BoundCondition> BindSelection(const QVector<SelectionCondition>& conds, const ReportSource& src);
// The one statement that reads the rows: fixed text built from the template's declared names,
// every value bound.
Statement ReportStatement(const ReportSource& src, const QVector<BoundCondition>& conds,
                          const QStringList& parameters);
// Everything above, then the rows; throws ReportError.
std::shared_ptr<ReportRun> RunReport(const ReportRequest& request);
