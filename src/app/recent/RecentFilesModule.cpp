#include "app/recent/RecentFilesModule.h"

void InitFileTypes() { }

void BuildRecentMenu() { }
