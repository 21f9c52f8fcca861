/*
 * Maps Qt's network reachability to the framework's Reachability. Qt's default backend is loaded
 * once, at construction. When no backend loaded, when there is no instance, or when Qt answers
 * Unknown, the result is Unknown.
 */
#include "modules/network/QtNetworkInformation.h"

#include <QNetworkInformation>

namespace fw {

QtNetworkInformation::QtNetworkInformation()
    : m_backend(QNetworkInformation::loadDefaultBackend())
{ }

Reachability QtNetworkInformation::reachability() const
{
    // Only the backend load's result is kept; the instance is looked up again on each call.
    const QNetworkInformation *information = m_backend ? QNetworkInformation::instance() : nullptr;
    switch (information ? information->reachability()
                        : QNetworkInformation::Reachability::Unknown) {
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::Disconnected;
    case QNetworkInformation::Reachability::Local:
        return Reachability::Local;
    case QNetworkInformation::Reachability::Site:
        return Reachability::Site;
    case QNetworkInformation::Reachability::Online:
        return Reachability::Online;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return Reachability::Unknown;
}

} // namespace fw
