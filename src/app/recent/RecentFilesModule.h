#pragma once

// Defines the program's document file type.
void InitFileTypes();
// Rebuilds the File menu's recent-files submenu from the list.
void BuildRecentMenu();
