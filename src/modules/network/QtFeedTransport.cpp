/*
 * Fetches a feed with Qt Network, one fetch at a time. start makes a reply through get, and that
 * reply's signals reach onMetaDataChanged, onReadyRead and onFinished through the handler runner.
 * A finished redirect goes to follow, which asks the next address with a new reply while one timer
 * keeps running for the whole chain. Each end passes through release, which stops the timer and
 * drops the reply, so running() is already false when m_finished is called. stop reports failures
 * found on the way, and onFinished reports the reply's own outcome.
 */
#include "modules/network/QtFeedTransport.h"

#include <QMetaEnum>
#include <QNetworkRequest>

QtFeedTransport::QtFeedTransport(FeedLimits limits, HandlerRunner run)
    : m_limits(limits)
    , m_run(std::move(run))
{
    // Single shot, so the time-out fires at most once per fetch; release stops it, so a fetch that
    // has ended never times out afterwards.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, runs([this] {
        stop(FeedFailure::TimedOut, QStringLiteral("no answer within ")
                                        + QString::number(m_limits.timeout.count())
                                        + QStringLiteral(" ms"));
    }));
}

QtFeedTransport::~QtFeedTransport()
{
    // Aborts a running fetch without calling m_finished.
    cancel();
}

std::function<void()> QtFeedTransport::runs(std::function<void()> handler)
{
    // Every signal handler is wrapped this way, so the handler runner decides how each one is run.
    return [this, handler = std::move(handler)] { m_run(handler); };
}

void QtFeedTransport::start(const QUrl &url, Finished finished)
{
    // A second start while a fetch runs is ignored, and its callback is never called.
    if (running())
        return;
    m_finished = std::move(finished);
    m_redirects = 0;
    // The access manager is made once and reused by every later fetch.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    get(url);
    m_timer.start(m_limits.timeout);
}

// Asks for one address of the chain. Redirects are followed here, not by Qt:
// with a user-verified redirect policy, Qt 6.4 asks the address of a chain's
// second redirect several times (and the next ones more often still) and
// may end on a redirect's own answer.
void QtFeedTransport::get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Each address of a chain starts with an empty body and no certificate errors, so a redirect's
    // body or errors never mix into the final answer.
    m_body.clear();
    m_certificateErrors.clear();
    m_reply = m_network->get(request);
    // Errors left unignored end the handshake.
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        m_run([&] {
            for (const QSslError &error : errors)
                m_certificateErrors << error.errorString();
        });
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, runs([this] { onMetaDataChanged(); }));
    connect(m_reply, &QNetworkReply::readyRead, this, runs([this] { onReadyRead(); }));
    connect(m_reply, &QNetworkReply::finished, this, runs([this] { onFinished(); }));
}

void QtFeedTransport::cancel()
{
    if (!running())
        return;
    // The reply is released before abort, so the finished signal that abort emits no longer
    // reaches this object.
    QNetworkReply *reply = m_reply;
    release();
    reply->abort();
}

// The address a redirect of the finished reply leads to, or an empty one
// when the reply is no redirect.
QUrl QtFeedTransport::redirectTarget() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect
        = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (m_reply->error() != QNetworkReply::NoError || !redirect || !target.isValid())
        return QUrl();
    return m_reply->url().resolved(target);
}

// Follows a redirect only to an HTTPS address, and only so many times.
void QtFeedTransport::follow(const QUrl &url)
{
    // The scheme is checked first, so an insecure redirect is reported as Insecure even when it is
    // past the limit.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return stop(FeedFailure::Insecure,
                    QStringLiteral("redirect to ") + url.toString(QUrl::RemoveUserInfo));
    // With maxRedirects 3, the fourth redirect fails, because m_redirects reaches 4 before the
    // comparison.
    if (++m_redirects > m_limits.maxRedirects)
        return stop(FeedFailure::ServerError, QStringLiteral("more than ")
                                                  + QString::number(m_limits.maxRedirects)
                                                  + QStringLiteral(" redirects"));
    QNetworkReply *redirect = m_reply;
    // The old reply is disconnected before get replaces m_reply, and its deletion is deferred
    // because this runs inside that reply's finished signal.
    redirect->disconnect(this);
    redirect->deleteLater();
    get(url);
}

void QtFeedTransport::onMetaDataChanged()
{
    // A declared length over the cap ends the fetch before any body arrives; without the header,
    // the check is left to onReadyRead.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
        stop(FeedFailure::TooLarge, tooLarge());
}

void QtFeedTransport::onReadyRead()
{
    // Reads at most one byte past the cap. With maxBytes 100 and 60 bytes held it asks for 41, so
    // reaching 101 proves the feed too large without buffering more.
    m_body += m_reply->read(m_limits.maxBytes + 1 - m_body.size());
    if (m_body.size() > m_limits.maxBytes)
        stop(FeedFailure::TooLarge, tooLarge());
}

void QtFeedTransport::onFinished()
{
    // Bytes still buffered at the end go through the same cap; that read may stop the fetch, hence
    // the running() check after it.
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (!running())
        return;
    if (const QUrl target = redirectTarget(); !target.isEmpty())
        return follow(target);
    const FeedFailure failure = failureOfReply();
    // A failed reply reports no body, and a successful one reports no detail.
    const QByteArray body = failure == FeedFailure::None ? m_body : QByteArray();
    const QString detail = failure == FeedFailure::None ? QString() : detailOfReply();
    // release comes before the callback, so running() is false inside it and start accepts a new
    // fetch.
    release();
    m_finished(failure, body, detail);
}

// Ends the running fetch with a failure of its own and reports it.
void QtFeedTransport::stop(FeedFailure failure, const QString &detail)
{
    // A fetch that has already ended is not reported a second time, for example by a late size
    // check.
    if (!running())
        return;
    QNetworkReply *reply = m_reply;
    release();
    reply->abort();
    m_finished(failure, QByteArray(), detail);
}

QString QtFeedTransport::tooLarge() const
{
    return QStringLiteral("more than ") + QString::number(m_limits.maxBytes)
           + QStringLiteral(" bytes");
}

FeedFailure QtFeedTransport::failureOfReply() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        // NoError with no status or a status outside 2xx, such as a 304, counts as a server error.
        return status.isValid() && status.toInt() / 100 == 2 ? FeedFailure::None
                                                             : FeedFailure::ServerError;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return FeedFailure::NotFound;
    case QNetworkReply::SslHandshakeFailedError:
        // A failed handshake counts as Untrusted only when sslErrors listed errors; otherwise the
        // server counts as Unreachable.
        return m_certificateErrors.isEmpty() ? FeedFailure::Unreachable : FeedFailure::Untrusted;
    default:
        break;
    }
    // Other errors are sorted by Qt's numbered ranges: content and server errors become
    // ServerError, and everything else becomes Unreachable.
    const int code = m_reply->error();
    const bool content
        = code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool server
        = code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    return content || server ? FeedFailure::ServerError : FeedFailure::Unreachable;
}

// "HTTP 404; ContentNotFoundError": the status, Qt's error and the
// certificate's errors, as far as the finished reply has them.
QString QtFeedTransport::detailOfReply() const
{
    QStringList parts;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        parts << QStringLiteral("HTTP ") + QString::number(status.toInt());
    if (m_reply->error() != QNetworkReply::NoError)
        parts << QString::fromLatin1(
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
    return (parts + m_certificateErrors).join(QLatin1String("; "));
}

void QtFeedTransport::release()
{
    // m_reply may already be null when Qt has deleted the reply; deleteLater defers the deletion
    // because release can run inside the reply's own signal.
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}
