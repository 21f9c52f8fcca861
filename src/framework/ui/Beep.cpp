#include "framework/ui/Beep.h"

#include <QApplication>

namespace fw {

namespace {
std::function<void()> g_beeper;
} // namespace

void Beep()
{
    if (g_beeper)
        g_beeper();
    else
        QApplication::beep();
}

void SetBeeper(std::function<void()> beeper)
{
    g_beeper = std::move(beeper);
}

} // namespace fw
