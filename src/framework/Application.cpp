/*
 * Overrides event delivery so that an exception escaping any handler is reported through
 * ReportUnhandledException instead of leaving Qt's event loop; the event then counts as unhandled.
 */
#include "framework/Application.h"

#include "framework/Guard.h"

namespace fw {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return false;
    }
}

} // namespace fw
