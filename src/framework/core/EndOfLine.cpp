/*
 * Builds one text from lines, separating them with EndOfLine.
 */
#include "framework/core/EndOfLine.h"

namespace fw {

QString JoinLines(const std::vector<QStringView> &lines)
{
    QString text;
    for (const QStringView &line : lines) {
        // Comparing addresses skips the first line only.
        if (&line != &lines.front())
            text += EndOfLine;
        text += line;
    }
    return text;
}

} // namespace fw
