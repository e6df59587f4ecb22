#pragma once
// The arithmetic of the appraisal screens, in one place: the number a typed text begins with,
// the 15-digit decimal text through which running sums are carried, the "####0.00" pattern of
// the total percentages, and rounding to a whole number with halves to the even neighbour.
//
//   N("0.25 x") == 0.25, N("x") == 0
//   D(0.1 + 0.2) == "0.3"                       (at most 15 significant digits)
//   Pattern2("2.675") == "2.68"                 (the decimal text rounded half away from zero)
//   RoundHalfEven(2.5) == 2, RoundHalfEven(3.5) == 4
#include <QString>
#include <QStringList>

#include <optional>

namespace scoremath {

// The number a text begins with (blanks before it skipped; an optional sign, digits with at
// most one decimal point, an optional exponent after digits); 0 when it begins with none.
double N(const QString& text);
// The decimal text of x with at most 15 significant digits (an exponent only where the
// number is too small or too large for plain digits), "0" for zero.
QString D(double x);
// A decimal text (as D writes it) in the pattern "####0.00": no thousands separator, at
// least one integer digit, exactly two decimals, rounded half away from zero on the decimal
// digits of the text itself, so "2.675" gives "2.68".  A text that is not a number gives "0.00".
QString Pattern2(const QString& decimalText);
// The nearest whole number, a half going to the even neighbour.
qint64 RoundHalfEven(double x);

// A running sum carried through its decimal text: after every addition the sum is D of
// itself read back, so ten additions of 0.1 make exactly 1.
class RunningSum {
public:
    void add(const QString& text) { add(N(text)); }
    void add(double x);
    double value() const { return N(D(sum_)); }

private:
    double sum_ = 0;
};

// Whether the weightages, summed as above, total exactly 1.  No weightage at all does not.
bool WeightagesTotalOne(const QStringList& texts);
// Whether two percentages, each the number its text begins with, added in double precision,
// make exactly 100.
bool PercentagesTotal100(const QString& first, const QString& second);

// The total and maximum captions of an appraisal: the maximum is the maximum-score answer
// followed by "%"; the total is that answer's number times the sum of the scores divided by
// levelCount × the number of scores, in the pattern above followed by "%".  With no score
// or no levels the division has no result and the total stays empty.
struct TotalCaptions {
    QString total;
    QString maximum;
};
TotalCaptions AppraisalTotals(int levelCount, const QStringList& scoreTexts, const QString& maxAnswer);

} // namespace scoremath
