#pragma once

#include <QStringView>

struct sockaddr;

namespace fw {

// Whether a socket address is a loopback one: 127.0.0.0/8, ::1, or an
// IPv4-mapped address in 127.0.0.0/8.
bool IsLoopbackAddress(const sockaddr *address);

// Whether the text is a literal loopback address, written as Qt's host
// addresses read it (spaces around it, IPv4 in any form that inet_aton takes,
// IPv6 with or without a zone). A name, "localhost" included, is not.
bool IsLoopbackAddress(QStringView text);

} // namespace fw
