#pragma once

#include <QObject>

class QWindow;

namespace fw {

// Keeps every modal window of the program in sight under a Wayland
// compositor. There Qt draws the title bars itself, with a minimise button on
// every window whatever its flags, and the protocol gives a program no way to
// bring a minimised window back: a modal window minimised would hold the
// program with nothing left to dismiss. Such a window is shown again at once,
// as a new window of the compositor's, while the program goes on as before: a
// dialog stays in its modal loop with everything it holds. Elsewhere (X11),
// the window manager can bring any window back and nothing is done here.
//
// The application makes one for its whole run; it watches every window that
// shows from then on.
class ModalWindowKeeper : public QObject
{
public:
    explicit ModalWindowKeeper(QObject *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
    static void showAgain(QWindow *window);
};

} // namespace fw
