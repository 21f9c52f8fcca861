#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

// Fetches one update feed at a time, on the event loop. It follows redirects
// only to HTTPS addresses, gives up after a time-out and stops reading a feed
// larger than a cap.
class FeedFetcher : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        // No connection to the server, or it broke off.
        Unreachable,
        TimedOut,
        // The server has no feed at the address (404, 410).
        NotFound,
        // Any other answer of the server that is not a success.
        ServerError,
        // A redirect to an address that is not HTTPS.
        Insecure,
        TooLarge,
    };

    struct Limits
    {
        std::chrono::milliseconds timeout {30000};
        qint64 maxBytes = 1024 * 1024;
        int maxRedirects = 5;
    };

    explicit FeedFetcher(Limits limits, QObject *parent = nullptr);
    ~FeedFetcher() override;

    // Starts fetching the address; finished follows once, later, unless the
    // fetch is cancelled first. Does nothing while a fetch runs.
    void start(const QUrl &url);
    // Stops the running fetch; finished does not follow.
    void cancel();
    bool running() const { return m_reply != nullptr; }

signals:
    // body holds the feed when failure is None.
    void finished(FeedFetcher::Failure failure, const QByteArray &body);

private:
    void onRedirected(const QUrl &url);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void stop(Failure failure);
    Failure failureOfReply() const;
    void release();

    Limits m_limits;
    // Made at the first fetch, so that a program that never checks never
    // loads the network stack.
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QByteArray m_body;
};
