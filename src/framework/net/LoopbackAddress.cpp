/*
 * Tells loopback addresses apart, given either a socket address or text. The text form is parsed
 * with the C library into a socket address and then goes through the socket-address check.
 */
#include "framework/net/LoopbackAddress.h"

#include <QByteArrayList>
#include <QString>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace fw {

bool IsLoopbackAddress(const sockaddr *address)
{
    if (address->sa_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr &v6 = reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6))
            return true;
        // Byte 12 is the first byte of the embedded IPv4 address, as in ::ffff:127.0.0.1.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

bool IsLoopbackAddress(QStringView text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    // The C functions stop at a space or a null character and would take
    // whatever follows it.
    if (latin.isEmpty()
        || std::any_of(latin.begin(), latin.end(), [](char c) { return uchar(c) <= ' '; }))
        return false;
    if (latin.contains(':')) {
        // An IPv6 address, possibly with a zone after one '%'.
        const QList<QByteArray> parts = latin.split('%');
        sockaddr_in6 v6 {};
        v6.sin6_family = AF_INET6;
        // Text with more than one '%' is rejected; the zone itself is not checked.
        return parts.size() <= 2
               && inet_pton(AF_INET6, parts.first().constData(), &v6.sin6_addr) == 1
               && IsLoopbackAddress(reinterpret_cast<const sockaddr *>(&v6));
    }
    sockaddr_in v4 {};
    v4.sin_family = AF_INET;
    return inet_aton(latin.constData(), &v4.sin_addr) != 0
           && IsLoopbackAddress(reinterpret_cast<const sockaddr *>(&v4));
}

} // namespace fw
