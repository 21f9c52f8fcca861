#pragma once

#include <QString>

// The version of the reusable component sets (the numeric entry controls and
// the update components) and their self-checks.

// The version of the numeric entry controls, each class's own and current one.
inline const QString NumericControlsVersion = QStringLiteral("2.0.5");

// The number of a version string of exactly three "."-separated fields a.b.c:
// a * 100 + b * 10 + c, each field read with fw::Val, the sum made whole with
// fw::RealToInt (so "1.10.0" gives 200, as "2.0.0" does). Any other shape shows
// a note box "This version string: <s> is not correctly formated" and gives 0.
int VersionToInteger(const QString &version);

// A component's version self-check: when its own version is lower than the
// version it takes as current, a note box says so, its text beginning with
// "Warning !", a line break and prefix (such as "CEditNum version: ("). The
// boxes are English whatever the interface language.
void CheckComponentVersion(const QString &ownVersion, const QString &currentVersion,
                           const QString &prefix);
