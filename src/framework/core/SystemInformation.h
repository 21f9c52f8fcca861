#pragma once

#include <QString>

// The operating system's name and version, as the system describes itself.
namespace fw {

// For example "Debian GNU/Linux 12 (bookworm)".
QString OSName();
// The running system's kernel and its version, for example "linux 6.1.0-18-amd64".
QString OSVersionString();

} // namespace fw
