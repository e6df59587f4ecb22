#pragma once
// The selection and formula texts that screens hand to the report engine, and helpers that
// build them with their quotes escaped.
//
// Selection:  condition { AND condition }     (an empty text selects every row)
//   condition: {table.field} = literal   or   {table.field} <> literal
//   literal:   "text" (a " inside doubled), 'text' (a ' inside doubled), a number such as
//              12 or -1.5, or Date(year, month, day)
// Formula:    name = literal   or   name = SQL_ProcessID   (the connection's process number)
//             The name ignores case; blanks around "=" are optional; a missing value is "".
// Anything else (OR, NOT, a function, a second comparison operator, text after the end) is
// refused with a ReportError that says where.
#include "report/reporttemplate.h"

#include <QDate>
#include <QString>
#include <QVector>

enum class CompareOp { Equal, NotEqual };

struct SelectionLiteral {
    ValueType type = ValueType::Text;   // Text, Number or Date
    QString text;                       // text or number as written
    QDate date;
};

struct SelectionCondition {
    QString field;                      // "table.field" as written
    CompareOp op = CompareOp::Equal;
    SelectionLiteral value;
};

QVector<SelectionCondition> ParseSelection(const QString& text);

struct FormulaAssignment {
    QString name;
    QString value;
    bool processId = false;             // the value is SQL_ProcessID
};

FormulaAssignment ParseFormula(const QString& text);

// Builders for screens.  Values may hold any character: quotes are escaped.
QString QuoteText(const QString& value);                                   // "value"
QString SelectionEquals(const QString& field, const QString& value);      // {field} = "value"
QString SelectionNotEquals(const QString& field, const QString& value);   // {field} <> "value"
QString SelectionEqualsNumber(const QString& field, qint64 value);        // {field} = 12
QString SelectionEqualsDate(const QString& field, const QDate& date);     // {field} = Date(y,m,d)
QString SelectionAnd(const QStringList& conditions);                       // joined by " AND "
QString FormulaText(const QString& name, const QString& value);           // name = "value"
