#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace fw {
class TextInputStream;
class TextOutputStream;
} // namespace fw

// The values of the preferences file, as the file carries them.
struct PrefsValues
{
    int version = 0;
    double longueur = 0.0;
    int unit = 0;
    int language = 0;
    int orientation = 0;
    int top = 0;
    int left = 0;
    // The count line, and the path lines that follow it: as many as the count
    // says, fewer when the file ends first.
    int recentCount = 0;
    QStringList recentPaths;
    // Lines that only later layout versions carry.
    std::optional<int> storedIndex; // version 4 on
    std::optional<bool> automaticLanguage; // version 3 on
    std::optional<int> nbrPictures; // version 5 on
};

// The line layout of the preferences file: one value per line in a fixed
// order, most of them after a key line that is written but never compared
// when reading, so that only positions count. The two update lines go
// through ReadCheckAtStart and WriteCheckAtStart, which read and write
// CheckAtStart.
class PrefsLayout
{
public:
    // The layout version that Write produces.
    static constexpr int CurrentVersion = 5;
    // The largest file taken for a preferences file: thousands of recent
    // files fill a few hundred kilobytes.
    static constexpr qint64 MaxFileSize = 1 << 20;

    // Reads a whole file. A line past the end reads as the empty text, which
    // counts as 0 (false for the flags). Only the reference length depends on
    // the locale; it is read with either decimal mark.
    static PrefsValues Read(fw::TextInputStream &in, const QLocale &locale = QLocale());

    // Writes the current layout; values.version goes into the version line and
    // recentPaths gives the count and the path lines.
    static void Write(fw::TextOutputStream &out, const PrefsValues &values,
                      const QLocale &locale = QLocale());

    // The reference length as the file carries it: "###.00000" with the
    // locale's decimal mark.
    static QString FormatLength(double length, const QLocale &locale = QLocale());
};
