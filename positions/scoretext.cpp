/*
 * Turns typed text into a TypedScore. Empty, non-digit and over-100 text each give score 0 with a
 * refusal, and anything else gives the number.
 */
#include "positions/scoretext.h"

#include "core/texts.h"

#include <QRegularExpression>

TypedScore ReadScore(const QString& typed)
{
    const QString t = typed.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (t.isEmpty())
        return {.score = 0, .refusal = MsgRequiredField};
    if (!digits.match(t).hasMatch())
        return {.score = 0, .refusal = MsgNotNumeric};
    QString value = t;
    while (value.size() > 1 && value.startsWith(u'0'))
        value.remove(0, 1);
    // After the leading zeros are stripped, more than three digits means at least 1000. Such text
    // is refused without toInt, and 0085 reads as 85.
    const int score = value.size() > 3 ? 101 : value.toInt();
    if (score > 100)
        return {.score = 0, .refusal = MsgScoreOver100};
    return {.score = score, .refusal = QString()};
}
