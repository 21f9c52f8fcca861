#pragma once

#include <QString>
#include <QStringView>

class SUAppcastItemMBS;
class SUAppcastMBS;

// Versions are numbers separated by points ("1.2", "2.0.10"), compared field
// by field as numbers of any length; a missing field counts as 0, so "1.2"
// and "1.2.0" are the same version. A "v" or "V" may stand in front ("v2.0").
// A tail after the numbers, letters and then perhaps digits, with or without
// a "-" before it ("2.0b3", "2.0beta2", "2.0-rc1"), makes a pre-release: it
// comes before the same numbers without a tail, and pre-releases of the same
// numbers are ordered by the tail's letters (alphabetically, whatever their
// case), then by its number (none counts as 0).

// Whether the text is such a version.
bool IsVersion(QStringView version);

// Below zero when a is the older, zero when both are the same version, above
// zero when a is the newer. A text that is no version counts as "0".
int CompareVersions(QStringView a, QStringView b);

// The item whose displayed version (SUAppcastItemMBS::DisplayVersionString,
// which is also what the program's own version is held against) is the
// newest: the first one of that version in the feed's order; nullptr when no
// item's displayed version is a version.
const SUAppcastItemMBS *NewestItem(const SUAppcastMBS &appcast);
