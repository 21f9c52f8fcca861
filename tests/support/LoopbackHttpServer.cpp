#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

constexpr int MaxRequestHeadSize = 64 * 1024;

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
    port = ntohs(address.sin_port);
    return fd;
}

QByteArray RequestPath(const QByteArray &head)
{
    // "GET /path HTTP/1.1"
    const QByteArray line = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> words = line.split(' ');
    return words.size() >= 2 ? words.at(1) : QByteArray();
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    m_listener = ListenOnLoopback(m_port);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        ::close(m_listener);
        throw std::runtime_error("pipe failed");
    }
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    const char stop = 's';
    [[maybe_unused]] const auto written = ::write(m_stopPipe[1], &stop, 1);
    m_acceptor.join();
    for (std::thread &connection : m_connections)
        connection.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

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
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromLatin1(path));
}

std::vector<QByteArray> LoopbackHttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

int LoopbackHttpServer::unusedPort()
{
    int port = 0;
    ::close(ListenOnLoopback(port));
    return port;
}

NoProxies::NoProxies()
{
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        m_unset.emplace_back(name, std::nullopt);
}

// Waits until fd can be read or the server stops; false when it stops.
bool LoopbackHttpServer::waitReadable(int fd) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
        if (errno != EINTR)
            return false;
    }
    return (fds[1].revents & POLLIN) == 0;
}

bool LoopbackHttpServer::sendAll(int fd, const QByteArray &bytes) const
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

void LoopbackHttpServer::acceptLoop()
{
    while (waitReadable(m_listener)) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        m_connections.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

LoopbackHttpServer::Response LoopbackHttpServer::responseFor(const QByteArray &path)
{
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

void LoopbackHttpServer::serve(int connection)
{
    QByteArray head;
    while (!head.contains("\r\n\r\n")) {
        if (head.size() > MaxRequestHeadSize || !waitReadable(connection))
            return;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, n);
    }

    const Response response = responseFor(RequestPath(head));
    if (response.stall) {
        // Holds the connection open without a word until the server stops.
        while (waitReadable(connection)) {
            char buffer[4096];
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0)
                break;
        }
        return;
    }

    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason
                       + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : response.headers)
        reply += name + ": " + value + "\r\n";
    if (response.announceLength) {
        const long long length
            = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
        reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    reply += "\r\n";
    if (!sendAll(connection, reply))
        return;

    const qsizetype piece = response.pieceSize > 0 ? response.pieceSize : response.body.size();
    for (qsizetype at = 0; at < response.body.size(); at += piece) {
        if (!sendAll(connection, response.body.mid(at, piece)))
            return;
        if (response.pause.count() > 0) {
            pollfd stop = {m_stopPipe[0], POLLIN, 0};
            if (::poll(&stop, 1, int(response.pause.count())) > 0)
                return;
        }
    }
    ::shutdown(connection, SHUT_WR);
}
