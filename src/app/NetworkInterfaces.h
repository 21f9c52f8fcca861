#pragma once

#include "framework/core/Overridable.h"
#include "framework/net/InterfaceAddresses.h"
#include "framework/net/NetworkModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One network interface as the program sees it: its IP address ("0.0.0.0"
// when it has none that counts), MAC address and subnet mask.
struct NetworkInterfaceInfo
{
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// The machine's network interfaces and whether it is connected. One service
// serves the whole program; tests put a fake in force.
class NetworkService
{
public:
    virtual ~NetworkService() = default;
    virtual int InterfaceCount() = 0;
    // The interface of that index, 0 to InterfaceCount() - 1.
    virtual NetworkInterfaceInfo Interface(int index) = 0;
    virtual bool IsConnected() = 0;
};

// The system's network interfaces (framework/net/InterfaceAddresses.h): an
// interface counts with its first IPv4 address beside the loopback while it
// is up and not the loopback. The connected state comes from the system's
// network information in the network module when it knows, otherwise from the
// interfaces: connected while one of them counts. Qt's only default backend on
// Linux asks NetworkManager on the system bus; without a system bus it cannot
// answer, and neither the module nor Qt's plugins (with GLib's networking
// behind one of them) are loaded at all.
//
// The list of interfaces is asked for once per turn of the event loop: the
// questions of one step of the program (a walk over the interfaces by index,
// then the connected state) all see the list as it was at the first of them.
class SystemNetworkService : public NetworkService
{
public:
    using Enumerator = std::function<std::vector<fw::NetworkInterfaceEntry>()>;
    explicit SystemNetworkService(Enumerator enumerate = fw::AllNetworkInterfaces);

    int InterfaceCount() override;
    NetworkInterfaceInfo Interface(int index) override;
    bool IsConnected() override;

private:
    const std::vector<fw::NetworkInterfaceEntry> &interfaces();

    Enumerator m_enumerate;
    std::optional<std::vector<fw::NetworkInterfaceEntry>> m_interfaces;
    // Context of the pending forgetting of the list, gone with the service.
    QObject m_turn;
};

// What the program reads from an interface: "0.0.0.0" for the address and
// the mask unless it counts.
NetworkInterfaceInfo DescribeInterface(const fw::NetworkInterfaceEntry &iface);

// Whether the machine is connected: what the system's network information
// says when it knows, otherwise whether an interface has an address that counts.
bool IsConnectedFrom(fw::Reachability reachability, bool anInterfaceCounts);

// Whether the system bus may be there, from the address that D-Bus would use
// (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket): false only when that
// is the path of a socket that does not exist.
bool SystemBusMayBeThere(const QByteArray &addressVariable,
                         const QString &standardSocket
                         = QStringLiteral("/var/run/dbus/system_bus_socket"));

// The service in force (not owned); nullptr stands for the system's.
extern fw::Overridable<NetworkService *> NetworkServiceSeam;
NetworkService &Network();
