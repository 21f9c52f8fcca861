#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace fw {

// How long an X server may take to accept the program's connection.
inline constexpr std::chrono::milliseconds XDisplayAnswerLimit {5000};

// What keeps the program from opening its windows, as one line for the user;
// nothing when a display is there. A platform chosen with QT_QPA_PLATFORM is
// taken as it is; otherwise a Wayland compositor must listen at
// WAYLAND_DISPLAY or the X server at DISPLAY must accept a connection.
std::optional<std::string> DisplayProblem();

// Connects to the X display of that name with libxcb, as Qt does, and says
// in one line why that failed: no server there, a refusal in the server's own
// words, a screen the server does not have, or no answer within limit.
// Nothing when the connection was made; it stays open until EndPlatformStart,
// since an X server left without clients starts afresh and would turn Qt
// away meanwhile.
std::optional<std::string> XDisplayProblem(const std::string &display,
                                           std::chrono::milliseconds limit = XDisplayAnswerLimit);

// Qt aborts the program when no platform plug-in starts. Between these two
// calls, around the making of the QApplication, such an end prints one line
// instead, "<program>: no display available (<Qt's reason>)", and exits with
// status 1; Qt's other messages of that time are held back and given out by
// EndPlatformStart, which also closes the display check's connection.
void BeginPlatformStart(const char *program);
void EndPlatformStart();

} // namespace fw
