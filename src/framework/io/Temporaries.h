#pragma once

#include <QByteArray>

namespace fw {

// The hidden files that a file is made in before it takes its place beside
// them: "." + the name + "." + six letters or digits.

// A fresh temporary name for the file of this name.
QByteArray TemporaryNameFor(const QByteArray &name);

} // namespace fw
