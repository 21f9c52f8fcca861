#pragma once

#include "framework/core/Overridable.h"
#include "framework/io/FolderItem.h"

#include <QString>

#include <optional>

namespace fw {

// The folders the program finds by role; tests redirect each role on its own.
class SpecialFolder
{
public:
    enum Kind { Preferences, Desktop, Executable };

    // The user's preferences folder: $XDG_CONFIG_HOME, else ~/.config; a
    // folder named by a relative path is not taken, and without an absolute
    // HOME the home folder comes from the password database.
    static FolderItem preferences() { return get(Preferences); }
    static FolderItem desktop() { return get(Desktop); }
    // The folder that holds the running executable.
    static FolderItem executableFolder() { return get(Executable); }

    static FolderItem get(Kind kind);
    // The path in force for a kind; nullopt stands for the system's folder.
    static Overridable<std::optional<QString>> &PathSeam(Kind kind);
};

} // namespace fw
