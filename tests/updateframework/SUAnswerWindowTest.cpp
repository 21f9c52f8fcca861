#include "updateframework/SUAnswerWindow.h"
#include "NewerVersionNotes.h"
#include "support/AppFixture.h"
#include "support/JoiningClusters.h"
#include "support/ProcessorTimer.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <QLabel>
#include <QTextBrowser>

#include <iterator>
#include <random>

namespace {

class AnswerWindow : public AppFixture
{
};

} // namespace

// A feed passes over a release whose version holds anything but digits,
// points and letters; the window keeps to its rule for the version all the
// same.
TEST_F(AnswerWindow, ShowsTitleAndVersionWithoutTextControls)
{
    SUAppcastItemMBS::Fields fields;
    fields.title = QString::fromUtf8("Tumbledrake\u2028 1.2 \u202Eexe.txt\u200F");
    fields.versionString = QString::fromUtf8("1.2\u202E\u0007");
    SUAnswerWindow &answer = SUAnswerWindow::instance();
    answer.showNewer(SUAppcastItemMBS(fields), QStringLiteral("1.0.0"));
    EXPECT_EQ(answer.title()->text(), "Tumbledrake 1.2 exe.txt");
    EXPECT_EQ(answer.message()->text(), "Version 1.2 (you have version 1.0.0)");
}

// A title of syllables of eighteen Hangul jamo, whose leading consonants,
// kept of each syllable on its own, would join into one cluster that no line
// can show: the window shows the title as it is kept, whole.
TEST_F(AnswerWindow, ShowsATitleWhoseKeptSyllablesWouldJoin)
{
    const JoiningClusters jamo = JoiningClusterTexts().front();
    SUAppcastItemMBS::Fields fields;
    fields.title = jamo.text;
    fields.versionString = QStringLiteral("1.2.0");
    SUAnswerWindow &answer = SUAnswerWindow::instance();
    answer.showNewer(SUAppcastItemMBS(fields), QStringLiteral("1.0.0"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&answer));
    EXPECT_EQ(answer.title()->text().toStdString(), jamo.kept.toStdString());
}

// Markup as a careless or hostile feed writes it: nameless tags, stray and
// crossed end tags, rows and cells left open, and numbers that are none or
// far too large in every attribute that the notes keep. Each snippet shows in
// the window, laid out, within a bounded time.
TEST_F(AnswerWindow, MalformedNotesAreLaidOutWithinABoundedTime)
{
    const char *pieces[] = {
        "<",
        ">",
        "<>",
        "</>",
        "< >",
        "<!--",
        "-->",
        "<table>",
        "</table>",
        "<tr>",
        "</tr>",
        "<td>",
        "</td>",
        "<th>",
        "<tbody>",
        "</tbody>",
        "<thead>",
        "<caption>",
        "<p>",
        "</p>",
        "<b>",
        "</b>",
        "<i>",
        "</i>",
        "<ul>",
        "<ol>",
        "<li>",
        "</li>",
        "</ul>",
        "<pre>",
        "</pre>",
        "<code>",
        "<h2>",
        "</h2>",
        "<br>",
        "</br>",
        "<div>",
        "</div>",
        "<span>",
        "<style>",
        "</style>",
        "<img alt=x>",
        "&amp;",
        "&",
        "x",
        "Bigger ",
        "rabbits ",
        "\n",
        "<a href=https://tumbledrake.example.org/>",
        "</a>",
        "<table",
        "<td",
    };
    // Each with every number below.
    const char *numbered[] = {
        "<table border=%1>",
        "<table cellspacing=%1>",
        "<table cellpadding=%1>",
        "<td colspan=%1>",
        "<td rowspan=%1>",
        "<th colspan=%1 rowspan=%1>",
        "<p style=\"line-height:%1\">",
        "<table width=%1>",
    };
    const char *numbers[]
        = {"nan", "NaN", "-nan", "inf", "-Infinity", "1e309", "1e3",  "99999999999", "2147483648",
           "-1",  "0",   "1",    "16",  "17",        "300",   "0x10", "3px",         "\"nan\""};
    std::mt19937 random(20240601);
    const auto pick = [&random](const auto &from) {
        return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random)];
    };
    // The window made and the parser loaded, once.
    ShowNewerVersionNotes(QStringLiteral("<p>Bigger rabbits</p>"));
    for (int snippet = 0; snippet < 3000; ++snippet) {
        QString notes;
        const int length = std::uniform_int_distribution(1, 40)(random);
        for (int piece = 0; piece < length; ++piece) {
            if (std::uniform_int_distribution(0, 3)(random) == 0)
                notes += QString::fromUtf8(pick(numbered)).arg(QString::fromUtf8(pick(numbers)));
            else
                notes += QString::fromUtf8(pick(pieces));
        }
        ProcessorTimer laidOut;
        ShowNewerVersionNotes(notes);
        ASSERT_LT(laidOut.elapsed(), 500) << notes.toStdString();
    }
}
