#pragma once

#include <QString>

class AboutDlg;
class PrefsDlg;

// Height of push buttons, labels and pop-ups: 0 until the first SetAppTexts, then 20.
extern int StdControlHeight;

// The values a message box returns for the button pressed; 0 until the first
// SetAppTexts.
extern int MsgResultOk;
extern int MsgResultCancel;
extern int MsgResultAbort;
extern int MsgResultRetry;
extern int MsgResultIgnore;
extern int MsgResultYes;
extern int MsgResultNo;

// The About box's links and notice line (the same in every language).
extern QString WebSiteURL;
extern QString MailtoLink;
extern QString TxtCopyright;

// Texts in the interface language: empty until the first SetAppTexts whose
// language has texts.
extern QString TxtAbout;
extern QString TxtPreferences;
extern QString TxtScreenCalibration;
extern QString TxtMm;
extern QString TxtInches;
extern QString TxtLangageChoice;
extern QString TxtVersion;
extern QString TxtLocalIP;
extern QString TxtForUpdates;
extern QString TxtAboutText;
extern QString TxtErrDestNotExist;
extern QString TxtErrFileNotFound;
extern QString TxtErrAccessDenied;
extern QString TxtErrOutOfMemory;
extern QString TxtErrFileInUse;
extern QString TxtErrInvalidName;
extern QString TxtWarning;
extern QString TxtReadError;
extern QString TxtErrUnknownIO;
extern QString TxtOk;
extern QString TxtCancel;
extern QString TxtErrReadWrite;
extern QString TxtFatalError;
// The rows of the language pop-up.
extern QString TxtAutomatic;
extern QString TxtEnglish;
extern QString TxtFrench;
extern QString TxtGerman;

// Gives the application its words in AppLanguage: Qt's own texts (buttons,
// Qt's dialogs, key names), the menus, the texts above, and the About box's
// mail labels and the Preferences dialog's buttons when those windows exist
// (they take the texts themselves when made), then runs the update,
// recent-files and game text setters. A language other than 0, 1 and 2
// leaves every text as it was; the steps that do not depend on the language
// run whatever it is.
void SetAppTexts();

// The About box's mail labels as the last SetAppTexts left them: the author's
// name, and the line above it in the last language that had texts. Nothing
// before the first SetAppTexts.
void ApplyAboutDlgMailTexts(AboutDlg &about);
// The Preferences dialog's OK and Cancel captions, TxtOk and TxtCancel.
// Nothing before the first SetAppTexts.
void ApplyPrefsDlgButtonTexts(PrefsDlg &prefs);
