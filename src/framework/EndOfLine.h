#pragma once

#include <QString>

namespace fw {

// The platform's end of line, between the lines of a text of several lines.
inline const QString EndOfLine = QStringLiteral("\n");

} // namespace fw
