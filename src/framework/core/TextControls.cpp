#include "framework/core/TextControls.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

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

QString WithoutFrameBounds(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

namespace {

// The end of the first `size` code units of the text, or one more where they
// would cut a pair of surrogates in two.
qsizetype PieceEnd(QStringView text, qsizetype size)
{
    if (size >= text.size())
        return text.size();
    return text.at(size - 1).isHighSurrogate() && text.at(size).isLowSurrogate() ? size + 1 : size;
}

} // namespace

QString Shortened(QStringView text, qsizetype maxLength, qsizetype longestLine)
{
    // Text without marks piled on its letters keeps all of its first
    // maxLength + 1 characters, and a look at them is enough; other text
    // gets a look at more, up to maxLength clusters of the longest kept, of
    // characters of two code units.
    ClusterTrimmer clusters(longestLine);
    QString shown;
    qsizetype looked = PieceEnd(text, maxLength + 1);
    clusters.append(text.first(looked), shown);
    if (shown.size() <= maxLength && looked < text.size()) {
        const qsizetype end = PieceEnd(text, maxLength * MaxClusterLength * 2 + 1);
        clusters.append(text.sliced(looked, end - looked), shown);
        looked = end;
    }
    bool cut = looked < text.size();
    if (shown.size() > maxLength) {
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, shown);
        boundaries.setPosition(maxLength);
        shown.truncate(boundaries.isAtBoundary() ? maxLength : boundaries.toPreviousBoundary());
        cut = true;
    }
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

} // namespace fw
