/*
 * Exercises the download window against the loopback server: its stored layout and what clicking
 * Go leaves for each kind of response. That covers the verdict text, IsOk, beeps, the Desktop file
 * and which buttons show, along with the size and speed bounds, the choice of a free file name,
 * and what activation, Update and Cancel reset. readyFor sets the three download globals and
 * activates the window afresh, since activation is what prepares it; TearDown puts the globals
 * back. Each test checks the results right after QTest::mouseClick, because the transfer finishes
 * within the click.
 */
#include "update/WLoadUpdate.h"
#include "UpdateRouteFixture.h"
#include "framework/io/SpecialFolder.h"
#include "update/UpdateModule.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <curl/curl.h>

#include <functional>
#include <optional>

namespace {

class WLoadUpdateTest : public UpdateRouteFixture
{
protected:
    void TearDown() override
    {
        // Base teardown first, then the globals go back to the values captured when the fixture
        // was built.
        UpdateRouteFixture::TearDown();
        DownloadURL = m_savedURL;
        DownloadFileName = m_savedFileName;
        DownloadExtension = m_savedExtension;
    }

    // The window shown and active, ready to download url as Update.zip.
    WLoadUpdate &readyFor(const QString &url)
    {
        DownloadURL = url;
        DownloadFileName = QStringLiteral("Update.zip");
        DownloadExtension = QStringLiteral(".zip");
        WLoadUpdate &w = WLoadUpdate::instance();
        // Another window active first, so that this one's activation is new.
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        // Activating the window shows the progress bar and Cancel and clears any earlier verdict,
        // as the activation test checks.
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // Uses the control's own hidden flag rather than isVisible, so the check does not depend on
    // whether its window is on screen.
    static bool shown(QWidget *control) { return !control->isHidden(); }

    QWidget other;

private:
    // readyFor sets the download, which the program itself leaves empty.
    const QString m_savedURL = DownloadURL;
    const QString m_savedFileName = DownloadFileName;
    const QString m_savedExtension = DownloadExtension;
};

// Runs an action at each paint of a widget until it reports it has acted.
class ActionAtPaint : public QObject
{
public:
    // Filters the widget's events for as long as this object lives; painting still happens,
    // because the filter never consumes an event.
    ActionAtPaint(QWidget *widget, std::function<bool()> action)
        : m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Once the action returns true it never runs again, so a later paint cannot repeat it.
        if (event->type() == QEvent::Paint && !m_done)
            m_done = m_action();
        return false;
    }

private:
    std::function<bool()> m_action;
    bool m_done = false;
};

} // namespace

TEST_F(WLoadUpdateTest, StoredLayoutAndTexts)
{
    WLoadUpdate &w = WLoadUpdate::instance();
    EXPECT_FALSE(w.isVisible());
    // Stored at 600 by 142 and centred on the available screen area.
    EXPECT_EQ(w.size(), QSize(600, 142));
    EXPECT_EQ(w.geometry().center(), available.center());
    EXPECT_EQ(w.windowTitle(), "Downloading");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.LabelUrl()->geometry(), QRect(20, 14, 564, 20));
    EXPECT_EQ(w.Result()->geometry(), QRect(20, 72, 564, 20));
    EXPECT_EQ(w.PBProgress()->geometry(), QRect(20, 46, 564, 15));
    EXPECT_EQ(w.PBProgress()->maximum(), 100);
    // The three buttons share one row with 12-pixel gaps: Go ends at 20+186 = 206, Update runs
    // from 218 to 386, and Cancel starts at 398.
    EXPECT_EQ(w.PBGo()->geometry(), QRect(20, 104, 186, 22));
    EXPECT_EQ(w.PBCancel()->geometry(), QRect(398, 104, 186, 22));
    EXPECT_EQ(w.PBUpdate()->geometry(), QRect(218, 104, 168, 22));
    EXPECT_EQ(w.PBGo()->text(), "Download the update");
    EXPECT_EQ(w.PBUpdate()->text(), "Do update");
    EXPECT_TRUE(w.PBGo()->isDefault());
    // Progress, Cancel and Update are hidden in the stored layout; activation shows the first two.
    EXPECT_FALSE(w.PBProgress()->isVisibleTo(&w));
    EXPECT_FALSE(w.PBCancel()->isVisibleTo(&w));
    EXPECT_FALSE(w.PBUpdate()->isVisibleTo(&w));
    // Addresses, file names and errors come from outside: never markup.
    EXPECT_EQ(w.LabelUrl()->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.Result()->textFormat(), Qt::PlainText);
}

TEST_F(WLoadUpdateTest, TransfersAndTheirVerdicts)
{
    using Response = LoopbackHttpServer::Response;
    // 512 and 511 bytes straddle the size that decides the verdict of a completed transfer: 512
    // passes, while 511 fails with a beep.
    server.route("/512", Body(QByteArray(512, 'a')));
    server.route("/511", Body(QByteArray(511, 'b')));
    Response unannounced = Body(QByteArray(2000, 'c'));
    unannounced.announceLength = false;
    server.route("/unannounced", unannounced);
    // A 404 that carries a body, so the failing transfer has bytes to write.
    Response missing = Body(QByteArray(5000, 'n'));
    missing.status = 404;
    missing.reason = "Not Found";
    server.route("/missing", missing);
    const QByteArray big(1234567, 'd');
    server.route("/big", Body(big));
    server.redirect("/moved", "/big");
    server.redirect("/ftp", "ftp://127.0.0.1/Update.zip");
    // Announces 1000 bytes but sends 600, so the transfer ends short.
    Response early = Body(QByteArray(600, 'e'));
    early.announcedLength = 1000;
    server.route("/early", early);
    // Sends nothing; the fixture's short waits keep this row brief.
    Response stall;
    stall.stall = true;
    server.route("/stall", stall);
    // A port nobody listens on, so the connection is refused.
    const QString refused
        = QStringLiteral("http://127.0.0.1:%1/Update.zip").arg(LoopbackHttpServer::unusedPort());

    const QString succeeded = QStringLiteral("Download is successfull (Update.zip, ");
    const QString failed = QStringLiteral("Warning ! Download is not successfull (Update.zip, ");
    // There are two kinds of verdict. A transfer error gives "Result: error # " and a code, with
    // no beep; a completed transfer is judged by its size, with a beep on failure. The unannounced
    // row completes yet reports 0 octets and a progress of 0, and sizes print with spaces between
    // thousands, as in 1 234 567.
    const struct
    {
        QString url;
        QString verdict;
        std::optional<QByteArray> file; // what the Desktop keeps; nothing when deleted
        bool ok;
        int beeps;
        std::optional<int> progress; // where the size was known
    } cases[] = {
        {server.url("/512"), succeeded + "512 octets)", QByteArray(512, 'a'), true, 0, 100},
        {server.url("/511"), failed + "511 octets)", std::nullopt, false, 1, 100},
        {server.url("/unannounced"), failed + "0 octets)", std::nullopt, false, 1, 0},
        // A failed transfer removes what it wrote.
        {server.url("/missing"), "Result: error # 22", std::nullopt, false, 0, std::nullopt},
        {server.url("/moved"), succeeded + "1 234 567 octets)", big, true, 0, 100},
        {server.url("/ftp"), "Result: error # 1", std::nullopt, false, 0, std::nullopt},
        {server.url("/early"), "Result: error # 18", std::nullopt, false, 0, std::nullopt},
        {refused, "Result: error # 7", std::nullopt, false, 0, std::nullopt},
        {server.url("/stall"), "Result: error # 28", std::nullopt, false, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        clearDesktop();
        beeps.count = 0;
        WLoadUpdate &w = readyFor(c.url);
        QTest::mouseClick(w.PBGo(), Qt::LeftButton);

        EXPECT_EQ(w.Result()->text(), c.verdict);
        EXPECT_EQ(w.IsOk, c.ok);
        EXPECT_EQ(beeps.count, c.beeps);
        // Every row starts on an empty Desktop, so the chosen name is always the plain Update.zip.
        EXPECT_EQ(DownloadFile.path(), onDesktop("Update.zip"));
        if (c.file) {
            EXPECT_EQ(desktopFiles(), QStringList {"Update.zip"});
            EXPECT_TRUE(read(onDesktop("Update.zip")) == *c.file) << "the file as written";
        } else {
            EXPECT_EQ(desktopFiles(), QStringList()) << "the file deleted";
        }
        if (c.progress) {
            EXPECT_EQ(w.PBProgress()->value(), *c.progress);
        }
        // After any transfer the progress bar hides and Cancel stays; Update replaces Go only on
        // success.
        EXPECT_FALSE(shown(w.PBProgress()));
        EXPECT_TRUE(shown(w.PBCancel()));
        EXPECT_EQ(shown(w.PBUpdate()), c.ok);
        EXPECT_EQ(shown(w.PBGo()), !c.ok);
        // Hiding lets the next readyFor activate the window anew.
        w.hide();
    }
}

TEST_F(WLoadUpdateTest, TheBoundsEndOnlyTransfersOverThem)
{
    using Response = LoopbackHttpServer::Response;
    // The default size bound two hundred times smaller, with the same speed
    // floor, and the fixture's short waits.
    fw::CurlTransfer::Bounds bounds = fw::CurlTransfer::CurrentBounds();
    // Starts from CurrentBounds, so the fixture's short waits are kept, and overrides the seam
    // again for this test only.
    bounds.maxSize = fw::CurlTransfer::DefaultBounds.maxSize / 200;
    const fw::ScopedOverride smallFiles(fw::CurlTransfer::BoundsSeam, bounds);
    // 128 KiB at 64 KiB a second: well above the floor, for 2 s, longer than
    // five minutes shrunk in the same proportion.
    Response steady = Body(QByteArray(128 * 1024, 's'));
    // 16 pieces of 8 KiB, one every 125 ms: 131 072 bytes in about 2 s.
    steady.pieceSize = 8 * 1024;
    steady.pause = std::chrono::milliseconds(125);
    server.route("/steady", steady);
    // Over the size bound, in pieces as a server streams them.
    Response oversize = Body(QByteArray(bounds.maxSize + 32 * 1024, 'o'));
    oversize.pieceSize = 32 * 1024;
    oversize.pause = std::chrono::milliseconds(10);
    server.route("/announced", oversize);
    // Both oversize rows expect the size error, so the bound applies whether or not the length is
    // announced.
    oversize.announceLength = false;
    server.route("/unannounced", oversize);
    // 10 bytes every 100 ms, for 20 s unless a bound ends it.
    Response trickle = Body(QByteArray(2000, 't'));
    // 100 bytes a second, slow enough that the transfer ends with a time-out rather than
    // completing.
    trickle.pieceSize = 10;
    trickle.pause = std::chrono::milliseconds(100);
    server.route("/trickle", trickle);

    const auto error = [](int code) { return "Result: error # " + QString::number(code); };
    const struct
    {
        QByteArray path;
        QString verdict;
        std::optional<QByteArray> file; // what the Desktop keeps
    } cases[] = {
        {"/steady", "Download is successfull (Update.zip, 131 072 octets)", steady.body},
        // A failed transfer removes what it wrote.
        {"/announced", error(CURLE_FILESIZE_EXCEEDED), std::nullopt},
        {"/unannounced", error(CURLE_FILESIZE_EXCEEDED), std::nullopt},
        {"/trickle", error(CURLE_OPERATION_TIMEDOUT), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.constData());
        clearDesktop();
        WLoadUpdate &w = readyFor(server.url(c.path));
        QTest::mouseClick(w.PBGo(), Qt::LeftButton);

        EXPECT_EQ(w.Result()->text(), c.verdict);
        EXPECT_EQ(w.IsOk, c.file.has_value());
        // No row beeps: errors never beep, and the steady file passes the size verdict.
        EXPECT_EQ(beeps.count, 0);
        EXPECT_EQ(shown(w.PBUpdate()), c.file.has_value());
        EXPECT_EQ(shown(w.PBGo()), !c.file.has_value());
        if (c.file) {
            EXPECT_EQ(desktopFiles(), QStringList {"Update.zip"});
            EXPECT_TRUE(read(onDesktop("Update.zip")) == *c.file);
        } else {
            EXPECT_EQ(desktopFiles(), QStringList()) << "the partial file removed";
        }
        w.hide();
    }
}

TEST_F(WLoadUpdateTest, TakesTheNextFreeNameOnTheDesktop)
{
    server.route("/Update.zip", Body(QByteArray(600, 'u')));
    // Update.zip and Update (1).zip are taken, so the download goes to Update (2).zip and leaves
    // both untouched.
    write(onDesktop("Update.zip"), "first");
    write(onDesktop("Update (1).zip"), "second");
    WLoadUpdate &w = readyFor(server.url("/Update.zip"));
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);

    EXPECT_EQ(w.Result()->text(), "Download is successfull (Update (2).zip, 600 octets)");
    EXPECT_EQ(read(onDesktop("Update (2).zip")), QByteArray(600, 'u'));
    EXPECT_EQ(read(onDesktop("Update.zip")), "first");
    EXPECT_EQ(read(onDesktop("Update (1).zip")), "second");

    // A failed transfer removes its own file, and no other.
    w.hide();
    // /gone has no route; with (2) now taken, the failing transfer picks Update (3).zip and
    // removes only that one.
    readyFor(server.url("/gone"));
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);
    EXPECT_EQ(w.Result()->text(), "Result: error # 22");
    EXPECT_EQ(DownloadFile.name(), "Update (3).zip");
    EXPECT_EQ(desktopFiles(), QStringList({"Update (1).zip", "Update (2).zip", "Update.zip"}));
}

TEST_F(WLoadUpdateTest, AFailedTransferLeavesAFilePutUnderItsNameMeanwhile)
{
    LoopbackHttpServer::Response early = Body(QByteArray(600, 'e'));
    early.announcedLength = 1000;
    server.route("/early", early);
    WLoadUpdate &w = readyFor(server.url("/early"));
    // The progress paints the result label from inside the transfer: there the
    // file is replaced by another of the same name.
    ActionAtPaint replace(w.Result(), [this] {
        if (!QFile::exists(onDesktop("Update.zip")))
            return false;
        QFile::remove(onDesktop("Update.zip"));
        write(onDesktop("Update.zip"), "someone else's");
        return true;
    });
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);

    // Without the swap, the last check would not show whose file survives.
    ASSERT_TRUE(replace.done());
    EXPECT_EQ(w.Result()->text(), "Result: error # 18");
    // The failed transfer does not delete the replacement left under its name.
    EXPECT_EQ(read(onDesktop("Update.zip")), "someone else's");
}

TEST_F(WLoadUpdateTest, ActivationResetsAndTheButtonsClose)
{
    server.route("/Update.zip", Body(QByteArray(4096, 'u')));
    WLoadUpdate &w = readyFor(server.url("/Update.zip"));
    // Activation writes the URL into the label and shows the progress bar and Cancel, with Cancel
    // taking TxtCancel and the standard control height.
    EXPECT_EQ(w.LabelUrl()->text(), server.url("/Update.zip"));
    EXPECT_TRUE(shown(w.PBProgress()));
    EXPECT_TRUE(shown(w.PBCancel()));
    EXPECT_EQ(w.PBCancel()->text(), TxtCancel);
    EXPECT_EQ(w.PBCancel()->height(), StdControlHeight);
    EXPECT_EQ(w.PBGo()->height(), StdControlHeight);
    EXPECT_EQ(w.PBProgress()->height(), 15);
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);
    ASSERT_TRUE(w.IsOk);

    // Update hides the window and keeps the verdict's IsOk.
    QTest::mouseClick(w.PBUpdate(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.IsOk);

    // The next activation clears the verdict.
    readyFor(server.url("/Update.zip"));
    EXPECT_FALSE(w.IsOk);
    EXPECT_EQ(w.Result()->text(), QString());
    EXPECT_EQ(w.PBProgress()->value(), 0);
    EXPECT_TRUE(shown(w.PBProgress()));
    EXPECT_TRUE(shown(w.PBGo()));
    EXPECT_FALSE(shown(w.PBUpdate()));
    // The chosen file is forgotten too, so the next download picks its name anew.
    EXPECT_TRUE(DownloadFile.isNull());

    // Cancel hides it with IsOk false, also after a success.
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);
    ASSERT_TRUE(w.IsOk);
    QTest::mouseClick(w.PBCancel(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.IsOk);
    // Update.zip stays from the first download, so the second took Update (1).zip; Cancel after a
    // success keeps the file.
    EXPECT_EQ(desktopFiles(), QStringList({"Update (1).zip", "Update.zip"}));
}

TEST_F(WLoadUpdateTest, AFailureWhileChoosingTheFileReachesTheUnhandledExceptionHandler)
{
    // The Desktop path points at a folder that does not exist, so choosing the file fails.
    const fw::ScopedOverride missingDesktop(fw::SpecialFolder::PathSeam(fw::SpecialFolder::Desktop),
                                            temp.path() + "/missing");
    WLoadUpdate &w = readyFor(server.url("/Update.zip"));
    QTest::mouseClick(w.PBGo(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The failure reaches the unhandled-exception handler as one fatal-error box.
    EXPECT_EQ(boxes.shown[0].text, TxtFatalError);
    EXPECT_TRUE(w.isVisible()) << "the window stays as it was";
    EXPECT_FALSE(w.IsOk);
}
