#pragma once
// What the scheduling screens share: their message ids, the placeholder date of calls that
// name no run, and how a run's start date and a typed number are read.
#include <QString>

inline const QString MsgNotZero = QStringLiteral("230");
inline const QString MsgMaxBelowMin = QStringLiteral("281");
inline const QString MsgBatchOverRoom = QStringLiteral("351");
inline const QString MsgNoTrainer = QStringLiteral("352");
inline const QString MsgRunChangeAffectsBatches = QStringLiteral("353");
inline const QString MsgBatchHasParticipants = QStringLiteral("355");
inline const QString MsgNotATime24 = QStringLiteral("507");     // a time cell that is no HH:MM
inline const QString MsgNotATime12 = QStringLiteral("508");     // ... with the 12-hour setting
inline const QString MsgEndTimeBeforeStart = QStringLiteral("509");
inline const QString MsgHoursOverRun = QStringLiteral("512");   // more hours than the run's days hold

// The start date sent where a call lists the runs of a course.
inline const QString NoRunDate = QStringLiteral("01/01/1900");

// The run's start date (user layout) of a period item: the date before " - ", whatever the
// layout's width; a text without " - " is taken whole.
QString PeriodStart(const QString& periodItem);

// The value of the number a text begins with (blanks first allowed); 0 when it begins with
// none, so "0", "00", "0.00" and "x1" all read 0.
double LeadingNumber(const QString& text);
