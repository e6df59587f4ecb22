/*
 * Derives a scramble key from a time of day, then walks forward second by second until the
 * scrambled password can be stored.
 */
#include "core/userpassword.h"

#include "core/scrambler.h"

quint32 TimeOfDayKey(const QTime& time)
{
    return (QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second()))
        .toUInt();
}

std::optional<ScrambledPassword> ScrambleNewPassword(const QString& password, QTime time)
{
    for (int i = 0; i < 24 * 60 * 60; ++i, time = time.addSecs(1)) {
        const quint32 key = TimeOfDayKey(time);
        // Midnight joins to "000", which reads as 0, so it is skipped here.
        if (key == 0)
            continue;
        const QString text = EncryptString(password, key);
        if (!text.contains(u'"') && !text.contains(QChar(0)))
            return ScrambledPassword{text, key};
    }
    return std::nullopt;
}
