/*
 * Full-screen support and small display helpers built on the current platform bridge. Presentation
 * options go to the system at most once per run, and FullScreenPresentationSet records that they
 * were accepted. Window behaviours are set on every EnableFullScreen call. Both happen only when
 * the version query answers 0x1070 or more. Errors from the bridge are swallowed, so callers never
 * see them.
 */
#include "app/platform/PlatformModule.h"

#include "app/platform/PlatformBridge.h"
#include "framework/core/Exceptions.h"
#include "game/MW.h"

#include <algorithm>
#include <string>

bool FullScreenPresentationSet = false;

bool IsSystem107OrLater()
{
    // Stays 0 when the system has no version query, which makes the answer false.
    int version = 0;
    CurrentPlatformBridge().SystemVersion(version);
    return version >= FullScreenSystemVersion;
}

void SetFullScreenPresentation()
{
    if (!IsSystem107OrLater() || FullScreenPresentationSet)
        return;
    try {
        // A false return, meaning no application object yet, leaves the flag unset so a later call
        // tries again.
        if (CurrentPlatformBridge().SetPresentationOptions(FullScreenPresentationOption))
            FullScreenPresentationSet = true;
    } catch (const fw::RuntimeException &) {
        // Dropped: the next call tries again.
    }
}

void EnableFullScreen(QWidget *window, bool primary)
{
    if (!FullScreenPresentationSet)
        SetFullScreenPresentation();
    if (!IsSystem107OrLater())
        return;
    try {
        QWidget &native = fw::Deref(window, "window");
        CurrentPlatformBridge().SetCollectionBehavior(
            native, primary ? FullScreenPrimaryBehavior : FullScreenAuxiliaryBehavior);
    } catch (const fw::RuntimeException &) {
        // Dropped without a message.
    }
}

float GetBackingScaleFactor()
{
    try {
        return static_cast<float>(CurrentPlatformBridge().BackingScaleFactor(MW::instance()));
    } catch (const PlatformException &) {
        return 1.0f;
    }
}

QString GroupThousands(const QString &text)
{
    // Characters, not UTF-16 units: a character outside the basic plane counts once.
    const QList<uint> characters = text.toUcs4();
    const qsizetype n = characters.size();
    // Built from the last character to the first, then turned round.
    std::u32string reversed;
    reversed.reserve(n + n / 3);
    qsizetype k = 1;
    // k counts characters from the end, 1 for the last, and a blank goes before every fourth,
    // seventh and so on; for "1234567" k is 4 at "4" and 7 at "1", giving "765 432 1" before the
    // reversal.
    for (qsizetype i = n - 1; i >= 0; --i, ++k) {
        if (k % 3 == 1 && i != n - 1)
            reversed += U' ';
        reversed += char32_t(characters[i]);
    }
    std::reverse(reversed.begin(), reversed.end());
    return QString::fromUcs4(reversed.data(), reversed.size());
}
