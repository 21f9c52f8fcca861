#pragma once

#include "updateframework/feed/FeedTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

// The feed transport of the network module: Qt Network's access manager. It
// follows redirects only to HTTPS addresses and at most the limit's number of
// them, gives up after the time-out (for the whole chain) and stops reading a
// feed larger than the cap.
class QtFeedTransport : public QObject, public FeedTransport
{
    Q_OBJECT
public:
    QtFeedTransport(FeedLimits limits, HandlerRunner run);
    ~QtFeedTransport() override;

    void start(const QUrl &url, Finished finished) override;
    void cancel() override;
    bool running() const override { return m_reply != nullptr; }

private:
    // The handler, run through the handler runner.
    std::function<void()> runs(std::function<void()> handler);

    void get(const QUrl &url);
    QUrl redirectTarget() const;
    void follow(const QUrl &url);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void stop(FeedFailure failure, const QString &detail);
    QString tooLarge() const;
    FeedFailure failureOfReply() const;
    QString detailOfReply() const;
    void release();

    FeedLimits m_limits;
    HandlerRunner m_run;
    Finished m_finished;
    // Made at the first fetch.
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QByteArray m_body;
    // Redirects followed by the running fetch.
    int m_redirects = 0;
    // Why the server's certificate could not be verified.
    QStringList m_certificateErrors;
};
