#pragma once

#include <QString>

class PrefsDlg;
class UpdateDlg;
class WEventLog;
class WLoadUpdate;

// The update module's texts in the interface language: empty until the first
// SetUpdateTexts whose language has texts. Two of them hold the characters "@"
// and "#" as part of the text.
extern QString TxtSparkleInitFailed;
extern QString TxtNotConnected;
extern QString TxtSearchingUpdates;
extern QString TxtResearchAt;
extern QString TxtUnsuccessfulContinue;
extern QString TxtDescriptionFile;
extern QString TxtWasNotFound;
extern QString TxtVersionNumbers;
extern QString TxtNotWellFormatted;
extern QString TxtOr;
extern QString TxtDownloadFailed;
extern QString TxtDownloadSucceeded;
extern QString TxtYourApplication;
extern QString TxtIsUpToDate;
extern QString TxtNewerVersion;
extern QString TxtVersionOf;
extern QString TxtWishUpdate;
extern QString TxtCompressionFailed;
extern QString TxtNotFound;
extern QString TxtUnzipInstructions;
extern QString TxtNeedWebKitGtk;
extern QString TxtWillDownload;
extern QString TxtLinkBlocked;
extern QString TxtDownloadedToDesktop;

// Sets the texts above for AppLanguage, the update menu item's text, and the
// update texts of the windows that exist: the Preferences dialog's update
// check box, the event-log window's title, and the titles and captions of the
// download window and the update dialog. A window not made yet takes them
// itself when made. A language other than 0, 1 and 2 leaves every text as it
// was.
void SetUpdateTexts();

// A window's update texts in the last language SetUpdateTexts applied that had
// texts; nothing before.
void ApplyWLoadUpdateTexts(WLoadUpdate &download);
void ApplyPrefsDlgUpdateTexts(PrefsDlg &prefs);
void ApplyUpdateDlgTexts(UpdateDlg &dialog);
void ApplyWEventLogTexts(WEventLog &log);
