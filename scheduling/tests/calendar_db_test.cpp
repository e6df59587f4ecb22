// The calendar reads: the day cells and day list, the participant detail and the grid calendar.
#include "scheduling/calendarentry.h"
#include "scheduling/tests/calendarfixture.h"

namespace {

// The empty subclass gives these database tests their own suite name over the calendar fixture's
// courses, runs and participants.
class CalendarDb : public CalendarFixture {};

// Each case passes organisation, a blank course, a dd/mm/yyyy day, a blank batch and a mode; the
// expected rows show a C1 run from 05/01 to 07/01 present alongside the two added here.
TEST_F(CalendarDb, DayReadsListEveryRunCoveringTheDayInStartThenDescriptionOrder)
{
    // Starting on 04/01, a day before the C1 run, this run heads every ordering below.
    run("C3", "2026-01-04", "2026-01-06");
    run("C2", "2026-01-05", "2026-01-05");
    const QString safety = QStringLiteral("Safety first [C1]  05/01/2026 to 07/01/2026");
    const QString intro = QStringLiteral("Intro [A] to B [C3]  04/01/2026 to 06/01/2026");
    const QString second = QStringLiteral("Second course [C2]  05/01/2026 to 05/01/2026");
    struct Case { const char* day; const char* mode; QStringList rows; };
    // CALENDAR sorts by start, then by description: intro starts on 04/01, then safety and second
    // both start on 05/01, and "Safety" sorts before "Second". LIST appends each run's start date
    // to its line. DAY gives the single row "1" when any run covers the day, and no row otherwise.
    const QList<Case> cases = {
        {"03/01/2026", "DAY", {}},
        {"04/01/2026", "DAY", {"1"}},
        {"07/01/2026", "DAY", {"1"}},   // the last day of a run counts
        {"08/01/2026", "DAY", {}},
        {"05/01/2026", "CALENDAR", {intro, safety, second}},
        {"07/01/2026", "CALENDAR", {safety}},
        {"05/01/2026", "LIST", {intro + " 04/01/2026", safety + " 05/01/2026", second + " 05/01/2026"}},
        {"08/01/2026", "LIST", {}},
        {"31/02/2026", "DAY", {"ERR:22023"}},
    };
    // The streamed day and mode name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(Rows("sp_kv_sel_courseScheduleDetail", {kOrg, {}, c.day, {}, c.mode}), c.rows) << c.day << c.mode;
    // Another organisation's day is empty.
    EXPECT_TRUE(Rows("sp_kv_sel_courseScheduleDetail", {"OTHER", {}, "05/01/2026", {}, "DAY"}).isEmpty());
}

TEST_F(CalendarDb, DetailReadsCourseDatesParticipantsAndTheEarliestTimesOfASavedBatch)
{
    // Batch 1 is saved for 06/01 first and 05/01 second, so TIME+VENUE returning 09:00 to 12:30
    // shows that it picks the earliest day, not the last one saved.
    SaveTime(1, "06/01/2026", "08:00", "11:00", "10", "Hall A");
    SaveTime(1, "05/01/2026", "09:00", "12:30", "10", "Hall A");
    // Of batch 1's three participants, the RN one is absent from the "O" rows below, while E2
    // still appears in batch 2 with status A.
    participant("C1", "2026-01-05", 1, "E3", "AN");
    participant("C1", "2026-01-05", 1, "E1", "P");
    participant("C1", "2026-01-05", 1, "E2", "RN");
    participant("C1", "2026-01-05", 2, "E2", "A");
    struct Case { const char* proc; QStringList args; QStringList rows; };
    // COURSE resolves either a description with its bracketed code or the bare code to the
    // description and the code padded apart; an unknown code gives no rows. DATE returns start|end
    // only when the given date is a run's start.
    const QList<Case> cases = {
        {"sp_kv_seltrainingcalendar2", {kOrg, "Safety first [C1]", "COURSE"}, {"Safety first         C1"}},
        {"sp_kv_seltrainingcalendar2", {kOrg, "Intro [A] to B [C3]", "COURSE"}, {"Intro [A] to B         C3"}},
        {"sp_kv_seltrainingcalendar2", {kOrg, "C3", "COURSE"}, {"Intro [A] to B         C3"}},
        {"sp_kv_seltrainingcalendar2", {kOrg, "Gone [C9]", "COURSE"}, {}},
        {"sp_kv_seltrainingcalendar2", {kOrg, "C1", "DATE", kRun1}, {"05/01/2026|07/01/2026"}},
        {"sp_kv_seltrainingcalendar2", {kOrg, "C1", "DATE", "06/01/2026"}, {}},
        {"sp_kv_seltrainingcalendardetail", {kOrg, "C1", kRun1, "1", "O"},
         {"P|E1|Eve|Admin|Executive", "AN|E3|Gus||"}},
        {"sp_kv_seltrainingcalendardetail", {kOrg, "C1", kRun1, "2", "O"}, {"A|E2|Finn||"}},
        {"sp_kv_sel_courseScheduleDetail", {kOrg, "C1", kRun1, "1", "TIME+VENUE"}, {"09:00|12:30|Hall A"}},
        {"sp_kv_sel_courseScheduleDetail", {kOrg, "C1", kRun1, "2", "TIME+VENUE"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(c.proc, c.args), c.rows) << c.proc << " " << c.args.join(u',').toStdString();
}

TEST_F(CalendarDb, GridCalendarListsEveryRunTouchingTheMonthWithItsHeadCount)
{
    // This run starts in December and the next one ends in February; both are still listed under
    // January.
    run("C2", "2025-12-30", "2026-01-02");
    run("C3", "2026-01-31", "2026-02-01");
    // These three participants yield a head count of 2 in the C2 row, so one of their statuses is
    // not counted.
    participant("C2", "2025-12-30", 1, "E1", "AN");
    participant("C2", "2025-12-30", 1, "E2", "RN");
    participant("C2", "2025-12-30", 1, "E3", "P");
    EXPECT_EQ(Rows("sp_kv_seltrainingcalendar", {kOrg, "1", "2026"}),
              (QStringList{"Skill|Second course         C2|30/12/2025|02/01/2026|2",
                           "Skill|Safety first         C1|05/01/2026|07/01/2026|0",
                           "Skill|Intro [A] to B         C3|31/01/2026|01/02/2026|0"}));
    // December 2025 holds only the C2 run.
    EXPECT_EQ(Rows("sp_kv_seltrainingcalendar", {kOrg, "12", "2025"}).size(), 1);
    EXPECT_TRUE(Rows("sp_kv_seltrainingcalendar", {kOrg, "3", "2026"}).isEmpty());
    // A month outside 1 to 12, a month that is not a number, or a blank month yields only the
    // error row.
    for (const char* month : {"0", "13", "x", ""})
        EXPECT_EQ(Rows("sp_kv_seltrainingcalendar", {kOrg, month, "2026"}), QStringList{"ERR:22023"}) << month;
}

TEST(CalendarEntryText, CourseKeyAndStartAreCutFromTheFixedTail)
{
    struct Case { QString text; bool list; QString key; QString start; };
    // The tail is 26 characters: two spaces, two dd/mm/yyyy dates and " to ".
    const QString tail = QStringLiteral("  30/01/2026 to 31/01/2026");
    // Cutting from the end keeps the " to " inside "Intro [A] to B" within the key, and
    // surrounding spaces are dropped. A day-list line carries one more " dd/mm/yyyy", 37
    // characters in all, so "X" plus the 26-character tail is too short.
    const QList<Case> cases = {
        {"Intro [A] to B [C3]" + tail, false, "Intro [A] to B [C3]", "30/01/2026"},
        {"  X [C1]" + tail + "  ", false, "X [C1]", "30/01/2026"},
        {"Intro [A] to B [C3]" + tail + " 30/01/2026", true, "Intro [A] to B [C3]", "30/01/2026"},
        {tail, false, {}, {}},                       // no key before the tail
        {"short", false, {}, {}},
        {"", false, {}, {}},
        {tail + " 30/01/2026", true, {}, {}},
        {"X" + tail, true, {}, {}},                  // shorter than a day-list tail
    };
    for (const Case& c : cases) {
        // Both parsers return a value that tests false when the text cannot hold a key and the
        // tail; the checks below map that to empty strings.
        const auto e = c.list ? DayListEntry(c.text) : TaskLineEntry(c.text);
        EXPECT_EQ(e ? e->courseKey : QString(), c.key) << c.text.toStdString();
        EXPECT_EQ(e ? e->start : QString(), c.start) << c.text.toStdString();
    }
}

} // namespace
