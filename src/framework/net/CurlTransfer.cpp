/*
 * Runs one libcurl easy transfer under a fixed policy. Perform first calls applyPolicy, which sets
 * the address, the callbacks, the allowed protocols, the certificate checks and the bounds from
 * CurrentBounds. It then clears the per-run state and lets libcurl run. While it runs, libcurl
 * calls back into CurlCallbacks, which count the bytes received against m_sizeBound and hand each
 * chunk and each progress report to the virtual Event_ methods. Exceptions raised there are kept
 * in m_pending and thrown again by Perform after libcurl returns, and a chunk refused by the size
 * check turns the result into CURLE_FILESIZE_EXCEEDED.
 */
#include "framework/net/CurlTransfer.h"

#include "framework/core/Exceptions.h"
#include "framework/net/CurlLibrary.h"
#include "framework/net/LoopbackAddress.h"

#include <curl/curl.h>

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace fw {

Overridable<std::optional<CurlTransfer::Bounds>> CurlTransfer::BoundsSeam;

namespace {

struct CurlUrlDeleter
{
    void operator()(CURLU *url) const { Curl().urlCleanup(url); }
};

struct CurlStringDeleter
{
    // Strings that urlGet hands out belong to the library and go back through its free, not
    // through delete.
    void operator()(char *text) const { Curl().free(text); }
};

} // namespace

// The C callbacks that libcurl calls; each hands over to the transfer object
// and lets no exception out.
struct CurlCallbacks
{
    static size_t write(char *data, size_t size, size_t count, void *user)
    {
        auto *transfer = static_cast<CurlTransfer *>(user);
        const qint64 length = qint64(size * count);
        // The check compares against the room left, so the sum never overflows. With a bound of
        // 100 and 90 bytes received, a 20-byte chunk is larger than the room of 10 and is refused,
        // and m_received stays at 90.
        if (length > transfer->m_sizeBound - transfer->m_received) {
            transfer->m_oversize = true;
            return CURL_WRITEFUNC_ERROR;
        }
        // The chunk is counted before Event_Write runs, so a chunk the subclass consumes only in
        // part still counts toward the bound.
        transfer->m_received += length;
        try {
            const qint64 consumed = transfer->Event_Write(data, length);
            // A negative count becomes the error value; libcurl treats any count other than length
            // as a write failure.
            return consumed < 0 ? CURL_WRITEFUNC_ERROR : size_t(consumed);
        } catch (...) {
            transfer->m_pending = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    static int progress(void *user, curl_off_t downloadTotal, curl_off_t downloaded,
                        curl_off_t uploadTotal, curl_off_t uploaded)
    {
        auto *transfer = static_cast<CurlTransfer *>(user);
        // With a total of 2000 and 500 bytes received, the percentage is 25.0.
        const double percentage
            = downloadTotal > 0 ? double(downloaded) / double(downloadTotal) * 100.0 : 0.0;
        try {
            return transfer->Event_Progress(downloadTotal, downloaded, uploadTotal, uploaded,
                                            percentage)
                       ? 1
                       : 0;
        } catch (...) {
            transfer->m_pending = std::current_exception();
            // A non-zero result aborts the transfer, just as true from Event_Progress does.
            return 1;
        }
    }

    // Opens connections to loopback addresses only: a transfer that started on
    // the machine in plain HTTP stays there, redirects included.
    static curl_socket_t openLoopbackSocket(void *, curlsocktype purpose, curl_sockaddr *address)
    {
        // Any other purpose, and any address outside loopback, gets no socket, so libcurl cannot
        // connect there whatever name or redirect led to it.
        if (purpose != CURLSOCKTYPE_IPCXN || !IsLoopbackAddress(&address->addr))
            return CURL_SOCKET_BAD;
        // SOCK_CLOEXEC keeps the socket from being inherited by processes the program starts.
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }
};

bool IsLoopbackUrl(const QString &url)
{
    const CurlLibrary &curl = Curl();
    // The parsed URL is freed on every return path.
    const std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl.url());
    if (!parsed
        || curl.urlSet(parsed.get(), CURLUPART_URL, url.toUtf8().constData(), 0) != CURLUE_OK)
        return false;
    char *rawHost = nullptr;
    if (curl.urlGet(parsed.get(), CURLUPART_HOST, &rawHost, 0) != CURLUE_OK)
        return false;
    const std::unique_ptr<char, CurlStringDeleter> host(rawHost);
    QString name = QString::fromUtf8(host.get());
    // The name alone counts as loopback; it is not resolved here.
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // libcurl gives an IPv6 host in brackets, as "[::1]", which the address check would not read,
    // so the brackets are stripped first.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return IsLoopbackAddress(name);
}

CurlTransfer::Bounds CurlTransfer::CurrentBounds()
{
    return BoundsSeam.get().value_or(DefaultBounds);
}

CurlTransfer::CurlTransfer()
{
    m_handle = Curl().easyInit();
    // Construction fails here rather than leaving an object with a null handle.
    if (!m_handle)
        throw RuntimeException("libcurl could not make a transfer");
}

CurlTransfer::~CurlTransfer()
{
    Curl().easyCleanup(m_handle);
}

void CurlTransfer::SetOptionURL(const QString &url)
{
    m_url = url;
}

qint64 CurlTransfer::Event_Write(const char *, qint64)
{
    return 0;
}

bool CurlTransfer::Event_Progress(qint64, qint64, qint64, qint64, double)
{
    return false;
}

void CurlTransfer::applyPolicy()
{
    CURL *h = m_handle;
    const auto setopt = Curl().easySetopt;
    // libcurl copies string options, so the temporary byte array may end after the call.
    setopt(h, CURLOPT_URL, m_url.toUtf8().constData());
    setopt(h, CURLOPT_WRITEFUNCTION, &CurlCallbacks::write);
    // This is the user pointer that each callback casts back to the transfer; libcurl's perform
    // call is synchronous, so the pointer is used only while Perform runs.
    setopt(h, CURLOPT_WRITEDATA, this);
    setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::progress);
    setopt(h, CURLOPT_XFERINFODATA, this);
    // Without this option libcurl never calls the progress function.
    setopt(h, CURLOPT_NOPROGRESS, 0L);

    setopt(h, CURLOPT_FAILONERROR, 1L);
    setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(h, CURLOPT_MAXREDIRS, MaxRedirects);
    // The choice rests on the starting address alone; redirects are held by the protocol list and,
    // for a loopback start, by the socket function.
    const bool local = IsLoopbackUrl(m_url);
    const char *protocols = local ? "http,https" : "https";
    setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // nullptr restores libcurl's own socket opening, so a handle once set up for loopback does not
    // keep that restriction on a later Perform.
    setopt(h, CURLOPT_OPENSOCKETFUNCTION, local ? &CurlCallbacks::openLoopbackSocket : nullptr);
    setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);

    const Bounds bounds = CurrentBounds();
    setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(bounds.connect.count()));
    // With DefaultBounds the total is 6 × (30 s + 30 s) = 360 s, plus 33,554,432 / 1024 = 32,768 s
    // for the body: 33,128 s in all, or 33,128,000 ms.
    setopt(h, CURLOPT_TIMEOUT_MS, long(bounds.total().count()));
    setopt(h, CURLOPT_LOW_SPEED_LIMIT, bounds.lowSpeed);
    setopt(h, CURLOPT_LOW_SPEED_TIME, long(bounds.lowSpeedTime.count()));
    // With SetMaxSize(1048576) and the default 32 MiB, the bound is 1,048,576 bytes. The same
    // value lets libcurl refuse a larger announced body before it arrives.
    m_sizeBound = std::min(m_maxSize, bounds.maxSize);
    setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_sizeBound));
}

int CurlTransfer::Perform()
{
    // The policy is applied on every run, so a URL or seam change since the last Perform takes
    // effect.
    applyPolicy();
    // The per-run state is cleared so that a second Perform on the same object starts from zero.
    m_pending = nullptr;
    m_received = 0;
    m_oversize = false;
    const CURLcode code = Curl().easyPerform(m_handle);
    // A kept exception takes precedence over the result code, and it is cleared so that it is
    // thrown only once.
    if (m_pending)
        std::rethrow_exception(std::exchange(m_pending, nullptr));
    // A body that passed the bound unannounced ends as an announced one does.
    return m_oversize ? int(CURLE_FILESIZE_EXCEEDED) : int(code);
}

} // namespace fw
