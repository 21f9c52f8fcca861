/*
 * Turns a WindowFrame into Qt window flags and applies them, fixing the size where the frame is
 * not resizable. A movable modal frame gets a MinimiseUndoer child, which watches its window's
 * state changes and, one event-loop turn later, takes the minimising back off.
 */
#include "framework/ui/WindowFrame.h"

#include "framework/core/Guard.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fw {

namespace {

// Restores its window, which the window owns, as soon as anything minimises it.
class MinimiseUndoer : public QObject
{
public:
    explicit MinimiseUndoer(QWidget &window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange
            && m_window->isMinimized()) {
            // Once the change is complete: a window manager's minimising may
            // still be under way.
            QTimer::singleShot(0, this, Guarded([this] { restore(); }));
        }
        return false;
    }

private:
    void restore()
    {
        // The deferred call may find the window already restored, and then does nothing.
        if (!m_window->isMinimized())
            return;
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        // A hidden window is only unminimised, not raised or activated.
        if (m_window->isVisible()) {
            m_window->raise();
            m_window->activateWindow();
        }
    }

    QWidget *m_window;
};

} // namespace

Qt::WindowFlags WindowFlagsFor(const WindowFrame &frame)
{
    if (frame.kind == WindowFrame::PlainBox)
        return Qt::Window | Qt::FramelessWindowHint;

    // Document becomes a Qt::Window with a system menu; the two dialog kinds become Qt::Dialog.
    Qt::WindowFlags flags = (frame.kind == WindowFrame::Document ? Qt::Window : Qt::Dialog)
                            | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.kind == WindowFrame::Document)
        flags |= Qt::WindowSystemMenuHint;
    if (frame.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    // Modal frames ignore minimiseButton and maximiseButton, so {MovableModal, closeBox} gives
    // only the dialog, title and close flags.
    if (frame.kind != WindowFrame::MovableModal) {
        if (frame.minimiseButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (frame.maximiseButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

void SetWindowFrame(QWidget &window, const WindowFrame &frame)
{
    window.setWindowFlags(WindowFlagsFor(frame));
    // The size is fixed at its present value, so the window must be sized before this call.
    if (!frame.resizable)
        window.setFixedSize(window.size());
    if (frame.kind == WindowFrame::MovableModal)
        new MinimiseUndoer(window);
}

} // namespace fw
