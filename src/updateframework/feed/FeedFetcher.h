#pragma once

#include "updateframework/feed/FeedTransport.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <memory>

// Fetches one update feed at a time, on the event loop, through the network
// module's transport (FeedTransport.h). Without the module, each fetch ends
// as one that cannot reach the server.
class FeedFetcher : public QObject
{
    Q_OBJECT
public:
    using Failure = FeedFailure;
    using Limits = FeedLimits;

    explicit FeedFetcher(Limits limits, QObject *parent = nullptr);
    ~FeedFetcher() override;

    // Starts fetching the address; finished follows once, later, unless the
    // fetch is cancelled first. Does nothing while a fetch runs.
    void start(const QUrl &url);
    // Stops the running fetch; finished does not follow.
    void cancel();
    bool running() const { return m_transport && m_transport->running(); }

signals:
    // body holds the feed when failure is None; detail says what went wrong
    // (FeedTransport::Finished).
    void finished(FeedFetcher::Failure failure, const QByteArray &body, const QString &detail);

private:
    Limits m_limits;
    // Made at the first fetch, so that a program that never checks never
    // loads the network module.
    std::unique_ptr<FeedTransport> m_transport;
};
