#include "framework/ui/ModalWindowKeeper.h"

#include "framework/core/Guard.h"
#include "framework/ui/Screens.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace fw {

ModalWindowKeeper::ModalWindowKeeper(QObject *application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool ModalWindowKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWindowType())
        Guard([&] { watch(static_cast<QWindow *>(watched)); });
    return false;
}

void ModalWindowKeeper::watch(QWindow *window)
{
    if (!Screens::compositorPlacesWindows())
        return;
    // One connection a window, however often it shows.
    disconnect(window, &QWindow::windowStateChanged, this, nullptr);
    connect(window, &QWindow::windowStateChanged, this, [window](Qt::WindowState state) {
        Guard([&] {
            if (state != Qt::WindowMinimized || window->modality() == Qt::NonModal)
                return;
            // Once the minimising is complete: it comes from inside Qt's own
            // handling of the click on the title bar, which must be over first.
            QTimer::singleShot(0, window, Guarded([window] { showAgain(window); }));
        });
    });
}

void ModalWindowKeeper::showAgain(QWindow *window)
{
    if (!window->isVisible() || window->modality() == Qt::NonModal || !window->handle())
        return;
    // Not minimised any more, first: Qt may still take it for minimised (its
    // platform's word that it is not comes through the event loop), and a
    // new native window of a minimised window asks at once to be minimised.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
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
