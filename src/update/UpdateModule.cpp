#include "update/UpdateModule.h"

bool CheckAtStart = false;

void InitSparkle()
{
    // No update service on this platform yet: nothing is loaded and the
    // update check menu item stays as the menu bar built it.
}
