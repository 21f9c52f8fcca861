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
        {"C:\\n", "C:\\\\n"},
        {"Préférences, Über, ✓", "Préférences, Über, ✓"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::EscapeForLog(c.text).toStdString(), c.line.toStdString());
}
