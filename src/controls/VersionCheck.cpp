/*
 * Turns "a.b.c" version strings into comparable numbers and shows an information note box when a
 * component's own version falls below the current one. A malformed string also shows a note and
 * counts as 0.
 */
#include "controls/VersionCheck.h"

#include "framework/core/Conversions.h"
#include "framework/core/EndOfLine.h"
#include "framework/ui/MessageBox.h"

#include <QStringList>

namespace {

// Both note boxes use an OK button with the information icon.
constexpr int NoteBox = fw::MsgButtonsOk + fw::MsgIconInformation;

} // namespace

int VersionToInteger(const QString &version)
{
    const QStringList fields = version.split(QLatin1Char('.'));
    if (fields.size() != 3) {
        fw::MsgBox(QStringLiteral("This version string: ") + version
                       + QStringLiteral(" is not correctly formated"),
                   NoteBox);
        // Returning 0 makes a malformed own version fall below any well-formed current one. For
        // example, own "1.2" gives 0 against "2.0.5", which gives 205, so a warning follows.
        return 0;
    }
    const double number = (fw::Val(fields[0]) * 100 + fw::Val(fields[1]) * 10) + fw::Val(fields[2]);
    return fw::RealToInt(number);
}

void CheckComponentVersion(const QString &ownVersion, const QString &currentVersion,
                           const QString &prefix)
{
    const int own = VersionToInteger(ownVersion);
    const int current = VersionToInteger(currentVersion);
    // An equal or higher own version passes silently: "2.0.5" against "2.0.5" compares 205 with
    // 205 and shows no box.
    if (own < current)
        fw::MsgBox(QStringLiteral("Warning !") + fw::EndOfLine + prefix + ownVersion
                       + QStringLiteral(") is not current version: (") + currentVersion
                       + QStringLiteral(")."),
                   NoteBox);
}
