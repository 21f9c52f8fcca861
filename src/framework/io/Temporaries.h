#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace fw {

// The hidden files that a file is made in before it takes its place beside
// them: "." + the name + ".tumbledrake-new-" + twelve random letters or
// digits, a form that no person gives a file of their own.

// A fresh temporary name for the file of this name.
QByteArray TemporaryNameFor(const QByteArray &name);

// Whether entry is a temporary name of the file of this name.
bool IsTemporaryNameFor(const QByteArray &entry, const QByteArray &name);

// Creates a new temporary of the file of this name in the open folder, with
// this mode, and gives it back open for writing under an exclusive flock(),
// which it holds until it is closed: no clean-up removes it meanwhile. Its
// name goes to temporary. -1, with errno set, on failure.
int CreateLockedTemporary(int folder, const QByteArray &name, mode_t mode, QByteArray &temporary);

// Removes from the open folder what writes of the file that never ended left
// there: plain files of the effective user's under a temporary name of the
// file, which no write under way holds locked.
void RemoveLeftoverTemporaries(int folder, const QByteArray &name);

} // namespace fw
