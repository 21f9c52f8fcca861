#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace fw {

// The platform's end of line, between the lines of a text of several lines.
inline const QString EndOfLine = QStringLiteral("\n");

// The lines joined by EndOfLine, with none after the last.
QString JoinLines(const std::vector<QStringView> &lines);

} // namespace fw
