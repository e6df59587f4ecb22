/*
 * Writes the codes a user chose as work rows under the connection's process number, prints the
 * report that reads them, and deletes the rows again. PrintWithWorkRows uses the statements given
 * in the WorkRowPrint, or else the sp_kv_InsDelRptTempID pair built here. It sets the shared
 * report object's formulas and parameters only after every row was written.
 */
#include "reports/workrowprint.h"

#include "core/callrows.h"
#include "core/platform.h"
#include "report/report.h"

Statement ClearRptTempID(const QString& spid)
{
    return Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL"), QString(), spid});
}

Statement WriteRptTempID(const QString& code, const QString& spid)
{
    return Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ADD"), code, spid});
}

bool PrintWithWorkRows(const WorkRowPrint& print)
{
    BusyScope busy;
    const qint32 n = GetSpid();
    if (n == 0)
        return false;   // the read showed its failure; nothing was written
    const QString spid = QString::number(n);
    const int connection = ConnectionGeneration();
    const auto clear = print.clear ? print.clear : ClearRptTempID;
    const auto write = print.write ? print.write : WriteRptTempID;

    if (!ExecSQL(clear(spid)))
        return false;
    // Every row's write in one statement; a row that fails writes none (its message names
    // it) and a report without that item is not shown.
    QVector<QStringList> rows;
    rows.reserve(print.codes.size());
    QString function;
    for (const QString& code : print.codes) {
        const Statement st = write(code, spid);
        // All writes call one function, so the last statement's name stands for the whole batch.
        // With no codes the name stays empty.
        function = st.name;
        rows.append(st.args);
    }
    const bool written = ExecRows(function, rows, print.codes);
    bool shown = false;
    if (written) {
        const ReportSettings s = print.settings ? print.settings(spid) : ReportSettings{};
        rpt.ResetReport();
        // Process-id formulas take the slots after the named ones. With two named formulas and one
        // process-id formula, slots 0, 1 and 2 are filled.
        int n = 0;
        for (const auto& [name, value] : s.formulas)
            rpt.ReportFormula(n++) = FormulaText(name, value);
        for (const QString& name : s.processIdFormulas)
            rpt.ReportFormula(n++) = name + QStringLiteral(" = SQL_ProcessID");
        for (int i = 0; i < s.parameters.size(); ++i)
            rpt.ReportProcParam(i) = s.parameters[i];
        shown = PrintReport(print.reportFile, s.selection, print.title);
    }
    if (ConnectionGeneration() == connection)
        ExecSQL(clear(spid));
    return shown;
}
