/*
 * Maps each folder kind to a path; an override set by SetOverride takes the place of the
 * platform's own location until ClearOverrides.
 */
#include "framework/SpecialFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <map>

namespace fw {

namespace {

std::map<SpecialFolder::Kind, QString> &overrides()
{
    static std::map<SpecialFolder::Kind, QString> map;
    return map;
}

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored, and ~/.config under the home folder is used
    // instead.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QLatin1String("/.config");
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
    // Reached only for a value outside the listed kinds, which gives an empty item.
    return FolderItem();
}

void SpecialFolder::SetOverride(Kind kind, const QString &path)
{
    // A second override of one kind replaces the first.
    overrides()[kind] = path;
}

void SpecialFolder::ClearOverrides()
{
    overrides().clear();
}

} // namespace fw
