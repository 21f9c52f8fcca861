/*
 * Keeps the recent-files list in the main window's hidden list box and mirrors it in the File
 * menu's submenu. In this file every change to the rows sets RecentCount to the row count. Every
 * such change except LoadRecentFiles also rebuilds the submenu through BuildRecentMenu, which
 * drops the old item and builds a new one. SetRecentTexts picks one of three text tables through
 * TextsForLanguage. It pushes that table into the text globals, the menu entries and the
 * recent-files window.
 */
#include "app/recent/RecentFilesModule.h"

#include "app/MainMenuBar.h"
#include "app/recent/SubMenu.h"
#include "app/recent/WRecents.h"
#include "app/texts/AutoLangModule.h"
#include "framework/core/Exceptions.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "game/MW.h"

#include <QAction>
#include <QMenu>
#include <QSet>

// Loops over rows run from 1 to RecentCount, so it must equal the list box's row count after every
// change.
int RecentCount = 0;
const int RecentMenuIndex = 1;
QPointer<QMenu> RecentMenuItem;
// Left to the preferences code; this file only resets it.
int RecentStoredIndex = -1;

QString TxtEraseThisItem;
QString TxtOpenRecentFile;
QString TxtRecentFilesList;
QString TxtEraseRecentList;
QString TxtOpen;
QString TxtRemoveFromList;
QString TxtConfirmEraseRecents;

namespace {

FileType g_myBinFiles;

const QString RecentItemName = QStringLiteral("MenuRecent");

// The File menu, found by its object name; fw::Deref is given that name for the case where the
// menu is missing.
QMenu &FileMenu()
{
    return fw::Deref(MainMenuBar::instance().menu(QStringLiteral("FichierMenu")), "FichierMenu");
}

// One language's texts as views of string literals, so that the tables below can be constexpr.
struct RecentTexts
{
    QStringView ListItem;
    QStringView TxtEraseThisItem;
    QStringView TxtOpenRecentFile;
    QStringView TxtRecentFilesList;
    QStringView TxtEraseRecentList;
    QStringView TxtOpen;
    QStringView TxtRemoveFromList;
    QStringView WindowTitle;
    QStringView TxtConfirmEraseRecents;
};

constexpr RecentTexts English = {
    .ListItem = u"Recent files list",
    .TxtEraseThisItem = u"Erase this item",
    .TxtOpenRecentFile = u"Open a recent file",
    .TxtRecentFilesList = u"Recent files list",
    .TxtEraseRecentList = u"Erase the recent files list",
    .TxtOpen = u"Open",
    .TxtRemoveFromList = u"Remove from list",
    .WindowTitle = u"Recent files",
    .TxtConfirmEraseRecents = u"You really want to delete the list of recent files ?",
};

constexpr RecentTexts French = {
    .ListItem = u"Liste des fichiers récents",
    .TxtEraseThisItem = u"Effacer cet élément",
    .TxtOpenRecentFile = u"Ouvrir un fichier récent",
    .TxtRecentFilesList = u"Liste des fichiers récents",
    .TxtEraseRecentList = u"Efface la liste des fichiers récents",
    .TxtOpen = u"Ouvrir",
    .TxtRemoveFromList = u"Retirer de la liste",
    .WindowTitle = u"Fichiers récents",
    .TxtConfirmEraseRecents = u"Vous voulez vraiment effacer la liste des fichiers récents ?",
};

constexpr RecentTexts German = {
    .ListItem = u"Neueste Dateien Liste",
    .TxtEraseThisItem = u"Erase this item",
    .TxtOpenRecentFile = u"Letzte Datei öffnen",
    .TxtRecentFilesList = u"Neueste Dateien Liste",
    .TxtEraseRecentList = u"Erase den letzten Dateilisten",
    .TxtOpen = u"Öffnen",
    .TxtRemoveFromList = u"Aus Liste entfernen",
    .WindowTitle = u"Zuletzt geöffneten Dateien",
    .TxtConfirmEraseRecents
    = u"Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?",
};

// Gives the entries of the submenu the current texts by their role: a change
// of language does not rebuild the submenu.
void RelabelRecentEntries()
{
    if (!RecentMenuItem)
        return;
    // Entries are matched by role, not by their current text, so the lookup works whatever
    // language built them.
    for (SubMenu *entry : RecentMenuItem->findChildren<SubMenu *>()) {
        switch (entry->role()) {
        case SubMenu::Open:
            entry->setText(TxtOpen);
            break;
        case SubMenu::Remove:
            entry->setText(TxtRemoveFromList);
            break;
        case SubMenu::Erase:
            entry->setText(TxtEraseRecentList);
            break;
        case SubMenu::File:
        case SubMenu::Separator:
            break;
        }
    }
}

// The texts of the language that SetRecentTexts last applied, one of the
// tables above: none before the first call whose language has texts.
const RecentTexts *g_windowTexts = nullptr;

// g_windowTexts is set first so that ApplyWRecentsTexts sees the new title, and the globals are
// set before RelabelRecentEntries, which reads them.
void SetLanguageTexts(const RecentTexts &t)
{
    g_windowTexts = &t;
    if (QAction *item = MenuRecent())
        item->setText(t.ListItem.toString());
    ::TxtEraseThisItem = t.TxtEraseThisItem.toString();
    ::TxtOpenRecentFile = t.TxtOpenRecentFile.toString();
    ::TxtRecentFilesList = t.TxtRecentFilesList.toString();
    ::TxtEraseRecentList = t.TxtEraseRecentList.toString();
    ::TxtOpen = t.TxtOpen.toString();
    ::TxtRemoveFromList = t.TxtRemoveFromList.toString();
    RelabelRecentEntries();
    if (WRecents *recents = fw::ExistingInstance<WRecents>())
        ApplyWRecentsTexts(*recents);
    ::TxtConfirmEraseRecents = t.TxtConfirmEraseRecents.toString();
}

// Takes the item at RecentMenuIndex out of the File menu when it is the
// recent-files item (the design placeholder or an earlier build). It loses
// its name at once, so that nothing finds it any more, and goes when the
// event loop next runs: one of its entries may be the one running now.
void TakeOutRecentItem()
{
    QMenu &fileMenu = FileMenu();
    const QList<QAction *> items = fileMenu.actions();
    // Nothing is taken out when the menu is too short or the item at that place is another
    // command.
    if (items.size() <= RecentMenuIndex)
        return;
    QAction *item = items.at(RecentMenuIndex);
    if (item->objectName() != RecentItemName)
        return;
    fileMenu.removeAction(item);
    item->setObjectName(QString());
    RecentMenuItem = nullptr;
    // For an item built by InsertRecentMenu the action belongs to the submenu, so deleting the
    // submenu takes the action with it.
    if (QMenu *submenu = item->menu<QMenu *>()) {
        submenu->setObjectName(QString());
        submenu->deleteLater();
    } else {
        item->deleteLater();
    }
}

// The preferences file keeps one path per line.
bool HoldsLineBreak(const QString &path)
{
    return path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'));
}

} // namespace

fw::ListBox &Recents()
{
    return fw::Deref(MW::instance().LBRecents(), "LBRecents");
}

void InitFileTypes()
{
    g_myBinFiles.Name = QStringLiteral("MyBinFiles");
    g_myBinFiles.Extensions = QStringLiteral(".bef;.ref");
    g_myBinFiles.MacType = QStringLiteral("KWTZ");
    g_myBinFiles.MacCreator = QStringLiteral("KWTZ");
}

const FileType &MyBinFiles()
{
    return g_myBinFiles;
}

QString EscapeMenuText(const QString &text)
{
    // "Tom & Jerry:save.bef" becomes "Tom && Jerry:save.bef", which the menu shows with one
    // ampersand.
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

QString RecentKeySeparator()
{
    return QStringLiteral(":");
}

QString RecentKey(const fw::FolderItem &file)
{
    // A file save.bef in a folder named Dragon gives "Dragon:save.bef"; two files whose folder
    // names and file names are the same share a key.
    return file.parent().name() + RecentKeySeparator() + file.name();
}

bool IsNotInRecents(const QString &key, int &row)
{
    row = -1;
    fw::ListBox &list = Recents();
    // A linear search over the rows, comparing keys without regard to letter case.
    for (int i = 1; i <= RecentCount; ++i) {
        if (QString::compare(list.Cell(i - 1, 0), key, Qt::CaseInsensitive) == 0) {
            row = i - 1;
            return false;
        }
    }
    return true;
}

void AddRecentFile(const fw::FolderItem &file)
{
    const QString path = file.path();
    // Skipped silently, without even rebuilding the submenu.
    if (HoldsLineBreak(path))
        return;
    const QString key = RecentKey(file);
    int row = -1;
    if (IsNotInRecents(key, row)) {
        fw::ListBox &list = Recents();
        // The new row is last until SortOn reorders it, so its path goes in at RowCount() - 1.
        list.AddRow(key);
        const int added = list.RowCount() - 1;
        list.SetCell(added, 1, path);
        RecentCount = list.RowCount();
        list.SortOn(0);
    }
    // Runs for a key already listed too, so the submenu is rebuilt even when nothing was added.
    BuildRecentMenu();
}

void RemoveRecentFile(const fw::FolderItem &file)
{
    int row = -1;
    // row holds the matching row only when the key is found.
    if (IsNotInRecents(RecentKey(file), row))
        return;
    fw::ListBox &list = Recents();
    list.RemoveRow(row);
    RecentCount = list.RowCount();
    list.SortOn(0);
    RecentStoredIndex = -1;
    BuildRecentMenu();
}

void LoadRecentFiles(const QList<fw::FolderItem> &files)
{
    fw::ListBox &list = Recents();
    // Keys compare without regard to letter case, as in IsNotInRecents.
    QSet<QString> keys;
    // Existing rows seed the set, so a stored file that is already listed is not added twice.
    for (int row = 0; row < list.RowCount(); ++row)
        keys.insert(list.Cell(row, 0).toCaseFolded());
    QList<QStringList> rows;
    for (const fw::FolderItem &file : files) {
        const QString key = RecentKey(file);
        // With case-folded keys, "Dragon:Save.bef" and "dragon:save.BEF" count as one, and only
        // the first file with that key is kept.
        if (!HoldsLineBreak(file.path()) && !keys.contains(key.toCaseFolded())) {
            keys.insert(key.toCaseFolded());
            rows.append({key, file.path()});
        }
    }
    // All new rows go in at once, followed by a single sort and no menu rebuild.
    list.AddRows(rows);
    RecentCount = list.RowCount();
    list.SortOn(0);
}

void InsertRecentMenu(int position)
{
    if (RecentCount <= 0)
        return;
    QMenu &fileMenu = FileMenu();
    auto *item = new QMenu(TxtOpenRecentFile, &fileMenu);
    item->setObjectName(RecentItemName);
    item->menuAction()->setObjectName(RecentItemName);
    RecentMenuItem = item;
    // value() gives nullptr for a position past the end, and inserting before nullptr appends the
    // item at the end of the menu.
    fileMenu.insertAction(fileMenu.actions().value(position), item->menuAction());
}

void BuildRecentMenu()
{
    // The old item goes first, so an emptied list leaves no submenu behind.
    TakeOutRecentItem();
    if (RecentCount == 0)
        return;
    InsertRecentMenu(RecentMenuIndex);
    QMenu &recent = fw::Deref(RecentMenuItem.data(), "RecentMenuItem");
    const fw::ListBox &list = Recents();
    // Each entry's tag is its row + 1, so the first file gets tag 1; SubMenu::Event_Action
    // subtracts 1 to find the row.
    for (int i = 1; i <= RecentCount; ++i) {
        auto *entry = new SubMenu(EscapeMenuText(list.Cell(i - 1, 0)), i, SubMenu::File, &recent);
        auto *commands = new QMenu(&recent);
        commands->addAction(new SubMenu(TxtOpen, i, SubMenu::Open, commands));
        commands->addAction(new SubMenu(TxtRemoveFromList, i, SubMenu::Remove, commands));
        entry->setMenu(commands);
        recent.addAction(entry);
    }
    // Tag 0 marks the entries that stand for no file.
    recent.addAction(new SubMenu(QStringLiteral("-"), 0, SubMenu::Separator, &recent));
    recent.addAction(new SubMenu(TxtEraseRecentList, 0, SubMenu::Erase, &recent));
}

void EraseRecentList()
{
    // Zeroed before the rows go, so BuildRecentMenu only takes the item out.
    RecentCount = 0;
    Recents().DeleteAllRows();
    BuildRecentMenu();
}

void ApplyWRecentsTexts(WRecents &recents)
{
    // Before any language with texts has been applied, the title that the window set itself stays.
    if (g_windowTexts)
        recents.setWindowTitle(g_windowTexts->WindowTitle.toString());
}

void SetRecentTexts()
{
    // A language without a table leaves every text as it was.
    if (const auto *texts = TextsForLanguage(English, French, German))
        SetLanguageTexts(*texts);
}
