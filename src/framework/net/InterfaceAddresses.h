#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace fw {

// The machine's network interfaces as the C library lists them (getifaddrs),
// in the shape that the program reads from them: in the system's order, each
// with its state, its hardware address and its IPv4 addresses in order.

// One entry of the C library's list: an interface's link, with its hardware
// address, or one of its addresses. An IPv4 address may carry a label
// ("eth0:1") in place of the interface's name.
struct InterfaceAddressEntry
{
    enum class Kind { Link, IPv4, Other };

    QString name;
    Kind kind = Kind::Other;
    // The interface's IFF_ flags.
    unsigned flags = 0;
    // Link: the hardware address's bytes (none for an interface without one).
    QByteArray hardwareAddress;
    // IPv4: the address and the netmask, in host byte order.
    quint32 address = 0;
    quint32 netmask = 0;
};

struct IPv4AddressEntry
{
    // Dotted decimal, as "192.168.1.20" and "255.255.255.0".
    QString address;
    QString netmask;

    friend bool operator==(const IPv4AddressEntry &, const IPv4AddressEntry &) = default;
};

struct NetworkInterfaceEntry
{
    QString name;
    bool up = false;
    bool loopback = false;
    // Upper-case hexadecimal bytes joined by colons, as "02:FC:00:00:00:01";
    // empty for an interface without one.
    QString hardwareAddress;
    std::vector<IPv4AddressEntry> ipv4;
};

// The interfaces that the entries describe, in the order of their first
// entries. An address belongs to the interface of its name or, when that is a
// label, of the name before the label's colon.
std::vector<NetworkInterfaceEntry>
InterfacesFrom(const std::vector<InterfaceAddressEntry> &entries);

// The machine's interfaces now; none when the system cannot list them.
std::vector<NetworkInterfaceEntry> AllNetworkInterfaces();

} // namespace fw
