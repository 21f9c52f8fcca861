#include "modules/network/QtFeedTransport.h"

#include <QNetworkRequest>

QtFeedTransport::QtFeedTransport(FeedLimits limits, HandlerRunner run)
    : m_limits(limits)
    , m_run(std::move(run))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, runs([this] { stop(FeedFailure::TimedOut); }));
}

QtFeedTransport::~QtFeedTransport()
{
    cancel();
}

std::function<void()> QtFeedTransport::runs(std::function<void()> handler)
{
    return [this, handler = std::move(handler)] { m_run(handler); };
}

void QtFeedTransport::start(const QUrl &url, Finished finished)
{
    if (running())
        return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_body.clear();
    m_finished = std::move(finished);
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::redirected, this,
            [this](const QUrl &to) { m_run([&] { onRedirected(to); }); });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, runs([this] { onMetaDataChanged(); }));
    connect(m_reply, &QNetworkReply::readyRead, this, runs([this] { onReadyRead(); }));
    connect(m_reply, &QNetworkReply::finished, this, runs([this] { onFinished(); }));
    m_timer.start(m_limits.timeout);
}

void QtFeedTransport::cancel()
{
    if (!running())
        return;
    QNetworkReply *reply = m_reply;
    release();
    reply->abort();
}

void QtFeedTransport::onRedirected(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        emit m_reply->redirectAllowed();
    else
        stop(FeedFailure::Insecure);
}

void QtFeedTransport::onMetaDataChanged()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
        stop(FeedFailure::TooLarge);
}

void QtFeedTransport::onReadyRead()
{
    m_body += m_reply->read(m_limits.maxBytes + 1 - m_body.size());
    if (m_body.size() > m_limits.maxBytes)
        stop(FeedFailure::TooLarge);
}

void QtFeedTransport::onFinished()
{
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (!running())
        return;
    const FeedFailure failure = failureOfReply();
    const QByteArray body = failure == FeedFailure::None ? m_body : QByteArray();
    release();
    m_finished(failure, body);
}

// Ends the running fetch with a failure of its own and reports it.
void QtFeedTransport::stop(FeedFailure failure)
{
    if (!running())
        return;
    QNetworkReply *reply = m_reply;
    release();
    reply->abort();
    m_finished(failure, QByteArray());
}

FeedFailure QtFeedTransport::failureOfReply() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        return status.isValid() && status.toInt() / 100 == 2 ? FeedFailure::None
                                                             : FeedFailure::ServerError;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return FeedFailure::NotFound;
    case QNetworkReply::InsecureRedirectError:
        return FeedFailure::Insecure;
    default:
        break;
    }
    const int code = m_reply->error();
    const bool content
        = code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool server
        = code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    return content || server ? FeedFailure::ServerError : FeedFailure::Unreachable;
}

void QtFeedTransport::release()
{
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}
