#pragma once

#include <QLocale>
#include <QString>

// Number conversions shared by the whole program. None of them depends on the
// C library's locale, which Qt switches to the user's locale at start-up.
namespace fw {

// The one way a real number becomes an integer: truncation toward zero,
// saturating at the int range; NaN gives 0.
int RealToInt(double value);

// The number a text begins with (leading blanks skipped, a point as decimal
// mark whatever the locale, an optional exponent); 0 when it begins with none.
double Val(const QString &text);

// Val converted to an integer with RealToInt.
int ValInt(const QString &text);

// An integer as plain decimal text: a minus sign when negative, no grouping.
QString Str(int value);

// Formats a number with a pattern of '#' and '0' digit places and an optional
// '.', e.g. "###.00000": integer digits without leading zeros beyond the '0'
// places, the locale's decimal mark, and as many decimals as the pattern has
// places after its point.
QString Format(double value, const QString &pattern, const QLocale &locale = QLocale());

// Reads a decimal number written with the given locale's decimal mark, or with
// a point: the number the text begins with, 0 when it begins with none.
double CDbl(const QString &text, const QLocale &locale = QLocale());

} // namespace fw
