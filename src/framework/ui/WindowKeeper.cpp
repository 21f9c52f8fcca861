#include "framework/ui/WindowKeeper.h"

#include "framework/core/Guard.h"
#include "framework/ui/Screens.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace fw {

namespace {

// Whether the window has one size only, which a maximised window could not
// keep.
bool HasFixedSize(const QWindow *window)
{
    return window->minimumSize() == window->maximumSize();
}

// Whether the window is a menu or a tooltip, which no modal window blocks
// and which belongs to the window it shows for.
bool IsPopup(const QWindow *window)
{
    return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
}

// The window that a modal window showing now belongs above: the active
// window, which opened it, or the one that an active menu belongs to; or
// else the main window, the first framed document window that shows. Never
// the window itself, nor a window that belongs above it already.
QWindow *OpenerOf(QWindow *window)
{
    auto fits = [window](QWindow *candidate) {
        return candidate && candidate != window && candidate->isTopLevel() && candidate->isVisible()
               && !IsPopup(candidate)
               && !window->isAncestorOf(candidate, QWindow::IncludeTransients);
    };
    QWindow *active = QGuiApplication::focusWindow();
    while (active && IsPopup(active))
        active = active->transientParent();
    if (fits(active))
        return active;
    for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
        if (candidate->type() == Qt::Window && !(candidate->flags() & Qt::FramelessWindowHint)
            && fits(candidate))
            return candidate;
    }
    return nullptr;
}

// Whether the modal window keeps the user from the window, as Qt has it: an
// application modal window blocks every window but those that belong above
// it, a window modal one the windows that it belongs above.
bool Blocks(QWindow *modal, QWindow *window)
{
    if (window == modal || IsPopup(window)
        || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return false;
    return modal->modality() == Qt::ApplicationModal
           || window->isAncestorOf(modal, QWindow::IncludeTransients);
}

// Hides and shows the native window alone, which a compositor takes for a
// new window and shows, in front. The window itself stays shown for the
// program, so that nothing that hiding it does happens: a dialog stays in its
// modal loop and keeps all that it holds.
void ShowNativeWindowAgain(QWindow *window)
{
    QPlatformWindow *native = window->handle();
    if (!native)
        return;
    native->setVisible(false);
    native->setVisible(true);
    // Painted anew, whole: the compositor may hold on to what the window
    // showed for the old native window, and Qt shows nothing that it still
    // holds.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            widget->update();
    }
    window->requestActivate();
}

} // namespace

Overridable<std::function<QWindow *()>> WindowKeeper::PlatformActiveWindowSeam;

QWindow *WindowKeeper::platformActiveWindow()
{
    if (const std::function<QWindow *()> &answer = PlatformActiveWindowSeam.get())
        return answer();
    QWindow *active = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->handle())
            continue;
        if (IsPopup(window))
            return nullptr;
        if (window->handle()->isActive()) {
            if (active)
                return nullptr;
            active = window;
        }
    }
    return active;
}

WindowKeeper::WindowKeeper(QObject *application)
    : QObject(application)
{
    application->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *active) { Guard([&] { onActivated(active); }); });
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
    // Above the window that opened it, as it shows for the compositor.
    if (window->modality() != Qt::NonModal
        && (!window->transientParent() || !window->transientParent()->isVisible()))
        window->setTransientParent(OpenerOf(window));
    // One connection a window, however often it shows.
    disconnect(window, &QWindow::windowStateChanged, this, nullptr);
    connect(window, &QWindow::windowStateChanged, this, [this, window](Qt::WindowState state) {
        Guard([&] {
            const bool keep = (state == Qt::WindowMinimized && window->modality() != Qt::NonModal)
                              || (state == Qt::WindowMaximized && HasFixedSize(window));
            if (!keep)
                return;
            // Once the change is complete: it comes from inside Qt's own
            // handling of the click on the title bar, which must be over
            // first. The compositor's answer to a maximise request comes
            // through the event loop after this.
            QTimer::singleShot(0, window, Guarded([this, window] { showAgain(window); }));
        });
    });
}

void WindowKeeper::onActivated(QWindow *active)
{
    if (!Screens::compositorPlacesWindows())
        return;
    // Once Qt has handled the activations that are on their way.
    QTimer::singleShot(0, this, Guarded([this] { followPlatform(); }));
    if (!active)
        return;
    if (m_awaited
        && (active == m_awaited || m_awaited->isAncestorOf(active, QWindow::IncludeTransients)))
        m_awaited = nullptr;
    QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || modal == m_awaited || !Blocks(modal, active))
        return;
    // Once the compositor has handed the focus on as far as it goes now: the
    // modal window itself may be about to be active.
    QTimer::singleShot(0, modal, Guarded([this, modal] { showAgainOverActive(modal); }));
}

void WindowKeeper::followPlatform()
{
    QWindow *active = platformActiveWindow();
    if (active && active != QGuiApplication::focusWindow())
        QWindowSystemInterface::handleWindowActivated(active, Qt::ActiveWindowFocusReason);
}

void WindowKeeper::showAgainOverActive(QWindow *modal)
{
    QWindow *active = QGuiApplication::focusWindow();
    if (active && modal == QGuiApplication::modalWindow() && modal != m_awaited
        && Blocks(modal, active))
        showAgain(modal);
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
    ShowNativeWindowAgain(window);
    if (window->modality() != Qt::NonModal)
        m_awaited = window;
}

void ShowInFront(QWidget &window)
{
    const bool shownBehind = window.isVisible() && !window.isActiveWindow();
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    if (shownBehind && Screens::compositorPlacesWindows())
        ShowNativeWindowAgain(window.windowHandle());
}

} // namespace fw
