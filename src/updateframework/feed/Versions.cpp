/*
 * Parses version strings into numeric fields plus an optional pre-release tail, and orders them so
 * that a release sorts after any pre-release with the same numbers. Read splits "v1.2.3-beta2"
 * into fields 1, 2, 3, letters "beta" and number "2". Compare goes field by field, treating a
 * missing field as zero, then compares the tails. NewestItem uses this order to pick the highest
 * readable display version in a feed.
 */
#include "updateframework/feed/Versions.h"

#include "updateframework/feed/SUAppcastMBS.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

// Only ASCII digits and letters count, so digits from other scripts make a text unreadable.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNumber(QStringView field)
{
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), IsDigit);
}

// Compares two fields of decimal digits as numbers, whatever their length.
int CompareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are dropped down to one digit, so "007" equals "7". Length then decides, so
    // "10" beats "9" with no integer conversion and so no overflow.
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int Sign(int order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// A version taken apart; its views point into the text it was read from.
struct Version
{
    QList<QStringView> fields;
    // Empty for a release.
    QStringView letters;
    QStringView number;
};

std::optional<Version> Read(QStringView text)
{
    // One leading v or V is dropped, so "v1.2" reads like "1.2".
    if (text.startsWith(u'v', Qt::CaseInsensitive))
        text = text.mid(1);
    const auto numbersEnd
        = std::find_if(text.begin(), text.end(), [](QChar c) { return !IsDigit(c) && c != u'.'; });
    Version version;
    // Split keeps empty parts, so "1..2", "1." or text starting with a letter, such as "beta", has
    // an empty field and is not a version.
    version.fields = text.first(numbersEnd - text.begin()).split(u'.');
    if (!std::all_of(version.fields.begin(), version.fields.end(), IsNumber))
        return std::nullopt;
    QStringView tail = text.mid(numbersEnd - text.begin());
    if (tail.isEmpty())
        return version;
    // The hyphen is optional, so "1.0-rc1" and "1.0rc1" read alike.
    if (tail.front() == u'-')
        tail = tail.mid(1);
    const auto lettersEnd = std::find_if_not(tail.begin(), tail.end(), IsLetter);
    version.letters = tail.first(lettersEnd - tail.begin());
    version.number = tail.mid(version.letters.size());
    // The tail must be letters followed by optional digits: "1.0b" reads, while "1.0-" (no
    // letters) and "1.0b2x" (number "2x") do not.
    if (version.letters.isEmpty() || !(version.number.isEmpty() || IsNumber(version.number)))
        return std::nullopt;
    return version;
}

int CompareTails(const Version &a, const Version &b)
{
    const bool aPreRelease = !a.letters.isEmpty();
    const bool bPreRelease = !b.letters.isEmpty();
    // A release has no letters, so it is greater than any pre-release of the same numbers: "1.0"
    // is greater than "1.0rc1".
    if (aPreRelease != bPreRelease)
        return aPreRelease ? -1 : 1;
    if (!aPreRelease)
        return 0;
    // Letters compare case-insensitively in code-unit order: "alpha" is less than "beta", which is
    // less than "rc", and "RC" equals "rc".
    if (const int order = a.letters.compare(b.letters, Qt::CaseInsensitive); order != 0)
        return Sign(order);
    // A missing number counts as 0, so "1.0b" equals "1.0b0".
    return Sign(
        CompareNumbers(a.number.isEmpty() ? u"0" : a.number, b.number.isEmpty() ? u"0" : b.number));
}

int Compare(const Version &a, const Version &b)
{
    // A shorter list is padded with "0", so "1.2" equals "1.2.0", and "1.2" is less than "1.2.1".
    for (qsizetype i = 0; i < std::max(a.fields.size(), b.fields.size()); ++i) {
        const QStringView x = i < a.fields.size() ? a.fields[i] : QStringView(u"0");
        const QStringView y = i < b.fields.size() ? b.fields[i] : QStringView(u"0");
        if (const int order = CompareNumbers(x, y); order != 0)
            return Sign(order);
    }
    return CompareTails(a, b);
}

} // namespace

bool IsVersion(QStringView version)
{
    return Read(version).has_value();
}

int CompareVersions(QStringView a, QStringView b)
{
    // "0" always reads, so the dereference holds. Unreadable text compares as 0, so
    // CompareVersions("junk", "0") is 0.
    const Version zero = *Read(u"0");
    return Compare(Read(a).value_or(zero), Read(b).value_or(zero));
}

const SUAppcastItemMBS *NewestItem(const SUAppcastMBS &appcast)
{
    const SUAppcastItemMBS *newest = nullptr;
    for (const SUAppcastItemMBS &item : appcast.Items()) {
        const QString version = item.DisplayVersionString();
        // Items whose display version does not read are skipped, so an empty feed, or one with no
        // readable version, gives nullptr.
        if (!IsVersion(version))
            continue;
        // Only a strictly greater version replaces the current one, so among equal versions the
        // first in feed order is kept.
        if (!newest || CompareVersions(version, newest->DisplayVersionString()) > 0)
            newest = &item;
    }
    return newest;
}
