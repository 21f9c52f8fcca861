#pragma once

#include <QLatin1String>

namespace fw {

// The platform's end of line: it joins the lines of a text of several lines
// (a message, the About text, the user guide), and none follows the last one.
inline constexpr QLatin1String EndOfLine("\n");

} // namespace fw
