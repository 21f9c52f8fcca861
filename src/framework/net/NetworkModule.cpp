/*
 * Names the network module and reaches its network information through the function the module
 * exports.
 */
#include "framework/net/NetworkModule.h"

#include "framework/io/ModuleBeside.h"

namespace fw {

QString NetworkModuleFileName()
{
    return QStringLiteral(TUMBLEDRAKE_NETWORK_MODULE);
}

SystemNetworkInformation *ModuleNetworkInformation()
{
    const auto entry = ModuleEntry<NetworkInformationEntryFunction>(NetworkModuleFileName(),
                                                                    NetworkInformationEntry);
    // Each call asks the entry function again; the result is nullptr when no entry is found.
    return entry ? entry() : nullptr;
}

} // namespace fw
