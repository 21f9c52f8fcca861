/*
 * Looks up a key in a desktop entry file's "[Desktop Entry]" group, line by line, and returns its
 * trimmed value, or an empty text when the file cannot be opened or the key is not found.
 */
#include "support/DesktopEntry.h"

#include <QFile>

QString DesktopEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group header sets inEntry again, so a key of the same name under another group is
        // passed over.
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.section(QLatin1Char('='), 0, 0).trimmed() == key)
            return line.section(QLatin1Char('='), 1).trimmed();
    }
    return {};
}
