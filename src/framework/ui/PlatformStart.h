#pragma once

#include "framework/core/Overridable.h"

#include <QtGlobal>

#include <optional>
#include <string>

namespace fw {

// What keeps the program from opening its windows as far as the environment
// and the command line tell before Qt starts, as one line for the user;
// nothing otherwise. A platform chosen with QT_QPA_PLATFORM or with Qt's
// option -platform NAME (or -platform=NAME) is taken as it is; otherwise
// DISPLAY or WAYLAND_DISPLAY must name a display.
std::optional<std::string> DisplayProblem(int argc, const char *const *argv);

// Qt aborts the program when no platform plug-in starts. Between these two
// calls, around the making of the QApplication, Qt's fatal message ends the
// program instead with the one line
// "<program>: no display available (<Qt's reason>)" and exit status 1; Qt's
// reason is what it warned of meanwhile, or else the first line of its fatal
// message. Every message goes on to the handler that was in force before, and
// the standard error stream is left as it is.
void BeginPlatformStart(const char *program);
void EndPlatformStart();

// How the start puts a message handler in force and learns the one it
// replaces; nullptr stands for Qt's qInstallMessageHandler.
using MessageHandlerInstaller = QtMessageHandler (*)(QtMessageHandler);
extern Overridable<MessageHandlerInstaller> MessageHandlerInstallerSeam;

} // namespace fw
