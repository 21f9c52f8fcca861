#include "framework/core/ClusterTrimmer.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace fw {

namespace {

// The code units of the character at `at`.
qsizetype CharacterSize(QStringView text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

char32_t CodePoint(QStringView character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                 : character.at(0).unicode();
}

// Where Qt starts a new paragraph of plain text.
bool EndsParagraph(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

bool IsMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// The character that ends at `at`.
QStringView CharacterBefore(QStringView text, qsizetype at)
{
    const bool pair
        = at >= 2 && text.at(at - 1).isLowSurrogate() && text.at(at - 2).isHighSurrogate();
    return text.sliced(at - (pair ? 2 : 1), pair ? 2 : 1);
}

// The characters of the text, of one or two code units each.
int Characters(QStringView text)
{
    int characters = 0;
    for (qsizetype at = 0; at < text.size(); at += CharacterSize(text, at))
        ++characters;
    return characters;
}

struct Reading
{
    // Whether the cluster starts after the character before it.
    bool clusterStarts;
    // Where the cluster that the character joins starts, in the cluster; or
    // -1, where the character starts a cluster of its own.
    qsizetype joinedFrom;
};

// How Qt reads a cluster and a character after it, where a letter of the
// script stands on a line of its own and the character before the cluster
// follows it.
Reading Read(QStringView letter, QStringView before, QStringView cluster, QStringView character)
{
    constexpr std::size_t Longest = 2 + 1 + 2 + 2 * MaxClusterLength + 2;
    std::array<QChar, Longest> text;
    auto end = std::copy(letter.begin(), letter.end(), text.begin());
    if (!letter.isEmpty())
        *end++ = u'\n';
    end = std::copy(before.begin(), before.end(), end);
    const qsizetype start = end - text.begin();
    end = std::copy(cluster.begin(), cluster.end(), end);
    const qsizetype at = end - text.begin();
    end = std::copy(character.begin(), character.end(), end);
    unsigned char attributes[Longest + 1];
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme,
                                 QStringView(text.data(), end - text.begin()), attributes,
                                 sizeof attributes);
    clusters.setPosition(start);
    const bool clusterStarts = clusters.isAtBoundary();
    clusters.setPosition(at);
    if (clusters.isAtBoundary())
        return {clusterStarts, -1};
    return {clusterStarts, std::max(start, clusters.toPreviousBoundary()) - start};
}

} // namespace

int LongestCluster(QStringView text)
{
    int longest = 0;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        longest = std::max(longest, Characters(text.sliced(start, end - start)));
        start = end;
    }
    return longest;
}

ClusterTrimmer::ClusterTrimmer(qsizetype longestParagraph)
    : m_longestParagraph(std::max(qsizetype(2), longestParagraph))
{ }

QString ClusterTrimmer::trimmed(QStringView piece)
{
    QString out;
    out.reserve(piece.size());
    append(piece, out);
    return out;
}

void ClusterTrimmer::append(QStringView piece, QString &out)
{
    for (qsizetype at = 0; at < piece.size();) {
        const QStringView character = piece.sliced(at, CharacterSize(piece, at));
        at += character.size();
        if (!add(character))
            continue;
        if (m_paragraphSize > m_longestParagraph) {
            out += u'\n';
            breakRun();
            add(character);
        }
        out += character;
    }
}

void ClusterTrimmer::follow(QStringView text)
{
    QString discarded;
    append(text, discarded);
}

void ClusterTrimmer::Character::set(QStringView character)
{
    std::copy(character.begin(), character.end(), units.begin());
    size = character.size();
}

void ClusterTrimmer::breakRun()
{
    m_paragraphSize = 0;
    m_lastSize = 0;
    m_before = {};
    m_script = QChar::Script_Common;
    m_scriptCharacter = {};
}

// Keeps the character when it starts a cluster of what is kept, or when the
// cluster it joins has room for it. That cluster is the last one, or its end
// where the character makes Qt read the last one anew (a mark of a script
// that Qt divides by syllables, after joiners).
bool ClusterTrimmer::add(QStringView character)
{
    if (EndsParagraph(CodePoint(character))) {
        breakRun();
        return true;
    }
    const QStringView last(m_last.data(), m_lastSize);
    // A character that starts a cluster joins an empty one after the last.
    qsizetype from = last.isEmpty() ? -1 : joinedFrom(character);
    if (from < 0)
        from = last.size();
    else if (Characters(last.sliced(from)) >= MaxClusterLength)
        return false;
    if (from > 0) {
        m_before.set(CharacterBefore(last, from));
        std::copy(m_last.begin() + from, m_last.begin() + m_lastSize, m_last.begin());
        m_lastSize -= from;
    }
    keep(character);
    return true;
}

// Where Qt would read the character before the cluster as the cluster's
// start, the cluster is read without it.
qsizetype ClusterTrimmer::joinedFrom(QStringView character) const
{
    const QStringView last(m_last.data(), m_lastSize);
    Reading reading = Read(m_scriptCharacter.view(), m_before.view(), last, character);
    if (!reading.clusterStarts)
        reading = Read(m_scriptCharacter.view(), {}, last, character);
    return reading.joinedFrom;
}

void ClusterTrimmer::keep(QStringView character)
{
    std::copy(character.begin(), character.end(), m_last.begin() + m_lastSize);
    m_lastSize += character.size();
    m_paragraphSize += character.size();
    // A letter sets the script of what follows; a mark keeps that of the
    // letter it stands on, and digits, blanks and punctuation have none.
    const char32_t c = CodePoint(character);
    const QChar::Script script = QChar::script(c);
    if (script > QChar::Script_Common && script != m_script
        && (m_script <= QChar::Script_Common || !IsMark(c))) {
        m_script = script;
        m_scriptCharacter.set(character);
    }
}

} // namespace fw
