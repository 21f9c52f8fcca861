#pragma once

#include "framework/core/Overridable.h"
#include "framework/io/FolderItem.h"
#include "updateframework/SUUpdateNotifications.h"

#include <functional>
#include <memory>

class SUAppcastItemMBS;
class SUAppcastMBS;
class SUUpdateDriver;
struct UpdaterConfiguration;

// The software-update framework's updater for the running program. The
// framework is loaded once from its folder, which holds the address of the
// update feed; an updater then checks that feed, with its own windows or
// without, and raises its events as a check learns the answer: the feed was
// loaded, then a newer version was found or none was. It never installs
// anything, so willInstallUpdate is never raised.
class SUUpdaterMBS : private SUUpdateNotifications
{
public:
    // Loads the framework from its folder: true when the folder holds a
    // readable configuration with a feed address that may be fetched. A
    // failed load leaves no framework loaded.
    static bool LoadFramework(const fw::FolderItem &bundle);

    // Makes the driver of each new updater; an empty one stands for the feed
    // checks.
    using DriverFactory = std::function<std::unique_ptr<SUUpdateDriver>(
        const UpdaterConfiguration &, SUUpdateNotifications &)>;
    static fw::Overridable<DriverFactory> DriverFactorySeam;

    // Raises NSExceptionMBS when no framework is loaded.
    SUUpdaterMBS();
    virtual ~SUUpdaterMBS();
    SUUpdaterMBS(const SUUpdaterMBS &) = delete;
    SUUpdaterMBS &operator=(const SUUpdaterMBS &) = delete;

    // The check with the updater's own windows.
    void checkForUpdates();
    // The check that shows nothing and only raises the events.
    void checkForUpdateInformation();

    // The events; by default they do nothing.
    virtual void Event_didFindValidUpdate(const SUAppcastItemMBS &item);
    virtual void Event_didFinishLoadingAppcast(const SUAppcastMBS &appcast);
    virtual void Event_updaterDidNotFindUpdate();
    virtual void Event_willInstallUpdate(const SUAppcastItemMBS &item);

private:
    void appcastLoaded(const SUAppcastMBS &appcast) override;
    void validUpdateFound(const SUAppcastItemMBS &item) override;
    void noUpdateFound() override;

    std::unique_ptr<SUUpdateDriver> m_driver;
};
