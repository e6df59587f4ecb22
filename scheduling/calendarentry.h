#pragma once
// The entries of the training calendars.  An entry text ends in a tail of fixed width that
// holds the run's dates; the course key is what stands before it:
//   task line  "<course key>  dd/mm/yyyy to dd/mm/yyyy"             (tail of 26, start first)
//   day list   the task line, a blank and the start date "dd/mm/yyyy" (tail of 36)
#include <QString>

#include <optional>

struct CalendarEntry {
    QString courseKey;   // "<description> [<course id>]"
    QString start;       // the run's start date, day/month/year as the server sent it
};

// The entry of a task-line or day-list text (trimmed first); none when the text holds no
// course key before its tail.
std::optional<CalendarEntry> TaskLineEntry(const QString& text);
std::optional<CalendarEntry> DayListEntry(const QString& text);
