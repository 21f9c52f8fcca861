#pragma once

#include "framework/FolderItem.h"
#include "update/UpdateTexts.h"

#include <QString>

namespace fw {
class TextInputStream;
class TextOutputStream;
} // namespace fw

// Whether start-up runs an interactive update check.
extern bool CheckAtStart;
// Whether the software-update framework was loaded at start-up.
extern bool SparkleLoaded;
// The product's folder on the maker's web site; SetAppTexts sets it.
extern QString UpdateBaseURL;

// The description-page route: the update dialog's visibility, and the address,
// file, name and extension of the download window's download. Nothing assigns
// the address, name and extension, so they stay empty.
extern bool UpdateDialogVisible;
extern QString DownloadURL;
extern fw::FolderItem DownloadFile;
extern QString DownloadFileName;
extern QString DownloadExtension;

// Prepares the update service at start-up.
void InitSparkle();

// The two lines of the preferences file that carry CheckAtStart: a key line,
// whose text is ignored, then "true" or "false". Any letter case of "true"
// counts as true; every other text, an empty line included, as false.
void ReadCheckAtStart(fw::TextInputStream &stream);
void WriteCheckAtStart(fw::TextOutputStream &stream);

// Checks for an update. Without a network it says so; with one, it refreshes
// the network information and reports that the update service is not there.
void DoCheckUpdate(bool interactive);
// The update menu item's command.
void DoCheckUpdateFromMenu();
