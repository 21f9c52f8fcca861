/*
 * Drives fw::CurlTransfer against a loopback HTTP server that each test routes paths on, and
 * checks the libcurl code Perform returns and the bytes Event_Write received. RecordingTransfer is
 * the probe: it counts writes, keeps the body, and can throw from the write or progress event or
 * report one byte fewer consumed than it was given. For each fixture test, the fixture puts short
 * connect and low-speed times into BoundsSeam. Single cases override those bounds again in a
 * narrower scope. The last test checks fw::IsLoopbackUrl on its own, without the fixture.
 */
#include "framework/net/CurlTransfer.h"
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Collects the body; raises where it is told to, or consumes less than it got.
class RecordingTransfer : public fw::CurlTransfer
{
public:
    // Each value picks one misbehaviour of the events; None makes the transfer a plain collector.
    enum Fault { None, RaiseInWrite, RaiseInProgress, ConsumeLess };
    Fault fault = None;
    QByteArray body;
    // Counts Event_Write calls, including one that throws, so a test can tell how far a transfer
    // got before an exception stopped it.
    int writes = 0;

protected:
    // The counter goes up before the throw, so an aborted call is still counted. With ConsumeLess
    // the whole chunk is appended but size - 1 is returned, e.g. 8 bytes in and 7 reported, which
    // libcurl takes as a failed write.
    qint64 Event_Write(const char *data, qint64 size) override
    {
        ++writes;
        if (fault == RaiseInWrite)
            throw std::runtime_error("write");
        body.append(data, size);
        return fault == ConsumeLess ? size - 1 : size;
    }

    // Returning false lets the transfer go on; only the throwing fault interferes with progress.
    bool Event_Progress(qint64, qint64, qint64, qint64, double) override
    {
        if (fault == RaiseInProgress)
            throw std::runtime_error("progress");
        return false;
    }
};

class CurlTransferTest : public ::testing::Test
{
protected:
    // The bounds with short times.
    static fw::CurlTransfer::Bounds testBounds()
    {
        // Starting from the defaults means only the two times differ; 2 s keeps stalling or
        // timing-out cases from holding the suite for long.
        fw::CurlTransfer::Bounds bounds = fw::CurlTransfer::DefaultBounds;
        bounds.connect = 2s;
        bounds.lowSpeedTime = 2s;
        return bounds;
    }

    NoProxies noProxies;
    LoopbackHttpServer server;

private:
    // Holds testBounds() in BoundsSeam while the fixture lives; declared last, it is destroyed
    // before the server and noProxies.
    const fw::ScopedOverride<std::optional<fw::CurlTransfer::Bounds>> m_bounds {
        fw::CurlTransfer::BoundsSeam, testBounds()};
};

// Only the body is set; every other field keeps the server's default until a test changes it.
LoopbackHttpServer::Response Body(const QByteArray &body)
{
    LoopbackHttpServer::Response response;
    response.body = body;
    return response;
}

} // namespace

TEST_F(CurlTransferTest, AnExceptionInAnEventAbortsTheTransferAndComesOutOfPerform)
{
    // Three pieces of 100 bytes with 50 ms between them, so the body spans several write events
    // and a throw in the first event comes well before the end.
    LoopbackHttpServer::Response slow = Body(QByteArray(300, 'x'));
    slow.pieceSize = 100;
    slow.pause = 50ms;
    server.route("/slow", slow);

    // The same check runs for a throw from each event, and the message names the event that raised
    // it.
    for (const auto &[fault, message] :
         {std::pair {RecordingTransfer::RaiseInWrite, "write"},
          std::pair {RecordingTransfer::RaiseInProgress, "progress"}}) {
        RecordingTransfer transfer;
        transfer.SetOptionURL(server.url("/slow"));
        transfer.fault = fault;
        try {
            // The exception must pass out of Perform as the same runtime_error with the same text;
            // a normal return counts as a failure.
            transfer.Perform();
            ADD_FAILURE() << message << ": Perform returned";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), message);
        }
        // At most one write may have happened, so the exception ended the transfer where it was
        // raised instead of after the whole body.
        EXPECT_LE(transfer.writes, 1) << message << ": the transfer stopped at once";

        // Clearing the fault and calling Perform on the same object checks that the aborted run
        // left it usable. The body keeps what earlier runs appended, so exactly 300 bytes requires
        // that the aborted run stored nothing.
        transfer.fault = RecordingTransfer::None;
        EXPECT_EQ(transfer.Perform(), CURLE_OK) << message << ": the same transfer runs again";
        EXPECT_EQ(transfer.body.size(), 300) << message;
    }
}

TEST_F(CurlTransferTest, Policy)
{
    // /error sends a 2000-byte body with status 500, yet its case expects an empty body: the error
    // status must stop the transfer before any of it reaches Event_Write.
    server.route("/file", Body("the file"));
    server.route("/error", [] {
        LoopbackHttpServer::Response response = Body(QByteArray(2000, 'e'));
        response.status = 500;
        response.reason = "Internal Server Error";
        return response;
    }());
    // /hop1 ... /hop6 lead to /file, one redirect each.
    for (int hop = 1; hop <= 6; ++hop)
        server.redirect("/hop" + QByteArray::number(hop),
                        hop == 1 ? "/file" : "/hop" + QByteArray::number(hop - 1));
    // A redirect from plain HTTP to FTP checks that the scheme rule also holds for a followed
    // location.
    server.redirect("/ftp", "ftp://127.0.0.1/file");

    // The same server by name instead of by address, which the transfer must accept too.
    const QString localhost = QStringLiteral("http://localhost:%1/file").arg(server.port());
    // Each case gives the expected libcurl code and the body Event_Write collected. /hop5 needs
    // five redirects and passes while /hop6 needs six and fails, so five is the most followed.
    // ConsumeLess still keeps "the file" because the chunk was appended before the short count was
    // returned.
    const struct
    {
        QString url;
        RecordingTransfer::Fault fault;
        int code;
        QByteArray body;
    } cases[] = {
        {server.url("/file"), RecordingTransfer::None, CURLE_OK, "the file"},
        {localhost, RecordingTransfer::None, CURLE_OK, "the file"},
        // Schemes other than HTTP and HTTPS, also by a redirect.
        {"ftp://127.0.0.1/file", RecordingTransfer::None, CURLE_UNSUPPORTED_PROTOCOL, ""},
        {server.url("/ftp"), RecordingTransfer::None, CURLE_UNSUPPORTED_PROTOCOL, ""},
        // An error status, whatever its body, fails the transfer.
        {server.url("/error"), RecordingTransfer::None, CURLE_HTTP_RETURNED_ERROR, ""},
        {server.url("/hop5"), RecordingTransfer::None, CURLE_OK, "the file"},
        {server.url("/hop6"), RecordingTransfer::None, CURLE_TOO_MANY_REDIRECTS, ""},
        // A write that does not take the whole chunk fails the transfer.
        {server.url("/file"), RecordingTransfer::ConsumeLess, CURLE_WRITE_ERROR, "the file"},
    };
    for (const auto &c : cases) {
        RecordingTransfer transfer;
        transfer.fault = c.fault;
        transfer.SetOptionURL(c.url);
        // The URL is attached to each failure since several cases share a path.
        EXPECT_EQ(transfer.Perform(), c.code) << c.url.toStdString();
        EXPECT_EQ(transfer.body, c.body) << c.url.toStdString();
    }
}

TEST_F(CurlTransferTest, ATransferOverABoundEndsWithLibcurlsCode)
{
    using Response = LoopbackHttpServer::Response;
    // The full body size per path is recorded as routes are added, so a case can compare what
    // arrived with the whole.
    std::map<QByteArray, qint64> wholeSize;
    const auto route = [&](const QByteArray &path, const Response &response) {
        server.route(path, response);
        wholeSize[path] = response.body.size();
    };
    // 10 bytes every 100 ms: 100 bytes a second, for 20 s unless a bound ends it.
    Response trickle = Body(QByteArray(2000, 't'));
    trickle.pieceSize = 10;
    trickle.pause = 100ms;
    route("/trickle", trickle);
    // 4 KiB every 100 ms: 40 KiB a second, for 2 s.
    Response steady = Body(QByteArray(20 * 4096, 's'));
    steady.pieceSize = 4096;
    steady.pause = 100ms;
    route("/steady", steady);
    // Sizes around a bound of 4096 bytes, announced or not, in pieces as a
    // server streams them.
    for (const int size : {4096, 4097}) {
        Response sized = Body(QByteArray(size, 'a'));
        sized.pieceSize = 1000;
        sized.pause = 10ms;
        route("/announced" + QByteArray::number(size), sized);
        // The same piecewise body is routed once with its length announced and once without, so
        // the size bound is met both before the body starts and while it streams.
        sized.announceLength = false;
        route("/unannounced" + QByteArray::number(size), sized);
    }

    // The times shortened further, with one change.
    const auto timed = [](auto change) {
        // Every timed bound keeps testBounds() but drops lowSpeedTime to 1 s before the change is
        // applied.
        fw::CurlTransfer::Bounds bounds = testBounds();
        bounds.lowSpeedTime = 1s;
        change(bounds);
        return bounds;
    };
    fw::CurlTransfer::Bounds sized = testBounds();
    // The common size limit for the sized cases: a body of exactly 4096 bytes passes, while 4097
    // fails.
    sized.maxSize = 4096;
    // Marks a case with no limit of its own; as the largest qint64 it also leaves the common limit
    // as the smaller one in the std::min below.
    constexpr qint64 NoOwnBound = std::numeric_limits<qint64>::max();
    // Nothing means the transfer failed before any body byte, as when an announced length is
    // already too big; Part means some but not all bytes arrived.
    enum Received { Whole, Nothing, Part };
    // /trickle at 100 bytes a second stays under a 1024 bytes-a-second floor for over 1 s, so it
    // times out with part of the body. An own limit of 8192 over the common 4096 still fails the
    // 4097-byte body, so the lower limit wins.
    const struct
    {
        const char *path;
        fw::CurlTransfer::Bounds bounds;
        qint64 ownMaxSize;
        int code;
        Received received;
    } cases[] = {
        {"/trickle", timed([](auto &b) { b.lowSpeed = 1024; }), NoOwnBound,
         CURLE_OPERATION_TIMEDOUT, Part},
        {"/steady", timed([](auto &) {}), NoOwnBound, CURLE_OK, Whole},
        {"/announced4096", sized, NoOwnBound, CURLE_OK, Whole},
        {"/unannounced4096", sized, NoOwnBound, CURLE_OK, Whole},
        {"/announced4097", sized, NoOwnBound, CURLE_FILESIZE_EXCEEDED, Nothing},
        {"/unannounced4097", sized, NoOwnBound, CURLE_FILESIZE_EXCEEDED, Part},
        // A transfer's own bound below the common one, and above it.
        {"/announced4096", sized, 4095, CURLE_FILESIZE_EXCEEDED, Nothing},
        {"/unannounced4096", sized, 4095, CURLE_FILESIZE_EXCEEDED, Part},
        {"/announced4097", sized, 8192, CURLE_FILESIZE_EXCEEDED, Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Overrides the fixture's bounds for this case only; the override ends with each pass of
        // the loop.
        const fw::ScopedOverride bounds(fw::CurlTransfer::BoundsSeam, c.bounds);
        RecordingTransfer transfer;
        // SetMaxSize is called only for cases with a limit of their own, so the others run with
        // the common limit alone.
        if (c.ownMaxSize != NoOwnBound)
            transfer.SetMaxSize(c.ownMaxSize);
        transfer.SetOptionURL(server.url(c.path));
        EXPECT_EQ(transfer.Perform(), c.code);
        const qint64 whole = wholeSize.at(c.path);
        switch (c.received) {
        case Whole:
            EXPECT_EQ(transfer.body.size(), whole);
            break;
        case Nothing:
            EXPECT_EQ(transfer.body.size(), 0) << "ended before the body";
            break;
        case Part:
            EXPECT_LT(transfer.body.size(), whole);
            // No more than the lower of the two limits may have reached Event_Write, e.g. an own
            // 4095 under a common 4096 allows at most 4095 bytes.
            EXPECT_LE(transfer.body.size(), std::min(c.ownMaxSize, c.bounds.maxSize));
            break;
        }
    }
}

TEST_F(CurlTransferTest, PlainHttpNeverLeavesTheMachine)
{
    // A listener on the machine's own address outside the loopback network
    // tells whether a transfer connected to it.
    QHostAddress own;
    // Keeps the last non-loopback IPv4 address listed; any one serves, as it only has to be an
    // address of this machine outside loopback.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            own = address;
    }
    if (own.isNull())
        GTEST_SKIP() << "no address outside the loopback network";
    // A bare TCP listener that never answers: the only sign that a transfer reached it is a
    // pending connection.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(own));
    const QString outside
        = QStringLiteral("http://%1:%2/file").arg(own.toString()).arg(listener.serverPort());
    server.redirect("/away", outside.toLatin1());

    // Asked directly, the outside URL is refused with CURLE_UNSUPPORTED_PROTOCOL. Through a
    // loopback redirect it fails with CURLE_COULDNT_CONNECT. In both cases the listener must have
    // no connection waiting.
    const std::pair<QString, int> cases[] = {
        {outside, CURLE_UNSUPPORTED_PROTOCOL},
        {server.url("/away"), CURLE_COULDNT_CONNECT},
    };
    for (const auto &[url, code] : cases) {
        RecordingTransfer transfer;
        transfer.SetOptionURL(url);
        EXPECT_EQ(transfer.Perform(), code) << url.toStdString();
        // A zero timeout only checks for a connection already queued, without waiting.
        EXPECT_FALSE(listener.waitForNewConnection(0)) << url.toStdString() << ": connected";
    }
}

TEST(CurlTransfer, LoopbackUrls)
{
    // Loopback means the host itself: any 127.x.x.x address, ::1 in brackets, or localhost in any
    // letter case. Names that merely begin with these, other addresses, empty text and text that
    // is no URL all give false.
    const std::pair<const char *, bool> cases[] = {
        {"http://127.0.0.1:8080/x", true},
        {"http://127.8.9.1/", true},
        {"https://[::1]:443/", true},
        {"http://LocalHost/", true},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://192.0.2.1/", false},
        {"https://example.com/", false},
        {"", false},
        {"not an address", false},
    };
    for (const auto &[url, loopback] : cases)
        EXPECT_EQ(fw::IsLoopbackUrl(QString::fromLatin1(url)), loopback) << url;
}
