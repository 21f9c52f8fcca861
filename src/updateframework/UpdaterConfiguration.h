#pragma once

#include "framework/io/FolderItem.h"

#include <QString>
#include <QUrl>

#include <optional>

// What the framework folder tells the updater: the address of the update feed.
// It is read from the file "Updater.ini" in the folder:
//
//     [Feed]
//     URL=https://...
struct UpdaterConfiguration
{
    QUrl feedURL;
};

// The name of the configuration file inside the framework folder.
inline constexpr char16_t UpdaterConfigurationFile[] = u"Updater.ini";

// The configuration of the folder, or nullopt when the folder holds no
// readable configuration file or its feed address may not be fetched.
std::optional<UpdaterConfiguration> ReadUpdaterConfiguration(const fw::FolderItem &folder);

// Whether a feed may be fetched from this address: HTTPS, or plain HTTP to
// the machine itself.
bool FeedAddressAllowed(const QUrl &url);
