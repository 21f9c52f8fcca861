#include "framework/ui/WindowKeeper.h"

#include "framework/core/Guard.h"
#include "framework/ui/Screens.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace fw {

namespace {

// Whether the window has one size only, which a maximised window could not
// keep.
bool HasFixedSize(const QWindow *window)
{
    return window->minimumSize() == window->maximumSize();
}

} // namespace

WindowKeeper::WindowKeeper(QObject *application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool WindowKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWindowType())
        Guard([&] { watch(static_cast<QWindow *>(watched)); });
    return false;
}

void WindowKeeper::watch(QWindow *window)
{
    if (!Screens::compositorPlacesWindows())
        return;
    // One connection a window, however often it shows.
    disconnect(window, &QWindow::windowStateChanged, this, nullptr);
    connect(window, &QWindow::windowStateChanged, this, [window](Qt::WindowState state) {
        Guard([&] {
            const bool keep = (state == Qt::WindowMinimized && window->modality() != Qt::NonModal)
                              || (state == Qt::WindowMaximized && HasFixedSize(window));
            if (!keep)
                return;
            // Once the change is complete: it comes from inside Qt's own
            // handling of the click on the title bar, which must be over
            // first. The compositor's answer to a maximise request comes
            // through the event loop after this.
            QTimer::singleShot(0, window, Guarded([window] { showAgain(window); }));
        });
    });
}

void WindowKeeper::showAgain(QWindow *window)
{
    if (!window->isVisible() || !window->handle())
        return;
    // Neither minimised nor maximised beyond its size any more, first: Qt
    // may still take it for so (its platform's word that it is not comes
    // through the event loop), and a new native window asks at once for the
    // states that Qt has for it. Qt asks nothing of the compositor for this.
    Qt::WindowStates states = window->windowStates() & ~Qt::WindowMinimized;
    if (HasFixedSize(window))
        states &= ~Qt::WindowMaximized;
    if (states != window->windowStates())
        window->setWindowStates(states);
    // The native window alone is hidden and shown again, which the compositor
    // takes for a new window and shows. The window itself stays shown for the
    // program, so that nothing that hiding it does happens: a dialog stays in
    // its modal loop and keeps all that it holds.
    QPlatformWindow *native = window->handle();
    native->setVisible(false);
    native->setVisible(true);
    window->requestActivate();
}

} // namespace fw
