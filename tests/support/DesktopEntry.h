#pragma once

#include <QString>

// The value of a key in the "Desktop Entry" group of a desktop entry file, as
// it stands in the file; an empty text when the file or the key is missing.
QString DesktopEntryValue(const QString &path, const QString &key);
