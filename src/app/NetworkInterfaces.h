#pragma once

#include <QNetworkInformation>
#include <QString>

// One network interface as the program sees it: its IP address ("0.0.0.0"
// when it has none that counts), MAC address and subnet mask.
struct NetworkInterfaceInfo
{
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// The machine's network interfaces and whether it is connected. One service
// serves the whole program; tests replace it.
class NetworkService
{
public:
    virtual ~NetworkService() = default;
    virtual int InterfaceCount() = 0;
    // The interface of that index, 0 to InterfaceCount() - 1.
    virtual NetworkInterfaceInfo Interface(int index) = 0;
    virtual bool IsConnected() = 0;
};

// Qt's network interfaces: an interface counts with its first IPv4 address
// while it is up and not the loopback. The connected state comes from the
// system's network information when a backend answers, otherwise from the
// interfaces: connected while one of them counts. Qt's only default backend
// on Linux asks NetworkManager on the system bus; without a system bus it
// cannot answer, and its plugins (with GLib's networking behind one of them)
// are not loaded at all.
class QtNetworkService : public NetworkService
{
public:
    int InterfaceCount() override;
    NetworkInterfaceInfo Interface(int index) override;
    bool IsConnected() override;
};

// Whether the machine is connected: what the system's network information
// says when it knows, otherwise whether an interface has an address that counts.
bool IsConnectedFrom(QNetworkInformation::Reachability reachability, bool anInterfaceCounts);

// Whether the system bus may be there, from the address that D-Bus would use
// (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket): false only when that
// is the path of a socket that does not exist.
bool SystemBusMayBeThere(const QByteArray &addressVariable,
                         const QString &standardSocket
                         = QStringLiteral("/var/run/dbus/system_bus_socket"));

// Installs a service (not owned); nullptr brings back Qt's.
void SetNetworkService(NetworkService *service);
NetworkService &Network();
