/*
 * Connects the updater to a check driver and turns the driver's notifications into the updater's
 * overridable events. LoadFramework stores the folder's configuration in one static that every
 * updater made afterwards reads, so a load must succeed before any updater is constructed. The
 * driver comes from DriverFactorySeam when it holds a non-empty factory, else it is a
 * FeedUpdateDriver.
 */
#include "updateframework/SUUpdaterMBS.h"

#include "updateframework/FeedUpdateDriver.h"
#include "updateframework/NSExceptionMBS.h"
#include "updateframework/UpdaterConfiguration.h"

#include <optional>

namespace {

// A function-local static is created at its first use, so it does not depend on the order in which
// statics in other files are initialised.
std::optional<UpdaterConfiguration> &LoadedConfiguration()
{
    static std::optional<UpdaterConfiguration> configuration;
    return configuration;
}

} // namespace

fw::Overridable<SUUpdaterMBS::DriverFactory> SUUpdaterMBS::DriverFactorySeam;

bool SUUpdaterMBS::LoadFramework(const fw::FolderItem &bundle)
{
    // Each call overwrites the earlier result, so a failed load clears a configuration an earlier
    // call stored, and updaters made after it throw.
    LoadedConfiguration() = ReadUpdaterConfiguration(bundle);
    return LoadedConfiguration().has_value();
}

SUUpdaterMBS::SUUpdaterMBS()
{
    const std::optional<UpdaterConfiguration> &configuration = LoadedConfiguration();
    if (!configuration)
        throw NSExceptionMBS(QStringLiteral("The software-update framework is not loaded."));
    // The conversion to the private base is allowed only inside the class, so it is done here and
    // the reference is handed to the driver for its reports.
    SUUpdateNotifications &notifications = *this;
    // An empty std::function tests false, so a factory that was never set, or was set empty, falls
    // through to the feed driver.
    if (const DriverFactory &factory = DriverFactorySeam.get())
        m_driver = factory(*configuration, notifications);
    else
        m_driver = std::make_unique<FeedUpdateDriver>(*configuration, notifications);
}

SUUpdaterMBS::~SUUpdaterMBS() = default;

void SUUpdaterMBS::checkForUpdates()
{
    m_driver->check(true);
}

void SUUpdaterMBS::checkForUpdateInformation()
{
    m_driver->check(false);
}

void SUUpdaterMBS::Event_didFindValidUpdate(const SUAppcastItemMBS &) { }
void SUUpdaterMBS::Event_didFinishLoadingAppcast(const SUAppcastMBS &) { }
void SUUpdaterMBS::Event_updaterDidNotFindUpdate() { }
void SUUpdaterMBS::Event_willInstallUpdate(const SUAppcastItemMBS &) { }

void SUUpdaterMBS::appcastLoaded(const SUAppcastMBS &appcast)
{
    Event_didFinishLoadingAppcast(appcast);
}

void SUUpdaterMBS::validUpdateFound(const SUAppcastItemMBS &item)
{
    Event_didFindValidUpdate(item);
}

void SUUpdaterMBS::noUpdateFound()
{
    Event_updaterDidNotFindUpdate();
}
