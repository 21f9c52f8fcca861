/*
 * Writes escaped text to the debug log through a Qt logging category, so each message stays on one
 * line.
 */
#include "framework/core/DebugLog.h"

#include "framework/core/TextControls.h"

namespace fw {

// Messages at info level or more severe are on by default.
Q_LOGGING_CATEGORY(DebugLogCategory, "tumbledrake.debuglog", QtInfoMsg)

void DebugLog(const QString &text)
{
    qCInfo(DebugLogCategory).noquote() << EscapeForLog(text);
}

QString EscapeForLog(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Doubling the backslash keeps a real line break, written \n, apart from the two
        // characters backslash and n in the text.
        case u'\\':
            line += QLatin1String("\\\\");
            break;
        case u'\n':
            line += QLatin1String("\\n");
            break;
        case u'\r':
            line += QLatin1String("\\r");
            break;
        case u'\t':
            line += QLatin1String("\\t");
            break;
        default:
            if (IsTextControl(c.unicode())) {
                const int width = c.unicode() <= 0xFF ? 2 : 4;
                line += (width == 2 ? QLatin1String("\\x") : QLatin1String("\\u"))
                        + QString::number(c.unicode(), 16).rightJustified(width, u'0');
            } else {
                line += c;
            }
        }
    }
    return line;
}

} // namespace fw
