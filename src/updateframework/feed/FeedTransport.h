#pragma once

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

// Why a fetch of the update feed ended.
enum class FeedFailure {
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
    // The server's certificate could not be verified.
    Untrusted,
    TooLarge,
};

struct FeedLimits
{
    std::chrono::milliseconds timeout {30000};
    qint64 maxBytes = 1024 * 1024;
    int maxRedirects = 5;
};

// Fetches one update feed at a time, on the event loop: Qt Network's, in the
// network module beside the executable (framework/net/NetworkModule.h).
class FeedTransport
{
public:
    // body holds the feed when failure is None; otherwise detail says what
    // went wrong, for the debug log (the answer's HTTP status, the network
    // error, the certificate's errors, the limit that was passed).
    using Finished
        = std::function<void(FeedFailure failure, const QByteArray &body, const QString &detail)>;
    // Runs each handler of the transport as the program runs its own
    // handlers (fw::Guard).
    using HandlerRunner = std::function<void(const std::function<void()> &handler)>;

    virtual ~FeedTransport() = default;
    // Starts fetching the address; finished is called once, later, unless
    // the fetch is cancelled first. Does nothing while a fetch runs.
    virtual void start(const QUrl &url, Finished finished) = 0;
    // Stops the running fetch; finished is not called.
    virtual void cancel() = 0;
    virtual bool running() const = 0;
};

// The function that the network module exports for it: a new transport with
// these limits, owned by the caller.
inline constexpr char FeedTransportEntry[] = "TumbledrakeFeedTransport";
using FeedTransportEntryFunction
    = FeedTransport *(*)(const FeedLimits &limits, const FeedTransport::HandlerRunner &run);

// The network module's transport, loading the module; nullptr when the module
// cannot be loaded.
std::unique_ptr<FeedTransport> ModuleFeedTransport(const FeedLimits &limits,
                                                   const FeedTransport::HandlerRunner &run);
