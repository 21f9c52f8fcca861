/*
 * Tests that FeedFetcher follows HTTPS redirect chains served by a loopback server. The Fetch
 * helper starts one fetcher, spins the event loop until its finished signal has filled a Fetched,
 * and returns that result. The test checks each outcome, and also the exact list of paths the
 * server was asked for during that fetch. The server is shared by all cases, so its request log
 * grows from one case to the next.
 */
#include "updateframework/feed/FeedFetcher.h"
#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"

#include <QTest>

#include <optional>

namespace {

using namespace std::chrono_literals;

const QByteArray FeedBody = "<rss version=\"2.0\"><channel></channel></rss>";

struct Fetched
{
    FeedFailure failure;
    QByteArray body;
    QString detail;
};

// Fetches through the network module's transport, on the event loop.
std::optional<Fetched> Fetch(const QString &url)
{
    // The fetcher's 5 s limit is half the 10 s wait below.
    FeedFetcher fetcher({.timeout = 5000ms});
    std::optional<Fetched> fetched;
    // The lambda writes into the local optional by reference. Both the fetcher and the optional
    // live until the return, and the signal can only arrive while qWaitFor runs the event loop.
    QObject::connect(&fetcher, &FeedFetcher::finished,
                     [&](FeedFailure failure, const QByteArray &body, const QString &detail) {
                         fetched = Fetched {failure, body, detail};
                     });
    fetcher.start(QUrl(url));
    // If the wait runs out, the result stays empty, and the caller's ASSERT_TRUE ends that case.
    if (!QTest::qWaitFor([&] { return fetched.has_value(); }, 10000))
        ADD_FAILURE() << "no answer from " << url.toStdString();
    return fetched;
}

class FeedFetcherTest : public AppFixture
{
};

} // namespace

// Each hop of the chain is a redirect to the next; the last one gives the
// feed. Five redirects are followed, each hop asked once; a sixth is refused.
TEST_F(FeedFetcherTest, FollowsAChainOfUpToFiveHttpsRedirects)
{
    const LoopbackHttpServer::TrustedCertificate trusted;
    LoopbackHttpServer server(LoopbackHttpServer::Scheme::Https);
    LoopbackHttpServer::Response feed;
    feed.body = FeedBody;
    server.route("/feed.xml", feed);

    const struct
    {
        int redirects;
        FeedFailure failure;
        const char *detail;
    } cases[] = {
        {0, FeedFailure::None, ""},
        {2, FeedFailure::None, ""},
        {5, FeedFailure::None, ""},
        {6, FeedFailure::ServerError, "more than 5 redirects"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.redirects);
        // Each case gets its own prefix, so its routes never clash with another case's. With 2
        // redirects the chain is /chain2-0, then /chain2-1, then /feed.xml.
        const QByteArray prefix = "/chain" + QByteArray::number(c.redirects) + "-";
        const auto hop = [&](int n) {
            return n == c.redirects ? QByteArray("/feed.xml") : prefix + QByteArray::number(n);
        };
        // Every other hop gives the next address relative to its own.
        for (int n = 0; n < c.redirects; ++n)
            server.redirect(hop(n), n % 2 ? hop(n + 1) : server.url(hop(n + 1)).toUtf8());
        // The count taken before the fetch lets the earlier cases' requests be dropped below.
        const size_t before = server.requests().size();

        const std::optional<Fetched> fetched = Fetch(server.url(hop(0)));
        ASSERT_TRUE(fetched);
        EXPECT_EQ(fetched->failure, c.failure);
        EXPECT_EQ(fetched->detail.toStdString(), c.detail);
        EXPECT_EQ(fetched->body.toStdString(),
                  c.failure == FeedFailure::None ? FeedBody.toStdString() : std::string());

        std::vector<std::string> asked;
        for (const QByteArray &path : server.requests())
            asked.push_back(path.toStdString());
        asked.erase(asked.begin(), asked.begin() + qsizetype(before));
        std::vector<std::string> expected;
        // With 6 redirects, hop 0 and the five followed hops are asked, /chain6-0 to /chain6-5.
        // The sixth redirect, to /feed.xml, is refused, so the feed itself is never asked.
        for (int n = 0; n <= std::min(c.redirects, 5); ++n)
            expected.push_back(hop(n).toStdString());
        EXPECT_EQ(asked, expected) << "each hop asked once";
    }
}
