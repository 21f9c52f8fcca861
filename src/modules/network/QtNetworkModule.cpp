// The network module: Qt's network information and Qt Network's feed
// transport, handed to the program through the module's entry points
// (framework/net/NetworkModule.h, updateframework/feed/FeedTransport.h).
#include "framework/net/NetworkModule.h"
#include "modules/network/QtFeedTransport.h"
#include "modules/network/QtNetworkInformation.h"
#include "updateframework/feed/FeedTransport.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT fw::SystemNetworkInformation *TumbledrakeNetworkInformation()
{
    static fw::QtNetworkInformation information;
    return &information;
}

extern "C" Q_DECL_EXPORT FeedTransport *
TumbledrakeFeedTransport(const FeedLimits &limits, const FeedTransport::HandlerRunner &run)
{
    return new QtFeedTransport(limits, run);
}
