/*
 * Reads the C library's interface list and reshapes it into one record per interface. EntryOf
 * copies each system entry into a plain InterfaceAddressEntry before the list is freed.
 * InterfacesFrom then works on those entries alone: through InterfaceOf it finds or makes each
 * entry's interface, keeping the order in which they were first seen, and fills in its hardware
 * address and IPv4 addresses as text.
 */
#include "framework/net/InterfaceAddresses.h"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

namespace fw {

namespace {

QString HardwareAddressText(const QByteArray &bytes)
{
    // The bytes 02 FC 00 00 00 01 give "02:FC:00:00:00:01"; no bytes give an empty string.
    return QString::fromLatin1(bytes.toHex(':').toUpper());
}

QString IPv4Text(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xff)
        .arg((address >> 8) & 0xff)
        .arg(address & 0xff);
}

// The interface that an entry of that name belongs to, made when none is.
NetworkInterfaceEntry &InterfaceOf(std::vector<NetworkInterfaceEntry> &interfaces,
                                   const InterfaceAddressEntry &entry)
{
    const auto named = [&](const QString &name) {
        return std::find_if(interfaces.begin(), interfaces.end(),
                            [&](const NetworkInterfaceEntry &i) { return i.name == name; });
    };
    // A label such as "eth0:1" is first looked up whole and then, for address entries only, as
    // "eth0"; link entries never fall back.
    auto found = named(entry.name);
    if (found == interfaces.end() && entry.kind != InterfaceAddressEntry::Kind::Link)
        found = named(entry.name.section(QLatin1Char(':'), 0, 0));
    if (found != interfaces.end())
        return *found;
    // The reference stays valid only until the next emplace_back, so it must be used before the
    // next lookup. Up and loopback come from the flags of the entry that makes the interface;
    // later entries do not change them.
    NetworkInterfaceEntry &made = interfaces.emplace_back();
    made.name = entry.name.section(QLatin1Char(':'), 0, 0);
    made.up = entry.flags & IFF_UP;
    made.loopback = entry.flags & IFF_LOOPBACK;
    return made;
}

quint32 HostOrder(const sockaddr *address)
{
    // A null address, such as a missing netmask, gives 0.
    return address ? ntohl(reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr) : 0;
}

InterfaceAddressEntry EntryOf(const ifaddrs &system)
{
    InterfaceAddressEntry entry;
    entry.name = QString::fromLocal8Bit(system.ifa_name);
    entry.flags = system.ifa_flags;
    // The C library lists a link without a hardware address with no address at all.
    const int family = system.ifa_addr ? system.ifa_addr->sa_family : AF_PACKET;
    // Any other family, IPv6 among them, stays Kind::Other: the entry still names an interface but
    // adds no address to it.
    if (family == AF_PACKET) {
        entry.kind = InterfaceAddressEntry::Kind::Link;
        if (system.ifa_addr) {
            const auto *link = reinterpret_cast<const sockaddr_ll *>(system.ifa_addr);
            // The length is clamped to the array's size, so a larger sll_halen never reads past
            // the array.
            entry.hardwareAddress
                = QByteArray(reinterpret_cast<const char *>(link->sll_addr),
                             std::min<int>(link->sll_halen, sizeof link->sll_addr));
        }
    } else if (family == AF_INET) {
        entry.kind = InterfaceAddressEntry::Kind::IPv4;
        entry.address = HostOrder(system.ifa_addr);
        entry.netmask = HostOrder(system.ifa_netmask);
    }
    return entry;
}

} // namespace

std::vector<NetworkInterfaceEntry> InterfacesFrom(const std::vector<InterfaceAddressEntry> &entries)
{
    std::vector<NetworkInterfaceEntry> interfaces;
    for (const InterfaceAddressEntry &entry : entries) {
        NetworkInterfaceEntry &iface = InterfaceOf(interfaces, entry);
        // A second link entry for the same interface replaces the hardware address of the first.
        if (entry.kind == InterfaceAddressEntry::Kind::Link)
            iface.hardwareAddress = HardwareAddressText(entry.hardwareAddress);
        else if (entry.kind == InterfaceAddressEntry::Kind::IPv4)
            iface.ipv4.push_back({IPv4Text(entry.address), IPv4Text(entry.netmask)});
    }
    return interfaces;
}

std::vector<NetworkInterfaceEntry> AllNetworkInterfaces()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::vector<InterfaceAddressEntry> entries;
    // The entries hold their own copies of the names and bytes, so the list can be freed before
    // they are grouped.
    for (const ifaddrs *system = list; system; system = system->ifa_next)
        entries.push_back(EntryOf(*system));
    freeifaddrs(list);
    return InterfacesFrom(entries);
}

} // namespace fw
