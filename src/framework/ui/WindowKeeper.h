#pragma once

#include <QObject>

class QWindow;

namespace fw {

// Keeps every window of the program in sight, and the program running, under
// a Wayland compositor. There Qt draws the title bars itself, with a minimise
// and a maximise button on every window whatever its flags; the protocol
// gives a program no way to bring a minimised window back, and the compositor
// ends the connection of a program whose maximised window does not take the
// size it is given. So:
// - a modal window that Qt's title bar minimises, which would hold the
//   program with nothing left to dismiss, is shown again at once;
// - a window of one fixed size that Qt's title bar asks to maximise is shown
//   again likewise before the compositor's answer comes, and so is never
//   maximised: the request goes with the native window that made it.
// Shown again means as a new window of the compositor's, while the program
// goes on as before: a dialog stays in its modal loop with everything it
// holds. Elsewhere (X11), the window manager can bring any window back and
// frames a window as its flags ask, and nothing is done here.
//
// The application makes one for its whole run; it watches every window that
// shows from then on.
class WindowKeeper : public QObject
{
public:
    explicit WindowKeeper(QObject *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
    static void showAgain(QWindow *window);
};

} // namespace fw
