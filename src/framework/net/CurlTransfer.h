#pragma once

#include "framework/core/Overridable.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <optional>

typedef void CURL;

namespace fw {

// One libcurl easy transfer, its handle owned for the object's life. The
// address is the only option a caller sets; the rest is the program's
// transfer policy:
// - HTTPS only, with libcurl's certificate checks; plain HTTP only for a
//   loopback host, and a transfer that starts there never leaves the machine;
// - redirects followed, MaxRedirects at most, under the same rule;
// - an HTTP error status fails the transfer (CURLE_HTTP_RETURNED_ERROR), so an
//   error page is never taken for the file;
// - bounds on time, speed and size (Bounds): a transfer over one ends with
//   libcurl's code for it, as any failed transfer does.
// Subclasses receive the body and the progress through Event_Write and
// Event_Progress, on the calling thread, from inside Perform. An exception
// raised there never unwinds through libcurl: it aborts the transfer and is
// raised again by Perform once libcurl has returned.
class CurlTransfer
{
public:
    static constexpr long MaxRedirects = 5;

    // What every transfer may take. The times end it with
    // CURLE_OPERATION_TIMEDOUT, the size with CURLE_FILESIZE_EXCEEDED. Any
    // link faster than the speed floor brings any body within the size bound.
    struct Bounds
    {
        // To resolve the host and open the connection.
        std::chrono::milliseconds connect;
        // Fewer than lowSpeed bytes a second for lowSpeedTime, once connected:
        // a server that sends nothing, or only a trickle.
        long lowSpeed;
        std::chrono::seconds lowSpeedTime;
        // The most bytes of body, whether the server announces its size (the
        // transfer then ends before the body) or not (it ends at the chunk
        // that would pass the bound, which Event_Write never sees).
        qint64 maxSize;

        // For the whole transfer, redirects included: the largest body at the
        // speed floor, and for each connection (the first and one per
        // redirect) its connect time and a wait of lowSpeedTime. A steady
        // transfer above the floor never reaches it; it ends only what the
        // other bounds do not see, such as headers that never end.
        constexpr std::chrono::milliseconds total() const
        {
            using namespace std::chrono;
            const qint64 floor = std::max<qint64>(lowSpeed, 1);
            const seconds body(maxSize / floor + (maxSize % floor != 0));
            return (MaxRedirects + 1) * (connect + lowSpeedTime) + body;
        }
    };
    static constexpr Bounds DefaultBounds {.connect = std::chrono::seconds(30),
                                           .lowSpeed = 1024,
                                           .lowSpeedTime = std::chrono::seconds(30),
                                           .maxSize = 32 * 1024 * 1024};
    // Tests shrink the bounds of every transfer; nullopt stands for the defaults.
    static Overridable<std::optional<Bounds>> BoundsSeam;
    // The bounds in force: the seam's, or the defaults.
    static Bounds CurrentBounds();

    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    void SetOptionURL(const QString &url);
    QString OptionURL() const { return m_url; }
    // A size bound of this transfer's own, for a body that its user reads
    // whole; the smaller of it and the bounds' maxSize holds.
    void SetMaxSize(qint64 bytes) { m_maxSize = bytes; }

    // Runs the whole transfer and gives libcurl's result code, 0 for success.
    int Perform();

protected:
    // One chunk of the response body. The result is the number of bytes
    // consumed; any other number than size fails the transfer
    // (CURLE_WRITE_ERROR). The default consumes nothing.
    virtual qint64 Event_Write(const char *data, qint64 size);
    // The download and upload totals (0 while none is announced) and the
    // counts so far, and the download's percentage (0 without a total). True
    // aborts the transfer (CURLE_ABORTED_BY_CALLBACK). The default goes on.
    virtual bool Event_Progress(qint64 downloadTotal, qint64 downloaded, qint64 uploadTotal,
                                qint64 uploaded, double percentage);

private:
    friend struct CurlCallbacks;
    void applyPolicy();

    CURL *m_handle = nullptr;
    QString m_url;
    qint64 m_maxSize = std::numeric_limits<qint64>::max();
    // The size bound of the running transfer, the body received so far, and
    // whether a chunk was refused for passing the bound.
    qint64 m_sizeBound = 0;
    qint64 m_received = 0;
    bool m_oversize = false;
    std::exception_ptr m_pending;
};

// Whether a URL names a loopback host: a 127.x.x.x or ::1 address, or localhost.
bool IsLoopbackUrl(const QString &url);

} // namespace fw
