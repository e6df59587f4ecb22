// The appraisal arithmetic against the figures the screens must produce.
#include "appraisal/scoremath.h"

#include <gtest/gtest.h>

using namespace scoremath;

namespace {

// N reads the leading number of a text. Leading blanks are skipped, so " 12abc" gives 12. Reading
// stops at the first character that cannot continue the number, so "1.2.3" gives 1.2. A text
// without a leading number gives 0. An exponent counts only after digits: "1e-3" gives 0.001, but
// "e5" gives 0.
TEST(ScoreMath, LeadingNumberAndDecimalText)
{
    struct Case {
        const char* text;
        double n;
    };
    for (const Case& c : {Case{"0.25", 0.25}, Case{" 12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{".5", 0.5},
                          Case{"-3.5x", -3.5}, Case{"1.2.3", 1.2}, Case{"1e-3", 0.001}, Case{"e5", 0},
                          Case{"1.", 1}})
        EXPECT_EQ(N(QString::fromLatin1(c.text)), c.n) << c.text;
    // D writes the shortest decimal text, so the binary error in 0.1 + 0.2 does not show and the
    // sum reads "0.3". A third is written to 15 significant digits.
    EXPECT_EQ(D(0.1 + 0.2), "0.3");
    EXPECT_EQ(D(0), "0");
    EXPECT_EQ(D(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(N(D(1e-20)), 1e-20);   // an exponent written by D reads back
}

// WeightagesTotalOne works on the decimal texts, so ten "0.1" make exactly one, while three "0.33"
// (0.99) and "0.5" with "0.4" (0.9) do not; an empty list is never one.
TEST(ScoreMath, WeightagesTotalExactlyOneThroughTheirDecimalText)
{
    struct Case {
        QStringList weightages;
        bool one;
    };
    const QList<Case> cases = {
        {{"0.5", "0.25", "0.25"}, true},
        {QStringList(10, QStringLiteral("0.1")), true},
        {{"0.3", "0.3", "0.4"}, true},
        {{"0.33", "0.33", "0.33"}, false},
        {{"0.5", "0.4"}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeightagesTotalOne(c.weightages), c.one) << c.weightages.join(u' ').toStdString();
}

TEST(ScoreMath, PolicyPercentagesMakeExactly100)
{
    struct Case {
        const char *objective, *competency;
        bool ok;
    };
    // PercentagesTotal100 accepts only an exact 100: 60.5 + 39.5 passes, but 60.1 + 39.8 = 99.9
    // and 60 + 41 = 101 are refused.
    for (const Case& c : {Case{"60", "40", true}, Case{"60.5", "39.5", true}, Case{"100", "0", true},
                          Case{"60", "41", false}, Case{"60.1", "39.8", false}})
        EXPECT_EQ(PercentagesTotal100(QString::fromLatin1(c.objective), QString::fromLatin1(c.competency)), c.ok)
            << c.objective << " " << c.competency;
}

TEST(ScoreMath, PatternAndRounding)
{
    struct Case {
        const char *text, *shown;
    };
    // Pattern2 shows two decimals and rounds halves away from zero, so 2.675 gives 2.68 and -2.675
    // gives -2.68; 99.995 carries to 100.00, and an unreadable "x" shows 0.00.
    for (const Case& c : {Case{"2.675", "2.68"}, Case{"80", "80.00"}, Case{"0", "0.00"}, Case{"99.995", "100.00"},
                          Case{"-2.675", "-2.68"}, Case{"1e-16", "0.00"}, Case{"1.5e3", "1500.00"},
                          Case{"0.004", "0.00"}, Case{"123456.7", "123456.70"}, Case{"x", "0.00"}})
        EXPECT_EQ(Pattern2(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
    struct Round {
        double x;
        qint64 whole;
    };
    // RoundHalfEven sends ties to the even whole number (2.5 to 2, 3.5 to 4, -2.5 to -2); other
    // values go to the nearest.
    for (const Round& r : {Round{2.5, 2}, Round{3.5, 4}, Round{-2.5, -2}, Round{2.4, 2}, Round{2.6, 3}, Round{0, 0}})
        EXPECT_EQ(RoundHalfEven(r.x), r.whole) << r.x;
}

TEST(ScoreMath, TotalCaptions)
{
    // The total is the sum of the scores over levels times rows, scaled by the maximum: (4+3+5) /
    // (5×3) × 100 = 80.00%. An empty maximum gives 0.00% and the caption "%".
    const TotalCaptions saved = AppraisalTotals(5, {"4", "3", "5"}, "100");
    EXPECT_EQ(saved.total, "80.00%");
    EXPECT_EQ(saved.maximum, "100%");
    const TotalCaptions noMaximum = AppraisalTotals(5, {"4"}, "");
    EXPECT_EQ(noMaximum.total, "0.00%");
    EXPECT_EQ(noMaximum.maximum, "%");
    // No counted row, or no levels: nothing to divide by, the total stays empty.
    EXPECT_EQ(AppraisalTotals(5, {}, "100").total, "");
    EXPECT_EQ(AppraisalTotals(0, {"3"}, "100").total, "");
    // Far beyond 16 bits of levels times rows.
    const TotalCaptions big = AppraisalTotals(40000, QStringList(2, QStringLiteral("40000")), "50");
    EXPECT_EQ(big.total, "50.00%");
}

} // namespace
