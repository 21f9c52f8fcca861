/*
 * Creates the transport at the first start and passes its single completion on as the finished
 * signal. The transport comes from the network module. When the module cannot be loaded, a local
 * transport is used instead; it fails each fetch as unreachable from the event loop, never inside
 * start, so callers see the same order of events either way.
 */
#include "updateframework/feed/FeedFetcher.h"

#include "framework/core/Guard.h"

#include <QTimer>

namespace {

// What fetches when the network module cannot be loaded: each fetch ends,
// from the event loop, as one that cannot reach the server.
class UnreachableTransport : public FeedTransport
{
public:
    UnreachableTransport()
    {
        m_timer.setSingleShot(true);
        // The timer is the connection's context, so the connection goes away with it; the handler
        // runs through fw::Guarded, like the module's handlers through fw::Guard.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, fw::Guarded([this] {
            m_finished(FeedFailure::Unreachable, {}, QStringLiteral("no network module"));
        }));
    }

    void start(const QUrl &, Finished finished) override
    {
        // Keeps the running fetch's callback instead of replacing it, as the FeedTransport
        // contract requires.
        if (running())
            return;
        m_finished = std::move(finished);
        // A zero-interval single shot fires on a later turn of the event loop; a cancel before
        // then stops the timer, so finished is not called.
        m_timer.start(0);
    }
    void cancel() override { m_timer.stop(); }
    bool running() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    Finished m_finished;
};

} // namespace

FeedFetcher::FeedFetcher(Limits limits, QObject *parent)
    : QObject(parent)
    , m_limits(limits)
{ }

FeedFetcher::~FeedFetcher() = default;

void FeedFetcher::start(const QUrl &url)
{
    if (running())
        return;
    if (!m_transport) {
        m_transport = ModuleFeedTransport(
            m_limits, [](const std::function<void()> &handler) { fw::Guard(handler); });
        // The fallback is kept for the fetcher's life, so later fetches do not try loading the
        // module again.
        if (!m_transport)
            m_transport = std::make_unique<UnreachableTransport>();
    }
    // The callback captures this; the transport is a member, so it is destroyed with the fetcher
    // and cannot call back into a destroyed one.
    m_transport->start(url, [this](Failure failure, const QByteArray &body, const QString &detail) {
        emit finished(failure, body, detail);
    });
}

void FeedFetcher::cancel()
{
    if (m_transport)
        m_transport->cancel();
}
