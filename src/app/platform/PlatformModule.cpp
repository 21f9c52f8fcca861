#include "app/platform/PlatformModule.h"

void EnableFullScreen(QWidget *, bool) { }

double GetBackingScaleFactor()
{
    return 1.0;
}
