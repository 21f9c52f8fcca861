#pragma once

#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"
#include "updateframework/SUUpdaterMBS.h"
#include "updateframework/feed/FeedFetcher.h"

#include <QStringList>

// A test of update checks: the program's name and version as the real
// program has them, a recorder of the debug log's update lines, and a helper
// that loads the software-update framework with a feed of the loopback server.
class UpdateCheckFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends this run and starts a fresh one.
    void restart()
    {
        TearDown();
        SetUp();
    }

    // Lays out the framework folder with this feed address and loads it.
    void loadFramework(const QString &feedURL);
    // The updaters made while the result lives fetch with these limits.
    [[nodiscard]] static fw::ScopedOverride<SUUpdaterMBS::DriverFactory>
    useLimits(FeedFetcher::Limits limits);

    // The lines written to the debug log so far.
    static QStringList debugLog();
    // The rows of the event log so far.
    static QStringList eventLog();

    LoopbackHttpServer server;
};

// An RSS feed with the given items (the text inside <channel>), declaring the
// update namespace under the prefix "sparkle".
QByteArray Feed(const QByteArray &items);
// An item of a feed: its version on the enclosure, as most feeds give it.
QByteArray Item(const QByteArray &title, const QByteArray &version,
                const QByteArray &shortVersion = {}, const QByteArray &extra = {});
