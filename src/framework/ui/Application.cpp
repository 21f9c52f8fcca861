/*
 * Installs the program's style and its window keeper at start-up, and catches exceptions at event
 * dispatch.
 */
#include "framework/ui/Application.h"

#include "framework/core/Guard.h"
#include "framework/ui/ApplicationStyle.h"
#include "framework/ui/WindowKeeper.h"

namespace fw {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The proxy wraps a new style of the same name as the current one, and the application takes
    // ownership of it.
    setStyle(new ApplicationStyle(style()->name()));
    new WindowKeeper(this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        // Returning false reports the event as not handled.
        return false;
    }
}

} // namespace fw
