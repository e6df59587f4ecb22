/*
 * Reads a run's start from a period item through SplitPeriod, and a typed text's leading decimal
 * number through one shared regular expression.
 */
#include "scheduling/runkeys.h"

#include "core/dates.h"

#include <QRegularExpression>

QString PeriodStart(const QString& periodItem)
{
    const auto period = SplitPeriod(periodItem);
    return period ? period->start : periodItem.trimmed();
}

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}
