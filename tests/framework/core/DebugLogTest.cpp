/*
 * Checks that EscapeForLog writes every line break, control and bidirectional character as a
 * visible escape, so logged text stays on one line and cannot reorder itself.
 */
#include "framework/core/DebugLog.h"

#include <gtest/gtest.h>

TEST(DebugLog, EveryLineBreakAndControlCharacterIsEscaped)
{
    const struct
    {
        QString text;
        QString line;
    } cases[] = {
        {"Title: Tumbledrake 1.2", "Title: Tumbledrake 1.2"},
        {"one\ntwo\r\nthree", "one\\ntwo\\r\\nthree"},
        {"tab\there", "tab\\there"},
        {QString("bell") + QChar(7) + QChar(0x1b) + "[31m", "bell\\x07\\x1b[31m"},
        {QString("next") + QChar(0x85) + QChar(0x2028) + QChar(0x2029), "next\\x85\\u2028\\u2029"},
        // Bidirectional controls: embeddings, overrides, isolates and marks.
        {QString("x") + QChar(0x202E) + "gpj.sh", "x\\u202egpj.sh"},
        {QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D),
         "\\u202a\\u202b\\u202c\\u202d"},
        {QString(QChar(0x2066)) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069),
         "\\u2066\\u2067\\u2068\\u2069"},
        {QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x061C), "\\u200e\\u200f\\u061c"},
        {"C:\\n", "C:\\\\n"},
        {"Préférences, Über, ✓, עברית", "Préférences, Über, ✓, עברית"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::EscapeForLog(c.text).toStdString(), c.line.toStdString());
}
