#pragma once

#include <QImage>
#include <QString>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <vector>

// A connection of a test's own to an X server, to look at windows as a
// window manager or a pager sees them, to ask the window manager what a
// pager may ask, and to move and click the pointer as a person does.
class XClient
{
public:
    explicit XClient(const QString &display);
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;
    ~XClient();

    bool connected() const { return m_connection != nullptr; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name) const;
    // The 32-bit items of a window's property (atoms, cardinals, windows);
    // empty when the window has no such property.
    std::vector<std::uint32_t> property(xcb_window_t window, const char *name) const;
    // Whether a window's property of atoms holds the atom of that name.
    bool holds(xcb_window_t window, const char *property, const char *atomName) const;
    // Whether the window is mapped and every window above it too.
    bool viewable(xcb_window_t window) const;
    // The windows whose parent is the root window, from the bottom up.
    std::vector<xcb_window_t> rootChildren() const;
    // The window's icon as a window manager reads it; a null image when it has none.
    QImage icon(xcb_window_t window) const;

    // Sends a client message about window to the root window, as a pager
    // asks the window manager (a close or a minimise request, say).
    void askWindowManager(xcb_window_t window, const char *type,
                          const std::array<std::uint32_t, 5> &data);
    // Moves the pointer to this place of the screen.
    void movePointer(int x, int y);
    // Moves the pointer there as a person moves the mouse, through the XTEST
    // extension, so that the window under it sees real motion; returns once
    // the server has handled it.
    void pointTo(int x, int y);
    // Points there, then presses and releases the first button, likewise.
    void click(int x, int y);
    // Presses the keys that give these key symbols (XK_ values of
    // <X11/keysymdef.h>) one after the other, as a person holds down
    // modifiers before the last key, and releases them in the reverse order,
    // through the XTEST extension; false when the keyboard has no key for one
    // of them.
    bool pressKeys(const std::vector<std::uint32_t> &keysyms);

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};
