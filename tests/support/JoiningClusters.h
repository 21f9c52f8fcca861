#pragma once

#include "framework/core/ClusterTrimmer.h"

#include <QString>

#include <vector>

// A text whose grapheme clusters, each cut on its own to its first
// fw::MaxClusterLength characters, would join into one cluster of any length;
// and what is kept of it, each character decided against what is kept before
// it.
struct JoiningClusters
{
    const char *name;
    QString text;
    QString kept;
};

inline QString Repeated(char32_t c, int times)
{
    return QString::fromUcs4(&c, 1).repeated(times);
}

inline std::vector<JoiningClusters> JoiningClusterTexts()
{
    constexpr int Kept = fw::MaxClusterLength;
    // Hangul jamo: leading consonants join each other and the vowels after
    // them, and a final consonant closes a syllable.
    const QString leading = Repeated(0x1100, 9);
    const QString vowels = Repeated(0x1161, 9);
    const QString final = Repeated(0x11A8, 1);
    // An emoji, marks, a joiner and a last mark: cut after the joiner, it
    // takes in the next emoji.
    const QString man = Repeated(0x1F468, 1);
    const QString joined = man + Repeated(0x0301, Kept - 2) + Repeated(0x200D, 1);
    // Arabic number signs go on whatever follows them.
    const QString signs = Repeated(0x0600, 9);
    return {
        {"syllables of nine leading consonants and nine vowels",
         "Tumbledrake " + (leading + vowels).repeated(20) + " 1.2.0",
         "Tumbledrake " + Repeated(0x1100, Kept) + " 1.2.0"},
        {"the same syllables, each closed by a final consonant",
         "Tumbledrake " + (leading + vowels + final).repeated(20) + " 1.2.0",
         "Tumbledrake " + (Repeated(0x1100, Kept) + final).repeated(20) + " 1.2.0"},
        {"emoji with marks around a joiner",
         "New " + (joined + Repeated(0x0301, 1)).repeated(30) + " rabbits",
         "New " + joined + " rabbits"},
        {"number signs before letters", "Tumbledrake " + (signs + "x").repeated(20) + " 1.2.0",
         "Tumbledrake " + Repeated(0x0600, Kept)},
    };
}
