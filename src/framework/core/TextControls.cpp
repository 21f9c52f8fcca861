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

std::vector<std::pair<qsizetype, qsizetype>> ClusterExcess(QStringView text)
{
    std::vector<std::pair<qsizetype, qsizetype>> excess;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        qsizetype kept = start;
        for (int characters = 0; kept < end && characters < MaxClusterLength; ++characters)
            kept += text.at(kept).isHighSurrogate() && kept + 1 < end
                            && text.at(kept + 1).isLowSurrogate()
                        ? 2
                        : 1;
        if (kept < end)
            excess.emplace_back(kept, end - kept);
        start = end;
    }
    return excess;
}

namespace {

// The text without the characters of ClusterExcess.
QString WithShortClusters(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (const auto &[at, length] : ClusterExcess(text)) {
        kept += text.sliced(from, at - from);
        from = at + length;
    }
    kept += text.sliced(from);
    return kept;
}

} // namespace

QString Shortened(QStringView text, qsizetype maxLength)
{
    // Text without marks piled on its letters keeps all of its first
    // maxLength + 1 characters, and a look at them is enough; other text
    // needs up to maxLength clusters of the longest kept, of characters of
    // two code units.
    qsizetype looked = std::min(text.size(), maxLength + 1);
    QString shown = WithShortClusters(text.first(looked));
    if (shown.size() <= maxLength && looked < text.size()) {
        looked = std::min(text.size(), maxLength * MaxClusterLength * 2 + 1);
        shown = WithShortClusters(text.first(looked));
    }
    bool cut = looked < text.size();
    if (shown.size() > maxLength) {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, shown);
        clusters.setPosition(maxLength);
        shown.truncate(clusters.isAtBoundary() ? maxLength : clusters.toPreviousBoundary());
        cut = true;
    }
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

} // namespace fw
