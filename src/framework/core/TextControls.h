#pragma once

#include <QString>

namespace fw {

// Whether a character is one that text from outside must not carry, as it
// stands, into a file name or a line of the log: it shows nothing itself but
// breaks the line or changes the order in which the text around it shows, so
// that "x" U+202E "gpj.sh" reads as a picture. These are the control
// characters (C0, DEL, C1), the line and paragraph separators (U+2028,
// U+2029) and the bidirectional controls (embeddings and overrides U+202A to
// U+202E, isolates U+2066 to U+2069, and the marks U+200E, U+200F, U+061C).
bool IsTextControl(char32_t c);

// The text without the characters of IsTextControl, so that it shows as it
// reads wherever it is put: in a file name, or on a line of a window.
QString WithoutTextControls(QString text);

} // namespace fw
