/*
 * Beep calls the override function while one is set and otherwise QApplication::beep. The override
 * lives in a function-local static that SetBeepOverride replaces.
 */
#include "framework/Beep.h"

#include <QApplication>

namespace fw {

namespace {

std::function<void()> &beepOverride()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void Beep()
{
    if (beepOverride())
        beepOverride()();
    else
        QApplication::beep();
}

void SetBeepOverride(std::function<void()> beep)
{
    beepOverride() = std::move(beep);
}

} // namespace fw
