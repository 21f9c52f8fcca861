#pragma once

#include "framework/DisplayCheck.h"

#include <chrono>

namespace fw {

// Qt aborts the program when no platform plug-in starts, and waits for ever
// on an X server that never answers. Between these two calls, around the
// making of the QApplication, such an end prints one line instead and exits
// with status 1; Qt's other messages of that time are held back and given out
// by EndPlatformStart.
//
// When Qt is to connect to the X display at DISPLAY (XDisplayToConnect), the
// line is XDisplayProblem's, found only once Qt has failed; when that finds
// nothing, or for any other platform, it is "<program>: no display available
// (<Qt's reason>)". Nothing of this asks the server anything while all goes
// well. A start on the X display that is not over within limit has the
// server asked, within XDisplayProbeLimit: when it does not answer (or has
// another problem), the program ends with XDisplayProblem's line; when it
// answers, the start is held by something else and goes on.
inline constexpr std::chrono::milliseconds XDisplayProbeLimit {1000};

void BeginPlatformStart(const char *program, std::chrono::milliseconds limit = XDisplayAnswerLimit);
void EndPlatformStart();

} // namespace fw
