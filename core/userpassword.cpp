#include "core/userpassword.h"

#include "core/globals.h"
#include "core/querylayer.h"
#include "core/scrambler.h"

#include <QRegularExpression>

std::optional<quint32> ParsePasswordKey(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint32 key = t.toUInt(&ok);
    return ok ? std::optional<quint32>(key) : std::nullopt;
}

std::optional<UserRow> ReadUserRow(const QString& userId)
{
    Statement st = Proc(QStringLiteral("sp_ox_selusers"), {userId, QStringLiteral("ID")});
    st.keepBlanks = true;    // a scrambled password may begin or end with a blank
    if (!ExecSQL(st))
        return std::nullopt;
    FetchRow();
    if (!gFound)
        return std::nullopt;
    UserRow row;
    row.password = gData[3];
    row.key = ParsePasswordKey(gData[4]);
    row.access = gData[6].trimmed();
    row.disabled = gData[8].trimmed();
    return row;
}

quint32 TimeOfDayKey(const QTime& time)
{
    return (QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second()))
        .toUInt();
}

std::optional<ScrambledPassword> ScrambleNewPassword(const QString& password, QTime time)
{
    for (int i = 0; i < 24 * 60 * 60; ++i, time = time.addSecs(1)) {
        const quint32 key = TimeOfDayKey(time);
        if (key == 0)
            continue;
        const QString text = EncryptString(password, key);
        if (!text.contains(u'"') && !text.contains(QChar(0)))
            return ScrambledPassword{text, key};
    }
    return std::nullopt;
}
