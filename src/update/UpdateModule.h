#pragma once

#include <QString>

namespace fw {
class TextInputStream;
class TextOutputStream;
} // namespace fw

// Whether start-up runs an update check.
extern bool CheckAtStart;

// The message when the update service could not be started.
extern QString TxtSparkleInitFailed;
// The message when an update check is asked for without a network.
extern QString TxtNotConnected;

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

// Sets the update texts for AppLanguage: the update menu item, the Preferences
// dialog's update check box and the update messages. Any language other than
// 0, 1 and 2 leaves them as they were.
void SetUpdateTexts();
