#pragma once
// Dates as the user types and sees them (the layout of gDateFormat with the separator
// gDateSep) and as they travel to and from the database (day, month, four-digit year,
// joined by gDateSep: "dd/mm/yyyy").
//
// A text that cannot be converted never ends the program: the converters answer nothing
// (std::nullopt) and the caller shows MsgInvalidDate and keeps the screen.
//
// Two-digit years are widened by a fixed century window: 00-49 -> 2000-2049, 50-99 -> 1950-1999
// (a one-digit year counts as two digits: 5 -> 2005).
#include <QString>
#include <QTime>
#include <optional>

// Splits a user-layout date at its two separators; the letter of gDateFormat where the first
// and second fields start names them ("D" day, "M" month, else year); the third field takes
// the role still free.  A one-digit day or month gains a leading zero; a one- or two-digit
// year is widened by the century window.  Nothing when a separator is missing or the result
// is not two digits, two digits and four digits.
std::optional<QString> ConvertToDMY(const QString& dateText);

// A day/month/year text (day at characters 1-2, month at 4-5, year the last four) in the
// user's layout.  A year field two characters wide at the start or end of the layout gets
// the year's last two digits; a year in the middle always gets four.  Nothing when
// gDateFormat lacks its separators.  A text shorter than ten characters converts what its
// fixed positions hold.
std::optional<QString> ConvertFromDMY(const QString& dmyText);

// True when a masked date box holds only its prompts: day "__", month "__", year "____" or
// "__".  A text that cannot be split answers false (and *ok false).
bool IsDateBlank(const QString& dateText, bool* ok = nullptr);

// The two-digit-year rule: 0..49 -> 2000.., 50..99 -> 1900..
int WidenYear(int twoDigitYear);

// ConvertToDMY, or MsgInvalidDate (with extraText, e.g. " " + the field's caption) and nothing.
std::optional<QString> ConvertToDMYOrWarn(const QString& dateText, const QString& extraText = QString());

// The two dates of a period item ("start - end", each in the user's layout, whatever its
// width): the texts around " - ", trimmed.  Nothing when the item holds no " - ".
struct PeriodDates {
    QString start;
    QString end;
};
std::optional<PeriodDates> SplitPeriod(const QString& item);

// The run's start date of a period item (its first date, in the user's layout; a text without
// " - " is taken whole) as it travels: "dd/mm/yyyy", always with "/"; "" when it holds no date
// of the user's layout.
QString RunStartDMY(const QString& periodItem);

// A typed time of day: "h:mm" or "hh:mm" (":ss" may follow) with hours 0-23, or hours 1-12
// followed by AM or PM; blanks around it are ignored.  Nothing for any other text.
std::optional<QTime> ReadTimeOfDay(const QString& typed);
