#pragma once

#include "framework/io/FolderItem.h"
#include "update/UpdateTexts.h"

#include <QString>

#include <memory>

class TSUUpdater;

namespace fw {
class TextInputStream;
class TextOutputStream;
} // namespace fw

// Whether start-up runs an interactive update check.
extern bool CheckAtStart;
// Whether the software-update framework was loaded at start-up; true only
// once Updater holds the updater.
extern bool SparkleLoaded;
// The one updater, from a successful InitSparkle to the end of the run.
extern std::unique_ptr<TSUUpdater> Updater;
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

// The update service's start-up: loads the software-update framework from
// the folder "Sparkle.framework" beside the executable and creates the
// updater, which runs an interactive check when CheckAtStart is on; then the
// update menu item is shown. A folder that cannot be loaded is reported
// ("Nil folder item" when the executable's folder is unknown, else
// TxtSparkleInitFailed); an error of the framework shows its message.
void InitSparkle();
// Releases the updater at exit.
void ReleaseUpdater();

// The two lines of the preferences file that carry CheckAtStart: a key line,
// whose text is ignored, then "true" or "false". Any letter case of "true"
// counts as true; every other text, an empty line included, as false.
void ReadCheckAtStart(fw::TextInputStream &stream);
void WriteCheckAtStart(fw::TextOutputStream &stream);

// Checks for an update: without a network it says TxtNotConnected; with one
// it starts the updater's check (interactive: with the updater's windows),
// or, when the framework was not loaded, refreshes the network information
// and says TxtSparkleInitFailed. An error of the framework shows its message.
void DoCheckUpdate(bool interactive);
// The update menu item's command: DoCheckUpdate(true).
void DoCheckUpdateFromMenu();
