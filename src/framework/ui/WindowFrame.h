#pragma once

#include <Qt>

class QWidget;

namespace fw {

// The frame a window is stored with: its kind, the buttons of its title bar,
// and whether the user may resize it.
struct WindowFrame
{
    enum Kind {
        // A document window: a title bar with the buttons below.
        Document,
        // A dialog that holds the program until it is dismissed: a title bar
        // with a close box at most; never a minimise or maximise button,
        // whatever the buttons below say.
        MovableModal,
        // A dialog that leaves the program free: a title bar with the buttons below.
        ModelessDialog,
        // A plain box: no title bar, and so no buttons.
        PlainBox,
    };

    Kind kind = Document;
    bool closeBox = false;
    bool minimiseButton = false;
    bool maximiseButton = false;
    bool resizable = false;
};

// The window flags that ask the window manager for exactly this frame: a
// title bar or none, a close box or none, and a minimise or maximise button
// only where the frame has one.
Qt::WindowFlags WindowFlagsFor(const WindowFrame &frame);

// Gives a window that is not shown yet its frame: the window flags for it,
// and its present size as its only size where the frame is not resizable
// (code may still give it another with setFixedSize). A window with a modal
// frame that a window manager minimises all the same is restored at once:
// hidden, it would hold the program with nothing to dismiss.
void SetWindowFrame(QWidget &window, const WindowFrame &frame);

} // namespace fw
