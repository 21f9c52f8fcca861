/*
 * Answers the program's questions about network interfaces and connectivity through one
 * NetworkService: a replacement set in NetworkServiceSeam when there is one, otherwise a
 * SystemNetworkService kept for the whole run. The system service enumerates interfaces on demand
 * and forgets the list on the next turn of the event loop, so the calls made in one step all
 * agree. DescribeInterface reduces an interface to the values the program shows, and IsConnected
 * combines the system's reachability with those values through IsConnectedFrom.
 */
#include "app/NetworkInterfaces.h"

#include "framework/core/Guard.h"
#include "framework/net/LoopbackAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

fw::Overridable<NetworkService *> NetworkServiceSeam;

NetworkInterfaceInfo DescribeInterface(const fw::NetworkInterfaceEntry &iface)
{
    NetworkInterfaceInfo info {QStringLiteral("0.0.0.0"), iface.hardwareAddress,
                               QStringLiteral("0.0.0.0")};
    if (!iface.up || iface.loopback)
        return info;
    // Only the first IPv4 entry that is not a loopback address is taken; any later entries are
    // ignored.
    for (const fw::IPv4AddressEntry &entry : iface.ipv4) {
        if (!fw::IsLoopbackAddress(entry.address)) {
            info.IPAddress = entry.address;
            info.SubnetMask = entry.netmask;
            break;
        }
    }
    return info;
}

SystemNetworkService::SystemNetworkService(Enumerator enumerate)
    : m_enumerate(std::move(enumerate))
{ }

const std::vector<fw::NetworkInterfaceEntry> &SystemNetworkService::interfaces()
{
    if (!m_interfaces) {
        m_interfaces = m_enumerate();
        // A zero-delay single shot runs on the next turn of the event loop and clears the list, so
        // the next call after that enumerates again; with m_turn as the context, the timer is
        // dropped if the service is destroyed first.
        QTimer::singleShot(0, &m_turn, fw::Guarded([this] { m_interfaces.reset(); }));
    }
    return *m_interfaces;
}

int SystemNetworkService::InterfaceCount()
{
    return int(interfaces().size());
}

NetworkInterfaceInfo SystemNetworkService::Interface(int index)
{
    const std::vector<fw::NetworkInterfaceEntry> &all = interfaces();
    // An index outside 0 to count − 1 gives the placeholder addresses and an empty MAC address
    // rather than throwing.
    if (index < 0 || size_t(index) >= all.size())
        return {QStringLiteral("0.0.0.0"), QString(), QStringLiteral("0.0.0.0")};
    return DescribeInterface(all.at(size_t(index)));
}

bool SystemNetworkService::IsConnected()
{
    // The system's network information comes from the network module, loaded
    // by the first call where a backend can answer.
    static const fw::SystemNetworkInformation *const information
        = SystemBusMayBeThere(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")) ? fw::ModuleNetworkInformation()
                                                                  : nullptr;
    const fw::Reachability reachability
        = information ? information->reachability() : fw::Reachability::Unknown;
    const std::vector<fw::NetworkInterfaceEntry> &all = interfaces();
    // An interface counts only when DescribeInterface gives it a real address, which is the same
    // rule used for what the program displays.
    const bool anInterfaceCounts = std::any_of(all.begin(), all.end(), [](const auto &iface) {
        return DescribeInterface(iface).IPAddress != QLatin1String("0.0.0.0");
    });
    return IsConnectedFrom(reachability, anInterfaceCounts);
}

bool SystemBusMayBeThere(const QByteArray &addressVariable, const QString &standardSocket)
{
    if (addressVariable.isEmpty())
        return QFileInfo::exists(standardSocket);
    // One socket path; any other address may well answer.
    const QByteArray prefix = "unix:path=";
    // Only a single unix:path address is checked on disk; for example "unix:path=/run/x" tests
    // /run/x. Any other transport, or a list joined with ';' or keys joined with ',', is assumed
    // reachable.
    if (!addressVariable.startsWith(prefix) || addressVariable.contains(';')
        || addressVariable.contains(','))
        return true;
    return QFileInfo::exists(QFile::decodeName(addressVariable.mid(prefix.size())));
}

bool IsConnectedFrom(fw::Reachability reachability, bool anInterfaceCounts)
{
    switch (reachability) {
    case fw::Reachability::Online:
    case fw::Reachability::Site:
        return true;
    case fw::Reachability::Disconnected:
    case fw::Reachability::Local:
        return false;
    case fw::Reachability::Unknown:
        // Unknown falls through to the interface test: Unknown with one counting interface gives
        // true, and Unknown with none gives false.
        break;
    }
    return anInterfaceCounts;
}

NetworkService &Network()
{
    // The system service is built on the first call and kept for the run; a non-null pointer in
    // the seam takes precedence over it.
    static SystemNetworkService system;
    NetworkService *service = NetworkServiceSeam.get();
    return service ? *service : system;
}
