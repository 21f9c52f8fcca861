#include "updateframework/ReleaseNotesDocument.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

using namespace Qt::StringLiterals;

// The elements of Qt's rich-text subset, sorted.
constexpr QLatin1StringView Elements[] = {
    "a"_L1,      "address"_L1, "b"_L1,     "big"_L1,   "blockquote"_L1, "body"_L1,   "br"_L1,
    "center"_L1, "cite"_L1,    "code"_L1,  "dd"_L1,    "dfn"_L1,        "div"_L1,    "dl"_L1,
    "dt"_L1,     "em"_L1,      "font"_L1,  "h1"_L1,    "h2"_L1,         "h3"_L1,     "h4"_L1,
    "h5"_L1,     "h6"_L1,      "head"_L1,  "hr"_L1,    "html"_L1,       "i"_L1,      "img"_L1,
    "kbd"_L1,    "li"_L1,      "meta"_L1,  "nobr"_L1,  "ol"_L1,         "p"_L1,      "pre"_L1,
    "qt"_L1,     "s"_L1,       "samp"_L1,  "small"_L1, "span"_L1,       "strong"_L1, "sub"_L1,
    "sup"_L1,    "table"_L1,   "tbody"_L1, "td"_L1,    "tfoot"_L1,      "th"_L1,     "thead"_L1,
    "title"_L1,  "tr"_L1,      "tt"_L1,    "u"_L1,     "ul"_L1,         "var"_L1,
};

bool IsElement(const QString &name)
{
    return std::binary_search(
        std::begin(Elements), std::end(Elements), name.toLower(),
        [](QAnyStringView a, QAnyStringView b) { return QAnyStringView::compare(a, b) < 0; });
}

} // namespace

bool ReleaseNotesHaveMarkup(QStringView notes)
{
    // A start or end tag, its attributes without angle brackets, or a
    // document type.
    static const QRegularExpression tag(
        QStringLiteral(R"(<(?:!doctype\s[^<>]*|/?([a-z][a-z0-9]*)(?:\s[^<>]*)?/?)>)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator matches = tag.globalMatch(notes.toString());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (!match.hasCaptured(1) || IsElement(match.captured(1)))
            return true;
    }
    return false;
}

QVariant ReleaseNotesDocument::loadResource(int type, const QUrl &)
{
    // Given no picture, Qt reads the picture's name as a file itself: an
    // empty one keeps it from doing so.
    if (type == QTextDocument::ImageResource) {
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
    return QVariant();
}
