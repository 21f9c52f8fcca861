#pragma once

#include "framework/net/NetworkModule.h"

namespace fw {

// Qt's network information, in the network module. Qt's only default backend
// on Linux asks NetworkManager on the system bus; while no backend answers,
// the reachability is unknown.
class QtNetworkInformation : public SystemNetworkInformation
{
public:
    QtNetworkInformation();
    Reachability reachability() const override;

private:
    bool m_backend = false;
};

} // namespace fw
