#pragma once

#include <QTextDocument>

// The document of release notes, made to be laid out within a fraction of a
// second whatever the feed holds, and to read nothing the notes name: no
// picture or style sheet, from the network, this computer or the notes
// themselves.
//
// Notes written in HTML are read by libxml2's HTML parser and reach Qt as
// markup of the program's own, within the limits below (ReleaseNotesHtml.h);
// the document that Qt makes of that markup is measured again against them.
// Any other notes, notes beyond a limit and notes longer than MaxLength are
// shown as the plain text that the feed gives, cut after MaxLength
// characters. Either way a letter keeps at most a few marks on it
// (fw::ClusterTrimmer), dropped as the text is read, before Qt makes a
// document of it.
class ReleaseNotesDocument : public QTextDocument
{
    Q_OBJECT
public:
    // The longest notes shown; longer ones show their start, plain, and "…".
    static constexpr int MaxLength = 32 * 1024;
    // Elements (tags) of the markup that Qt reads.
    static constexpr int MaxElements = 1500;
    // Elements inside one another; tables inside one another, and lists.
    static constexpr int MaxDepth = 32;
    static constexpr int MaxTableDepth = 3;
    static constexpr int MaxListDepth = 6;
    // The cells of the tables' grids, each table's counted twice for every
    // table around it.
    static constexpr int MaxTableCells = 1000;
    // The columns or rows that one cell spans.
    static constexpr int MaxSpan = 16;
    // Different fonts.
    static constexpr int MaxFonts = 64;
    // Sizes far beyond any that release notes need, which could take Qt's
    // layout past the lengths that it can hold. Fonts (pixels or points); margins,
    // paddings, borders, spacings, indents and line heights (pixels); widths
    // (pixels, and percent); indents of blocks and lists (steps of 40
    // pixels); line heights, letter spacings and stretches in percent.
    static constexpr int MaxFontSize = 96;
    static constexpr int MaxSpacing = 200;
    static constexpr int MaxWidth = 2000;
    static constexpr int MaxIndent = 8;
    static constexpr int MaxPercent = 400;
    // Qt's layout of one paragraph taller than about 1.6 million pixels
    // never ends: a paragraph's height is reckoned as one line for each of
    // its characters, and a plain text line too long for it is cut into
    // paragraphs.
    static constexpr int MaxParagraphHeight = 1000000;
    // Qt takes a time that grows with the square of its length to lay out a
    // run of text without a place where a line may break: where a longer
    // one stands, lines break anywhere (QTextOption::WrapAnywhere), not only
    // between words.
    static constexpr int LongestUnbrokenRun = 1000;

    using QTextDocument::QTextDocument;

    // Replaces the document's content with the notes, as the feed gives them.
    // Meant for a document that no view lays out yet: a view given it then
    // lays out what stays within the limits, once, and in its way of
    // breaking lines (defaultTextOption; QTextEdit::setWordWrapMode).
    void setNotes(const QString &notes);
    // Whether the notes are shown formatted.
    bool isFormatted() const { return m_formatted; }

private:
    bool setMarkup(const QString &notes);
    void setPlain(const QString &text);
    bool withinLimits() const;
    bool withinClusters() const;
    bool hasLongUnbrokenRun() const;
    void keepShapes();
    bool withinParagraphHeights() const;

    bool m_formatted = false;
};
