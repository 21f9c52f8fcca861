#pragma once

#include <QString>

// Whether start-up runs an update check.
extern bool CheckAtStart;

// The message when the update service could not be started.
extern QString TxtSparkleInitFailed;

// Prepares the update service at start-up.
void InitSparkle();

// Sets the update texts for AppLanguage: the update menu item, the Preferences
// dialog's update check box and the update messages. Any language other than
// 0, 1 and 2 leaves them as they were.
void SetUpdateTexts();
