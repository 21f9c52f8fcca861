#pragma once

#include <QByteArray>

namespace fw {

// The hidden files that a file is made in before it takes its place beside
// them: "." + the name + "." + six letters or digits.

// A fresh temporary name for the file of this name.
QByteArray TemporaryNameFor(const QByteArray &name);

// Whether entry is a temporary name of the file of this name.
bool IsTemporaryNameFor(const QByteArray &entry, const QByteArray &name);

// Removes from the open folder what writes of the file that never ended left
// there: plain files of the effective user's under a temporary name of the
// file, which no write under way holds locked. A write holds its temporary
// with an exclusive flock() until the temporary has taken the file's place
// or is removed.
void RemoveLeftoverTemporaries(int folder, const QByteArray &name);

} // namespace fw
