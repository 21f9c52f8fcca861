#include "updateframework/ReleaseNotesDocument.h"

#include <gtest/gtest.h>

TEST(ReleaseNotes, AreHtmlWhenTheyHoldAnElementOfQtsRichTextSubset)
{
    const struct
    {
        const char *notes;
        bool markup;
    } cases[] = {
        {"<h2>Tumbledrake 1.2.0</h2><ul><li>New rabbits</li></ul>", true},
        {"Tumbledrake 1.2.0 brings:\n<ul><li>New rabbits</li></ul>", true}, // not on the first line
        {"New rabbits<br/>Faster carrots", true},
        {"New rabbits<BR>", true},
        {"<P ALIGN=\"center\">New rabbits</P>", true},
        {"See <a href=\"https://tumbledrake.example.org/\">the site</a>", true},
        {"<!DOCTYPE html>\n<html><body>New rabbits</body></html>", true},
        {"New rabbits", false},
        {"", false},
        {"Press <Enter> to start", false}, // no element of the subset
        {"1 < 2 and 3 > 2", false},
        {"Rabbits & carrots", false},
        {"A half-written <b", false},
        {"<b\nNew rabbits", false},
        {"<notes>New rabbits</notes>", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReleaseNotesHaveMarkup(QString::fromUtf8(c.notes)), c.markup) << c.notes;
}
