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
// A number too large for a double gives an infinity, one too small 0.
double Val(const QString &text);

// Val converted to an integer with RealToInt.
int ValInt(const QString &text);

// An integer as plain decimal text: a minus sign when negative, no grouping.
QString Str(int value);
// A real number in its shortest text that reads back the same: a point as
// decimal mark, no grouping, whole numbers without decimals ("15", "-2.5",
// "1e+21").
QString Str(double value);

// Formats a number with a pattern of digit places: '0' a digit always shown,
// '#' a digit shown when needed, an optional '.' and, at the end, an optional
// 'e' for scientific notation; a '-' only marks where the sign goes, which a
// negative number always gets. Integer digits come without leading zeros
// beyond the '0' places; decimals are rounded to the places after the point,
// and trailing zeros beyond its '0' places are dropped (the point too, when
// no decimal is left). The decimal mark is the locale's when that is a point
// or a comma, a point otherwise. Scientific notation keeps one integer digit
// and writes the exponent with its sign and no leading zeros:
// Format(1234.5, "-###.0##") is "1234.5", Format(0.5, "-#.000000e") is
// "5.000000e-1". The text is as long as the value and the pattern need; an
// infinity or NaN gives "inf", "-inf" or "nan".
QString Format(double value, const QString &pattern, const QLocale &locale = QLocale());

// Reads a decimal number written with the given locale's decimal mark, or with
// a point: the number the text begins with, 0 when it begins with none.
double CDbl(const QString &text, const QLocale &locale = QLocale());

} // namespace fw
