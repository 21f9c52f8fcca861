/*
 * Tests the version helpers. VersionToInteger weighs three dot-separated fields as 100, 10 and 1,
 * so "2.1.3" gives 213. Any other number of fields gives 0 and an information note.
 * CheckComponentVersion warns only when the component's own version reads lower than the current
 * one. The TFont test checks that Init resets every field to the plain system font.
 */
#include "controls/VersionCheck.h"
#include "controls/TFont.h"
#include "framework/ui/MessageBox.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {
// An OK button plus the information icon, the flags every note carries.
constexpr int NoteBox = fw::MsgButtonsOk + fw::MsgIconInformation;
}

TEST(VersionToInteger, ReadsThreeFieldsAndRefusesOtherShapesWithANote)
{
    // The weights do not cap a field: "1.10.0" gives 100 + 100 + 0 = 200. An empty field counts as
    // 0 ("2..5" gives 205), letters give 0 with no note, and "99999999.0.0" yields the largest
    // int.
    const struct
    {
        const char *version;
        int expected;
        bool malformed;
    } cases[] = {
        {"2.0.5", 205, false},
        {"2.0.0", 200, false},
        {"2.1.3", 213, false},
        {"2.0.9", 209, false},
        {"1.10.0", 200, false},
        {"2.10.0", 300, false},
        {"2..5", 205, false},
        {"a.b.c", 0, false},
        {"2.0", 0, true},
        {"2.0.5.1", 0, true},
        {"", 0, true},
        {"205", 0, true},
        {"99999999.0.0", 2147483647, false},
    };
    for (const auto &c : cases) {
        // A fresh recorder for each case, so the boxes it holds belong to that case alone.
        RecordingMessageBoxes boxes;
        const QString version = QString::fromUtf8(c.version);
        EXPECT_EQ(VersionToInteger(version), c.expected) << c.version;
        if (c.malformed) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.version;
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("This version string: ") + version
                                               + QStringLiteral(" is not correctly formated"));
            EXPECT_EQ(boxes.shown[0].buttons, NoteBox);
            EXPECT_TRUE(boxes.shown[0].title.isEmpty());
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << c.version;
        }
    }
}

TEST(CheckComponentVersion, WarnsOnlyWhenTheOwnVersionIsLower)
{
    RecordingMessageBoxes boxes;
    // Equal versions, and an own version that is higher (213 against 209), show nothing.
    CheckComponentVersion(QStringLiteral("2.0.5"), QStringLiteral("2.0.5"),
                          QStringLiteral("STText version: ("));
    CheckComponentVersion(QStringLiteral("2.1.3"), QStringLiteral("2.0.9"),
                          QStringLiteral("UpdateDlg version: ("));
    EXPECT_TRUE(boxes.shown.empty());

    // 204 is lower than 205, so one warning appears, with the label argument placed before the own
    // version.
    CheckComponentVersion(QStringLiteral("2.0.4"), QStringLiteral("2.0.5"),
                          QStringLiteral("STText version: ("));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(
        boxes.shown[0].text,
        QStringLiteral("Warning !\nSTText version: (2.0.4) is not current version: (2.0.5)."));
    EXPECT_EQ(boxes.shown[0].buttons, NoteBox);
    EXPECT_TRUE(boxes.shown[0].title.isEmpty());
}

TEST(CheckComponentVersion, AMalformedOwnVersionCountsAsZeroAndIsWarnedAbout)
{
    RecordingMessageBoxes boxes;
    // "2.0" has two fields, so it reads as 0 with a format note shown first; then 0 < 205 adds the
    // version warning as the second box.
    CheckComponentVersion(QStringLiteral("2.0"), QStringLiteral("2.0.5"),
                          QStringLiteral("TFont version: ("));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("This version string: 2.0 is not correctly formated"));
    EXPECT_EQ(boxes.shown[1].text,
              QStringLiteral("Warning !\nTFont version: (2.0) is not current version: (2.0.5)."));
}

TEST(TFont, StartsEmptyAndInitGivesThePlainBlackSystemFont)
{
    TFont font;
    EXPECT_TRUE(font.Name.isEmpty());
    font.Name = QStringLiteral("Arial");
    font.Size = 14;
    font.Bold = font.Italic = font.UnderLine = true;
    font.Colour = 0xFF0000;
    // Init overwrites every field, including the ones set just before it.
    font.Init();
    EXPECT_EQ(font.Name, QStringLiteral("System"));
    EXPECT_EQ(font.Size, 0);
    EXPECT_FALSE(font.Bold || font.Italic || font.UnderLine);
    EXPECT_EQ(font.Colour, 0x000000u);
}
