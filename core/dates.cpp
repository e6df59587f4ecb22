/*
 * Converts dates between the user's layout (gDateFormat, with separator gDateSep) and the
 * day/month/year text the database uses, and reads typed times of day. split cuts a typed date at
 * its two separators and gives each piece a role from the layout. ConvertToDMY pads and widens
 * those pieces; ConvertFromDMY goes the other way, taking fixed positions out of a dd/mm/yyyy text
 * and ordering them by the layout. Every converter reads the date globals, so they must be loaded
 * first; with gDateSep empty, each converter answers nothing.
 */
#include "core/dates.h"

#include "core/globals.h"
#include "core/texts.h"

#include <QRegularExpression>

namespace {

// A field left empty means no piece has taken that role yet.
struct Fields {
    QString day, month, year;
};

// The role a layout character gives a field.
enum class Role { Day, Month, Year };
// Only upper-case 'D' and 'M' name day and month; any other character, a null QChar included,
// means year.
Role roleOf(QChar c)
{
    if (c == u'D')
        return Role::Day;
    if (c == u'M')
        return Role::Month;
    return Role::Year;
}

void put(Fields& f, Role r, const QString& v)
{
    (r == Role::Day ? f.day : r == Role::Month ? f.month : f.year) = v;
}

// With layout "DD/MM/YYYY" and "/", "05/03/24" gives p1=2 and p2=5: "05" takes the role of layout
// character 0 (day), "03" that of character 3 (month), and "24" takes the year left free.
std::optional<Fields> split(const QString& text)
{
    if (gDateSep.isEmpty())
        return std::nullopt;
    const int p1 = text.indexOf(gDateSep);
    if (p1 < 0)
        return std::nullopt;
    const int p2 = text.indexOf(gDateSep, p1 + gDateSep.size());
    if (p2 < 0)
        return std::nullopt;
    Fields f;
    put(f, roleOf(gDateFormat.isEmpty() ? QChar() : gDateFormat[0]), text.left(p1));
    // The second field is named by the layout character just after the first separator's
    // position in the typed text.
    const int at = p1 + gDateSep.size();
    put(f, roleOf(at < gDateFormat.size() ? gDateFormat[at] : QChar()), text.mid(at, p2 - at));
    const QString third = text.mid(p2 + gDateSep.size());
    // The third piece fills the first free role in the order day, month, year.
    if (f.day.isEmpty())
        f.day = third;
    else if (f.month.isEmpty())
        f.month = third;
    else
        f.year = third;
    return f;
}

// An empty text answers false, so a missing field fails every check that uses this.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "00" format: a number of one digit gains a leading zero; other text stays.
QString twoDigits(const QString& s)
{
    if (s.size() == 1 && allDigits(s))
        return u'0' + s;
    return s;
}

} // namespace

// 49 gives 2049 and 50 gives 1950.
int WidenYear(int y) { return y < 50 ? 2000 + y : 1900 + y; }

std::optional<QString> ConvertToDMY(const QString& dateText)
{
    const auto f = split(dateText);
    if (!f)
        return std::nullopt;
    // A two-character field is kept as it stands, non-digits included; the check below refuses it.
    const QString day = f->day.size() == 2 ? f->day : twoDigits(f->day);
    const QString month = f->month.size() == 2 ? f->month : twoDigits(f->month);
    QString year = f->year;
    // A year of four characters stays. A three-digit year is refused. "24" becomes 2024 and "7"
    // becomes 2007, and a non-digit year is left to fail below.
    if (year.size() != 4 && allDigits(year)) {
        if (year.size() > 2)
            return std::nullopt;
        year = QString::number(WidenYear(year.toInt()));
    }
    if (day.size() != 2 || month.size() != 2 || year.size() != 4 || !allDigits(day) || !allDigits(month)
        || !allDigits(year))
        return std::nullopt;
    // Joined with gDateSep, not always "/": with "-" the result is "05-03-2024".
    return day + gDateSep + month + gDateSep + year;
}

std::optional<QString> ConvertFromDMY(const QString& dmyText)
{
    if (gDateSep.isEmpty())
        return std::nullopt;
    // The separators' places in the layout: "DD/MM/YYYY" gives p1=2 and p2=5.
    const int p1 = gDateFormat.indexOf(gDateSep);
    if (p1 < 0)
        return std::nullopt;
    const int p2 = gDateFormat.indexOf(gDateSep, p1 + gDateSep.size());
    if (p2 < 0)
        return std::nullopt;
    // The layout of the server's own texts: a date of that shape is shown as it stands.
    if (p1 == 2 && p2 == 5 && gDateFormat.size() == 10 && gDateSep == QLatin1String("/")
        && roleOf(gDateFormat[0]) == Role::Day && roleOf(gDateFormat[3]) == Role::Month
        && roleOf(gDateFormat[6]) == Role::Year
        && dmyText.size() == 10 && dmyText[2] == u'/' && dmyText[5] == u'/')
        return dmyText;
    // From "05/03/2024": day "05", month "03", year "2024". A text under four characters is taken
    // whole as the year.
    const QString day = dmyText.mid(0, 2);
    const QString month = dmyText.mid(3, 2);
    const QString year = dmyText.size() >= 4 ? dmyText.right(4) : dmyText;
    // A short year is the year's characters 3-4: "2024" gives "24".
    auto field = [&](QChar c, bool shortYear) {
        switch (roleOf(c)) {
        case Role::Day: return day;
        case Role::Month: return month;
        default: return shortYear ? year.mid(2, 2) : year;
        }
    };
    // The first field gets a short year only when the first separator sits at 2: layout "YY/MM/DD"
    // yields "24/03/05".
    const QString first = field(gDateFormat[0], p1 == 2);
    const int at = p1 + gDateSep.size();
    const QString second = field(at < gDateFormat.size() ? gDateFormat[at] : QChar(), false);
    const QString tail = gDateFormat.mid(p2 + gDateSep.size());
    // The last field is short when the layout's tail is not four characters: layout "DD/MM/YY"
    // yields "05/03/24".
    const QString third = field(gDateFormat.isEmpty() ? QChar() : gDateFormat.back(), tail.size() != 4);
    return first + gDateSep + second + gDateSep + third;
}

bool IsDateBlank(const QString& dateText, bool* ok)
{
    const auto f = split(dateText);
    if (ok)
        *ok = f.has_value();
    if (!f)
        return false;
    // The prompts must be split by gDateSep; "__/__/____" with "/" answers true.
    return f->day == QLatin1String("__") && f->month == QLatin1String("__")
        && (f->year == QLatin1String("____") || f->year == QLatin1String("__"));
}

std::optional<QString> ConvertToDMYOrWarn(const QString& dateText, const QString& extraText)
{
    auto dmy = ConvertToDMY(dateText);
    if (!dmy)
        ShowMessage(MsgInvalidDate, extraText, QString(), MsgTypeExclamation);
    return dmy;
}

std::optional<PeriodDates> SplitPeriod(const QString& item)
{
    // Only the first " - " splits; any later one stays in the end date.
    const qsizetype at = item.indexOf(QLatin1String(" - "));
    if (at < 0)
        return std::nullopt;
    return PeriodDates{item.left(at).trimmed(), item.mid(at + 3).trimmed()};
}

QString RunStartDMY(const QString& periodItem)
{
    const auto period = SplitPeriod(periodItem);
    const auto dmy = ConvertToDMY(period ? period->start : periodItem.trimmed());
    // Only a ten-character result is rejoined, which needs a one-character gDateSep; anything else
    // yields "".
    if (!dmy || dmy->size() != 10)
        return QString();
    // The user's separator is replaced by "/": "05-03-2024" becomes "05/03/2024".
    return dmy->left(2) + u'/' + dmy->mid(3, 2) + u'/' + dmy->right(4);
}

std::optional<QTime> ReadTimeOfDay(const QString& typed)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const auto m = shape.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    // Absent seconds capture an empty text, which converts to 0.
    const int mi = m.captured(2).toInt(), sec = m.captured(3).toInt();
    if (m.hasCaptured(4)) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // "12:30 AM" gives 0:30, "12:05 PM" gives 12:05, and "1:00 PM" gives 13:00.
        h = h % 12 + (m.captured(4).toUpper() == QLatin1String("PM") ? 12 : 0);
    }
    // Refuses out-of-range values such as "24:00" or "7:60", which the pattern lets through.
    if (h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    return QTime(h, mi, sec);
}
