#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <limits>

namespace fw {

// The most characters that text from outside keeps in one grapheme cluster
// (a letter with the marks on it, a sequence of emoji joined into one): Qt
// takes a time that grows faster than their number to lay out many marks on
// one letter, and can neither break a line nor cut text short inside a
// cluster. No letter of a written language, and no emoji sequence, holds
// more.
constexpr int MaxClusterLength = 8;

// The most characters in one grapheme cluster of the text, as Qt divides it.
int LongestCluster(QStringView text);

// Keeps at most MaxClusterLength characters in each grapheme cluster of a
// run of text, given piece by piece (the text of a paragraph, spread over the
// elements of a page), in one pass whose time grows with the text.
//
// Each character is decided against what is already kept, not against the
// text as given: once a cluster's surplus is dropped, what follows may join
// the characters kept of it. Eight Hangul leading consonants kept of a
// syllable of eighteen jamo take in the next syllable's consonants, and an
// emoji kept with marks and a joiner takes in the next emoji; such
// characters count to the cluster that they join, and go once it is full.
//
// Whether a character joins the last cluster kept is Qt's answer for the
// two, read after the character kept before the cluster, as Qt reads where
// the cluster starts (a flag after an emoji), and after a letter of the
// script of the text kept before them: Qt divides text into clusters by the
// rules of its script (Devanagari by syllables), where the marks, digits and
// punctuation go with the letters before them. A line end (LF, CR or U+2029)
// ends a paragraph, which Qt lays out on its own (see WithoutFrameBounds in
// TextControls.h for the two other characters where Qt's documents end one).
//
// A paragraph longer than longestParagraph code units of what is kept is
// broken with a line end, put before the character that would make it
// longer; that character starts the next paragraph, read as Qt reads it
// there.
class ClusterTrimmer
{
public:
    explicit ClusterTrimmer(qsizetype longestParagraph = std::numeric_limits<qsizetype>::max());

    // Appends to `out` the characters of `piece` that are kept, the piece
    // following those given before it in the run.
    void append(QStringView piece, QString &out);
    // The characters of `piece` that are kept.
    QString trimmed(QStringView piece);
    // Text of the paragraph that reaches Qt other than as text (the line
    // break that <br> makes): what follows is held against it.
    void follow(QStringView text);
    // What follows starts a paragraph of its own.
    void breakRun();

private:
    bool add(QStringView character);
    qsizetype joinedFrom(QStringView character) const;
    void keep(QStringView character);

    // A character of up to two code units.
    struct Character
    {
        std::array<QChar, 2> units {};
        qsizetype size = 0;

        void set(QStringView character);
        QStringView view() const { return QStringView(units.data(), size); }
    };

    qsizetype m_longestParagraph;
    // The code units kept of the paragraph so far.
    qsizetype m_paragraphSize = 0;
    // The last cluster kept: at most MaxClusterLength characters of up to
    // two code units each.
    std::array<QChar, 2 * MaxClusterLength> m_last {};
    qsizetype m_lastSize = 0;
    // The character kept before it.
    Character m_before;
    // The script of the kept text, and the character that set it.
    QChar::Script m_script = QChar::Script_Common;
    Character m_scriptCharacter;
};

} // namespace fw
