/*
 * Splits a calendar entry text into its course key and run start date by counting fixed widths
 * back from the end of the trimmed text. A text too short to hold a non-empty key before its tail
 * gives no entry.
 */
#include "scheduling/calendarentry.h"

namespace {
constexpr int TaskTail = 26;   // two blanks, start, " to ", end
constexpr int DateLength = 10;
} // namespace

std::optional<CalendarEntry> TaskLineEntry(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() <= TaskTail)
        return std::nullopt;
    // With a trimmed text of 40 characters, the key is the first 14 characters and the start date
    // is the 10 characters from index 16, after the two blanks.
    return CalendarEntry{t.left(t.size() - TaskTail), t.mid(t.size() - TaskTail + 2, DateLength)};
}

std::optional<CalendarEntry> DayListEntry(const QString& text)
{
    const QString l = text.trimmed();
    if (l.size() <= TaskTail + DateLength)
        return std::nullopt;
    const QString s = l.left(l.size() - DateLength).trimmed();
    if (s.size() <= TaskTail)
        return std::nullopt;
    const QString key = s.left(s.size() - TaskTail).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return CalendarEntry{key, l.right(DateLength)};
}
