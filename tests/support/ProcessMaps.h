#pragma once

#include <QFile>

// Whether a file whose path contains part is mapped into this process: a
// library or plug-in that has been loaded.
inline bool IsMapped(const QByteArray &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}
