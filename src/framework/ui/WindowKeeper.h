#pragma once

#include "framework/core/Overridable.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace fw {

// Keeps every window of the program in sight, and the program running, under
// a Wayland compositor. There Qt draws the title bars itself, with a minimise
// and a maximise button on every window whatever its flags; the protocol
// gives a program no way to bring a minimised window back, and the compositor
// ends the connection of a program whose maximised window does not take the
// size it is given; it keeps a window above another only where the program
// says which window a window belongs to. So:
// - a modal window gets the window that opened it (the active window), or
//   else the main window, as its transient parent, which the compositor
//   keeps it above;
// - a modal window that Qt's title bar minimises, which would hold the
//   program with nothing left to dismiss, is shown again at once;
// - a window of one fixed size that Qt's title bar asks to maximise is shown
//   again likewise before the compositor's answer comes, and so is never
//   maximised: the request goes with the native window that made it;
// - a modal window is shown again likewise when a window that it blocks
//   becomes the active window, as where the compositor lets a click raise
//   that window over it;
// - Qt's active window follows the one that the compositor made active: Qt
//   takes the compositor's word only after a round trip, and then compares
//   it with its active window of the moment, which an activation still on
//   its way may change after it. Focus that moves on twice at once (a dialog
//   that closes as the window below it comes back) so left Qt with no active
//   window, or the wrong one, while the compositor showed the right one
//   active: the keys went to it and its shortcuts did nothing.
// Shown again means as a new window of the compositor's, while the program
// goes on as before: a dialog stays in its modal loop with everything it
// holds. Elsewhere (X11), the window manager brings any window back and
// frames a window as its flags ask, and Qt marks a dialog without a parent
// as belonging to the program's windows, which the window manager keeps it
// above; a parent of the program's own would change where the window manager
// places it. Nothing is done there.
//
// The application makes one for its whole run; it watches every window that
// shows from then on.
class WindowKeeper : public QObject
{
public:
    explicit WindowKeeper(QObject *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The one window that the platform has made active (under a Wayland
    // compositor, the one with the keyboard's focus); null when it has none,
    // or when a menu or a tooltip shows.
    static QWindow *platformActiveWindow();
    // The answer in force; empty stands for the platform's.
    static Overridable<std::function<QWindow *()>> PlatformActiveWindowSeam;

private:
    void watch(QWindow *window);
    void onActivated(QWindow *active);
    void followPlatform();
    void showAgainOverActive(QWindow *modal);
    void showAgain(QWindow *window);

    // The modal window last shown again, until it is the active window once
    // more: meanwhile the compositor may hand the focus to a window that it
    // blocks, which must not show it again once more.
    QPointer<QWindow> m_awaited;
};

// Shows the window in front and active wherever it was: back from being
// minimised, and under a Wayland compositor, where nothing else brings a
// window back or in front, as a new window of the compositor's when it shows
// already but is not the active window (minimised, or covered by another).
void ShowInFront(QWidget &window);

} // namespace fw
