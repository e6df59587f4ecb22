#pragma once
// The stored password of an application user: reading the user row, and scrambling a new
// password with a key taken from the time of day.
#include <QString>
#include <QTime>
#include <optional>

struct UserRow {
    QString password;                 // the stored text, exactly as stored
    std::optional<quint32> key;       // the stored key; empty when it is not decimal digits
    QString access;                   // the employee-access value
    QString disabled;                 // "1" refuses the login
};

// The last row of sp_ox_selusers for (userId, "ID"), read without trimming the password;
// nullopt when there is none or the statement failed (the query layer has said why).
std::optional<UserRow> ReadUserRow(const QString& userId);

// A scrambling key as stored: decimal digits of a 32-bit number, else nullopt.
std::optional<quint32> ParsePasswordKey(const QString& text);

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
