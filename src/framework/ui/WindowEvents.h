#pragma once

class QWidget;

namespace fw {

// The Open and Activate events of a window or a control. A window class (a
// QDialog or QWidget subclass) or a control (a QWidget subclass) takes part by
// deriving from this class as well and overriding the events it handles.
//
// Open runs once, when a window and its controls have been constructed: each
// control before the control or window that holds it, the window last.
// Activate runs at every activation of the top-level window, in the same
// order, all of it from the window's one activation event; hidden controls
// take part as well. Each handler runs inside Guard.
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;

    virtual void Event_Open() { }
    virtual void Event_Activate() { }

    // Whether Open has been raised; Activate follows only then.
    bool opened() const { return m_opened; }

private:
    friend void RaiseOpen(QWidget *root);
    bool m_opened = false;
};

// Raises Open on every widget of root's tree that takes part and has not
// opened yet, children first and root last, and from then on raises Activate
// at each activation of every window in that tree. fw::Instance calls it for
// each window it creates, once the window is constructed and registered; code
// that builds a window or a control by itself, or adds a control to an open
// window, calls it once the widget is built.
void RaiseOpen(QWidget *root);

// Raises Activate on the widgets of window's tree that take part, in the
// order of Open; child windows have activations of their own and are left
// out, and so are those not opened yet. The activation of an opened window
// calls it.
void RaiseActivate(QWidget *window);

} // namespace fw
