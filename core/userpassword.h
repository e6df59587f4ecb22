#pragma once
// A new password of an application user, scrambled with a key taken from the time of day
// (the server compares typed passwords with the stored ones).
#include <QString>
#include <QTime>
#include <optional>

// The key of a time of day: the hour, minute and second written without leading zeros,
// joined, read as one number (12:05:09 gives 1259).
quint32 TimeOfDayKey(const QTime& time);

struct ScrambledPassword {
    QString text;
    quint32 key = 0;
};

// Scrambles a new password with the key of the time of day.  When the result would hold a
// double quote or a NUL, or the key would be 0 (which marks an unscrambled password), the
// next second's key is taken instead, as a retry a second later would.  nullopt only when no
// second of the day gives a usable result.
std::optional<ScrambledPassword> ScrambleNewPassword(const QString& password, QTime time);
