#include "framework/core/TextControls.h"
#include "framework/core/ClusterTrimmer.h"
#include "support/JoiningClusters.h"

#include <gtest/gtest.h>

// Text from outside as a window shows it: a few characters in one grapheme
// cluster, and cut at the end of a cluster.
TEST(TextControls, ShortenedTextKeepsAFewCharactersInACluster)
{
    const QString acute(QChar(0x0301));
    const QString family
        = QString::fromUtf8("👨‍👩‍👧‍👦"); // seven characters, one cluster
    const QString kept = acute.repeated(fw::MaxClusterLength - 1);
    const struct
    {
        const char *name;
        QString text;
        qsizetype maxLength;
        QString shown;
    } cases[] = {
        {"a short text", "Tumbledrake 1.2", 300, "Tumbledrake 1.2"},
        {"a letter with many marks", "Bigger a" + acute.repeated(20) + " rabbits", 300,
         "Bigger a" + kept + " rabbits"},
        {"marks with no letter", acute.repeated(20) + "b", 300, acute + kept + "b"},
        // A label goes on with the line where a document would start a paragraph.
        {"marks on a noncharacter", "Bigger" + QString(QChar(0xFDD0)) + acute.repeated(20), 300,
         "Bigger" + QString(QChar(0xFDD0)) + kept},
        {"an emoji sequence", "New " + family + " rabbits", 300, "New " + family + " rabbits"},
        {"a long text", "Tumbledrake 1.2", 11, "Tumbledrake…"},
        {"a cut inside a cluster", "Bigger cafe" + acute + "s", 11, "Bigger caf…"},
        {"a cut inside a pair of surrogates", QString::fromUtf8("Bigger 🐇🐇"), 8,
         QString::fromUtf8("Bigger …")},
        {"half a million marks", "a" + acute.repeated(500000) + " rabbits", 300,
         "a" + kept + QChar(0x2026)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Shortened(c.text, c.maxLength).toStdString(), c.shown.toStdString())
            << c.name;
}

// A title whose clusters, cut each on its own, would join into one that no
// line can show: each character is kept against what is kept before it, and a
// title of a few hundred characters keeps what it can of each syllable.
TEST(TextControls, ShortenedClustersStayShortWhereWhatIsKeptWouldJoin)
{
    for (const JoiningClusters &c : JoiningClusterTexts()) {
        const QString shown = fw::Shortened(c.text, fw::MaxLineLength);
        EXPECT_EQ(shown.toStdString(), c.kept.toStdString()) << c.name;
        EXPECT_LE(fw::LongestCluster(shown), fw::MaxClusterLength) << c.name;
    }
}
