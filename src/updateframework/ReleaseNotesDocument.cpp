#include "updateframework/ReleaseNotesDocument.h"

#include "framework/core/ClusterTrimmer.h"
#include "framework/core/Conversions.h"
#include "framework/core/TextControls.h"
#include "updateframework/ReleaseNotesHtml.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whether a size is over its limit: one that is not a finite number is over
// every limit.
bool Over(double size, double limit)
{
    return !(std::abs(size) <= limit);
}

// The height of a line of the font, at most.
qreal LineHeight(const QFont &font)
{
    return std::max(qreal(1), QFontMetricsF(font).height() + QFontMetricsF(font).leading());
}

// What a document holds of tables: how many stand inside one another at
// most, and their cells, each table's counted twice for every table around
// it.
struct Tables
{
    int depth = 0;
    qint64 cells = 0;
};

void AddTables(const QTextFrame *frame, int around, Tables &tables)
{
    for (const QTextFrame *child : frame->childFrames()) {
        const auto *table = qobject_cast<const QTextTable *>(child);
        if (!table) {
            AddTables(child, around, tables);
            continue;
        }
        tables.depth = std::max(tables.depth, around + 1);
        const qint64 cells = qint64(table->rows()) * table->columns();
        tables.cells += around < 32 ? cells << around : std::numeric_limits<int>::max();
        if (tables.depth > ReleaseNotesDocument::MaxTableDepth
            || tables.cells > ReleaseNotesDocument::MaxTableCells)
            return;
        AddTables(child, around + 1, tables);
    }
}

bool WithinWidth(const QTextLength &length)
{
    switch (length.type()) {
    case QTextLength::FixedLength:
        return !Over(length.rawValue(), ReleaseNotesDocument::MaxWidth);
    case QTextLength::PercentageLength:
        return !Over(length.rawValue(), 100);
    default:
        return true;
    }
}

// Whether every size that the format gives is one that Qt lays out safely.
bool WithinSizes(const QTextFormat &format)
{
    using Notes = ReleaseNotesDocument;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const double number = it.value().toDouble();
        switch (it.key()) {
        case QTextFormat::FontPointSize:
        case QTextFormat::FontPixelSize:
            if (Over(number, Notes::MaxFontSize))
                return false;
            break;
        case QTextFormat::FontLetterSpacing:
            if (Over(number, format.intProperty(QTextFormat::FontLetterSpacingType)
                                     == QFont::AbsoluteSpacing
                                 ? Notes::MaxSpacing
                                 : Notes::MaxPercent))
                return false;
            break;
        case QTextFormat::FontStretch:
            if (Over(number, Notes::MaxPercent))
                return false;
            break;
        case QTextFormat::LineHeight:
            if (Over(number, format.intProperty(QTextFormat::LineHeightType)
                                     == QTextBlockFormat::ProportionalHeight
                                 ? Notes::MaxPercent
                                 : Notes::MaxSpacing))
                return false;
            break;
        case QTextFormat::FontWordSpacing:
        case QTextFormat::BlockTopMargin:
        case QTextFormat::BlockBottomMargin:
        case QTextFormat::BlockLeftMargin:
        case QTextFormat::BlockRightMargin:
        case QTextFormat::TextIndent:
        case QTextFormat::FrameBorder:
        case QTextFormat::FrameMargin:
        case QTextFormat::FramePadding:
        case QTextFormat::FrameTopMargin:
        case QTextFormat::FrameBottomMargin:
        case QTextFormat::FrameLeftMargin:
        case QTextFormat::FrameRightMargin:
        case QTextFormat::TableCellSpacing:
        case QTextFormat::TableCellPadding:
        case QTextFormat::TableCellTopPadding:
        case QTextFormat::TableCellBottomPadding:
        case QTextFormat::TableCellLeftPadding:
        case QTextFormat::TableCellRightPadding:
        case QTextFormat::TableCellTopBorder:
        case QTextFormat::TableCellBottomBorder:
        case QTextFormat::TableCellLeftBorder:
        case QTextFormat::TableCellRightBorder:
            if (Over(number, Notes::MaxSpacing))
                return false;
            break;
        case QTextFormat::BlockIndent:
        case QTextFormat::ListIndent:
            if (Over(number, Notes::MaxIndent))
                return false;
            break;
        case QTextFormat::FrameWidth:
        case QTextFormat::FrameHeight:
        case QTextFormat::BlockTrailingHorizontalRulerWidth:
            if (!WithinWidth(it.value().value<QTextLength>()))
                return false;
            break;
        case QTextFormat::TableColumnWidthConstraints:
            for (const QTextLength &width : it.value().value<QList<QTextLength>>()) {
                if (!WithinWidth(width))
                    return false;
            }
            break;
        case QTextFormat::TabPositions:
            for (const QVariant &tab : it.value().toList()) {
                if (Over(tab.value<QTextOption::Tab>().position, Notes::MaxWidth))
                    return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

void ReleaseNotesDocument::setNotes(const QString &notes)
{
    setUndoRedoEnabled(false);
    m_formatted = notes.size() <= MaxLength && ReleaseNotesHaveMarkup(notes) && setMarkup(notes);
    if (!m_formatted)
        setPlain(notes);
    QTextOption option = defaultTextOption();
    option.setWrapMode(hasLongUnbrokenRun() ? QTextOption::WrapAnywhere
                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setDefaultTextOption(option);
    keepShapes();
}

// Shows the notes formatted if they stay within the limits, as they are read
// and once Qt has made its document of them.
bool ReleaseNotesDocument::setMarkup(const QString &notes)
{
    const std::optional<QString> markup = RewrittenReleaseNotes(notes);
    if (!markup)
        return false;
    setHtml(*markup);
    return withinLimits();
}

// The plain text, its lines broken where a paragraph would be too tall
// before the marks of its letters are counted: a break starts a paragraph,
// which Qt reads on its own.
void ReleaseNotesDocument::setPlain(const QString &text)
{
    const int longest = fw::RealToInt(MaxParagraphHeight / LineHeight(defaultFont()));
    setPlainText(fw::Shortened(fw::WithoutFrameBounds(text), MaxLength, longest));
}

// What Qt made of the markup: tables, lists, fonts and sizes that it lays
// out quickly.
bool ReleaseNotesDocument::withinLimits() const
{
    Tables tables;
    AddTables(rootFrame(), 0, tables);
    if (tables.depth > MaxTableDepth || tables.cells > MaxTableCells)
        return false;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        if (block.textList() && block.textList()->format().indent() > MaxListDepth)
            return false;
    }
    if (!withinParagraphHeights() || !withinClusters())
        return false;
    QSet<QString> fonts;
    for (const QTextFormat &format : allFormats()) {
        if (!WithinSizes(format))
            return false;
        if (format.isCharFormat())
            fonts.insert(format.toCharFormat().font().key());
    }
    return fonts.size() <= MaxFonts;
}

bool ReleaseNotesDocument::withinParagraphHeights() const
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        qreal line = LineHeight(block.charFormat().font().resolve(defaultFont()));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line = std::max(line,
                            LineHeight(it.fragment().charFormat().font().resolve(defaultFont())));
        const QTextBlockFormat format = block.blockFormat();
        const qreal given = format.lineHeight();
        switch (format.lineHeightType()) {
        case QTextBlockFormat::FixedHeight:
            line = given;
            break;
        case QTextBlockFormat::MinimumHeight:
            line = std::max(line, given);
            break;
        case QTextBlockFormat::LineDistanceHeight:
            line += given;
            break;
        case QTextBlockFormat::ProportionalHeight:
            line = line * given / 100;
            break;
        default:
            break;
        }
        if (Over(block.length() * line, MaxParagraphHeight))
            return false;
    }
    return true;
}

// The marks of each letter as the markup gave them: no more than it keeps.
bool ReleaseNotesDocument::withinClusters() const
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        if (fw::LongestCluster(block.text()) > fw::MaxClusterLength)
            return false;
    }
    return true;
}

// Each paragraph keeps its glyphs once Qt has shaped them: Qt otherwise
// shapes a paragraph anew to place the cursor and at every paint, which, for
// a paragraph of thousands of runs of another direction or script, takes as
// long as laying it out.
void ReleaseNotesDocument::keepShapes()
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

bool ReleaseNotesDocument::hasLongUnbrokenRun() const
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.size() <= LongestUnbrokenRun)
            continue;
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        qsizetype previous = 0;
        for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
            if (next - previous > LongestUnbrokenRun)
                return true;
            previous = next;
        }
    }
    return false;
}
