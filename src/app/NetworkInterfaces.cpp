#include "app/NetworkInterfaces.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>

#include <algorithm>

namespace {

NetworkService *g_service = nullptr;

NetworkInterfaceInfo Describe(const QNetworkInterface &iface)
{
    NetworkInterfaceInfo info {QStringLiteral("0.0.0.0"), iface.hardwareAddress(),
                               QStringLiteral("0.0.0.0")};
    const auto flags = iface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
        return info;
    for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback()) {
            info.IPAddress = entry.ip().toString();
            info.SubnetMask = entry.netmask().toString();
            break;
        }
    }
    return info;
}

} // namespace

int QtNetworkService::InterfaceCount()
{
    return int(QNetworkInterface::allInterfaces().size());
}

NetworkInterfaceInfo QtNetworkService::Interface(int index)
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    if (index < 0 || index >= all.size())
        return {QStringLiteral("0.0.0.0"), QString(), QStringLiteral("0.0.0.0")};
    return Describe(all.at(index));
}

bool QtNetworkService::IsConnected()
{
    // The system's network information answers once a backend is loaded; the
    // first call tries to load one where one can answer.
    static const bool backend = SystemBusMayBeThere(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
                                && QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *information = backend ? QNetworkInformation::instance() : nullptr;
    const auto reachability
        = information ? information->reachability() : QNetworkInformation::Reachability::Unknown;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const bool anInterfaceCounts = std::any_of(all.begin(), all.end(), [](const auto &iface) {
        return Describe(iface).IPAddress != QLatin1String("0.0.0.0");
    });
    return IsConnectedFrom(reachability, anInterfaceCounts);
}

bool SystemBusMayBeThere(const QByteArray &addressVariable, const QString &standardSocket)
{
    if (addressVariable.isEmpty())
        return QFileInfo::exists(standardSocket);
    // One socket path; any other address may well answer.
    const QByteArray prefix = "unix:path=";
    if (!addressVariable.startsWith(prefix) || addressVariable.contains(';')
        || addressVariable.contains(','))
        return true;
    return QFileInfo::exists(QFile::decodeName(addressVariable.mid(prefix.size())));
}

bool IsConnectedFrom(QNetworkInformation::Reachability reachability, bool anInterfaceCounts)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Site:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return false;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return anInterfaceCounts;
}

void SetNetworkService(NetworkService *service)
{
    g_service = service;
}

NetworkService &Network()
{
    static QtNetworkService qt;
    return g_service ? *g_service : qt;
}
