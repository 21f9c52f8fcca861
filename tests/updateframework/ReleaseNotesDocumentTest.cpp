#include "updateframework/ReleaseNotesDocument.h"

#include "framework/core/ClusterTrimmer.h"
#include "support/JoiningClusters.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

QString Repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

// The text with every few characters in or out of bold type.
QString SpreadOverElements(const QString &text)
{
    QString spread;
    bool bold = false;
    int characters = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!text.at(at).isLowSurrogate() && ++characters % 5 == 0) {
            spread += bold ? "</b>" : "<b>";
            bold = !bold;
        }
        spread += text.at(at);
    }
    return bold ? spread + "</b>" : spread;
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
        {"a table of 499 cells in a cell",
         "<table><tr><td><table><tr>" + Repeated("<td>x", (Notes::MaxTableCells - 1) / 2), true},
        {"a table of 500 cells in a cell: twice as long to lay out",
         "<table><tr><td><table><tr>" + Repeated("<td>x", (Notes::MaxTableCells - 1) / 2 + 1),
         false},
        {"elements 32 deep", nested("<div>", Notes::MaxDepth), true},
        {"elements 33 deep", nested("<div>", Notes::MaxDepth + 1), false},
        {"elements 300 deep, where the parser stops", nested("<div>", 300), false},
        {"1500 elements", Repeated("<b>a</b><i>b</i>", Notes::MaxElements / 2), true},
        {"1501 elements", Repeated("<b>a</b><i>b</i>", Notes::MaxElements / 2) + "<br>", false},
        {"a table of 1000 cells", "<table><tr>" + Repeated("<td>x", Notes::MaxTableCells), true},
        {"a table of 1001 cells", "<table><tr>" + Repeated("<td>x", Notes::MaxTableCells + 1),
         false},
        {"cells spanning 992 places",
         "<table><tr>" + Repeated("<td colspan=16>x", Notes::MaxTableCells / 16), true},
        {"cells spanning 1008 places",
         "<table><tr>" + Repeated("<td colspan=16>x", Notes::MaxTableCells / 16 + 1), false},
        {"a row that spans under a wide one",
         "<table><tr>" + Repeated("<td>x", 40) + Repeated("<tr><td>y", 30), false},
        {"tables 3 deep of 300 cells", table3 + "<table><tr>" + Repeated("<td>x", 300), false},
        {"a caption", "<table><caption>Rabbits</caption><tr><td>x</table>", true},
        {"more fonts than the bound",
         [] {
             QString notes;
             for (const char *block : {"p", "h1", "h2", "h3", "h4", "h5", "h6"}) {
                 for (int styles = 0; styles < 32; ++styles) {
                     QString text = "x";
                     for (int style = 0; style < 5; ++style) {
                         if (styles & (1 << style)) {
                             const QString name = QStringList {"b", "i", "u", "s", "code"}[style];
                             text = "<" + name + ">" + text + "</" + name + ">";
                         }
                     }
                     notes += QStringLiteral("<%1>%2</%1>").arg(block, text);
                 }
             }
             return notes;
         }(),
         false},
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

// Qt takes seconds to lay out thousands of marks on one letter: a letter
// keeps a few, in plain notes and, however the marks stand in elements, in
// formatted ones. Marks that start a paragraph, a line or a cell stand on
// their own, and a line end shows as a blank, but in preformatted text.
TEST(ReleaseNotes, KeepAFewMarksOnALetter)
{
    const QString kept = QString(fw::MaxClusterLength - 1, QChar(0x0301));
    const QString eight = QString(fw::MaxClusterLength, QChar(0x0301));
    const QString marks(10000, QChar(0x0301));
    const struct
    {
        const char *name;
        QString notes;
        bool formatted;
        QString text;
    } cases[] = {
        {"plain notes", "Bigger a" + marks.repeated(3) + " rabbits", false,
         "Bigger a" + kept + " rabbits"},
        {"marks spread over elements",
         "<p>Bigger a" + marks + "<b>" + marks + "</b>" + marks + " rabbits</p>", true,
         "Bigger a" + kept + " rabbits"},
        {"marks after a line end", "<p>Bigger a\n" + eight + " rabbits</p>", true,
         "Bigger a " + kept + " rabbits"},
        {"marks after a line end in preformatted text",
         "<pre>Bigger a\n" + eight + " rabbits</pre>", true, "Bigger a\n" + eight + " rabbits"},
        {"marks after a carriage return in preformatted text",
         "<pre>Bigger a" + kept + "\r" + eight + " rabbits</pre>", true,
         "Bigger a" + kept + " rabbits"},
        {"marks that start a paragraph", "<p>Bigger a" + marks + "</p><p>" + eight + " rabbits</p>",
         true, "Bigger a" + kept + "\n" + eight + " rabbits"},
        {"marks after a line break", "<p>Bigger a" + marks + "<br>" + eight + " rabbits</p>", true,
         "Bigger a" + kept + "\n" + eight + " rabbits"},
        {"marks that start a cell",
         "<table><tr><td>a" + marks + "</td><td>" + eight + "</td></tr></table>", true,
         "\na" + kept + "\n" + eight + "\n"},
    };
    for (const auto &c : cases) {
        ReleaseNotesDocument document;
        document.setNotes(c.notes);
        EXPECT_EQ(document.isFormatted(), c.formatted) << c.name;
        EXPECT_EQ(document.toPlainText(), c.text) << c.name;
    }
}

// What is kept of each cluster is kept against what is kept before it, in
// plain notes as in formatted ones, where the text of a paragraph spreads
// over elements.
TEST(ReleaseNotes, KeepClustersShortWhereWhatIsKeptWouldJoin)
{
    for (const JoiningClusters &c : JoiningClusterTexts()) {
        for (const QString &notes : {c.text, "<p>" + SpreadOverElements(c.text) + "</p>"}) {
            ReleaseNotesDocument document;
            document.setNotes(notes);
            EXPECT_EQ(document.isFormatted(), notes != c.text) << c.name;
            EXPECT_EQ(document.toPlainText(), c.kept) << c.name;
            EXPECT_LE(fw::LongestCluster(document.toPlainText()), fw::MaxClusterLength) << c.name;
        }
    }
}

// Text in random runs of letters that take many marks (Latin, Hangul jamo,
// emoji and joiners, signs that go on the next letter, Devanagari), blanks,
// tabs, line ends and the noncharacters that Qt takes for paragraph ends,
// among the elements of a paragraph, lists, blocks, line breaks,
// preformatted text and pictures: no cluster of the notes holds more than a
// letter keeps. Notes without Devanagari show formatted; where Qt starts a
// paragraph of Devanagari marks after the end of an element ("<p>a</p>b",
// but "<div>a</div>b" is one paragraph), the notes may show plain.
TEST(ReleaseNotes, KeepClustersShortHoweverTheirTextStandsInElements)
{
    const char *markup[] = {
        "<p>",
        "</p>",
        "<b>",
        "</b>",
        "<i>",
        "</i>",
        "<br>",
        "<pre>",
        "</pre>",
        "<li>",
        "<div>",
        "</div>",
        "<a href=\"https://tumbledrake.example.org/\">",
        "</a>",
        "<span>",
        "</span>",
        "<img alt=\"a\u0301\u0301\u0301\">",
        "<!-- x -->",
        "<script>x</script>",
    };
    const char32_t characters[]
        = {U'a',    U' ',   U'\n',  U'\r',  U'\t',  0x0301, 0x1100, 0x1161, 0x11A8, 0x200D,
           0x1F468, 0x0600, 0x2028, 0x2029, 0xFDD0, 0xFDD1, 0x0915, 0x094D, 0x0903};
    const auto devanagari = std::end(characters) - 3;
    std::mt19937 random(20261215);
    const auto number = [&random](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    for (int snippet = 0; snippet < 1000; ++snippet) {
        QString notes = "<p>";
        bool formatted = true;
        for (int piece = number(1, 20); piece > 0; --piece) {
            if (number(0, 2) == 0) {
                notes += QString::fromUtf8(markup[number(0, int(std::size(markup)) - 1)]);
                continue;
            }
            const auto c = std::begin(characters) + number(0, int(std::size(characters)) - 1);
            formatted = formatted && c < devanagari;
            notes += QString::fromUcs4(&*c, 1).repeated(number(1, 12));
        }
        ReleaseNotesDocument document;
        document.setNotes(notes);
        if (formatted) {
            EXPECT_TRUE(document.isFormatted()) << notes.toStdString();
        }
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            ASSERT_LE(fw::LongestCluster(block.text()), fw::MaxClusterLength)
                << notes.toStdString();
    }
}
