#pragma once

#include <QString>

namespace fw {

// Qt Network and the libraries behind it (Kerberos, libproxy) live in the
// network module beside the executable (ModuleBeside.h). It holds the system's
// network information, loaded at start only where it can answer, and the
// update check's feed fetch (updateframework/feed/FeedTransport.h), loaded at the first check.

// The module's file name beside the executable.
QString NetworkModuleFileName();

// How far the machine reaches, as the system's network information says.
enum class Reachability { Unknown, Disconnected, Local, Site, Online };

// The system's network information (Qt's, with its default backend).
class SystemNetworkInformation
{
public:
    virtual ~SystemNetworkInformation() = default;
    virtual Reachability reachability() const = 0;
};

// The function that the module exports for it: the module's network
// information, which lives as long as the program.
inline constexpr char NetworkInformationEntry[] = "TumbledrakeNetworkInformation";
using NetworkInformationEntryFunction = SystemNetworkInformation *(*)();

// The module's network information, loading the module; nullptr when the
// module cannot be loaded.
SystemNetworkInformation *ModuleNetworkInformation();

} // namespace fw
