/*
 * Wraps one xcb connection for tests. Each query sends a request and blocks on its reply, and
 * own() frees that reply when it leaves scope. A failed connect leaves the connection null; every
 * query then comes back empty, false or none, and every action does nothing. Faked input goes
 * through the XTEST extension and ends with Sync, so those calls return only after the server has
 * processed the input. Window-manager requests and pointer warps are only flushed.
 */
#include "support/XClient.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb replies are allocated by the library and must be released with free, so the pointer carries
// std::free as its deleter.
template<class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply>
ReplyPtr<Reply> own(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Waits until the server has handled every request sent so far.
void Sync(xcb_connection_t *connection)
{
    // Get-input-focus has a reply, and the server answers requests in order, so waiting for this
    // reply waits for everything queued before it; the reply is freed at once.
    own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

XClient::XClient(const QString &display)
{
    // xcb_connect returns a connection object even on failure, in an error state, and that object
    // must still be disconnected.
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    // The root of the first screen listed in the setup; the preferred screen number is not asked
    // for (nullptr).
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XClient::~XClient()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t XClient::atom(const char *name) const
{
    if (!m_connection)
        return XCB_ATOM_NONE;
    // only_if_exists is 0, so the server creates the atom if it is new; a failed reply gives
    // XCB_ATOM_NONE.
    const auto reply = own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> XClient::property(xcb_window_t window, const char *name) const
{
    if (!m_connection)
        return {};
    // Long enough for the icon of a window, which is the longest we read.
    constexpr std::uint32_t MostItems = 1 << 20;
    // Reads from offset 0 up to MostItems 32-bit units, of any type, without deleting the
    // property.
    const auto reply
        = own(xcb_get_property_reply(m_connection,
                                     xcb_get_property(m_connection, 0, window, atom(name),
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, MostItems),
                                     nullptr));
    // A missing property comes back with format 0, and 8- or 16-bit properties are refused too, so
    // both give an empty list.
    if (!reply || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes; 12 bytes, for example, give 3 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

bool XClient::holds(xcb_window_t window, const char *property, const char *atomName) const
{
    // Without a connection the atom is none and the property empty, so the result is false.
    const xcb_atom_t wanted = atom(atomName);
    for (std::uint32_t item : this->property(window, property))
        if (item == wanted)
            return true;
    return false;
}

bool XClient::viewable(xcb_window_t window) const
{
    if (!m_connection)
        return false;
    const auto reply = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // A missing reply, as for a window that no longer exists, gives false.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> XClient::rootChildren() const
{
    if (!m_connection)
        return {};
    const auto tree
        = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

QImage XClient::icon(xcb_window_t window) const
{
    // Its width, its height, then its pixels, row by row.
    const std::vector<std::uint32_t> items = property(window, "_NET_WM_ICON");
    // A 16x16 icon needs 2 + 256 = 258 items, and fewer gives a null image; the product is
    // computed in size_t so that width times height cannot overflow. Further items, such as more
    // sizes listed after the first icon, are ignored.
    if (items.size() < 2 || items.size() < 2 + std::size_t(items[0]) * items[1])
        return {};
    QImage icon {int(items[0]), int(items[1]), QImage::Format_ARGB32};
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y, items[2 + std::size_t(y) * icon.width() + x]);
    return icon;
}

void XClient::askWindowManager(xcb_window_t window, const char *type,
                               const std::array<std::uint32_t, 5> &data)
{
    if (!m_connection)
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(type);
    // Format 32 makes the server treat the data as five 32-bit words, all of which are copied.
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    // Sent to the root with propagate off and both substructure masks, so the message reaches the
    // client that selected redirection on the root, which is the window manager.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // Only flushed, so the call returns before the window manager has acted.
    xcb_flush(m_connection);
}

void XClient::movePointer(int x, int y)
{
    if (!m_connection)
        return;
    // With no source window, the pointer jumps to these root coordinates without faking motion;
    // the protocol carries coordinates as 16-bit values.
    xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, std::int16_t(x), std::int16_t(y));
    xcb_flush(m_connection);
}

void XClient::pointTo(int x, int y)
{
    if (!m_connection)
        return;
    // Detail 0 with a root window makes this an absolute move to (x, y) on that root.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        std::int16_t(x), std::int16_t(y), 0);
    Sync(m_connection);
}

void XClient::click(int x, int y)
{
    if (!m_connection)
        return;
    pointTo(x, y);
    // The detail is the button number, 1, and the press and release happen wherever pointTo left
    // the pointer.
    for (std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
        xcb_test_fake_input(m_connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync(m_connection);
}

bool XClient::pressKeys(const std::vector<std::uint32_t> &keysyms)
{
    if (!m_connection)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // Keycodes run from min to max inclusive; for example, 8..255 gives 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = own(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    if (!mapping)
        return false;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    // The key of each symbol, found where the key gives it without a modifier.
    std::vector<std::uint8_t> keys;
    for (std::uint32_t wanted : keysyms) {
        std::uint8_t key = 0;
        // The mapping has count rows of perKey symbols, and column 0 is the symbol without
        // modifiers; the first matching keycode wins. Key 0 means not found, since no keycode is
        // below min_keycode.
        for (int i = 0; i < count && !key; ++i) {
            if (symbols[i * perKey] == wanted)
                key = std::uint8_t(setup->min_keycode + i);
        }
        // Every symbol is resolved before any key is faked, so one missing symbol sends nothing at
        // all.
        if (!key)
            return false;
        keys.push_back(key);
    }
    for (std::uint8_t key : keys)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Released in reverse; {Control_L, c}, say, presses Control then c and releases c then
    // Control.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    // A single round trip after all the events, so the server has handled them when this returns.
    Sync(m_connection);
    return true;
}
