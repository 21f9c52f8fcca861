#include "framework/core/TextControls.h"

#include <QChar>

namespace fw {

bool IsTextControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E
               || c == 0x200F || c == 0x061C;
    }
}

QString WithoutTextControls(QString text)
{
    text.removeIf([](QChar c) { return IsTextControl(c.unicode()); });
    return text;
}

} // namespace fw
