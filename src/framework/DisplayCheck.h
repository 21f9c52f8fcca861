#pragma once

#include <string>

namespace fw {

// Whether a desktop display answers: an X server at $DISPLAY or a Wayland
// compositor at $WAYLAND_DISPLAY. Qt aborts when it finds none, so the
// program asks first and says so in one line. A platform chosen with
// QT_QPA_PLATFORM is taken as it is.
bool DisplayReachable();

// Whether the X display named like ":0", "unix:1.0" or "host:0" accepts a connection.
bool XDisplayReachable(const std::string &display);

} // namespace fw
