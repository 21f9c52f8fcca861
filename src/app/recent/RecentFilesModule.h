#pragma once

#include "app/recent/FileType.h"
#include "framework/io/FolderItem.h"

#include <QList>
#include <QPointer>
#include <QString>

class QMenu;
class WRecents;
namespace fw {
class ListBox;
}

// The recent-files list. Its store is the main window's hidden two-column
// list MW.LBRecents: column 0 the key (parent folder's name, ":", file name),
// column 1 the absolute path. Keys are unique without regard to letter case,
// rows are sorted by key, and there is no maximum. The File menu shows the
// list as a submenu at RecentMenuIndex while it is not empty.

// The recent-files store, MW.LBRecents.
fw::ListBox &Recents();

// The number of rows of MW.LBRecents.
extern int RecentCount;
// Where the recent-files item stands in the File menu: right after Open.
extern const int RecentMenuIndex;
// The recent-files item inserted by the last build of the submenu.
extern QPointer<QMenu> RecentMenuItem;
// A number that the preferences file carries; RemoveRecentFile sets it to -1.
extern int RecentStoredIndex;

// Texts in the interface language, set by SetRecentTexts.
extern QString TxtEraseThisItem;
extern QString TxtOpenRecentFile;
extern QString TxtRecentFilesList;
extern QString TxtEraseRecentList;
extern QString TxtOpen;
extern QString TxtRemoveFromList;
extern QString TxtConfirmEraseRecents;

// Defines the program's document file type.
void InitFileTypes();
// The document file type "MyBinFiles" (".bef;.ref").
const FileType &MyBinFiles();

// The text between the folder's name and the file's name in a key: ":".
QString RecentKeySeparator();
// The key of a file: its parent folder's name, ":", its name.
QString RecentKey(const fw::FolderItem &file);

// True when no row has the key (letter case ignored); otherwise false, with
// the row (from 0) in row, which is -1 when the key is new.
bool IsNotInRecents(const QString &key, int &row);
// Adds the file when its key is new and sorts the list; rebuilds the
// submenu in every case. A path holding a line break is not added: the
// preferences file keeps one path per line.
void AddRecentFile(const fw::FolderItem &file);
// Removes the row with the file's key, if any: sorts, sets RecentStoredIndex
// to -1 and rebuilds the submenu.
void RemoveRecentFile(const fw::FolderItem &file);
// Adds the files whose keys are new, the first of equal keys winning, as
// AddRecentFile does one by one, but sorts the list once and leaves the
// submenu to the next BuildRecentMenu: for the stored files at start-up.
void LoadRecentFiles(const QList<fw::FolderItem> &files);

// A text as a menu shows it as written: a menu takes "&" for the mark of a
// shortcut letter, so it is doubled.
QString EscapeMenuText(const QString &text);

// Inserts a new, empty recent-files item into the File menu at position
// when the list is not empty.
void InsertRecentMenu(int position);
// Rebuilds the File menu's recent-files submenu from the list: one entry per
// file with Open and Remove from list, a separator, and Erase the list. The
// previous item is taken out of the menu at once and deleted later, so that
// an entry of it may be running this.
void BuildRecentMenu();
// Empties the list and rebuilds the submenu, which takes the recent-files
// item out of the File menu. The preferences file is left as it is.
void EraseRecentList();

// Sets the texts above, the recent-files item's text, the texts of the
// submenu's entries (by their role) and, when the window exists, the
// recent-files window's title for AppLanguage; nothing for any other language.
void SetRecentTexts();
// The recent-files window's title in the last language SetRecentTexts applied
// that had texts; nothing before.
void ApplyWRecentsTexts(WRecents &recents);
