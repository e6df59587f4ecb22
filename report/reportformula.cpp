/*
 * Parses the selection and formula texts that screens hand to the report engine, and builds such
 * texts with their quotes escaped. One Scanner walks a text by position: it skips blanks before
 * each token, matches words case-insensitively at word boundaries, and reads literals. Any failure
 * throws a ReportError giving the kind of text, the 1-based character position and the whole text.
 * ParseSelection reads {table.field} comparisons joined by AND, and ParseFormula reads one name =
 * value. The builders produce texts that these parsers read back.
 */
#include "report/reportformula.h"

namespace {

class Scanner {
public:
    Scanner(const QString& text, const QString& what) : s_(text), what_(what) {}

    // Positions are reported from 1, so a failure at pos_ 0 reads "at character 1".
    [[noreturn]] void fail(const QString& msg) const
    {
        throw ReportError{QStringLiteral("Error in the %1 at character %2: %3.\n%4")
                              .arg(what_).arg(pos_ + 1).arg(msg, s_)};
    }
    void blanks()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    bool atEnd()
    {
        blanks();
        return pos_ >= s_.size();
    }
    QChar peek()
    {
        blanks();
        return pos_ < s_.size() ? s_[pos_] : QChar();
    }
    // A token that begins with a letter must not be followed by a letter, digit or underscore, so
    // "AND" does not match the start of "ANDERSON".
    bool accept(const QString& token)
    {
        blanks();
        if (s_.mid(pos_, token.size()).compare(token, Qt::CaseInsensitive) != 0)
            return false;
        // a word must end at a word boundary
        if (token[0].isLetter() && pos_ + token.size() < s_.size()
            && (s_[pos_ + token.size()].isLetterOrNumber() || s_[pos_ + token.size()] == u'_'))
            return false;
        pos_ += token.size();
        return true;
    }
    void expect(const QString& token, const QString& what)
    {
        if (!accept(token))
            fail(QStringLiteral("%1 expected").arg(what));
    }
    // Returns an empty text, without moving, when no letter, digit or underscore follows the
    // blanks.
    QString word()
    {
        blanks();
        const int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_'))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }
    // Called with pos_ on the opening quote. The same quote character doubled stands for one quote
    // inside, so 'O''Neil' reads O'Neil. A literal with no closing quote fails at the end of the
    // text.
    QString quoted()
    {
        const QChar q = s_[pos_++];
        QString out;
        for (;;) {
            if (pos_ >= s_.size())
                fail(QStringLiteral("the text literal has no closing %1").arg(q));
            if (s_[pos_] == q) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == q) {
                    out += q;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return out;
            }
            out += s_[pos_++];
        }
    }
    // Accepts an optional sign, digits, and an optional dot followed by more digits, with at least
    // one digit overall. So "-.5" and "12." pass, while "-" and "." fail. The text is returned as
    // written.
    QString number()
    {
        blanks();
        const int start = pos_;
        if (pos_ < s_.size() && (s_[pos_] == u'-' || s_[pos_] == u'+'))
            ++pos_;
        int digits = 0;
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_, ++digits;
        if (pos_ < s_.size() && s_[pos_] == u'.') {
            ++pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_, ++digits;
        }
        if (digits == 0)
            fail(QStringLiteral("a number expected"));
        return s_.mid(start, pos_ - start);
    }
    int wholeNumber(const QString& what)
    {
        blanks();
        const int start = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_;
        // At most four digits, so an overlong year is refused before QDate sees it; a sign is not
        // accepted.
        if (pos_ == start || pos_ - start > 4)
            fail(QStringLiteral("the %1 of the date must be a whole number").arg(what));
        return s_.mid(start, pos_ - start).toInt();
    }

    // The first character chooses the kind: a quote starts a text, a digit, sign or dot starts a
    // number, and the word Date starts Date(y,m,d). A date must be a valid calendar day with a
    // year from 1000, so Date(2023,2,29) fails. Its text is the ISO form: Date(2024,3,5) gives
    // "2024-03-05".
    SelectionLiteral literal()
    {
        SelectionLiteral lit;
        const QChar c = peek();
        if (c == u'"' || c == u'\'') {
            lit.type = ValueType::Text;
            lit.text = quoted();
        } else if (c.isDigit() || c == u'-' || c == u'+' || c == u'.') {
            lit.type = ValueType::Number;
            lit.text = number();
        } else if (accept(QStringLiteral("Date"))) {
            expect(QStringLiteral("("), QStringLiteral("\"(\" after Date"));
            const int y = wholeNumber(QStringLiteral("year"));
            expect(QStringLiteral(","), QStringLiteral("\",\" between the parts of the date"));
            const int m = wholeNumber(QStringLiteral("month"));
            expect(QStringLiteral(","), QStringLiteral("\",\" between the parts of the date"));
            const int d = wholeNumber(QStringLiteral("day"));
            expect(QStringLiteral(")"), QStringLiteral("\")\" closing the date"));
            lit.type = ValueType::Date;
            lit.date = QDate(y, m, d);
            if (!lit.date.isValid() || y < 1000)
                fail(QStringLiteral("Date(%1,%2,%3) is not a date").arg(y).arg(m).arg(d));
            lit.text = lit.date.toString(Qt::ISODate);
        } else if (c.isNull()) {
            fail(QStringLiteral("a value expected at the end"));
        } else {
            fail(QStringLiteral("a quoted text, a number or Date(y,m,d) expected"));
        }
        return lit;
    }

    int pos() const { return pos_; }
    void setPos(int p) { pos_ = p; }

private:
    QString s_;
    QString what_;
    int pos_ = 0;
};

// Removes any braces inside the name and wraps it in one pair, so a field name cannot close its
// braces early.
QString escapeField(const QString& field)
{
    QString f = field;
    f.remove(u'{').remove(u'}');
    return u'{' + f + u'}';
}

} // namespace

// An empty or all-blank text gives no conditions, which selects every row. Each field is kept as
// table.field without its braces.
QVector<SelectionCondition> ParseSelection(const QString& text)
{
    QVector<SelectionCondition> out;
    Scanner sc(text, QStringLiteral("selection formula"));
    if (sc.atEnd())
        return out;
    for (;;) {
        SelectionCondition cond;
        sc.expect(QStringLiteral("{"), QStringLiteral("a field such as {table.field}"));
        const QString table = sc.word();
        if (table.isEmpty())
            sc.fail(QStringLiteral("a table name expected"));
        sc.expect(QStringLiteral("."), QStringLiteral("\".\" between table and field"));
        const QString field = sc.word();
        if (field.isEmpty())
            sc.fail(QStringLiteral("a field name expected"));
        sc.expect(QStringLiteral("}"), QStringLiteral("\"}\" closing the field"));
        cond.field = table + u'.' + field;
        if (sc.accept(QStringLiteral("<>")))
            cond.op = CompareOp::NotEqual;
        else if (sc.accept(QStringLiteral("=")))
            cond.op = CompareOp::Equal;
        else
            sc.fail(QStringLiteral("\"=\" or \"<>\" expected"));
        cond.value = sc.literal();
        out.append(cond);
        if (sc.atEnd())
            return out;
        // Only AND or the end may follow a condition. The next word is read and the position
        // restored, so for {a.b} = 1 OR {a.c} = 2 the error names "OR" and points at its start.
        if (!sc.accept(QStringLiteral("AND"))) {
            const int p = sc.pos();
            const QString w = sc.word();
            sc.setPos(p);
            if (!w.isEmpty())
                sc.fail(QStringLiteral("\"%1\" is not allowed here; conditions are joined by AND").arg(w));
            sc.fail(QStringLiteral("AND or the end of the selection expected"));
        }
    }
}

FormulaAssignment ParseFormula(const QString& text)
{
    Scanner sc(text, QStringLiteral("formula"));
    FormulaAssignment f;
    f.name = sc.word();
    // The name is a word that does not begin with a digit, so "2x = 1" and "= 1" both fail here.
    if (f.name.isEmpty() || f.name[0].isDigit())
        sc.fail(QStringLiteral("a formula name expected"));
    sc.expect(QStringLiteral("="), QStringLiteral("\"=\" after the formula name"));
    if (sc.atEnd())
        return f;   // "Year = " with an empty list: the empty text
    const QChar c = sc.peek();
    // A quote, digit, sign or dot means a text or number literal. Otherwise the value is the word
    // SQL_ProcessID, which leaves the value empty for RunReport to fill, or else whatever
    // literal() reads.
    if (c == u'"' || c == u'\'' || c.isDigit() || c == u'-' || c == u'+' || c == u'.') {
        f.value = sc.literal().text;
    } else if (sc.accept(QStringLiteral("SQL_ProcessID"))) {
        f.processId = true;
    } else {
        const SelectionLiteral lit = sc.literal();   // Date(...) or a clear error
        f.value = lit.text;
    }
    if (!sc.atEnd())
        sc.fail(QStringLiteral("text after the value"));
    return f;
}

// Doubles each double quote and wraps the whole text, so say "hi" becomes "say ""hi""", which
// quoted() reads back unchanged.
QString QuoteText(const QString& value)
{
    QString v = value;
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QString SelectionEquals(const QString& field, const QString& value)
{
    return escapeField(field) + QStringLiteral(" = ") + QuoteText(value);
}

QString SelectionNotEquals(const QString& field, const QString& value)
{
    return escapeField(field) + QStringLiteral(" <> ") + QuoteText(value);
}

QString SelectionEqualsNumber(const QString& field, qint64 value)
{
    return escapeField(field) + QStringLiteral(" = ") + QString::number(value);
}

// Month and day are padded to two digits, so 5 March 2024 gives Date(2024,03,05), which
// wholeNumber accepts.
QString SelectionEqualsDate(const QString& field, const QDate& date)
{
    return escapeField(field) + QStringLiteral(" = Date(%1,%2,%3)")
        .arg(date.year()).arg(date.month(), 2, 10, QChar(u'0')).arg(date.day(), 2, 10, QChar(u'0'));
}

// Blank conditions are dropped, so an empty or all-blank list gives "" and selects every row.
QString SelectionAnd(const QStringList& conditions)
{
    QStringList parts;
    for (const QString& c : conditions)
        if (!c.trimmed().isEmpty())
            parts << c;
    return parts.join(QStringLiteral(" AND "));
}

// The value is always quoted, so even digits pass to the report as a text literal.
QString FormulaText(const QString& name, const QString& value)
{
    return name + QStringLiteral(" = ") + QuoteText(value);
}
