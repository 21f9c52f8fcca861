/*
 * Drives one QNetworkReply at a time from start to a single finished signal. The reply's
 * redirected, metaDataChanged, readyRead and finished signals, and a single-shot timer, feed
 * handlers that either keep reading into m_body or end the fetch. Every ending goes through
 * release, which stops the timer and disconnects the reply, so a null m_reply is what running()
 * reports and no later signal of that reply reaches this object.
 */
#include "updater/FeedFetcher.h"

#include "framework/Guard.h"

#include <QNetworkReply>
#include <QNetworkRequest>

FeedFetcher::FeedFetcher(Limits limits, QObject *parent)
    : QObject(parent)
    , m_limits(limits)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, fw::Guarded([this] { stop(Failure::TimedOut); }));
}

FeedFetcher::~FeedFetcher()
{
    // Cancelling here rather than stopping means no finished signal goes out while the object is
    // being destroyed.
    cancel();
}

void FeedFetcher::start(const QUrl &url)
{
    if (running())
        return;
    QNetworkRequest request(url);
    // With this policy Qt follows a redirect only after redirectAllowed is emitted, which gives
    // onRedirected the chance to refuse it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_body.clear();
    // The manager is kept after the first fetch and reused by later ones.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::redirected, this,
            [this](const QUrl &to) { fw::Guard([&] { onRedirected(to); }); });
    connect(m_reply, &QNetworkReply::metaDataChanged, this,
            fw::Guarded([this] { onMetaDataChanged(); }));
    connect(m_reply, &QNetworkReply::readyRead, this, fw::Guarded([this] { onReadyRead(); }));
    connect(m_reply, &QNetworkReply::finished, this, fw::Guarded([this] { onFinished(); }));
    m_timer.start(m_limits.timeout);
}

void FeedFetcher::cancel()
{
    if (!running())
        return;
    QNetworkReply *reply = m_reply;
    // Release comes before abort because abort makes the reply emit finished, and that must no
    // longer reach onFinished.
    release();
    reply->abort();
}

void FeedFetcher::onRedirected(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        emit m_reply->redirectAllowed();
    else
        stop(Failure::Insecure);
}

void FeedFetcher::onMetaDataChanged()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing Content-Length is not an error: onReadyRead still enforces the cap while reading.
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
        stop(Failure::TooLarge);
}

void FeedFetcher::onReadyRead()
{
    // The read is capped at one byte past the limit, which is enough to tell an oversized body.
    // With maxBytes 1048576 and 1048000 bytes held, at most 577 more are read.
    m_body += m_reply->read(m_limits.maxBytes + 1 - m_body.size());
    if (m_body.size() > m_limits.maxBytes)
        stop(Failure::TooLarge);
}

void FeedFetcher::onFinished()
{
    // Data still buffered at the end is read first, and that read can itself stop the fetch with
    // TooLarge.
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (!running())
        return;
    // The failure is read before release, which clears m_reply. Emitting only after release lets a
    // receiver see running() false and start again.
    const Failure failure = failureOfReply();
    const QByteArray body = failure == Failure::None ? m_body : QByteArray();
    release();
    emit finished(failure, body);
}

// Ends the running fetch with a failure of its own and reports it.
void FeedFetcher::stop(Failure failure)
{
    if (!running())
        return;
    QNetworkReply *reply = m_reply;
    release();
    reply->abort();
    emit finished(failure, QByteArray());
}

FeedFetcher::Failure FeedFetcher::failureOfReply() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        // A NoError reply with no HTTP status, or a status such as 304, counts as ServerError; 200
        // and 204 give None.
        return status.isValid() && status.toInt() / 100 == 2 ? Failure::None : Failure::ServerError;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return Failure::NotFound;
    case QNetworkReply::InsecureRedirectError:
        return Failure::Insecure;
    default:
        break;
    }
    const int code = m_reply->error();
    const bool content
        = code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool server
        = code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    // Connection, proxy, protocol and cancellation errors all fall through to Unreachable.
    return content || server ? Failure::ServerError : Failure::Unreachable;
}

void FeedFetcher::release()
{
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        // The reply is deleted later rather than now, because release can run inside one of its
        // own signals.
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}
