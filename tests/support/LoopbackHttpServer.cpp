/*
 * The constructor listens on a loopback port that the kernel picks and starts an accept thread,
 * which starts one thread for each connection. That thread wraps the socket as a plain or TLS
 * Connection, and serve reads the request head, takes the scripted response under m_mutex and
 * writes it. The stop travels through a self-pipe: the destructor writes one byte that is never
 * read, so every poll on the pipe's read end wakes and stopping() stays true. The routes and the
 * request log are shared between the test thread and the server threads under m_mutex.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <cerrno>
#include <stdexcept>

namespace {

// The size is checked before each read, so a head with no blank line is dropped unanswered once it
// has grown past 65536 bytes.
constexpr int MaxRequestHeadSize = 64 * 1024;

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back; the socket
// is closed before either throw.
int ListenOnLoopback(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    // sin_port is in network byte order, hence ntohs.
    port = ntohs(address.sin_port);
    return fd;
}

// Takes the second space-separated word of the first line: "GET /feed.xml?x=1 HTTP/1.1" gives
// "/feed.xml?x=1", so a route must include any query string.
QByteArray RequestPath(const QByteArray &head)
{
    // "GET /path HTTP/1.1"
    const QByteArray line = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> words = line.split(' ');
    return words.size() >= 2 ? words.at(1) : QByteArray();
}

QByteArray ReadSupportFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return file.readAll();
}

// Read on first use and shared by every TLS connection and TrustedCertificate; C++ makes the first
// initialization of a function-local static thread-safe, and a file that cannot be read throws
// here.
const QSslCertificate &Certificate()
{
    static const QSslCertificate certificate(ReadSupportFile(TUMBLEDRAKE_LOOPBACK_CERTIFICATE));
    return certificate;
}

const QSslKey &PrivateKey()
{
    static const QSslKey key(ReadSupportFile(TUMBLEDRAKE_LOOPBACK_KEY), QSsl::Ec);
    return key;
}

// The longest a single Qt wait blocks before a TLS loop checks stopping() again, which bounds how
// late a TLS thread notices the stop.
constexpr int WaitSliceMs = 20;

} // namespace

// One accepted connection, owning its socket.
class LoopbackHttpServer::Connection
{
public:
    virtual ~Connection() = default;
    // Appends what comes next from the client, waiting for it; false once
    // the client has closed or the server stops.
    virtual bool receive(QByteArray &into) = 0;
    virtual bool send(const QByteArray &bytes) = 0;
    // Tells the client that nothing more comes.
    virtual void finish() = 0;
};

class LoopbackHttpServer::PlainConnection : public Connection
{
public:
    PlainConnection(const LoopbackHttpServer &server, int fd)
        : m_server(server)
        , m_fd(fd)
    { }
    ~PlainConnection() override { ::close(m_fd); }

    bool receive(QByteArray &into) override
    {
        // Waiting on the stop pipe as well lets a blocked read end when the server stops, so the
        // destructor's join does not hang.
        if (!m_server.waitReadable(m_fd))
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        // Zero means the client has closed and a negative value is an error; either one ends the
        // reading.
        if (n <= 0)
            return false;
        into.append(buffer, n);
        return true;
    }

    // Loops from the offset because send may write only part of the bytes; EINTR retries, and
    // MSG_NOSIGNAL turns a write to a closed peer into an error rather than SIGPIPE.
    bool send(const QByteArray &bytes) override
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n
                = ::send(m_fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // Shuts only the write side, which marks the end of a body sent without Content-Length; the
    // descriptor is closed in the destructor.
    void finish() override { ::shutdown(m_fd, SHUT_WR); }

private:
    const LoopbackHttpServer &m_server;
    int m_fd;
};

// A TLS connection through Qt's blocking socket calls, in slices, so that
// the server's stop is seen.
class LoopbackHttpServer::TlsConnection : public Connection
{
public:
    TlsConnection(const LoopbackHttpServer &server, int fd)
        : m_server(server)
    {
        // If Qt does not take over the descriptor, it is closed here; the socket stays unconnected
        // and handshake() returns false.
        if (!m_socket.setSocketDescriptor(fd))
            ::close(fd);
    }

    // Whether the handshake succeeded.
    bool handshake()
    {
        if (!connected())
            return false;
        m_socket.setLocalCertificate(Certificate());
        m_socket.setPrivateKey(PrivateKey());
        m_socket.startServerEncryption();
        // Each wait lasts at most WaitSliceMs, so the loop ends once the socket drops or the
        // server stops.
        while (!m_socket.isEncrypted()) {
            if (!connected())
                return false;
            m_socket.waitForEncrypted(WaitSliceMs);
        }
        return true;
    }

    bool receive(QByteArray &into) override
    {
        // Bytes may already be buffered from the handshake or an earlier read, so the wait only
        // begins when nothing is available.
        while (m_socket.bytesAvailable() == 0) {
            if (!connected())
                return false;
            m_socket.waitForReadyRead(WaitSliceMs);
        }
        into += m_socket.readAll();
        return true;
    }

    bool send(const QByteArray &bytes) override
    {
        m_socket.write(bytes);
        // write only queues the bytes, so both the plain and the encrypted buffers have to drain
        // before they are out.
        while (m_socket.bytesToWrite() > 0 || m_socket.encryptedBytesToWrite() > 0) {
            if (!connected())
                return false;
            m_socket.waitForBytesWritten(WaitSliceMs);
        }
        return true;
    }

    void finish() override
    {
        // The loop holds until the socket has closed or the server stops, so queued bytes go out
        // before the QSslSocket is destroyed.
        m_socket.disconnectFromHost();
        while (connected())
            m_socket.waitForDisconnected(WaitSliceMs);
    }

private:
    bool connected() const
    {
        // Checking the stop first ends every slice loop once the destructor has signalled,
        // whatever state the socket is in.
        return !m_server.stopping() && m_socket.state() == QAbstractSocket::ConnectedState;
    }

    const LoopbackHttpServer &m_server;
    QSslSocket m_socket;
};

// Installs a copy of the current default configuration with the server's certificate added as a
// trusted CA; since the destructor restores the copy, nested instances must end in reverse order.
LoopbackHttpServer::TrustedCertificate::TrustedCertificate()
    : m_previous(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_previous;
    trusting.addCaCertificate(Certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

LoopbackHttpServer::TrustedCertificate::~TrustedCertificate()
{
    QSslConfiguration::setDefaultConfiguration(m_previous);
}

LoopbackHttpServer::LoopbackHttpServer(Scheme scheme)
    : m_scheme(scheme)
{
    // If pipe2 fails, the listener is closed so the throw leaves no descriptor open.
    m_listener = ListenOnLoopback(m_port);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        ::close(m_listener);
        throw std::runtime_error("pipe failed");
    }
    // The thread starts last, after every member it reads has been set.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    const char stop = 's';
    [[maybe_unused]] const auto written = ::write(m_stopPipe[1], &stop, 1);
    // Only the acceptor appends to m_connections, so once it has been joined the vector no longer
    // changes and can be walked without the mutex.
    m_acceptor.join();
    for (std::thread &connection : m_connections)
        connection.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

// A second call for the same path replaces the first response.
void LoopbackHttpServer::route(const QByteArray &path, Response response)
{
    const std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(response);
}

void LoopbackHttpServer::redirect(const QByteArray &path, const QByteArray &location)
{
    Response response;
    response.status = 302;
    response.reason = "Found";
    response.headers.emplace_back("Location", location);
    route(path, response);
}

QString LoopbackHttpServer::url(const QByteArray &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_scheme == Scheme::Https ? QLatin1String("https") : QLatin1String("http"))
        .arg(m_port)
        .arg(QString::fromLatin1(path));
}

// Returns a copy, since connection threads keep appending to the log.
std::vector<QByteArray> LoopbackHttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

// Nothing listens on the port once the listener is closed, so a connection to it is refused.
int LoopbackHttpServer::unusedPort()
{
    int port = 0;
    ::close(ListenOnLoopback(port));
    return port;
}

// Both cases of the four proxy variables each get a ScopedEnvironment with nullopt; a std::list
// never moves its elements as more are added.
NoProxies::NoProxies()
{
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        m_unset.emplace_back(name, std::nullopt);
}

// Waits until fd can be read or the server stops; false when it stops.
bool LoopbackHttpServer::waitReadable(int fd) const
{
    // Polls fd and the stop pipe together with no time-out; EINTR retries and any other poll error
    // counts as a stop. The stop byte wins even when fd is readable too.
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
        if (errno != EINTR)
            return false;
    }
    return (fds[1].revents & POLLIN) == 0;
}

// A zero time-out makes this a check that never blocks.
bool LoopbackHttpServer::stopping() const
{
    pollfd stop = {m_stopPipe[0], POLLIN, 0};
    return ::poll(&stop, 1, 0) > 0;
}

void LoopbackHttpServer::acceptLoop()
{
    while (waitReadable(m_listener)) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept is skipped and the loop waits again.
        if (connection < 0)
            continue;
        // Each thread owns its descriptor through its Connection object and is kept until the
        // destructor joins it.
        m_connections.emplace_back([this, connection] {
            if (m_scheme == Scheme::Http) {
                PlainConnection plain(*this, connection);
                serve(plain);
            } else if (TlsConnection tls(*this, connection); tls.handshake()) {
                serve(tls);
            }
        });
    }
}

LoopbackHttpServer::Response LoopbackHttpServer::responseFor(const QByteArray &path)
{
    // Every parsed path is logged whether or not it has a route; the response is returned by copy
    // so that it can be sent without holding the mutex.
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(path);
    const auto found = m_routes.find(path);
    if (found != m_routes.end())
        return found->second;
    Response missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "<html><body>Not Found</body></html>";
    return missing;
}

void LoopbackHttpServer::serve(Connection &connection)
{
    QByteArray head;
    // Reads only up to the blank line that ends the head; a request body is never read.
    while (!head.contains("\r\n\r\n")) {
        if (head.size() > MaxRequestHeadSize || !connection.receive(head))
            return;
    }

    const Response response = responseFor(RequestPath(head));
    if (response.stall) {
        // Holds the connection open without a word until the server stops.
        QByteArray ignored;
        while (connection.receive(ignored))
            ignored.clear();
        return;
    }

    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason
                       + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : response.headers)
        reply += name + ": " + value + "\r\n";
    if (response.announceLength) {
        // Announcing 1000 for a 10-byte body leaves the client expecting 990 more bytes when the
        // connection closes.
        const long long length
            = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
        reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    reply += "\r\n";
    if (!connection.send(reply))
        return;

    // With pieceSize 0 the body goes in one piece; a 10-byte body with pieceSize 4 goes as 4, 4
    // and 2 bytes. An empty body skips the loop, so a zero step never repeats.
    const qsizetype piece = response.pieceSize > 0 ? response.pieceSize : response.body.size();
    for (qsizetype at = 0; at < response.body.size(); at += piece) {
        if (!connection.send(response.body.mid(at, piece)))
            return;
        // The pause polls the stop pipe, so a stopping server cuts the transfer short; a pause
        // also follows the last piece.
        if (response.pause.count() > 0) {
            pollfd stop = {m_stopPipe[0], POLLIN, 0};
            if (::poll(&stop, 1, int(response.pause.count())) > 0)
                return;
        }
    }
    connection.finish();
}
