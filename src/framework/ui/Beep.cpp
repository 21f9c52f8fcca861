/*
 * Sends every beep through the seam's function, or through Qt's system beep when that function is
 * empty.
 */
#include "framework/ui/Beep.h"

#include <QApplication>

namespace fw {

Overridable<std::function<void()>> BeeperSeam;

void Beep()
{
    if (const std::function<void()> &beeper = BeeperSeam.get())
        beeper();
    else
        QApplication::beep();
}

} // namespace fw
