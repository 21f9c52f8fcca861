#pragma once

#include <QStringView>

class SUAppcastItemMBS;
class SUAppcastMBS;

// Versions are numbers separated by points ("1.2", "2.0.10"), compared field
// by field as numbers of any length; a missing field counts as 0, so "1.2"
// and "1.2.0" are the same version.

// Whether the text is such a version: one or more fields of decimal digits.
bool IsVersion(QStringView version);

// Below zero when a is the older, zero when both are the same version, above
// zero when a is the newer. A text that is no version counts as "0".
int CompareVersions(QStringView a, QStringView b);

// The item of the newest version (the first one of that version in the feed's
// order), or nullptr when no item has a version.
const SUAppcastItemMBS *NewestItem(const SUAppcastMBS &appcast);
