/*
 * Looks up the transport factory that the network module exports, calls it, and hands the caller
 * ownership of the raw pointer it returns. A missing entry or a factory returning nullptr both
 * give an empty pointer.
 */
#include "updateframework/feed/FeedTransport.h"

#include "framework/io/ModuleBeside.h"
#include "framework/net/NetworkModule.h"

std::unique_ptr<FeedTransport> ModuleFeedTransport(const FeedLimits &limits,
                                                   const FeedTransport::HandlerRunner &run)
{
    const auto entry = fw::ModuleEntry<FeedTransportEntryFunction>(fw::NetworkModuleFileName(),
                                                                   FeedTransportEntry);
    return std::unique_ptr<FeedTransport>(entry ? entry(limits, run) : nullptr);
}
