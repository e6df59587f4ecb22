/*
 * Reads a report request into a complete ReportRun. RunReport loads the template, parses the
 * formulas and the selection, and binds the selection to the template's declared fields. It then
 * checks the parameter count and the connection, and reads every row with the single statement
 * that ReportStatement builds. The checks that need no database come first, so a malformed request
 * fails before any query is sent. Values reach the query only as bound arguments, and the
 * statement text holds only names that the template declares.
 */
#include "report/reportengine.h"

#include "core/dberrors.h"
#include "core/platform.h"
#include "core/querylayer.h"

#include <QFileInfo>

namespace {

QString typeName(ValueType t)
{
    switch (t) {
    case ValueType::Number: return QStringLiteral("a number");
    case ValueType::Date: return QStringLiteral("a date");
    default: return QStringLiteral("a text");
    }
}

QString quoteIdent(const QString& name) { return u'"' + name + u'"'; }   // names are checked identifiers

} // namespace

// Resolves each condition's field to a declared column and checks the literal's kind against that
// column. A Number column takes a number, or a text that parses as a number once trimmed. A Date
// column takes only a Date literal. A Text column takes any literal, as written. For example,
// {t.age} = " 42 " binds "42", while {t.born} = "2020-01-01" on a Date column throws.
QVector<BoundCondition> BindSelection(const QVector<SelectionCondition>& conds, const ReportSource& src)
{
    QVector<BoundCondition> out;
    for (const SelectionCondition& c : conds) {
        const ReportField* f = src.field(c.field);
        if (!f)
            throw ReportError{QStringLiteral("The field {%1} is not known to this report.").arg(c.field)};
        BoundCondition b;
        b.column = f->column;
        b.op = c.op;
        b.type = src.columns[f->column].type;
        b.value = c.value.text;
        bool ok = true;
        // A Date literal on a Number column fails here too, because the last test needs a Text
        // literal whatever the conversion gave.
        if (b.type == ValueType::Number && c.value.type != ValueType::Number) {
            b.value.trimmed().toDouble(&ok);
            ok = ok && c.value.type == ValueType::Text;
        } else if (b.type == ValueType::Date) {
            ok = c.value.type == ValueType::Date;
        }
        if (!ok)
            throw ReportError{QStringLiteral("The field {%1} is compared with %2 where %3 is needed.")
                                  .arg(c.field, typeName(c.value.type), typeName(b.type))};
        if (b.type == ValueType::Number)
            b.value = b.value.trimmed();
        out.append(b);
    }
    return out;
}

// The function parameters take the first placeholders and each condition takes one more, in that
// order, so args lines up with the "?" marks of the finished text.
Statement ReportStatement(const ReportSource& src, const QVector<BoundCondition>& conds,
                          const QStringList& parameters)
{
    QStringList cols;
    for (const ReportColumn& c : src.columns)
        cols << QStringLiteral("r.") + quoteIdent(c.name) + QStringLiteral("::text");   // read as plain text
    QString text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
    QStringList args;
    if (!src.function.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < parameters.size(); ++i)
            marks << QStringLiteral("?");
        text += src.function + u'(' + marks.join(u',') + QStringLiteral(") WITH ORDINALITY AS r");
        args = parameters;
    } else {
        // The workstations' role reads no relation itself: the server hands the rows of a
        // report view or of this connection's work rows (sp_kv_rptRows).
        text += QStringLiteral("sp_kv_rptRows(NULL::") + src.view + QStringLiteral(") AS r");
    }
    QStringList where;
    for (const BoundCondition& c : conds) {
        const QString col = QStringLiteral("r.") + quoteIdent(src.columns[c.column].name);
        switch (c.type) {
        case ValueType::Text:
            // codes compare ignoring case and trailing blanks; a NULL reads as the empty text
            where << QStringLiteral("lower(rtrim(coalesce(%1::text, ''))) %2 lower(rtrim(?::text))")
                         .arg(col, c.op == CompareOp::Equal ? QStringLiteral("=") : QStringLiteral("<>"));
            break;
        // NotEqual on numbers and dates uses IS DISTINCT FROM, so a NULL column value counts as
        // different and keeps its row; <> would drop that row.
        case ValueType::Number:
            where << QStringLiteral("%1 %2 ?::numeric")
                         .arg(col, c.op == CompareOp::Equal ? QStringLiteral("=") : QStringLiteral("IS DISTINCT FROM"));
            break;
        case ValueType::Date:
            where << QStringLiteral("%1::date %2 ?::date")
                         .arg(col, c.op == CompareOp::Equal ? QStringLiteral("=") : QStringLiteral("IS DISTINCT FROM"));
            break;
        }
        args << c.value;
    }
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QStringList order;
    for (int c : src.order)
        order << QStringLiteral("r.") + quoteIdent(src.columns[c].name);
    // Ordinality keeps the function's own row sequence among rows whose order keys are equal.
    if (!src.function.isEmpty())
        order << QStringLiteral("r.ordinality");
    text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    Statement st = Sql(text, args);
    st.name = src.function.isEmpty() ? src.view : src.function;
    return st;
}

std::shared_ptr<ReportRun> RunReport(const ReportRequest& request)
{
    auto run = std::make_shared<ReportRun>();
    run->tpl = LoadTemplate(request.templatePath);
    run->title = request.title;
    const ReportTemplate& t = run->tpl;

    // Formulas first: they need no database, so a mistyped one fails before any read.
    run->formulaValues = t.formulaDefaults;
    bool needSpid = false;
    QVector<FormulaAssignment> assigned;
    for (const QString& text : request.formulas) {
        if (text.trimmed().isEmpty())
            continue;
        const FormulaAssignment f = ParseFormula(text);
        if (t.formulaIndex(f.name) < 0)
            throw ReportError{QStringLiteral("The formula field \"%1\" is not known to this report.").arg(f.name)};
        // Only an SQL_ProcessID formula needs the process number, so GetSpid runs at most once,
        // and only when a formula asks for it.
        needSpid = needSpid || f.processId;
        assigned.append(f);
    }
    const QVector<BoundCondition> conds = BindSelection(ParseSelection(request.selection), t.source);

    // For example, a source that declares 2 parameters but is given 3 throws "The report takes 2
    // parameter(s); 3 were given."
    if (request.parameters.size() != t.source.parameters)
        throw ReportError{QStringLiteral("The report takes %1 parameter(s); %2 were given.")
                              .arg(t.source.parameters).arg(request.parameters.size())};
    if (!IsConnected())
        throw ReportError{QStringLiteral("The report cannot read its data: the program is not connected to the database.")};

    if (needSpid) {
        const qint32 spid = GetSpid();
        if (spid == 0)
            throw ReportError{QStringLiteral("The process number of the connection cannot be read."), true};
        for (FormulaAssignment& f : assigned)
            if (f.processId)
                f.value = QString::number(spid);
    }
    // Values are stored by each formula's declared index only after the process number is filled
    // in; a name given twice keeps its last value.
    for (const FormulaAssignment& f : assigned)
        run->formulaValues[t.formulaIndex(f.name)] = f.value;

    if (!ExecSQLQuiet(ReportStatement(t.source, conds, request.parameters)))
        throw ReportError{QStringLiteral("The report's data could not be read: ") + gLastError,
                          IsConnectionLost(gLastState)};
    run->rows = ResultRows();
    // Rows shorter than the declared column count are padded with empty texts, so layout can index
    // any declared column of any row.
    const int width = int(t.source.columns.size());
    for (QStringList& row : run->rows)
        while (row.size() < width)
            row.append(QString());
    // This time feeds {printdate} and {printtime} in the layout.
    run->printedAt = AppNow();
    return run;
}
