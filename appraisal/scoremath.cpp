// The appraisal screens' arithmetic (see scoremath.h).
#include "appraisal/scoremath.h"

#include <QRegularExpression>

#include <cmath>

namespace scoremath {

namespace {

// sign, integer digits, decimal digits, exponent of a number at the start of a text
struct DecimalParts {
    bool negative = false;
    QString intDigits;
    QString fracDigits;
    int exponent = 0;
};

const QRegularExpression& LeadingNumberPattern()
{
    // Matches leading blanks and tabs, a sign, digits, and an optional point with digits. An
    // exponent counts only right after a digit, so '5.e3' stops before the e while '.5e2' keeps
    // it.
    static const QRegularExpression re(
        QStringLiteral("^[ \\t]*([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:(?<=[0-9])[eE]([+-]?[0-9]+))?"));
    return re;
}

std::optional<DecimalParts> LeadingParts(const QString& text)
{
    const QRegularExpressionMatch m = LeadingNumberPattern().match(text);
    DecimalParts p;
    p.negative = m.captured(1) == QLatin1String("-");
    p.intDigits = m.captured(2);
    p.fracDigits = m.captured(3);
    // No digit on either side of the point, as in '-' or 'abc', means no number.
    if (p.intDigits.isEmpty() && p.fracDigits.isEmpty())
        return std::nullopt;
    if (m.hasCaptured(4)) {
        bool ok = false;
        p.exponent = m.captured(4).toInt(&ok);
        // An exponent too long for an int counts as 0.
        if (!ok)
            p.exponent = 0;
    }
    return p;
}

// Adds one to a string of decimal digits.
QString Increment(QString digits)
{
    // '199' becomes '200'; a run of nines grows a digit, so '99' becomes '100'.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

} // namespace

double N(const QString& text)
{
    const QRegularExpressionMatch m = LeadingNumberPattern().match(text);
    // Text with no leading number reads as 0. Otherwise only the matched prefix counts, so '12abc'
    // is 12, and a non-finite result also gives 0.
    if (m.captured(2).isEmpty() && m.captured(3).isEmpty())
        return 0;
    const double v = m.captured(0).trimmed().toDouble();
    return std::isfinite(v) ? v : 0;
}

QString D(double x)
{
    if (x == 0 || !std::isfinite(x))
        return QStringLiteral("0");
    // Fifteen significant digits, enough to turn 0.1 + 0.2, stored as 0.30000000000000004, back
    // into '0.3'.
    return QString::number(x, 'g', 15);
}

QString Pattern2(const QString& decimalText)
{
    const std::optional<DecimalParts> p = LeadingParts(decimalText);
    if (!p)
        return QStringLiteral("0.00");
    // All digits and where the decimal point falls among them.
    QString digits = p->intDigits + p->fracDigits;
    // The point moves by the exponent, and when it falls before the first digit zeros go in front:
    // '5e-3' becomes the digits '005' with the point at 0.
    qsizetype point = p->intDigits.size() + p->exponent;
    if (point < 0) {
        digits = QString(-point, u'0') + digits;
        point = 0;
    }
    if (digits.size() < point + 3)
        digits += QString(point + 3 - digits.size(), u'0');
    // Whole number of hundredths, then half away from zero on the next digit.
    QString hundredths = digits.left(point + 2);
    // Rounding works on the decimal digits, not on a double: '1.005' takes '100' and rounds up on
    // the 5 to '1.01'.
    if (digits[point + 2] >= u'5')
        hundredths = Increment(hundredths);
    while (hundredths.size() > 3 && hundredths[0] == u'0')
        hundredths.remove(0, 1);
    if (hundredths.size() < 3)
        hundredths = QString(3 - hundredths.size(), u'0') + hundredths;
    // A result of all zeros drops the sign, so '-0.001' gives '0.00'.
    const bool zero = hundredths.count(u'0') == hundredths.size();
    return (p->negative && !zero ? QStringLiteral("-") : QString()) + hundredths.left(hundredths.size() - 2)
        + u'.' + hundredths.right(2);
}

qint64 RoundHalfEven(double x)
{
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(x));   // the default rounding mode: to nearest, ties to even
}

void RunningSum::add(double x)
{
    // The sum so far is cut to 15 significant digits before each addition, so adding 0.1 and then
    // 0.2 carries on as 0.3.
    sum_ = N(D(sum_)) + x;
}

bool WeightagesTotalOne(const QStringList& texts)
{
    // An empty list never totals one, and the test is exact equality.
    if (texts.isEmpty())
        return false;
    RunningSum sum;
    for (const QString& t : texts)
        sum.add(t);
    return sum.value() == 1.0;
}

bool PercentagesTotal100(const QString& first, const QString& second)
{
    // Exact equality on the two numbers read; text with no leading number counts as 0.
    return N(first) + N(second) == 100.0;
}

TotalCaptions AppraisalTotals(int levelCount, const QStringList& scoreTexts, const QString& maxAnswer)
{
    TotalCaptions c;
    c.maximum = maxAnswer + u'%';
    RunningSum sum;
    for (const QString& t : scoreTexts)
        sum.add(t);
    // Levels times the number of scores: 5 levels and 2 scores give 10. When this is 0, total is
    // not set.
    const qint64 maxScore = static_cast<qint64>(levelCount) * scoreTexts.size();
    if (maxScore != 0)
        c.total = Pattern2(D(sum.value() / static_cast<double>(maxScore) * N(maxAnswer))) + u'%';
    return c;
}

} // namespace scoremath
