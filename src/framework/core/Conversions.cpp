#include "framework/core/Conversions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

int RealToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value <= lo)
        return std::numeric_limits<int>::min();
    if (value >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

namespace {

// The power of ten of the first significant digit of a decimal number
// (digits with an optional point, then an optional exponent): 2 for "123.4",
// -3 for "0.001e0", 5 for "0.1e6"; nullopt when every digit is 0. An exponent
// beyond what any text can hold saturates.
std::optional<long long> decimalMagnitude(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        constexpr long long limit = 100'000'000'000'000'000;
        for (const char digit : digits)
            exponent = std::min(limit, exponent * 10 + (digit - '0'));
        if (negative)
            exponent = -exponent;
    }
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return std::nullopt;
    const long long point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const long long position = static_cast<long long>(first);
    // Left of the point the digit's place counts down to 0; right of it from -1.
    return exponent + (position < point ? point - position - 1 : point - position);
}

// Longest prefix of s (after leading blanks) that reads as a decimal number,
// parsed with std::from_chars; 0 when there is none.
double leadingNumber(const std::string &s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Only digits or a point may start the number ("inf" and "nan" are not numbers here).
    if (i >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
        return 0.0;
    const char *first = s.data() + i;
    const char *last = s.data() + s.size();
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr == first)
        return 0.0;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone beyond the range of a double: a
        // number below 1 is too small for it, any other too large.
        const std::optional<long long> magnitude
            = decimalMagnitude(std::string_view(first, std::size_t(ptr - first)));
        value = magnitude && *magnitude >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// The locale's decimal mark when it is a point or a comma, a point otherwise.
QChar decimalMark(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(',') : QLatin1Char('.');
}

} // namespace

double Val(const QString &text)
{
    return leadingNumber(text.toStdString());
}

int ValInt(const QString &text)
{
    return RealToInt(Val(text));
}

QString Str(int value)
{
    return QString::number(value);
}

QString Str(double value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return QString::number(value);
    return QString::fromLatin1(buffer, end - buffer);
}

QString Format(double value, const QString &pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString::number(value);

    const qsizetype exponentMark = pattern.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const bool scientific = exponentMark >= 0;
    const QString mantissa = scientific ? pattern.left(exponentMark) : pattern;
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? mantissa : mantissa.left(point);
    const QString fracPart = point < 0 ? QString() : mantissa.mid(point + 1);
    const int minIntDigits = int(intPart.count(QLatin1Char('0')));
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(fracPart.count(QLatin1Char('#')));

    // Room for the integer digits (one more for a carry of the rounding) or
    // the one digit of scientific notation with its exponent ("e-324"), the
    // point and the decimals.
    const double magnitude = std::fabs(value);
    const std::size_t integerDigits = magnitude < 1 ? 1 : std::size_t(std::log10(magnitude)) + 2;
    std::string digits(std::max<std::size_t>(integerDigits, 6) + 1 + std::size_t(maxDecimals),
                       '\0');
    const auto written = std::to_chars(
        digits.data(), digits.data() + digits.size(), magnitude,
        scientific ? std::chars_format::scientific : std::chars_format::fixed, maxDecimals);
    digits.resize(std::size_t(written.ptr - digits.data()));
    std::string exponent;
    if (scientific) {
        const std::size_t e = digits.find('e');
        const int power = std::stoi(digits.substr(e + 1));
        exponent = (power < 0 ? "e-" : "e+") + std::to_string(std::abs(power));
        digits.resize(e);
    }
    std::string whole = digits;
    std::string frac;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        frac = digits.substr(dot + 1);
    }
    while (int(frac.size()) > minDecimals && frac.back() == '0')
        frac.pop_back();
    if (!scientific) {
        // Drop leading zeros the pattern does not ask for.
        std::size_t firstNonZero = whole.find_first_not_of('0');
        whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
    }
    while (int(whole.size()) < minIntDigits)
        whole.insert(whole.begin(), '0');

    const bool negative = std::signbit(value)
                          && (whole.find_first_not_of('0') != std::string::npos
                              || frac.find_first_not_of('0') != std::string::npos);
    QString result = negative ? QStringLiteral("-") : QString();
    result += QString::fromStdString(whole);
    if (!frac.empty()) {
        result += decimalMark(locale);
        result += QString::fromStdString(frac);
    }
    result += QString::fromStdString(exponent);
    return result;
}

double CDbl(const QString &text, const QLocale &locale)
{
    QString normalised = text;
    const QString mark = locale.decimalPoint();
    if (mark != QLatin1String("."))
        normalised.replace(mark, QLatin1String("."));
    // A file written under another locale may carry a comma while ours is a point.
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(normalised);
}

} // namespace fw
