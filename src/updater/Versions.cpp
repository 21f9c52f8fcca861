/*
 * Parses dotted decimal versions into fields and compares them as numbers, then picks the newest
 * item of a feed. Any text that is not a version compares as "0".
 */
#include "updater/Versions.h"

#include "updater/SUAppcastMBS.h"

#include <QList>

#include <algorithm>

namespace {

bool IsNumber(QStringView field)
{
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
}

// Compares two fields of decimal digits as numbers, whatever their length.
int CompareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are stripped but one digit is always kept, so "000" becomes "0". Equal lengths
    // then make text order equal to numeric order: "007" against "10" becomes "7" against "10",
    // and the shorter is the smaller.
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

QList<QStringView> Fields(QStringView version)
{
    // An empty text splits into one empty field, and "1..2" has an empty field, so neither is a
    // version.
    if (!IsVersion(version))
        return {u"0"};
    return version.split(u'.');
}

} // namespace

bool IsVersion(QStringView version)
{
    const QList<QStringView> fields = version.split(u'.');
    return std::all_of(fields.begin(), fields.end(), IsNumber);
}

int CompareVersions(QStringView a, QStringView b)
{
    const QList<QStringView> left = Fields(a);
    const QList<QStringView> right = Fields(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // A missing field counts as "0", so "1.2" against "1.2.0" gives 0. "1.10" against "1.9"
        // gives 1.
        const QStringView x = i < left.size() ? left[i] : QStringView(u"0");
        const QStringView y = i < right.size() ? right[i] : QStringView(u"0");
        if (const int order = CompareNumbers(x, y); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

const SUAppcastItemMBS *NewestItem(const SUAppcastMBS &appcast)
{
    const SUAppcastItemMBS *newest = nullptr;
    for (const SUAppcastItemMBS &item : appcast.Items()) {
        if (!IsVersion(item.VersionString()))
            continue;
        // Only a strictly newer version replaces the current newest, so among items of equal
        // version the first one wins. Items are judged by VersionString.
        if (!newest || CompareVersions(item.VersionString(), newest->VersionString()) > 0)
            newest = &item;
    }
    return newest;
}
