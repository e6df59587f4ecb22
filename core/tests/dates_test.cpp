// Dates between the user's layout and the day/month/year text of the database.
#include "core/dates.h"
#include "core/globals.h"
#include "core/testing/testdb.h"
#include "core/texts.h"
#include "core/ui/datebox.h"

#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* format;
    const char* sep;
};

// Sets the date settings for one test and puts the defaults back afterwards.
class DateLayout : public ::testing::Test {
protected:
    // Sets only the format and the separator; gDateMask is left as it is.
    void use(const Layout& l)
    {
        gDateFormat = QString::fromLatin1(l.format);
        gDateSep = QString::fromLatin1(l.sep);
    }
    // Only the format and separator are put back; a test that changes gDateMask restores it
    // itself.
    void TearDown() override
    {
        gDateFormat = QStringLiteral("DD/MM/YYYY");
        gDateSep = QStringLiteral("/");
    }
};

struct Case {
    Layout layout;
    const char* typed;     // in the user's layout
    const char* dmy;       // what goes to the database; nullptr: cannot be converted
    const char* shownBack; // ConvertFromDMY(dmy)
};

} // namespace

TEST_F(DateLayout, ConvertsTypedDatesToDayMonthYearAndBack)
{
    // Converted texts take the layout's separator ("28-02-2007"); YY years widen (49 to 2049, 50
    // to 1950) and show back as two digits. A text narrower than the layout in its day fails,
    // while a one-digit month is padded to 01.
    const Case cases[] = {
        {{"DD/MM/YYYY", "/"}, "05/01/2005", "05/01/2005", "05/01/2005"},
        {{"MM/DD/YYYY", "/"}, "01/05/2005", "05/01/2005", "01/05/2005"},
        {{"YYYY/MM/DD", "/"}, "2005/01/05", "05/01/2005", "2005/01/05"},
        {{"DD-MM-YYYY", "-"}, "28-02-2007", "28-02-2007", "28-02-2007"},
        {{"DD.MM.YY", "."}, "05.01.07", "05.01.2007", "05.01.07"},
        {{"DD/MM/YY", "/"}, "31/12/49", "31/12/2049", "31/12/49"},
        {{"DD/MM/YY", "/"}, "01/01/50", "01/01/1950", "01/01/50"},
        {{"YY/MM/DD", "/"}, "99/12/31", "31/12/1999", "99/12/31"},
        {{"DD/MM/YYYY", "/"}, "5/1/2005", nullptr, nullptr},        // narrower than the layout
        {{"DD/MM/YYYY", "/"}, "05/1/2005", "05/01/2005", "05/01/2005"},  // one-digit month padded
    };
    for (const Case& c : cases) {
        use(c.layout);
        // Labels each failure with the layout and the typed text.
        SCOPED_TRACE(std::string(c.layout.format) + " " + c.typed);
        const auto dmy = ConvertToDMY(QString::fromLatin1(c.typed));
        if (!c.dmy) {
            EXPECT_FALSE(dmy.has_value());
            continue;
        }
        ASSERT_TRUE(dmy.has_value());
        EXPECT_EQ(*dmy, QString::fromLatin1(c.dmy));
        EXPECT_EQ(ConvertFromDMY(*dmy).value_or(QStringLiteral("?")), QString::fromLatin1(c.shownBack));
    }
}

TEST_F(DateLayout, TextsThatCannotBeConvertedReportFailureAndTheProgramGoesOn)
{
    ScriptedPlatform ui;   // any box or end of program would fail the test
    use({"DD/MM/YYYY", "/"});
    // Empty text, missing separators, prompts only, letters, and years of three or five digits all
    // fail.
    for (const char* bad : {"", "05012005", "05/012005", "__/__/____", "ab/cd/efgh", "05/01/205", "05/01/20055"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ConvertToDMY(QString::fromLatin1(bad)).has_value());
    }
    // Without separators in the layout, a database text cannot be laid out.
    use({"DDMMYYYY", "/"});   // a layout without its separators
    EXPECT_FALSE(ConvertFromDMY(QStringLiteral("05/01/2005")).has_value());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(DateLayout, ShortServerTextsConvertWhatTheirPositionsHold)
{
    use({"MM/DD/YYYY", "/"});
    // Taken by position: day 05 and month 01 come from the front, and the last four characters
    // "5/01" stand as the year, giving 01/05/5/01 in this layout.
    EXPECT_EQ(ConvertFromDMY(QStringLiteral("05/01")).value(), QStringLiteral("01/05/5/01"));
    EXPECT_EQ(ConvertFromDMY(QString()).value(), QStringLiteral("//"));
}

TEST_F(DateLayout, BlankMeansOnlyPrompts)
{
    struct B {
        Layout layout;
        const char* text;
        bool blank;
        bool ok;
    } cases[] = {
        {{"DD/MM/YYYY", "/"}, "__/__/____", true, true},
        {{"DD/MM/YY", "/"}, "__/__/__", true, true},
        {{"YYYY-MM-DD", "-"}, "____-__-__", true, true},
        {{"DD/MM/YYYY", "/"}, "05/__/____", false, true},
        {{"DD/MM/YYYY", "/"}, "__/__/2005", false, true},
        {{"DD/MM/YYYY", "/"}, "", false, false},
        {{"DD/MM/YYYY", "/"}, "________", false, false},
    };
    // Blank means prompts in the layout's shape; a text not in that shape, empty or prompts
    // without separators, is not blank and sets ok to false.
    for (const B& c : cases) {
        use(c.layout);
        SCOPED_TRACE(c.text);
        // ok starts opposite to the expected value, so the check proves that IsDateBlank writes
        // it.
        bool ok = !c.ok;
        EXPECT_EQ(IsDateBlank(QString::fromLatin1(c.text), &ok), c.blank);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(DateLayout, CenturyWindow)
{
    // Two-digit years 0 to 49 go to the 2000s and 50 to 99 to the 1900s.
    EXPECT_EQ(WidenYear(0), 2000);
    EXPECT_EQ(WidenYear(49), 2049);
    EXPECT_EQ(WidenYear(50), 1950);
    EXPECT_EQ(WidenYear(99), 1999);
    use({"DD/MM/YYYY", "/"});
    // A one-digit year is widened too: 7 becomes 2007.
    EXPECT_EQ(ConvertToDMY(QStringLiteral("01/02/7")).value(), QStringLiteral("01/02/2007"));
}

// DbTest brings the database and a ui reached through a pointer.
class DateWarning : public DbTest {};

TEST_F(DateWarning, AnUnconvertibleDateShowsInvalidDateWithTheFieldCaption)
{
    ui->expectMessage(MsgInvalidDate);
    // The caption, with its leading space, ends the message text.
    EXPECT_FALSE(ConvertToDMYOrWarn(QStringLiteral("12/__/2005"), QStringLiteral(" Start Date")).has_value());
    ASSERT_EQ(ui->shown.size(), 1);
    EXPECT_TRUE(ui->shown[0].text.endsWith(QStringLiteral(" Start Date")));
    // The caption is optional and a good date shows no box.
    EXPECT_EQ(ConvertToDMYOrWarn(QStringLiteral("12/03/2005")).value(), QStringLiteral("12/03/2005"));
}

TEST_F(DateLayout, DateBoxKeepsItsPromptsSoBlankAndTypedDatesRead)
{
    // The box reads gDateMask when it is made, so the mask is set before construction.
    gDateMask = QStringLiteral("##/##/####");
    DateBox box;
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(IsDateBlank(box.text()));
    box.setText(QStringLiteral("05"));
    EXPECT_EQ(box.text(), QStringLiteral("05/__/____"));
    EXPECT_FALSE(box.isBlank());
    // A partly typed date still holds prompts and does not convert.
    EXPECT_FALSE(ConvertToDMY(box.text()).has_value());
    box.setText(QStringLiteral("05/01/2005"));
    EXPECT_EQ(ConvertToDMY(box.text()).value(), QStringLiteral("05/01/2005"));
    box.clearDate();
    EXPECT_TRUE(box.isBlank());
    // Emptied the way some screens do it: a throwaway mask, the date mask again, the prompt.
    box.setText(QStringLiteral("05/01/2005"));
    box.setMask(QStringLiteral("__"));
    box.setMask(gDateMask);
    box.setPromptChar(u'_');
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));

    use({"YYYY-MM-DD", "-"});
    gDateMask = QStringLiteral("####-##-##");
    DateBox isoBox;
    EXPECT_EQ(isoBox.text(), QStringLiteral("____-__-__"));
    EXPECT_TRUE(isoBox.isBlank());
    isoBox.setText(QStringLiteral("2007-02-28"));
    EXPECT_EQ(ConvertToDMY(isoBox.text()).value(), QStringLiteral("28-02-2007"));
    // Put back by hand, since TearDown does not restore the mask.
    gDateMask = QStringLiteral("##/##/####");
}

// The server reads the day/month/year text that the client sends (any one character between
// the parts) and refuses, with its own words, a text of another shape or a day that no month
// has.
TEST_F(DbTest, TheServerReadsDayMonthYearTextsAndRefusesDaysThatDoNotExist)
{
    // t_date catches every error and returns SQLSTATE and message instead, and coalesce turns a
    // null result (empty text) into none, so each case reads as one text.
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION t_date(p text) RETURNS text LANGUAGE plpgsql AS $$ BEGIN"
        "  RETURN coalesce(kv_arg_date(p, 'The day')::text, 'none');"
        " EXCEPTION WHEN others THEN RETURN SQLSTATE || ' ' || SQLERRM; END $$;"));
    const QString shape = QStringLiteral("22023 The day \"%1\" is not a day/month/year date");
    const QString noDay = QStringLiteral("22023 The day \"%1\" is not a valid date");
    const struct {
        const char* text;
        QString read;
    } cases[] = {
        {"29/02/2024", "2024-02-29"}, {"29/02/2000", "2000-02-29"}, {" 5/6/2027 ", "2027-06-05"},
        {"1-1-2027", "2027-01-01"},   {"31.01.2027", "2027-01-31"}, {"31/12/9999", "9999-12-31"},
        {"", "none"},                 {"29/02/2023", noDay},        {"29/02/1900", noDay},
        {"31/04/2027", noDay},        {"00/05/2027", noDay},        {"1/13/2027", noDay},
        {"01/01/0000", noDay},        {"1//2027", shape},           {"123/1/2027", shape},
        {"1/1/20277", shape},         {"2027-01-01", shape},        {"x", shape},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // arg puts the trimmed text into the %1 of the expected messages.
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT t_date($1)"), {text}), QString(c.read).arg(text.trimmed())) << c.text;
    }
}
