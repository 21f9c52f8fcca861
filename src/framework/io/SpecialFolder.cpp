#include "framework/io/SpecialFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace fw {

namespace {

// HOME, when it names a folder from the root; otherwise (unset in a service,
// say) the user's home folder in the password database.
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir) {
        const QString fromDatabase = QFile::decodeName(user->pw_dir);
        if (QDir::isAbsolutePath(fromDatabase))
            return fromDatabase;
    }
    return QDir::homePath();
}

// XDG_CONFIG_HOME, when it names a folder from the root, else ~/.config.
QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return homeFolder() + QLatin1String("/.config");
}

} // namespace

Overridable<std::optional<QString>> &SpecialFolder::PathSeam(Kind kind)
{
    static Overridable<std::optional<QString>> paths[Executable + 1];
    return paths[kind];
}

FolderItem SpecialFolder::get(Kind kind)
{
    if (const std::optional<QString> &path = PathSeam(kind).get())
        return FolderItem(*path);
    switch (kind) {
    case Preferences:
        return FolderItem(configHome());
    case Desktop:
        return FolderItem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case Executable:
        return FolderItem(QCoreApplication::applicationDirPath());
    }
    return FolderItem();
}

} // namespace fw
