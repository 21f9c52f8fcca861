/*
 * Reports the operating system's name and kernel version, asking QSysInfo on each call.
 */
#include "framework/core/SystemInformation.h"

#include <QSysInfo>

namespace fw {

QString OSName()
{
    return QSysInfo::prettyProductName();
}

QString OSVersionString()
{
    return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

} // namespace fw
