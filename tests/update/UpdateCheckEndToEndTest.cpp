/*
 * Drives the update check end to end. Each test serves a feed from the fixture's loopback server,
 * or from an HTTPS one. It loads the update framework with the feed's address through
 * loadFramework, makes a TSUUpdater and calls checkForUpdates or checkForUpdateInformation. It
 * then waits for the SUCheckingWindow and SUAnswerWindow singletons and compares their texts with
 * the fixture's eventLog and debugLog rows, the addresses handed to the desktop and the recorded
 * message boxes. Tests that run several cases call restart() after each one, and useLimits sets
 * the time-out and byte cap for a case. ProcessorTimer bounds the processor time spent fetching,
 * laying out and painting.
 */
#include "UpdateCheckFixture.h"

#include "app/texts/AutoLangModule.h"
#include "framework/core/TextControls.h"
#include "framework/net/NetworkModule.h"
#include "framework/ui/Screens.h"
#include "framework/ui/ShowURL.h"
#include "framework/ui/WindowRegistry.h"
#include "support/FreshProcess.h"
#include "support/ProcessorTimer.h"
#include "update/TSUUpdater.h"
#include "updateframework/SUAnswerWindow.h"
#include "updateframework/SUCheckingWindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <functional>

namespace {

using namespace std::chrono_literals;

// Serves as a qWaitFor predicate. InstanceExists is tested first, so the poll only reads the
// visibility of a window the program has already made.
bool AnswerShown()
{
    return fw::InstanceExists<SUAnswerWindow>() && SUAnswerWindow::instance().isVisible();
}

// Same test as AnswerShown, for the window shown while the check runs.
bool CheckingShown()
{
    return fw::InstanceExists<SUCheckingWindow>() && SUCheckingWindow::instance().isVisible();
}

// The answer as the user reads it: the release's title, when there is one,
// above the message.
QString AnswerText(const SUAnswerWindow &answer)
{
    // A hidden title label means the answer has no release title, as in the failure and up-to-date
    // answers.
    if (answer.title()->isHidden())
        return answer.message()->text();
    // For a newer version this gives two lines: the release title, then "Version 1.2 (you have
    // version 1.0.0)".
    return answer.title()->text() + "\n" + answer.message()->text();
}

std::string Text(const QRect &rect)
{
    // Formats a rectangle for failure messages: a 640 by 480 rectangle at 200,100 gives "640x480
    // at 200,100".
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

// Whether the whole widget lies inside its window and the window, frame
// included, inside the area.
bool Inside(const QWidget &widget, const QRect &area)
{
    // Maps the widget's top-left corner to screen coordinates, so that it can be compared with the
    // window's geometry, which is also in screen coordinates.
    const QRect global(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    // The frame is checked against the area as well, so a title bar pushed off screen also counts
    // as outside.
    return widget.window()->geometry().contains(global)
           && area.contains(widget.window()->frameGeometry());
}

// Records the addresses the program asks the desktop to open, and says
// whether a browser could be started; in force for its lifetime.
class RecordingUrlOpener : public fw::UrlOpener
{
public:
    // Every request is recorded, even when no browser is reported, so tests can count the
    // attempts.
    bool open(const QUrl &url) override
    {
        opened.push_back(url);
        return browser;
    }

    std::vector<QUrl> opened;
    // Tests set this to false to make every open report that no browser could be started.
    bool browser = true;

private:
    // Declared after opened and browser, so that both are constructed before the seam points at
    // this object, and it is destroyed first.
    const fw::ScopedOverride<fw::UrlOpener *> m_inForce {fw::UrlOpenerSeam, this};
};

// The event rows that begin a check that finds a newer item. In the cases below they are followed
// by the item's title, version and signature rows.
const QStringList Found = {"didFinishLoadingAppcast", "didFindValidUpdate"};
// The event rows of a check whose feed loads but offers nothing newer; no item rows follow them.
const QStringList NotFound = {"didFinishLoadingAppcast", "updaterDidNotFindUpdate"};

class UpdateCheckEndToEnd : public UpdateCheckFixture
{
protected:
    // Serves a feed whose newer version has these notes, and loads the
    // framework to check with it.
    void serveNotes(const QByteArray &notes)
    {
        LoopbackHttpServer::Response response;
        // CDATA lets the notes carry their markup as text of the description, so HTML in them does
        // not break the feed's XML.
        response.body = Feed(Item("Tumbledrake 1.2", "1.2.0", "1.2",
                                  "<description><![CDATA[" + notes + "]]></description>"));
        server.route("/feed.xml", response);
        // Loaded after routing, so the framework's first request finds the route in place.
        loadFramework(server.url("/feed.xml"));
    }

    // Checks with a feed whose newer version has these notes, and lays out
    // and paints the answer and the end of its notes: the processor time
    // that took, in milliseconds, or -1 where no answer came.
    qint64 answerWithNotes(const QByteArray &notes)
    {
        // Starting the timer before checkForUpdates makes the figure include the fetch, the parse
        // and the answer's layout, and not the painting alone.
        serveNotes(notes);
        TSUUpdater updater;

        ProcessorTimer shown;
        updater.checkForUpdates();
        // -1 means no answer within five seconds; callers assert that the result is not negative.
        if (!QTest::qWaitFor(AnswerShown, 5000))
            return -1;
        // Grabbing the window forces it to be laid out and painted now, so the cost falls inside
        // the measured time.
        SUAnswerWindow::instance().grab();
        QTextBrowser *box = SUAnswerWindow::instance().notes();
        // Scrolling to the end makes the last part of the notes lay out, which a long document may
        // otherwise leave until it is seen.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        box->viewport()->grab();
        // Processor time, so a busy test machine does not count against the bound.
        return shown.elapsed();
    }
};

} // namespace

// Each case is one answer of the server. The loop checks the busy checking window, then the event
// and debug logs and the heading and message of the answer, in the chosen language.
TEST_F(UpdateCheckEndToEnd, EachAnswerOfTheServerGivesItsNotificationsAndItsWindow)
{
    const QByteArray newer = Feed(Item("Tumbledrake 1.2", "1.2.0", "1.2",
                                       "<link>https://tumbledrake.example.org/1.2.html</link>"
                                       "<description>Bigger rabbits.</description>"));
    // A length over the cap is refused as soon as it is announced; a body
    // without a length, once it passes the cap.
    LoopbackHttpServer::Response announced;
    announced.body = newer;
    // A million bytes announced against the 4096-byte cap set in the loop, while the real body is
    // small.
    announced.announcedLength = 1000000;
    LoopbackHttpServer::Response unannounced;
    // 6000 leading spaces push the body past 4096 bytes with no length given, so the cap can only
    // be hit while reading.
    unannounced.body = Feed(QByteArray(6000, ' ') + Item("Tumbledrake 1.2", "1.2.0"));
    unannounced.announceLength = false;
    LoopbackHttpServer::Response stalled;
    // The server never answers, so the 1500 ms time-out set in the loop ends the check.
    stalled.stall = true;
    LoopbackHttpServer::Response failing;
    failing.status = 500;
    failing.reason = "Internal Server Error";

    // Returns a function so that routing waits until the loop hands each case its own path.
    const auto serve = [this](LoopbackHttpServer::Response response) {
        return [this, response](const QByteArray &path) {
            server.route(path, response);
            return server.url(path);
        };
    };
    // Shortcut for a 200 answer with the given bytes as body.
    const auto body = [serve](const QByteArray &bytes) {
        LoopbackHttpServer::Response response;
        response.body = bytes;
        return serve(response);
    };
    // A server whose self-signed certificate nothing trusts.
    LoopbackHttpServer selfSigned(LoopbackHttpServer::Scheme::Https);
    // Routes on the HTTPS server, whose certificate the check refuses, so the feed is never read.
    const auto selfSignedFeed = [&selfSigned, newer](const QByteArray &path) {
        LoopbackHttpServer::Response response;
        response.body = newer;
        selfSigned.route(path, response);
        return selfSigned.url(path);
    };
    // language is put into AppLanguage; in these cases 0, 1 and 2 give English, French and German
    // texts. rows are the expected event log, empty for every failure.
    const struct
    {
        const char *name;
        std::function<QString(const QByteArray &path)> feed;
        int language;
        QStringList rows;
        QString heading;
        QString message;
        // The debug log when it differs from the rows; "{feed}" stands for
        // the feed's address.
        QStringList debug = {};
    } cases[] = {
        {"a newer version", body(newer), 0,
         Found
             + QStringList {"Title: Tumbledrake 1.2", "Version: 1.2", "DSA Signature: MCwCFQ1.2.0"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 1.2\nVersion 1.2 (you have version 1.0.0)"},
        {"a newer version in French", body(newer), 1,
         Found
             + QStringList {"Title: Tumbledrake 1.2", "Version: 1.2", "DSA Signature: MCwCFQ1.2.0"},
         "Une nouvelle version de Tumbledrake est disponible",
         "Tumbledrake 1.2\nVersion 1.2 (vous avez la version 1.0.0)"},
        {"the same version", body(Feed(Item("Tumbledrake 1.0", "1.0.0"))), 0, NotFound,
         "Tumbledrake is up to date",
         "You have version 1.0.0. The newest version available is 1.0.0."},
        {"an older version, in German", body(Feed(Item("Tumbledrake 0.9.5", "0.9.5"))), 2, NotFound,
         "Tumbledrake ist auf dem neuesten Stand",
         "Sie haben Version 1.0.0. Die neueste verfügbare Version ist 0.9.5."},
        {"several items: the newest counts, field by field",
         body(Feed(Item("Tumbledrake 1.9.3", "1.9.3") + Item("Tumbledrake 1.10", "1.10.0", "1.10")
                   + Item("Tumbledrake 1.1", "1.1.0"))),
         0,
         Found
             + QStringList {"Title: Tumbledrake 1.10", "Version: 1.10",
                            "DSA Signature: MCwCFQ1.10.0"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 1.10\nVersion 1.10 (you have version 1.0.0)"},
        {"a build number beside the version people read",
         body(Feed(Item("Tumbledrake 0.9", "5", "0.9"))), 0, NotFound, "Tumbledrake is up to date",
         "You have version 1.0.0. The newest version available is 0.9."},
        {"the same version people read, with other build numbers",
         body(Feed(Item("Tumbledrake 1.0.0", "100", "1.0.0")
                   + Item("Tumbledrake 1.0.0 again", "101", "1.0.0"))),
         0, NotFound, "Tumbledrake is up to date",
         "You have version 1.0.0. The newest version available is 1.0.0."},
        {"a version with a v", body(Feed(Item("Tumbledrake 2.0", "v2.0"))), 0,
         Found
             + QStringList {"Title: Tumbledrake 2.0", "Version: v2.0", "DSA Signature: MCwCFQv2.0"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 2.0\nVersion v2.0 (you have version 1.0.0)"},
        {"pre-releases: the release candidate is the newest",
         body(Feed(Item("Tumbledrake 2.0 beta 3", "2.0b3") + Item("Tumbledrake 2.0 RC 1", "2.0-rc1")
                   + Item("Tumbledrake 2.0 beta 2", "2.0beta2"))),
         0,
         Found
             + QStringList {"Title: Tumbledrake 2.0 RC 1", "Version: 2.0-rc1",
                            "DSA Signature: MCwCFQ2.0-rc1"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 2.0 RC 1\nVersion 2.0-rc1 (you have version 1.0.0)"},
        {"items whose versions cannot be read",
         body(Feed(Item("Tumbledrake", "latest") + Item("Tumbledrake 2", "2", "Two"))),
         0,
         {},
         "The check for updates did not work",
         "The update server answered with something that is not update information.",
         {"didFailToCheck: not update information"}},
        {"a title of two lines with a tab: one line in the window",
         body(Feed(Item("Tumbledrake 1.2&#10;for\tschools", "1.2.0"))), 0,
         Found
             + QStringList {"Title: Tumbledrake 1.2\nfor\tschools", "Version: 1.2.0",
                            "DSA Signature: MCwCFQ1.2.0"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 1.2 for schools\nVersion 1.2.0 (you have version 1.0.0)",
         Found
             + QStringList {"Title: Tumbledrake 1.2\\nfor\\tschools", "Version: 1.2.0",
                            "DSA Signature: MCwCFQ1.2.0"}},
        {"a title with a right-to-left override: shown without it",
         body(Feed(Item("Tumbledrake 1.2 &#x202E;exe.txt", "1.2.0"))), 0,
         Found
             + QStringList {"Title: Tumbledrake 1.2 \u202Eexe.txt", "Version: 1.2.0",
                            "DSA Signature: MCwCFQ1.2.0"},
         "A newer version of Tumbledrake is available",
         "Tumbledrake 1.2 exe.txt\nVersion 1.2.0 (you have version 1.0.0)",
         Found
             + QStringList {"Title: Tumbledrake 1.2 \\u202eexe.txt", "Version: 1.2.0",
                            "DSA Signature: MCwCFQ1.2.0"}},
        {"a feed without items", body(Feed("")), 0, NotFound, "Tumbledrake is up to date",
         "You have version 1.0.0. No other version is offered at the moment."},
        {"a malformed feed",
         body(Feed("<item><title>Tumbledrake 1.2</title>")),
         0,
         {},
         "The check for updates did not work",
         "The update server answered with something that is not update information.",
         {"didFailToCheck: not update information"}},
        {"a web page instead of a feed, in French",
         body("<html><body>Welcome</body></html>"),
         1,
         {},
         "La recherche de mises à jour n'a pas abouti",
         "Le serveur des mises à jour a répondu par autre chose qu'une information de mise à "
         "jour.",
         {"didFailToCheck: not update information"}},
        {"an empty body",
         body(""),
         0,
         {},
         "The check for updates did not work",
         "The update server answered with something that is not update information.",
         {"didFailToCheck: not update information"}},
        {"404",
         [this](const QByteArray &path) { return server.url(path); },
         0,
         {},
         "The check for updates did not work",
         "The update information was not found on the server. Please try again later.",
         {"didFailToCheck: not found (HTTP 404; ContentNotFoundError)"}},
        {"500",
         serve(failing),
         0,
         {},
         "The check for updates did not work",
         "The update server reported a problem. Please try again later.",
         {"didFailToCheck: server error (HTTP 500; InternalServerError)"}},
        {"a redirect to HTTP",
         [this, newer](const QByteArray &path) {
             // The feed path answers with a redirect to path + ".plain" on the plain HTTP server.
             // The check refuses that address, and the debug row names it through "{feed}.plain".
             LoopbackHttpServer::Response response;
             response.body = newer;
             server.route(path + ".plain", response);
             server.redirect(path, server.url(path + ".plain").toUtf8());
             return server.url(path);
         },
         0,
         {},
         "The check for updates did not work",
         "The update server tried to send the check to an address that is not secure, so it was "
         "stopped.",
         {"didFailToCheck: insecure redirect (redirect to {feed}.plain)"}},
        {"a feed announced over the size cap",
         serve(announced),
         0,
         {},
         "The check for updates did not work",
         "The update server sent far more data than update information takes, so the check was "
         "stopped.",
         {"didFailToCheck: too large (more than 4096 bytes)"}},
        {"a feed over the size cap without a length",
         serve(unannounced),
         0,
         {},
         "The check for updates did not work",
         "The update server sent far more data than update information takes, so the check was "
         "stopped.",
         {"didFailToCheck: too large (more than 4096 bytes)"}},
        {"a server that never answers",
         serve(stalled),
         0,
         {},
         "The check for updates did not work",
         "The update server did not answer in time. Please try again later.",
         {"didFailToCheck: timed out (no answer within 1500 ms)"}},
        {"a certificate that cannot be verified",
         selfSignedFeed,
         0,
         {},
         "The check for updates did not work",
         "The identity of the update server could not be verified, so the check was stopped.",
         {"didFailToCheck: untrusted certificate (SslHandshakeFailedError; The certificate is "
          "self-signed, and untrusted)"}},
        {"a certificate that cannot be verified, in German",
         selfSignedFeed,
         2,
         {},
         "Die Suche nach Updates hat nicht geklappt",
         "Die Identität des Update-Servers konnte nicht überprüft werden; deshalb wurde die "
         "Suche abgebrochen.",
         {"didFailToCheck: untrusted certificate (SslHandshakeFailedError; The certificate is "
          "self-signed, and untrusted)"}},
        {"nothing listening",
         [](const QByteArray &path) {
             // A port nothing listens on, so the connection is refused.
             return QStringLiteral("http://127.0.0.1:%1").arg(LoopbackHttpServer::unusedPort())
                    + QString::fromUtf8(path);
         },
         0,
         {},
         "The check for updates did not work",
         "The update server could not be reached. Check that the computer is connected to the "
         "Internet, then try again later.",
         {"didFailToCheck: unreachable (ConnectionRefusedError)"}},
    };

    // Counts the cases, so each one is served from its own path, /feed-1.xml, /feed-2.xml and so
    // on, and an earlier route never answers a later case.
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // These limits produce the debug texts "no answer within 1500 ms" and "more than 4096
        // bytes".
        const auto limits = useLimits({.timeout = 1500ms, .maxBytes = 4096});
        // Set before the framework and the updater are made, so the windows' texts come in that
        // language.
        AppLanguage = c.language;
        const QString feed = c.feed("/feed-" + QByteArray::number(++number) + ".xml");
        loadFramework(feed);
        // Held by a pointer so that it can be destroyed before restart() at the end of each case.
        auto updater = std::make_unique<TSUUpdater>();

        updater->checkForUpdates();
        // The checking window is asserted without waiting, so checkForUpdates must show it before
        // it returns.
        ASSERT_TRUE(CheckingShown());
        // A maximum of 0 puts QProgressBar into its busy state, with no percentage.
        EXPECT_EQ(SUCheckingWindow::instance().progress()->maximum(), 0) << "busy, not measured";
        ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));

        EXPECT_FALSE(CheckingShown());
        EXPECT_EQ(eventLog(), c.rows);
        // For the case whose title holds a line break and a tab, the debug log escapes them as \n
        // and \t, while the event log keeps them as they are.
        QStringList debug = c.debug.isEmpty() ? c.rows : c.debug;
        // Failure rows such as the insecure redirect name the feed's own address, which is only
        // known once the case has been served.
        debug.replaceInStrings("{feed}", feed);
        EXPECT_EQ(debugLog(), debug);
        const SUAnswerWindow &answer = SUAnswerWindow::instance();
        EXPECT_EQ(answer.heading()->text(), c.heading);
        EXPECT_EQ(AnswerText(answer), c.message);
        // Plain text, so nothing from the feed or from an error is read as markup by the labels.
        EXPECT_EQ(answer.title()->textFormat(), Qt::PlainText);
        EXPECT_EQ(answer.message()->textFormat(), Qt::PlainText);
        updater.reset();
        // Resets the fixture's state before the next case; the updater is gone first so it cannot
        // act on the reset state.
        restart();
    }
}

TEST_F(UpdateCheckEndToEnd, TheNewerVersionsNotesAndPageAreShownAsTheFeedGivesThem)
{
    RecordingUrlOpener urls;
    // A reference, so it follows the recorder's list as clicks add to it.
    const std::vector<QUrl> &opened = urls.opened;
    LoopbackHttpServer::Response response;
    response.body = Feed(Item("Tumbledrake 1.2", "1.2.0", "1.2",
                              "<link>https://tumbledrake.example.org/1.2.html</link>"
                              "<description>Bigger rabbits &amp; 1 &lt; 2 &gt; 0: press "
                              "&lt;Enter&gt;.</description>"));
    server.route("/feed.xml", response);
    loadFramework(server.url("/feed.xml"));
    TSUUpdater updater;
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));

    SUAnswerWindow &answer = SUAnswerWindow::instance();
    // The feed's entities are decoded once: "&amp;lt;" would stay "&lt;", while "&lt;Enter&gt;"
    // shows as "<Enter>".
    EXPECT_EQ(answer.notes()->toPlainText(), "Bigger rabbits & 1 < 2 > 0: press <Enter>.")
        << "notes without markup are plain text";
    EXPECT_EQ(answer.pageButton()->text(), "Open the Web Page");
    EXPECT_EQ(answer.closeButton()->text(), "Close");
    ASSERT_TRUE(answer.pageButton()->isVisible());
    QTest::mouseClick(answer.pageButton(), Qt::LeftButton);
    // A click opens the link from the feed's item and closes the answer, with no message box.
    EXPECT_EQ(opened, std::vector<QUrl>({QUrl("https://tumbledrake.example.org/1.2.html")}));
    EXPECT_FALSE(answer.isVisible());
    EXPECT_TRUE(boxes.shown.empty());

    // Where no browser can be started, the user is told, with the address to
    // copy, and the window stays.
    urls.browser = false;
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
    QTest::mouseClick(answer.pageButton(), Qt::LeftButton);
    // The failed attempt is still recorded, so the count goes from 1 to 2.
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "The web page could not be opened. To visit it, copy this address into your web "
              "browser:\nhttps://tumbledrake.example.org/1.2.html");
    // The fixture records the box's icon in its buttons field.
    EXPECT_EQ(boxes.shown[0].buttons, fw::MsgIconExclamation);
    EXPECT_EQ(boxes.shown[0].title, "Software Update");
    EXPECT_TRUE(answer.isVisible());
    QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
    urls.browser = true;

    // A page that is not HTTPS is not offered.
    response.body
        = Feed(Item("Tumbledrake 1.3", "1.3.0", "1.3", "<link>file:///etc/passwd</link>"));
    // The same path is routed again, so the next check on the same updater reads the new feed.
    server.route("/feed.xml", response);
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
    // A file: address is not offered, so the button is hidden and no click can open it.
    EXPECT_FALSE(answer.pageButton()->isVisible());
    EXPECT_FALSE(answer.notes()->isVisible()) << "no notes, no notes box";
    QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(answer.isVisible());
    // Still 2: nothing was opened for the third answer.
    EXPECT_EQ(opened.size(), 2u);
}

// Notes written in HTML are shown formatted: headings, lists, emphasis, links
// and tables. They load no picture or style sheet from anywhere, and a link
// in them opens in the browser only when clicked, and only for an HTTPS
// address.
TEST_F(UpdateCheckEndToEnd, NotesInHtmlAreShownFormattedAndFetchNothing)
{
    RecordingUrlOpener urls;
    // A picture on this computer, named in the notes both by a file URL and by a bare path.
    const QString picture = temp.path() + "/rabbit.png";
    WriteTestPicture(picture, 40, 40);
    // Names a linked and an imported style sheet, a remote picture and the local one twice, one
    // HTTPS and one HTTP link, and a two-by-two table.
    const QByteArray notes
        = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\""
          + server.url("/linked.css").toUtf8() + "\"><style>@import url("
          + server.url("/imported.css").toUtf8()
          + ");</style></head><body><h2>Tumbledrake 1.2.0</h2><ul><li>New <b>rabbits</b></li>"
            "</ul><p><img src=\""
          + server.url("/rabbit.png").toUtf8() + "\"><img src=\""
          + QUrl::fromLocalFile(picture).toEncoded() + "\"><img src=\"" + picture.toUtf8()
          + "\"> <a href=\"https://tumbledrake.example.org/notes\">secure</a> "
            "<a href=\"http://tumbledrake.example.org/notes\">plain</a></p>"
            "<table border=1><tr><th>Rabbits</th><th>Carrots</th></tr>"
            "<tr><td>25</td><td>50</td></tr></table></body></html>";
    serveNotes(notes);
    TSUUpdater updater;
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));

    SUAnswerWindow &answer = SUAnswerWindow::instance();
    QTextBrowser *box = answer.notes();
    const QTextDocument &document = *box->document();
    // find selects the text; its block carries the paragraph format, here a level-2 heading.
    const QTextBlock heading = document.find("Tumbledrake 1.2.0").block();
    EXPECT_EQ(heading.text(), "Tumbledrake 1.2.0");
    EXPECT_EQ(heading.blockFormat().headingLevel(), 2);
    // currentList is non-null only when "New" lies in a list item.
    EXPECT_TRUE(document.find("New").currentList());
    EXPECT_EQ(document.find("rabbits").charFormat().fontWeight(), QFont::Bold);
    const QTextTable *table = document.find("Carrots").currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Row 1, column 1 is the second row's second cell, which the notes fill with 50.
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "50");
    // No '<' left in the text means every tag was parsed and none was shown as text.
    EXPECT_FALSE(box->toPlainText().contains('<'));

    // Nothing the notes name is read: the server is asked for the feed alone,
    // and the picture on this computer is not shown.
    const QImage shown = box->viewport()->grab().toImage();
    // Gives any request the notes might have started time to reach the server before its log is
    // read.
    QTest::qWait(200);
    EXPECT_EQ(server.requests(), std::vector<QByteArray>({"/feed.xml"}));
    // A pixel of this colour in the painted notes would mean the local picture was drawn.
    const QRgb pictureColour = QColor(200, 120, 40).rgb();
    bool pictureShown = false;
    // Every pixel is checked, since the picture could be placed anywhere in the notes.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            pictureShown = pictureShown || shown.pixel(x, y) == pictureColour;
    }
    EXPECT_FALSE(pictureShown);

    // Puts a cursor one character into the link text and takes the centre of its rectangle, a
    // point inside the link.
    const auto linkPoint = [box](const QString &text) {
        QTextCursor cursor = box->document()->find(text);
        cursor.setPosition(cursor.selectionStart() + 1);
        return box->cursorRect(cursor).center();
    };
    // Hovering over the secure link first shows that hover alone opens nothing.
    QTest::mouseMove(box->viewport(), linkPoint("secure"));
    // The HTTP link is clicked and nothing is opened.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, linkPoint("plain"));
    EXPECT_TRUE(urls.opened.empty());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, linkPoint("secure"));
    EXPECT_EQ(urls.opened, std::vector<QUrl>({QUrl("https://tumbledrake.example.org/notes")}));
    // A link click leaves the answer open, unlike the page button.
    EXPECT_TRUE(answer.isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

// Whatever notes the feed gives, up to its size limit, the answer shows, laid
// out and painted, within a second of the check's start; notes that Qt
// cannot lay out that quickly show as the plain text of the feed.
TEST_F(UpdateCheckEndToEnd, AnyNotesShowWithinASecond)
{
    // Builds pathological notes: deep nesting, huge tables and runs of combining marks.
    const auto repeated = [](const QByteArray &piece, int times) { return piece.repeated(times); };
    // That many combining acute accents (U+0301), as UTF-8.
    const auto marks = [](int times) { return QString(times, QChar(0x0301)).toUtf8(); };
    // One code point as UTF-8.
    const auto Utf8 = [](char32_t c) { return QString::fromUcs4(&c, 1).toUtf8(); };
    // One Arabic letter with eight marks.
    const QByteArray arabic = Utf8(0x0628) + Utf8(0x064B).repeated(8);
    QByteArray hebrew = Utf8(0x05E9);
    // Eight Hebrew points, U+05B0 to U+05B7, after one letter.
    for (char32_t mark = 0x05B0; mark < 0x05B8; ++mark)
        hebrew += Utf8(mark);
    const QByteArray latin = "a" + marks(8);
    // formatted is whether the notes should be shown as rich text (true) or as the feed's own
    // text, markup included (false).
    const struct
    {
        const char *name;
        QByteArray notes;
        bool formatted;
    } cases[] = {
        {"tables 25 deep",
         repeated("<table><tr><td>", 25) + "x" + repeated("</td></tr></table>", 25), false},
        {"tables 3000 deep", repeated("<table><tr><td>", 3000) + "x", false},
        {"lists 3 deep and a table",
         "<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>"
         "<table border=1><tr><td>1</td><td>2</td></tr></table>",
         true},
        {"lists 100000 deep", repeated("<ul><li>", 100000), false},
        {"a table of 200000 cells", "<table><tr>" + repeated("<td>x", 200000), false},
        {"a table of 1000 columns and rows",
         "<table><tr>" + repeated("<td>x", 1000) + repeated("<tr><td>y", 1000), false},
        {"45000 paragraphs", repeated("<p>Bigger rabbits.</p>", 45000), false},
        {"a word of a million letters", repeated("x", 1000000), false},
        {"a paragraph of a million letters", "<p>" + repeated("x", 1000000) + "</p>", false},
        {"250000 line breaks", "Bigger rabbits." + repeated("\n", 250000), false},
        // Sizes that are no number: over every bound, never taken.
        {"a cell spacing of nan", "<table cellspacing=nan><tr><td>x</td><td>y</td></tr></table>",
         true},
        {"a cell padding of NaN", "<table cellpadding=NaN><tr><td>x</td><td>y</td></tr></table>",
         true},
        {"paragraphs of a line height of nan",
         repeated("<p style=\"line-height:nan\">" + repeated("Bigger rabbits, faster carrots. ", 9)
                      + "</p>",
                  8),
         true},
        // Tags without a name between the rows and cells of a table.
        {"a table of nameless tags and a wide cell",
         "<table>" + repeated("<>", 300) + "<tr>" + repeated("<>", 300) + "<td colspan=300>x",
         true},
        {"a row of nameless tags and a wider cell",
         "<table><tr>" + repeated("<>", 1490) + "<td colspan=1000>x", true},
        // Marks on one letter, which Qt lays out in a time that grows faster
        // than their number.
        {"32000 marks on one letter", "Bigger rabbits and faster carrots, with a" + marks(32000),
         false},
        {"32000 marks on one letter in a paragraph",
         "<p>Bigger rabbits and faster carrots, with a" + marks(32000) + "</p>", true},
        {"500000 marks on one letter", "Bigger rabbits and faster carrots, with a" + marks(500000),
         false},
        // A paragraph of about 32,000 characters, each letter with eight
        // marks, one more than it keeps: right to left, isolated, and mixed.
        {"Arabic letters of eight marks", "<p>" + repeated(arabic, 3630) + "</p>", true},
        {"isolated Arabic letters of eight marks",
         "<p>" + repeated(Utf8(0x2067) + arabic + Utf8(0x2069), 2970) + "</p>", true},
        {"Hebrew and Latin letters of eight marks", "<p>" + repeated(hebrew + latin, 1815) + "</p>",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Processor time in milliseconds from the check's start to the painted end of the notes.
        const qint64 shown = answerWithNotes(c.notes);
        ASSERT_GE(shown, 0) << "no answer";
        EXPECT_LT(shown, 1000);
        const QTextBrowser *notes = SUAnswerWindow::instance().notes();
        // The first 40 bytes of the feed's notes. The plain text starts with them only when the
        // notes are shown as written, markup included.
        const QString start = QString::fromUtf8(c.notes.left(40)).trimmed();
        // The comparison checks both ways: formatted notes must not start with their own markup,
        // and plain notes must.
        EXPECT_EQ(notes->toPlainText().startsWith(start), !c.formatted);
        restart();
    }
}

// Where Qt's documents start a paragraph, what is kept of each letter's
// marks is counted from there: after the noncharacters that Qt takes for the
// bounds of a frame and after a paragraph separator, in plain and formatted
// notes, and where plain notes are broken into lines short enough for a large
// font (a large-text setting). A dotted circle with a virama joins the next
// one in a paragraph of its own but not after Latin letters. Each answer
// shows within a second of the check's start, with the text before the run
// of marks and no cluster longer than a letter keeps.
TEST_F(UpdateCheckEndToEnd, NotesWhoseParagraphsQtStartsKeepClustersShortWithinASecond)
{
    // Three runs of marks: dotted circles each followed by a virama (U+25CC, U+094D), 16000 and
    // 16380 times, and 3640 Latin letters with eight acute accents each.
    const auto Utf8 = [](char32_t c) { return QString::fromUcs4(&c, 1).toUtf8(); };
    const QByteArray circles = (Utf8(0x25CC) + Utf8(0x094D)).repeated(16000);
    const QByteArray longer = (Utf8(0x25CC) + Utf8(0x094D)).repeated(16380);
    const QByteArray latin = ("a" + QString(8, QChar(0x0301)).toUtf8()).repeated(3640);
    const struct
    {
        const char *name;
        QByteArray notes;
        bool largeFont;
    } cases[] = {
        {"after U+FDD0", "Bigger rabbits" + Utf8(0xFDD0) + circles, false},
        {"after U+FDD1", "Bigger rabbits" + Utf8(0xFDD1) + circles, false},
        {"after U+2029", "Bigger rabbits" + Utf8(0x2029) + circles, false},
        {"after U+FDD0 in a paragraph", "<p>Bigger rabbits" + Utf8(0xFDD0) + circles + "</p>",
         false},
        {"after U+FDD1 in a paragraph", "<p>Bigger rabbits" + Utf8(0xFDD1) + circles + "</p>",
         false},
        {"after U+FDD1 in a list", "<ul><li>Bigger rabbits" + Utf8(0xFDD1) + circles + "</ul>",
         false},
        {"after U+FDD0 in preformatted text",
         "<pre>Bigger rabbits" + Utf8(0xFDD0) + circles + "</pre>", false},
        {"in lines of a large font", "Bigger rabbits " + longer, true},
        {"in lines of a large font, from a paragraph", "<p>Bigger rabbits " + longer + "</p>",
         true},
        {"in lines of a large font after U+FDD0", "Bigger rabbits" + Utf8(0xFDD0) + longer, true},
        {"Latin letters of eight marks in lines of a large font", "Bigger rabbits " + latin, true},
    };
    // Cases change the application font, so the usual one is kept for the next case and for later
    // tests.
    const QFont usual = QApplication::font();
    // The guard restores the font even when an ASSERT in the loop leaves the test early.
    const auto restore = qScopeGuard([&usual] { QApplication::setFont(usual); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = usual;
        if (c.largeFont)
            font.setPixelSize(32);
        QApplication::setFont(font);
        const qint64 shown = answerWithNotes(c.notes);
        ASSERT_GE(shown, 0) << "no answer";
        EXPECT_LT(shown, 1000);
        const QTextBrowser *notes = SUAnswerWindow::instance().notes();
        // Formatted, or the feed's markup as it stands.
        EXPECT_TRUE(notes->toPlainText().left(40).contains("Bigger rabbits"));
        // Each block is a paragraph of the document. No cluster in any of them may exceed
        // fw::MaxClusterLength, wherever Qt begins a paragraph.
        int longest = 0;
        for (QTextBlock block = notes->document()->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, fw::LongestCluster(block.text()));
        EXPECT_LE(longest, fw::MaxClusterLength);
        restart();
    }
}

// A title of one letter and half a million marks on it (a megabyte) comes
// over HTTPS: the window shows it cut short within a second of the check's
// start, and its Close answers at once.
TEST_F(UpdateCheckEndToEnd, ATitleOfHalfAMillionMarksShowsWithinASecond)
{
    // Constructed before the HTTPS server and kept for the whole test. Unlike the self-signed
    // cases, this check is expected to reach an answer with a title.
    const LoopbackHttpServer::TrustedCertificate trusted;
    LoopbackHttpServer secure(LoopbackHttpServer::Scheme::Https);
    const QString acute(QChar(0x0301));
    LoopbackHttpServer::Response response;
    // Half a million U+0301 marks take two UTF-8 bytes each, about a megabyte on one letter.
    response.body
        = Feed(Item("Tumbledrake 1.2 a" + acute.repeated(500000).toUtf8(), "1.2.0", "1.2"));
    secure.route("/feed.xml", response);
    loadFramework(secure.url("/feed.xml"));
    TSUUpdater updater;

    ProcessorTimer timer;
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
    SUAnswerWindow &answer = SUAnswerWindow::instance();
    // The grab lays out and paints the window inside the timed span.
    answer.grab();
    EXPECT_LT(timer.elapsed(), 1000);
    // The letter keeps MaxClusterLength - 1 marks, then an ellipsis (U+2026) shows that the title
    // was cut.
    EXPECT_EQ(answer.title()->text(),
              "Tumbledrake 1.2 a" + acute.repeated(fw::MaxClusterLength - 1) + QChar(0x2026));

    // Restarted so that only the Close click is measured.
    timer.restart();
    QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
    // Lets the click's effects run before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer.isVisible());
    EXPECT_LT(timer.elapsed(), 100);
}

// Each answer's notes take the place of those before, which go: five checks
// leave one notes document.
TEST_F(UpdateCheckEndToEnd, FiveChecksLeaveOneNotesDocument)
{
    LoopbackHttpServer::Response response;
    response.body = Feed(Item("Tumbledrake 1.2", "1.2.0", "1.2",
                              "<description>&lt;p&gt;Bigger rabbits.&lt;/p&gt;</description>"));
    server.route("/feed.xml", response);
    loadFramework(server.url("/feed.xml"));
    TSUUpdater updater;
    SUAnswerWindow &answer = SUAnswerWindow::instance();

    // QPointer becomes null once its document is deleted. The list starts with the window's
    // document from before the first check.
    std::vector<QPointer<QTextDocument>> documents {answer.notes()->document()};
    for (int check = 0; check < 5; ++check) {
        updater.checkForUpdates();
        ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
        documents.emplace_back(answer.notes()->document());
        QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
    }
    // Six pointers are kept and only one is still alive; the five earlier documents were deleted.
    EXPECT_EQ(std::count_if(documents.begin(), documents.end(),
                            [](const QPointer<QTextDocument> &document) { return document; }),
              1);
    // The survivor is the document now shown.
    EXPECT_EQ(documents.back(), answer.notes()->document());
}

// Whatever the feed holds and however small the screen, the windows stay
// within the screen's available area with their buttons in reach: the title
// stands on one line, cut short when it is too long, and the notes scroll.
TEST_F(UpdateCheckEndToEnd, TheWindowsStayWithinTheScreen)
{
    // 3000 encoded line breaks inside the title.
    const QByteArray lineBreaks = QByteArray("&#10;").repeated(3000);
    const QByteArray longNotes
        = "<description>" + QByteArray("Bigger rabbits.&#10;").repeated(3000) + "</description>";
    const struct
    {
        const char *name;
        QByteArray item;
        QString title;
        QRect screen;
    } cases[] = {
        {"a title of 3,000 line breaks", Item("Tumbledrake" + lineBreaks + "1.2", "1.2.0"),
         "Tumbledrake 1.2", available},
        {"the same on a small screen away from the corner, with long notes",
         Item("Tumbledrake" + lineBreaks + "1.2", "1.2.0", "1.2", longNotes), "Tumbledrake 1.2",
         QRect(200, 100, 640, 480)},
        {"a title longer than the screen is wide",
         Item(QByteArray("Tumbledrake ").repeated(400) + "1.2", "1.2.0"),
         QString("Tumbledrake ").repeated(400) + "1.2", QRect(0, 0, 800, 600)},
        {"a screen narrower than the windows", Item("Tumbledrake 1.2", "1.2.0", "1.2", longNotes),
         "Tumbledrake 1.2", QRect(0, 0, 300, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The screen's available area is overridden for this case only, so the windows lay
        // themselves out on it.
        const fw::ScopedOverride screen(fw::Screens::AvailableGeometrySeam, c.screen);
        LoopbackHttpServer::Response response;
        response.body = Feed(c.item);
        server.route("/feed.xml", response);
        loadFramework(server.url("/feed.xml"));
        TSUUpdater updater;

        updater.checkForUpdates();
        ASSERT_TRUE(CheckingShown());
        const SUCheckingWindow &checking = SUCheckingWindow::instance();
        // The cancel button must lie in its window, and the window in the area, while the check
        // runs.
        EXPECT_TRUE(Inside(*checking.cancelButton(), c.screen)) << Text(checking.frameGeometry());
        ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));

        SUAnswerWindow &answer = SUAnswerWindow::instance();
        EXPECT_TRUE(Inside(*answer.closeButton(), c.screen)) << Text(answer.frameGeometry());
        const QLabel &title = *answer.title();
        const QString shown = title.text();
        // Whatever the title, its text fits the label's width on one line.
        EXPECT_LE(title.fontMetrics().horizontalAdvance(shown), title.contentsRect().width());
        // A title that fits is shown as expected; here the 3000 line breaks appear as a single
        // space. A title too wide is cut and ends with an ellipsis.
        if (title.fontMetrics().horizontalAdvance(c.title) <= title.contentsRect().width()) {
            EXPECT_EQ(shown, c.title);
        } else {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            // The text before the ellipsis must be the start of the full title.
            EXPECT_TRUE(c.title.startsWith(shown.chopped(1))) << shown.toStdString();
        }
        // Only the cases with long notes must make the notes box scroll.
        if (c.item.contains(longNotes)) {
            EXPECT_GT(answer.notes()->verticalScrollBar()->maximum(), 0) << "the notes scroll";
        }
        QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(answer.isVisible());
        restart();
    }
}

TEST_F(UpdateCheckEndToEnd, TheCheckWithoutInterfaceOnlyNotifies)
{
    LoopbackHttpServer::Response response;
    response.body = Feed(Item("Tumbledrake 1.2", "1.2.0"));
    server.route("/feed.xml", response);
    loadFramework(server.url("/feed.xml"));
    TSUUpdater updater;

    // Checks with no interface: nothing is shown, and only the logs record the answer.
    updater.checkForUpdateInformation();
    // Five rows: the two Found rows and the item's title, version and signature.
    ASSERT_TRUE(QTest::qWaitFor([] { return eventLog().size() == 5; }, 5000));
    EXPECT_EQ(eventLog(), Found
                              + QStringList({"Title: Tumbledrake 1.2", "Version: 1.2.0",
                                             "DSA Signature: MCwCFQ1.2.0"}));
    EXPECT_FALSE(fw::InstanceExists<SUCheckingWindow>());
    EXPECT_FALSE(fw::InstanceExists<SUAnswerWindow>());

    // A failure shows nothing either.
    loadFramework(server.url("/missing.xml"));
    TSUUpdater second;
    second.checkForUpdateInformation();
    // Waits until the second feed is requested, then lets the 404 be handled before the logs are
    // read.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests().size() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(eventLog().size(), 5);
    // The debug log repeats the first check's five rows, so only the rows after them belong to the
    // failure.
    EXPECT_EQ(debugLog().mid(5),
              QStringList {"didFailToCheck: not found (HTTP 404; ContentNotFoundError)"});
    EXPECT_FALSE(fw::InstanceExists<SUAnswerWindow>());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateCheckEndToEnd, CancelEndsTheCheckWithoutAnAnswerAndAChecksJoinTheRunningOne)
{
    LoopbackHttpServer::Response stalled;
    stalled.stall = true;
    server.route("/feed.xml", stalled);
    // A short time-out, so the stalled server's check ends soon after the one-second wait below.
    const auto limits = useLimits({.timeout = 800ms});
    loadFramework(server.url("/feed.xml"));
    TSUUpdater updater;
    // Waits up to half a second for the server to have received count requests.
    const auto requests = [this](size_t count) {
        return QTest::qWaitFor([&] { return server.requests().size() == count; }, 500);
    };

    // The check without an interface starts first; checkForUpdates joins it, showing its window
    // without a second request.
    updater.checkForUpdateInformation();
    updater.checkForUpdates();
    ASSERT_TRUE(CheckingShown()) << "the running check now shows its window";
    // One request, so the two calls made a single check.
    ASSERT_TRUE(requests(1));
    SUCheckingWindow &checking = SUCheckingWindow::instance();
    EXPECT_EQ(checking.cancelButton()->text(), "Cancel");
    EXPECT_EQ(checking.message()->text(), "Looking for a newer version of Tumbledrake…");

    // Cancel hides the window and ends the check.
    QTest::mouseClick(checking.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(checking.isVisible());
    // The cancelled check is over: the next one asks the server again.
    updater.checkForUpdates();
    // A second request, so the cancelled check did not stay running to be joined.
    ASSERT_TRUE(requests(2));
    // Escape cancels like the button.
    QTest::keyClick(&checking, Qt::Key_Escape);
    EXPECT_FALSE(checking.isVisible());

    // Longer than the 800 ms time-out, so a cancelled check that still failed would have shown an
    // answer by now.
    QTest::qWait(1000); // past the time-out
    EXPECT_FALSE(fw::InstanceExists<SUAnswerWindow>());
    EXPECT_TRUE(eventLog().isEmpty());
}

// The feed is fetched by the network module, loaded at the first check.
TEST_F(UpdateCheckEndToEnd, TheNetworkModuleIsLoadedAtTheFirstCheck)
{
    // /proc/self/maps shows every module this process has loaded. Only a fresh process can show
    // the module unmapped before the first check.
    if (!InFreshProcess())
        return;
    const auto moduleMapped = [] {
        // Lists the files mapped into this process; the module's file name appears once the module
        // is loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly)
               && maps.readAll().contains("/" + fw::NetworkModuleFileName().toUtf8());
    };
    LoopbackHttpServer::Response response;
    response.body = Feed(Item("Tumbledrake 1.2", "1.2.0"));
    server.route("/feed.xml", response);
    loadFramework(server.url("/feed.xml"));
    TSUUpdater updater;
    // The updater alone does not load the module.
    EXPECT_FALSE(moduleMapped());

    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
    EXPECT_EQ(SUAnswerWindow::instance().heading()->text(),
              "A newer version of Tumbledrake is available");
    EXPECT_TRUE(moduleMapped());
}

// Without the network module the check ends as one that cannot reach the
// server, and the next check asks again.
TEST_F(UpdateCheckEndToEnd, WithoutTheNetworkModuleTheCheckCannotReachTheServer)
{
    LoopbackHttpServer::Response response;
    response.body = Feed(Item("Tumbledrake 1.2", "1.2.0"));
    server.route("/feed.xml", response);
    loadFramework(server.url("/feed.xml"));
    // Removed before the updater is made, so every check finds no network module.
    ASSERT_TRUE(QFile::remove(networkModulePath()));
    TSUUpdater updater;

    // Two checks, to show that the failed load is tried again and not remembered.
    for (int check = 0; check < 2; ++check) {
        updater.checkForUpdates();
        ASSERT_TRUE(CheckingShown());
        ASSERT_TRUE(QTest::qWaitFor(AnswerShown, 5000));
        EXPECT_FALSE(CheckingShown());
        const SUAnswerWindow &answer = SUAnswerWindow::instance();
        EXPECT_EQ(answer.heading()->text(), "The check for updates did not work");
        EXPECT_EQ(answer.message()->text(),
                  "The update server could not be reached. Check that the computer is connected "
                  "to the Internet, then try again later.");
        QTest::mouseClick(answer.closeButton(), Qt::LeftButton);
    }
    // No request ever reached the server, since nothing could send it.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(eventLog().isEmpty());
    // One row per check, each naming the missing module as the reason.
    EXPECT_EQ(debugLog(), QStringList(2, "didFailToCheck: unreachable (no network module)"));
    EXPECT_TRUE(boxes.shown.empty());
}
