/*
 * Derives the suffix list, name matching and file-dialog filter of a FileType from its
 * semicolon-separated Extensions string.
 */
#include "app/recent/FileType.h"

#include <QFileInfo>

QStringList FileType::Suffixes() const
{
    QStringList suffixes;
    // " .bef; ;.ref" gives "bef" and "ref": blank pieces and leading points are dropped.
    for (QString extension : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        extension = extension.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            suffixes.append(extension);
    }
    return suffixes;
}

bool FileType::Matches(const QString &fileName) const
{
    const QString name = QFileInfo(fileName).fileName();
    for (const QString &suffix : Suffixes()) {
        // The point is required, so "Game.BEF" matches "bef" but a file named just "bef" does not.
        if (name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString FileType::Filter() const
{
    QStringList patterns;
    for (const QString &suffix : Suffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    return Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
