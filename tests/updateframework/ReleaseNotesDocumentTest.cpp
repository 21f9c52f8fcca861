#include "updateframework/ReleaseNotesDocument.h"

#include <QTextBlock>
#include <QTextCursor>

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

namespace {

QString Repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

} // namespace

// Ordinary notes are shown formatted; notes that Qt could not lay out within
// a fraction of a second show the plain text that the feed gives.
TEST(ReleaseNotes, AreFormattedWithinTheLimitsAndPlainBeyondThem)
{
    using Notes = ReleaseNotesDocument;
    const auto nested
        = [](const char *open, int depth) { return Repeated(open, depth) + "Bigger rabbits"; };
    const QString table3 = nested("<table border=1><tr><td>a<td>", 3);
    const struct
    {
        const char *name;
        QString notes;
        bool formatted;
    } cases[] = {
        {"paragraphs, a list and a table",
         "<h2>Tumbledrake 1.2</h2><p>Bigger <b>rabbits</b>.</p><p>Faster carrots.</p>"
         "<ul><li>One</li><li>Two</li></ul><table border=1><tr><th>Old</th><th>New</th></tr>"
         "<tr><td>1.1</td><td>1.2</td></tr></table>",
         true},
        {"lists 3 deep", "<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>", true},
        {"lists 6 deep", nested("<ul><li>", Notes::MaxListDepth), true},
        {"lists 7 deep", nested("<ul><li>", Notes::MaxListDepth + 1), false},
        {"tables 3 deep", table3, true},
        {"tables 4 deep", nested("<table><tr><td>", Notes::MaxTableDepth + 1), false},
        {"tables 25 deep", nested("<table><tr><td>", 25), false},
        // Qt puts each of these tables, which the markup places side by side
        // in one table, into a cell of the one before.
        {"tables that Qt puts inside one another",
         Repeated("<td><tbody>", 1) + Repeated("<td></tbody><tbody>", 3) + "<td>x", false},
        {"elements 32 deep", nested("<div>", Notes::MaxDepth), true},
        {"elements 33 deep", nested("<div>", Notes::MaxDepth + 1), false},
        {"1500 elements", Repeated("<b>a</b><i>b</i>", Notes::MaxElements / 2), true},
        {"1501 elements", Repeated("<b>a</b><i>b</i>", Notes::MaxElements / 2) + "<br>", false},
        {"a table of 1000 cells", "<table><tr>" + Repeated("<td>x", Notes::MaxTableCells), true},
        {"a table of 1001 cells", "<table><tr>" + Repeated("<td>x", Notes::MaxTableCells + 1),
         false},
        {"a cell of 20480 columns", "<table><tr><td colspan=20480>x</table>", false},
        {"a row that spans under a wide one",
         "<table><tr>" + Repeated("<td>x", 40) + Repeated("<tr><td>y", 30), false},
        {"tables 3 deep of 300 cells", table3 + "<table><tr>" + Repeated("<td>x", 300), false},
        {"a long style sheet",
         "<style>" + Repeated("b { color: red } ", 500) + "</style>" + Repeated("<b>x</b>", 700),
         false},
        {"64 fonts",
         [] {
             QString notes;
             for (int i = 0; i < 63; ++i)
                 notes += QStringLiteral("<span style=\"font-size:%1px\">x</span>").arg(10 + i);
             return notes;
         }(),
         true},
        {"65 fonts",
         [] {
             QString notes;
             for (int i = 0; i < 65; ++i)
                 notes += QStringLiteral("<span style=\"font-size:%1px\">x</span>").arg(10 + i);
             return notes;
         }(),
         false},
        {"a font of 96 pixels", "<p style=\"font-size:96px\">Bigger rabbits</p>", true},
        {"a font of 97 pixels", "<p style=\"font-size:97px\">Bigger rabbits</p>", false},
        {"a margin of 201 pixels", "<p style=\"margin-left:201px\">Bigger rabbits</p>", false},
        {"a line height of 1000%", "<p style=\"line-height:1000%\">Bigger rabbits</p>", false},
        {"a table 3000 pixels wide", "<table width=3000><tr><td>x</table>", false},
        {"a paragraph too tall for Qt",
         "<p style=\"line-height:200px\">" + Repeated("x", 6000) + "</p>", false},
        {"a line break closed after a bold element", "<p>a<br><b>b</br>c</p>", false},
        {"a caption", "<table><caption>Rabbits</caption><tr><td>x</table>", false},
    };
    for (const auto &c : cases) {
        ReleaseNotesDocument document;
        document.setNotes(c.notes);
        EXPECT_EQ(document.isFormatted(), c.formatted) << c.name;
        if (!c.formatted) {
            EXPECT_EQ(document.toPlainText(), c.notes) << c.name;
        }
    }
}

TEST(ReleaseNotes, LongerThanTheLimitShowTheirStartAsPlainText)
{
    const QString start
        = Repeated("<p>Bigger rabbits.</p> ", 2000).left(ReleaseNotesDocument::MaxLength);
    ReleaseNotesDocument document;
    document.setNotes(start + "<p>Faster carrots.</p>");
    EXPECT_FALSE(document.isFormatted());
    EXPECT_EQ(document.toPlainText(), start + QChar(0x2026));
    EXPECT_EQ(document.defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // A run without a place to break a line: lines break anywhere.
    document.setNotes("Bigger " + Repeated("rabbit", 200) + " and carrots");
    EXPECT_EQ(document.defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    document.setNotes("<p>Bigger <b>" + Repeated("rabbit", 200) + "</b> and carrots</p>");
    EXPECT_TRUE(document.isFormatted());
    EXPECT_EQ(document.defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
}

// A picture gives way to its alt text, as text, in the picture's format: a
// picture inside a link leaves a link.
TEST(ReleaseNotes, ShowTheTextOfPicturesInTheirPlace)
{
    ReleaseNotesDocument document;
    document.setNotes(
        "<p>New <a href=\"https://tumbledrake.example.org/\"><img src=\"/tmp/rabbit.png\""
        " alt=\"&lt;b&gt;rabbits&lt;/b&gt;\" width=128 height=128></a>"
        "<img src=\"carrot.png\" title=\"A carrot\">, faster "
        "<img src=\"pot.png\" alt=\"pots\" style=\"float: right\"></p>");
    EXPECT_TRUE(document.isFormatted());
    EXPECT_EQ(document.toPlainText(), "New <b>rabbits</b>, faster pots");
    bool picture = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            picture = picture || it.fragment().charFormat().isImageFormat();
    }
    EXPECT_FALSE(picture);
    const QTextCharFormat alt = document.find("<b>rabbits</b>").charFormat();
    EXPECT_EQ(alt.anchorHref(), "https://tumbledrake.example.org/");
    EXPECT_NE(alt.fontWeight(), QFont::Bold);
}
