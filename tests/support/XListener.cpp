#include "support/XListener.h"

#include <arpa/inet.h>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A connection to the local X server of that display number, made as its
// clients make theirs: through its socket in the abstract namespace, or else
// through the socket in /tmp/.X11-unix; -1 when neither takes it.
int ConnectToLocalServer(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false}) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // An abstract name starts with a zero byte and is as long as it is.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
        const socklen_t length
            = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Writes all of it, or gives up on an error.
bool WriteAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        // A peer that has gone is an error, not a signal that ends the test.
        const ssize_t written = ::send(fd, data, std::size_t(size), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

XListener::~XListener()
{
    if (m_thread.joinable()) {
        ::close(m_stop[1]);
        m_thread.join();
        ::close(m_stop[0]);
    }
    if (m_listener >= 0)
        ::close(m_listener);
}

bool XListener::listen()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Tests run side by side: each starts its search somewhere else.
    const int first = 1001 + int(::getpid() % 500);
    for (int number = first; number < first + 100; ++number) {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_listener, 16) == 0) {
            m_number = number;
            return true;
        }
    }
    return false;
}

void XListener::forwardTo(int number)
{
    if (::pipe2(m_stop, O_CLOEXEC) == 0)
        m_thread = std::thread([this, number] { forward(number); });
}

void XListener::forward(int number)
{
    std::map<int, int> partner; // each end of a passed-on connection, to the other end
    for (;;) {
        std::vector<pollfd> watched {{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const auto &[fd, other] : partner)
            watched.push_back({fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            return;
        if (watched[0].revents)
            break;
        if (watched[1].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectToLocalServer(number) : -1;
            if (client >= 0) {
                ++m_accepted;
                if (server < 0) {
                    ++m_unforwarded;
                    ::close(client);
                } else {
                    partner[client] = server;
                    partner[server] = client;
                }
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            const int fd = watched[i].fd;
            if (!watched[i].revents || !partner.count(fd))
                continue;
            char buffer[65536];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            const int other = partner[fd];
            if (got <= 0 || !WriteAll(other, buffer, got)) {
                ::close(fd);
                ::close(other);
                partner.erase(fd);
                partner.erase(other);
            }
        }
    }
    for (const auto &[fd, other] : partner)
        ::close(fd);
}
