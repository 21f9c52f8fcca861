#include "framework/core/ClusterTrimmer.h"

#include <QList>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <random>
#include <set>

namespace {

// Whether Qt's documents start a new paragraph after the character.
bool EndsParagraph(char32_t c)
{
    QTextDocument document;
    document.setPlainText("a" + QString::fromUcs4(&c, 1) + "b");
    return document.blockCount() > 1;
}

// What is kept of the text by the rule itself: each character, one after
// the other, as long as no cluster of its paragraph, as Qt reads the whole
// paragraph, grows past the limit; a character kept where its paragraph
// would grow longer than longestParagraph starts a new one after a line end.
QString KeptByTheRule(const QList<char32_t> &text, const std::set<char32_t> &paragraphEnds,
                      qsizetype longestParagraph = std::numeric_limits<qsizetype>::max())
{
    QString kept;
    qsizetype paragraph = 0;
    for (const char32_t c : text) {
        const QString character = QString::fromUcs4(&c, 1);
        if (paragraphEnds.contains(c)) {
            kept += character;
            paragraph = kept.size();
            continue;
        }
        const QString with = kept + character;
        if (fw::LongestCluster(QStringView(with).sliced(paragraph)) > fw::MaxClusterLength)
            continue;
        if (with.size() - paragraph > longestParagraph) {
            kept += u'\n';
            paragraph = kept.size();
        }
        kept += character;
    }
    return kept;
}

// The text as code points, to read where two differ.
std::string CodePoints(const QString &text)
{
    std::string points;
    for (const char32_t c : text.toUcs4())
        points += QString::number(c, 16).toStdString() + ' ';
    return points;
}

} // namespace

// Runs of letters and marks of several scripts (those that Qt divides by
// syllables among them: Devanagari, Bengali, Tamil, Sinhala, Thai, Tibetan,
// Myanmar, Khmer), Hangul jamo, emoji, joiners, flags, signs that go on the
// next letter, blanks and line ends, in random pieces: what is kept is what
// the rule keeps, however the text is cut into pieces, and so where
// paragraphs are broken into short lines. (Text reaches the trimmer without
// the two noncharacters at which Qt's documents also end a paragraph.)
TEST(ClusterTrimmer, KeepsEachCharacterThatLeavesEveryClusterShort)
{
    const char32_t characters[] = {
        U'a',    U' ',   U'\n',  U'\r',   0x2028,  0x2029, 0x0301, 0x0308, 0x05E9, 0x05B0,
        0x0915,  0x094D, 0x0903, 0x25CC,  0x1100,  0x1161, 0x11A8, 0xAC00, 0xAC01, 0x200D,
        0x1F468, 0x2764, 0xFE0F, 0x1F1EB, 0x1F1F7, 0x0600, 0x200B, 0x1780, 0x17D2, 0x17B6,
        0x17C6,  0x1000, 0x1039, 0x103A,  0x102D,  0x0995, 0x09CD, 0x0628, 0x064B, 0x0E01,
        0x0E31,  0x0E48, 0x200C, 0x0B95,  0x0BCD,  0x0DCA, 0x0D9A, 0x0F40, 0x0F7A,
    };
    std::set<char32_t> paragraphEnds;
    for (const char32_t c : characters) {
        if (EndsParagraph(c))
            paragraphEnds.insert(c);
    }
    std::mt19937 random(20261215);
    const auto number = [&random](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    for (int sample = 0; sample < 2000; ++sample) {
        QList<char32_t> text;
        while (text.size() < 100) {
            const char32_t c = characters[number(0, int(std::size(characters)) - 1)];
            text.insert(text.size(), number(1, 12), c);
        }
        const QString whole = QString::fromUcs4(text.data(), text.size());
        const QString kept = KeptByTheRule(text, paragraphEnds);

        fw::ClusterTrimmer trimmer;
        QString inPieces;
        for (qsizetype from = 0; from < text.size();) {
            const qsizetype to = std::min(text.size(), from + number(1, 30));
            trimmer.append(QString::fromUcs4(text.data() + from, to - from), inPieces);
            from = to;
        }
        ASSERT_EQ(CodePoints(fw::ClusterTrimmer().trimmed(whole)), CodePoints(kept))
            << CodePoints(whole);
        ASSERT_EQ(CodePoints(inPieces), CodePoints(kept)) << CodePoints(whole);

        const int longest = number(2, 40);
        ASSERT_EQ(CodePoints(fw::ClusterTrimmer(longest).trimmed(whole)),
                  CodePoints(KeptByTheRule(text, paragraphEnds, longest)))
            << longest << ": " << CodePoints(whole);
    }
}
