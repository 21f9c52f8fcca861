/*
 * Reads the feed address from the framework folder's configuration file and decides which
 * addresses may be fetched. Any failed step gives nullopt, never a partial configuration.
 */
#include "updateframework/UpdaterConfiguration.h"

#include "framework/net/LoopbackAddress.h"

#include <QFileInfo>
#include <QSettings>

std::optional<UpdaterConfiguration> ReadUpdaterConfiguration(const fw::FolderItem &folder)
{
    if (folder.isNull() || !folder.isFolder())
        return std::nullopt;
    const QString path = folder.child(QStringView(UpdaterConfigurationFile).toString()).path();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    // StrictMode refuses malformed text. A missing key reads as an empty address, which has no
    // host and is refused below.
    const QUrl feed(settings.value(QStringLiteral("Feed/URL")).toString(), QUrl::StrictMode);
    if (!FeedAddressAllowed(feed))
        return std::nullopt;
    return UpdaterConfiguration {feed};
}

bool FeedAddressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain HTTP is allowed only where fw::IsLoopbackAddress accepts the host; any other http host
    // is refused.
    return scheme == QLatin1String("http") && fw::IsLoopbackAddress(url.host());
}
