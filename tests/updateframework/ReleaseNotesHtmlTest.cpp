/*
 * Checks how release notes from a feed are judged and rewritten. ReleaseNotesHaveMarkup decides
 * whether notes are markup at all. RewrittenReleaseNotes gives the markup that reaches Qt, or no
 * value when the notes pass a bound. Each test walks a table of cases and names the case in any
 * failure. The last test takes its sizes from the bounds of ReleaseNotesDocument, so the two sets
 * of bounds stay the same.
 */
#include "updateframework/ReleaseNotesHtml.h"

#include "updateframework/ReleaseNotesDocument.h"

#include <gtest/gtest.h>

// Notes count as markup only when they hold an element that is shown, matched in upper or lower
// case. Unknown tags such as <Enter> or <notes>, a shown tag left unclosed, and a bare < or & all
// leave the notes plain, and so does empty text.
TEST(ReleaseNotes, AreHtmlWhenTheyHoldAnElementThatIsShown)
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
        {"Press <Enter> to start", false}, // no element
        {"Press <Select> to start", false}, // an element that is never shown
        {"1 < 2 and 3 > 2", false},
        {"Rabbits & carrots", false},
        {"A half-written <b", false},
        {"<b\nNew rabbits", false},
        {"<notes>New rabbits</notes>", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReleaseNotesHaveMarkup(QString::fromUtf8(c.notes)), c.markup) << c.notes;
}

// What reaches Qt of the notes: well-formed markup of the elements that
// release notes use, with no attribute but checked numbers and secure
// addresses.
TEST(ReleaseNotes, ReachQtAsWellFormedMarkupOfWhatReleaseNotesUse)
{
    // The expected markup shows the numbers that are kept. For example, colspan=" 2 " stays as 2,
    // while colspan=inf, colspan=17, rowspan=9 and rowspan=-1 are dropped, and the cells stay.
    const struct
    {
        const char *name;
        const char *notes;
        const char *markup;
    } cases[] = {
        {"style sheets, scripts, styles and other attributes go",
         "<style>h2 { color: red }</style><h2 style=\"font-size:97px;line-height:nan\" "
         "onclick=\"go()\" class=big>New</h2><script>go()</script>",
         "<h2>New</h2>"},
        {"numbers of a table: whole, within bounds, spans within the table",
         "<table border=2 cellspacing=nan cellpadding=1e1><tr><td colspan=inf>a"
         "<td colspan=\" 2 \">b<td colspan=17>c<tr><td rowspan=9>d<td rowspan=-1>e</table>",
         "<table border=\"2\"><tr><td>a</td><td colspan=\"2\">b</td><td>c</td></tr>"
         "<tr><td>d</td><td>e</td></tr></table>"},
        {"links to https addresses only",
         "<p><a href=\"http://example.org/\">plain</a> <a href=\"javascript:go()\">script</a> "
         "<a href=\"https://example.org/&quot;\">invalid</a> "
         "<a href=\" https://example.org/a?b=1&amp;c=2 \">secure</a></p>",
         "<p>plain script invalid <a href=\"https://example.org/a?b=1&amp;c=2\">secure</a></p>"},
        {"a picture gives way to its alt text, as text",
         "<p>New <img src=\"rabbit.png\" alt=\"&lt;b&gt;rabbits\"><img src=\"pot.png\"></p>",
         "<p>New &lt;b&gt;rabbits</p>"},
        {"text between a table's rows and cells goes before it",
         "<table><><><tr><><td>x<tbody>y<tr><th>z</table>",
         "<div>&lt;&gt;&lt;&gt;&lt;&gt;y</div><table><tr><td>x</td></tr><tr><th>z</th></tr>"
         "</table>"},
        {"lists, emphasis, code and preformatted text; an item outside a list is a block",
         "<ol><li><em>a</em><li><strong>b</strong> <kbd>c</kbd></ol><li>d<pre> e </pre>",
         "<ol><li><i>a</i></li><li><b>b</b> <code>c</code></li></ol><div>d<pre> e </pre></div>"},
        {"the text of other elements stays", "<notes>New</notes> <font color=red>rabbits</font>",
         "New rabbits"},
    };
    for (const auto &c : cases) {
        const std::optional<QString> markup = RewrittenReleaseNotes(QString::fromUtf8(c.notes));
        // ASSERT stops the test when there is no value, before markup is dereferenced on the next
        // line.
        ASSERT_TRUE(markup) << c.name;
        EXPECT_EQ(markup->toStdString(), c.markup) << c.name;
    }
}

// The bounds hold as the notes are read, before Qt makes anything of them
// (what Qt made is measured again: ReleaseNotesDocumentTest).
TEST(ReleaseNotes, AreNotRewrittenBeyondABound)
{
    using Notes = ReleaseNotesDocument;
    // The pieces are left open and the text goes at the bottom, so each case nests the element
    // times deep.
    const auto repeated = [](const char *piece, int times) {
        return QString::fromUtf8(piece).repeated(times) + "Bigger rabbits";
    };
    // Each case is one past a bound. The names give the sizes: 1001 cells is MaxTableCells + 1, so
    // a table inside a cell is refused at 500, half that bound.
    const struct
    {
        const char *name;
        QString notes;
    } cases[] = {
        {"lists 7 deep", repeated("<ul><li>", Notes::MaxListDepth + 1)},
        {"tables 4 deep", repeated("<table><tr><td>", Notes::MaxTableDepth + 1)},
        {"a table of 1001 cells", "<table><tr>" + repeated("<td>x", Notes::MaxTableCells + 1)},
        {"a table of 500 cells in a cell",
         "<table><tr><td><table><tr>" + repeated("<td>x", Notes::MaxTableCells / 2)},
        {"elements 33 deep", repeated("<div>", Notes::MaxDepth + 1)},
        // Inside an element that is never shown, and whose depth is not
        // counted.
        {"elements 300 deep, where the parser stops", repeated("<object>", 300)},
        {"1501 elements", repeated("<b>a</b>", Notes::MaxElements + 1)},
    };
    // EXPECT_FALSE on the optional checks that no rewrite was given.
    for (const auto &c : cases)
        EXPECT_FALSE(RewrittenReleaseNotes(c.notes)) << c.name;
}
