#pragma once

#include <QLoggingCategory>
#include <QString>

namespace fw {

// The program's debug log: Qt logging in the category "tumbledrake.debuglog"
// at the info level, on standard error unless QT_LOGGING_RULES or a message
// handler says otherwise.
Q_DECLARE_LOGGING_CATEGORY(DebugLogCategory)

// Writes the text as one line of the debug log.
void DebugLog(const QString &text);

// The text on one line, shown as it stands: a backslash, line breaks, tabs and
// the other characters of IsTextControl written as escapes (\\, \n, \r, \t,
// \x1b, \u2028, \u202e).
QString EscapeForLog(const QString &text);

} // namespace fw
