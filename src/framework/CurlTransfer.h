#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <exception>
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
// - a connection that takes too long to open, or a server that sends nothing
//   for too long, ends the transfer (CURLE_OPERATION_TIMEDOUT).
// Subclasses receive the body and the progress through Event_Write and
// Event_Progress, on the calling thread, from inside Perform. An exception
// raised there never unwinds through libcurl: it aborts the transfer and is
// raised again by Perform once libcurl has returned.
class CurlTransfer
{
public:
    static constexpr long MaxRedirects = 5;

    struct TimeOuts
    {
        // To resolve the host and open the connection.
        std::chrono::milliseconds connect;
        // With no byte received, once connected.
        std::chrono::seconds stall;
    };
    static constexpr TimeOuts DefaultTimeOuts {std::chrono::seconds(30), std::chrono::seconds(60)};
    // Tests shorten the time-outs of every transfer; nullopt restores the defaults.
    static void SetTimeOutsOverride(std::optional<TimeOuts> timeOuts);

    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    void SetOptionURL(const QString &url);
    QString OptionURL() const { return m_url; }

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
    std::exception_ptr m_pending;
};

// Whether a URL names a loopback host: a 127.x.x.x or ::1 address, or localhost.
bool IsLoopbackUrl(const QString &url);

} // namespace fw
