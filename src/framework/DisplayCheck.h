#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace fw {

// How long an X server may take to accept the program's connection.
inline constexpr std::chrono::milliseconds XDisplayAnswerLimit {5000};

// What keeps the program from opening its windows as far as can be told
// without asking a server, as one line for the user; nothing otherwise. A
// platform chosen with QT_QPA_PLATFORM is taken as it is; otherwise a Wayland
// compositor must listen at WAYLAND_DISPLAY or DISPLAY must name an X display.
// Whether that X server lets Qt in is seen when Qt connects (PlatformStart.h).
std::optional<std::string> DisplayProblem();

// The X display that Qt is to connect to, from the environment alone:
// DISPLAY when it is set, no platform is chosen with QT_QPA_PLATFORM and no
// Wayland compositor listens at WAYLAND_DISPLAY; nothing otherwise.
std::optional<std::string> XDisplayToConnect();

// Connects to the X display of that name with libxcb, as Qt does, and says
// in one line why that failed: no server there, a refusal in the server's own
// words, a screen the server does not have, or no answer within limit (the
// line tells how long was waited, waitedBefore, already waited for the
// display elsewhere, included). Nothing when the connection was made; it is
// closed again at once. A server that a client has just left alone starts
// afresh and meanwhile closes new connections without a word, so such a close
// is tried again within limit before it counts as no server.
std::optional<std::string> XDisplayProblem(const std::string &display,
                                           std::chrono::milliseconds limit = XDisplayAnswerLimit,
                                           std::chrono::milliseconds waitedBefore = {});

// The text as one line for the user: line breaks at its end dropped, those
// within turned into spaces.
std::string OneLine(std::string text);

} // namespace fw
