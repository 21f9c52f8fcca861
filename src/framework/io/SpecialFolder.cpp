#include "framework/io/SpecialFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <map>
#include <pwd.h>
#include <unistd.h>

namespace fw {

namespace {

std::map<SpecialFolder::Kind, QString> &overrides()
{
    static std::map<SpecialFolder::Kind, QString> map;
    return map;
}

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

FolderItem SpecialFolder::get(Kind kind)
{
    if (auto it = overrides().find(kind); it != overrides().end())
        return FolderItem(it->second);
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

void SpecialFolder::SetOverride(Kind kind, const QString &path)
{
    overrides()[kind] = path;
}

void SpecialFolder::ClearOverrides()
{
    overrides().clear();
}

} // namespace fw
