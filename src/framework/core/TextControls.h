#pragma once

#include "framework/core/ClusterTrimmer.h"

#include <QString>
#include <QStringView>

#include <limits>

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

// The text with the two noncharacters that Qt's documents take for the start
// and the end of a frame (U+FDD0, U+FDD1) replaced by U+FFFD, the replacement
// character. A document made of text from outside, plain or formatted,
// would start a new paragraph at each, where a label or a list goes on with
// the line: replaced before anything reads the text, they are characters
// like any other, wherever the text is shown.
QString WithoutFrameBounds(QString text);

// The most characters of one line of text from outside that a window shows,
// about as many as a line holds across a wide screen: a label, a list or
// its layout measure the whole of the text they hold.
constexpr qsizetype MaxLineLength = 300;

// The text as a window shows it: each grapheme cluster with at most
// MaxClusterLength characters, each paragraph broken into lines of at most
// longestLine code units (ClusterTrimmer), and the whole, when it is longer
// than maxLength (UTF-16 code units), cut at the end of a cluster within
// maxLength and followed by "…". Its time grows with maxLength, not with the
// text.
QString Shortened(QStringView text, qsizetype maxLength,
                  qsizetype longestLine = std::numeric_limits<qsizetype>::max());

} // namespace fw
