#include "app/MainMenuBar.h"
#include "app/recent/OpenDocumentDialog.h"
#include "app/recent/SubMenu.h"
#include "app/recent/WRecents.h"
#include "app/texts/AppTextsModule.h"
#include "game/MW.h"
#include "support/CoreFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <deque>

namespace {

class RecentFilesTest : public CoreFixture
{
protected:
    // Chooses path in the Open command's dialog.
    void open(const QString &path)
    {
        // The path must be queued before the trigger, because the dialog answer is taken from the
        // front of the queue while the command runs.
        chosen.push_back(path);
        MenuOpen()->trigger();
    }

    // Separators become "-", so one list compares the whole layout of a menu, for example
    // {"Alpha:x.bef", "-", "Erase the recent files list"}.
    static QStringList texts(const QList<QAction *> &actions)
    {
        QStringList list;
        for (const QAction *action : actions)
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    }

    // Object names show which items the File menu holds, whatever the current language.
    static QStringList fileMenuNames()
    {
        QStringList names;
        for (const QAction *action : MainMenuBar::instance().menu("FichierMenu")->actions())
            names << action->objectName();
        return names;
    }

    // The entry of a file in the recent-files submenu, by its key.
    static QAction *entry(const QString &key)
    {
        // Entries are matched by their escaped text, so the key "Gamma & Co:x.bef" finds the
        // action whose text is "Gamma && Co:x.bef".
        for (QAction *action : RecentMenuItem->actions()) {
            if (action->text() == EscapeMenuText(key))
                return action;
        }
        // No entry carries this key.
        return nullptr;
    }

    // A command (0 Open, 1 Remove from list) of a file's entry.
    static QAction *command(const QString &key, int index)
    {
        QAction *file = entry(key);
        // Gives nullptr when the key has no entry, and value() gives nullptr when the index is
        // past the entry's commands.
        return file ? file->menu<QMenu *>()->actions().value(index) : nullptr;
    }

    // The erase entry comes last in the submenu, after the separator.
    static QAction *eraseEntry() { return RecentMenuItem->actions().last(); }

    // The submenu lists the files by key, each with its Open and Remove
    // entries, then the erase entry, in the texts given.
    static void expectSubmenu(const QStringList &keys, const QString &open, const QString &remove,
                              const QString &erase)
    {
        // The files are listed in the order of keys, then a separator, then the erase entry.
        EXPECT_EQ(texts(RecentMenuItem->actions()), keys + QStringList({"-", erase}));
        for (const QString &key : keys)
            EXPECT_EQ(texts(entry(key)->menu<QMenu *>()->actions()), QStringList({open, remove}))
                << key.toStdString();
    }

    // The files chosen in the next open dialogs, and the types they offered.
    std::deque<QString> chosen;
    // Each dialog appends its type's name and extensions, for example "MyBinFiles .bef;.ref".
    QStringList offered;

private:
    // Records the offered type first, so that cancelled dialogs are counted too. It then answers
    // with the oldest queued path, or with an empty FolderItem, which the tests treat as a
    // cancelled dialog.
    fw::FolderItem answerOpenDialog(const FileType &type)
    {
        offered.push_back(type.Name + ' ' + type.Extensions);
        if (chosen.empty())
            return fw::FolderItem();
        const QString path = chosen.front();
        chosen.pop_front();
        return fw::FolderItem(path);
    }

    // Holds for the fixture's lifetime and makes English the system language.
    const fw::ScopedOverride<std::optional<QStringList>> m_languages {SystemLanguagesSeam,
                                                                      QStringList {"en"}};
    // The lambda captures this, so the replacement is only valid while the fixture lives, and the
    // override is undone along with it.
    const fw::ScopedOverride<OpenDialogAnswer> m_openDialog {
        OpenDialogSeam, [this](const FileType &type) { return answerOpenDialog(type); }};
};

} // namespace

// Files opened in the order B, A, C are listed in the order of their keys, and a key is
// "folder:file name".
TEST_F(RecentFilesTest, FilesOpenedInTheOrderBACAreListedABCInTheFileMenu)
{
    App &app = openApp();
    // Before any file is opened, the File menu holds no MenuRecent item.
    EXPECT_EQ(fileMenuNames(), QStringList({"MenuOpen", "FilePrtOptions", "FileQuit"}))
        << "the placeholder goes with the first build of an empty list";

    const QString b = makeDocument("Beta/x.bef");
    const QString a = makeDocument("Alpha/x.REF");
    const QString c = makeDocument("Gamma & Co/x.bef");
    open(b);
    open(a);
    open(c);

    // All three dialogs offered the same type, with its extensions in lower case, while the file a
    // ends in ".REF".
    EXPECT_EQ(offered, QStringList(3, "MyBinFiles .bef;.ref"));
    // Each row is "key=path", sorted by key.
    EXPECT_EQ(RecentRows(),
              QStringList({"Alpha:x.REF=" + a, "Beta:x.bef=" + b, "Gamma & Co:x.bef=" + c}));
    EXPECT_EQ(RecentCount, 3);
    EXPECT_EQ(fileMenuNames(),
              QStringList({"MenuOpen", "MenuRecent", "FilePrtOptions", "FileQuit"}));
    // The first build of the item gives it this text; the next SetAppTexts renames it.
    EXPECT_EQ(MenuRecent()->text(), "Open a recent file");
    // The menu shows "&" as written, not as the mark of a shortcut letter.
    EXPECT_EQ(texts(RecentMenuItem->actions()),
              QStringList({"Alpha:x.REF", "Beta:x.bef", "Gamma && Co:x.bef", "-",
                           "Erase the recent files list"}));
    for (const QString key : {"Alpha:x.REF", "Beta:x.bef", "Gamma & Co:x.bef"})
        EXPECT_EQ(texts(entry(key)->menu<QMenu *>()->actions()),
                  QStringList({"Open", "Remove from list"}));
    // The count 3 comes first, then the paths in the listed order a, b, c rather than in the order
    // they were opened.
    EXPECT_EQ(prefsLines().mid(14, 4), QStringList({"3", a, b, c}));

    // The next language setting names the item after the list.
    SetAppTexts();
    EXPECT_EQ(MenuRecent()->text(), "Recent files list");
    // Renaming the item leaves the preferences path as it was.
    EXPECT_EQ(app.PrefFile, prefsFile());
}

// A key that is already listed adds no row but still rewrites the file; a cancelled dialog neither
// adds nor writes.
TEST_F(RecentFilesTest, AKeyAlreadyListedACancelledDialogAndALineBreakAddNothing)
{
    openApp();
    const QString plan = makeDocument("Jobs/plan.bef");
    open(plan);
    const QStringList rows = RecentRows();

    const struct
    {
        const char *name;
        QString path; // empty: the dialog is cancelled
        bool writes;
    } cases[] = {
        {"the same file again", plan, true},
        {"the same names in another place", makeDocument("Old/Jobs/plan.bef"), true},
        {"the same names in other letter case", makeDocument("Old/JOBS/Plan.BEF"), true},
        {"a path with a line break", makeDocument("Jobs/two\nlines.bef"), true},
        {"a cancelled dialog", QString(), false},
    };
    for (const auto &c : cases) {
        // Deleting the file before each case means that its reappearance shows that this case
        // wrote it.
        ASSERT_TRUE(QFile::remove(prefsFile()));
        if (c.path.isEmpty())
            MenuOpen()->trigger();
        else
            open(c.path);
        EXPECT_EQ(RecentRows(), rows) << c.name;
        EXPECT_EQ(QFile::exists(prefsFile()), c.writes) << c.name;
        if (c.writes) {
            // Each rewrite keeps only plan, followed by -1.
            EXPECT_EQ(prefsLines().mid(14, 3), QStringList({"1", plan, "-1"})) << c.name;
        }
    }
    // None of these cases shows a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecentFilesTest, RemoveAndEraseWorkFromTheSubmenusOwnEntries)
{
    openApp();
    const QString a = makeDocument("Alpha/x.bef");
    const QString b = makeDocument("Beta/x.bef");
    const QString c = makeDocument("Gamma/x.bef");
    for (const QString &path : {b, a, c})
        open(path);
    // Set by hand, so the test can check that removing an entry from the menu leaves it alone.
    RecentStoredIndex = 2;

    // Remove Beta by clicking its entry in the open menus.
    QMenu *recent = RecentMenuItem;
    // The menus are popped up for real and clicked with the mouse, as a user would do it, rather
    // than triggered directly.
    recent->popup(QPoint(40, 40));
    QTRY_VERIFY(recent->isVisible());
    QMenu *commands = entry("Beta:x.bef")->menu<QMenu *>();
    commands->popup(QPoint(240, 60));
    QTRY_VERIFY(commands->isVisible());
    // QPointer becomes null when the action is deleted, which lets the test see the moment of
    // deletion.
    QPointer<QAction> remove = commands->actions().at(1);
    QTest::mouseClick(commands, Qt::LeftButton, {}, commands->actionGeometry(remove).center());

    EXPECT_EQ(RecentRows(), QStringList({"Alpha:x.bef=" + a, "Gamma:x.bef=" + c}));
    EXPECT_EQ(RecentStoredIndex, 2) << "removing from the menu keeps the stored index";
    // Count 2, the two paths that remain, then the stored index 2.
    EXPECT_EQ(prefsLines().mid(14, 4), QStringList({"2", a, c, "2"}));
    EXPECT_EQ(texts(RecentMenuItem->actions()),
              QStringList({"Alpha:x.bef", "Gamma:x.bef", "-", "Erase the recent files list"}));
    EXPECT_TRUE(remove) << "the menu that ran the entry is not deleted under it";
    // Running the deferred deletions removes the old entry's menu and its actions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(remove) << "but goes soon after";
    // Rebuilding the menu leaves exactly one MenuRecent action.
    EXPECT_EQ(MainMenuBar::instance().findChildren<QAction *>("MenuRecent").size(), 1);

    // Erase: No keeps everything, Yes empties the list and the menu.
    ASSERT_TRUE(QFile::remove(prefsFile()));
    // Each message box takes its answer from this queue.
    boxes.answers = {fw::MsgNo};
    eraseEntry()->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You really want to delete the list of recent files ?");
    EXPECT_EQ(boxes.shown[0].buttons, 52);
    EXPECT_EQ(boxes.shown[0].title, "Erase the recent files list");
    EXPECT_EQ(RecentCount, 2);
    // The file was deleted above, so its absence shows that No wrote nothing.
    EXPECT_FALSE(QFile::exists(prefsFile())) << "No writes nothing";

    boxes.answers = {fw::MsgYes};
    eraseEntry()->trigger();
    EXPECT_EQ(RecentCount, 0);
    EXPECT_TRUE(RecentRows().isEmpty());
    EXPECT_EQ(fileMenuNames(), QStringList({"MenuOpen", "FilePrtOptions", "FileQuit"}));
    // Yes writes a count of 0, then the stored index 2.
    EXPECT_EQ(prefsLines().mid(14, 2), QStringList({"0", "2"}));
}

TEST_F(RecentFilesTest, RemovingTheLastFileTakesTheItemAway)
{
    openApp();
    open(makeDocument("Alpha/x.bef"));
    // Command 1 is Remove from list.
    command("Alpha:x.bef", 1)->trigger();
    EXPECT_EQ(RecentCount, 0);
    EXPECT_EQ(fileMenuNames(), QStringList({"MenuOpen", "FilePrtOptions", "FileQuit"}));
    // With the last file gone, the whole item is removed and MenuRecent() finds nothing.
    EXPECT_EQ(MenuRecent(), nullptr);
}

TEST_F(RecentFilesTest, EntriesTakeEachNewLanguageAndStillWork)
{
    openApp();
    const QString a = makeDocument("Alpha/x.bef");
    const QString b = makeDocument("Beta/y.bef");
    open(a);
    open(b);
    const QStringList keys = {"Alpha:x.bef", "Beta:y.bef"};

    AppLanguage = 1;
    // Language 1 renames the item and every entry of the submenu.
    SetAppTexts();
    EXPECT_EQ(MenuRecent()->text(), "Liste des fichiers récents");
    expectSubmenu(keys, "Ouvrir", "Retirer de la liste", "Efface la liste des fichiers récents");

    // Command 0 is Open; the box shows the opening message in French, with buttons 0.
    command("Beta:y.bef", 0)->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Ouverture de y.bef");
    EXPECT_EQ(boxes.shown[0].buttons, 0);

    // A language without texts changes none of them.
    AppLanguage = 3;
    SetAppTexts();
    expectSubmenu(keys, "Ouvrir", "Retirer de la liste", "Efface la liste des fichiers récents");

    AppLanguage = 2;
    SetAppTexts();
    expectSubmenu(keys, "Öffnen", "Aus Liste entfernen", "Erase den letzten Dateilisten");
    // Remove still works after the entries have been renamed twice.
    command("Alpha:x.bef", 1)->trigger();
    EXPECT_EQ(RecentRows(), QStringList({"Beta:y.bef=" + b}));
}

TEST_F(RecentFilesTest, FrenchStoredOnAnEnglishSystemGivesAFrenchSubmenuAtStart)
{
    // A run on this English system in which the user chose French.
    App &app = openApp();
    open(makeDocument("Alpha/x.bef"));
    open(makeDocument("Beta/y.bef"));
    AppLanguage = 1;
    // With the automatic language switched off, the stored French is used rather than the system's
    // English.
    LanguageIsAutomatic = false;
    ASSERT_TRUE(app.WritePreferences());
    // The next openApp starts from the preferences that were written here.
    restart();

    openApp();
    EXPECT_EQ(AppLanguage, 1);
    EXPECT_EQ(MenuOpen()->text(), "Ouvrir");
    EXPECT_EQ(MenuRecent()->text(), "Liste des fichiers récents");
    expectSubmenu({"Alpha:x.bef", "Beta:y.bef"}, "Ouvrir", "Retirer de la liste",
                  "Efface la liste des fichiers récents");
}

TEST_F(RecentFilesTest, OpeningAVanishedFileDropsItWithItsMessage)
{
    openApp();
    const QString a = makeDocument("Alpha/x.bef");
    const QString b = makeDocument("Beta/y.bef");
    open(a);
    open(b);
    // Set so the test can see it reset to -1 when the file is dropped.
    RecentStoredIndex = 1;
    ASSERT_TRUE(QFile::remove(a));
    // Deleting the preferences file shows that dropping the file writes it again.
    ASSERT_TRUE(QFile::remove(prefsFile()));

    // Opening a file that no longer exists shows "File not found", removes its row and rewrites
    // the file.
    command("Alpha:x.bef", 0)->trigger();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File not found. (x.bef).");
    EXPECT_EQ(boxes.shown[0].buttons, 0);
    EXPECT_EQ(boxes.shown[0].title, QString());
    EXPECT_EQ(RecentRows(), QStringList({"Beta:y.bef=" + b}));
    EXPECT_EQ(RecentStoredIndex, -1);
    EXPECT_EQ(prefsLines().mid(14, 3), QStringList({"1", b, "-1"}));
    EXPECT_EQ(texts(RecentMenuItem->actions()),
              QStringList({"Beta:y.bef", "-", "Erase the recent files list"}));
}

// The dialog filters on the document's extensions without regard to letter case, and refuses other
// names typed in.
TEST_F(RecentFilesTest, TheOpenDialogOffersOnlyTheDocumentTypeWhateverTheLetterCase)
{
    openApp();
    const QString folder = temp.path() + "/docs/mixed";
    for (const char *name : {"a.bef", "B.REF", "c.txt", "d.Bef", "e.bef.txt"})
        makeDocument(QString("mixed/") + name);

    OpenDocumentDialog dialog(MyBinFiles());
    dialog.setDirectory(folder);
    dialog.show();
    auto *view = dialog.findChild<QListView *>("listView");
    ASSERT_NE(view, nullptr);
    auto listed = [view] {
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // Sorting makes the check independent of the row order the model uses.
        names.sort(Qt::CaseInsensitive);
        return names;
    };
    // QTRY_COMPARE retries, because the list fills in after the dialog is shown.
    QTRY_COMPARE(listed(), QStringList({"a.bef", "B.REF", "d.Bef"}));

    // A name of another type typed in is refused; one of the type is taken.
    auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("c.txt");
    // A name of another type keeps the dialog open.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    name->setText("B.REF");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList({folder + "/B.REF"}));
}

TEST_F(RecentFilesTest, TheRecentFilesWindowStaysHiddenButWorksOnTheSameList)
{
    openApp();
    WRecents &window = WRecents::instance();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Recent files");
    // The window exists from the start, hidden, at a fixed size of 300 by 94.
    EXPECT_EQ(window.size(), QSize(300, 94));

    const QString a = makeDocument("Alpha/x.bef");
    const QString b = makeDocument("Beta/y.bef");
    open(b);
    open(a);
    window.show();
    window.Event_Activate();
    const QRect main = MW::instance().geometry();
    // The window is centred across the main window and sits 48 below its top; for a main window at
    // left 0 and 1440 wide, x is 570.
    EXPECT_EQ(window.pos(), QPoint(main.left() + (main.width() - 300) / 2, main.top() + 48));
    QComboBox *popup = window.PPRecents();
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows << popup->itemText(i);
    // Row 0 is a title row, so list row i is pop-up row i+1.
    EXPECT_EQ(rows, QStringList({"Recent files list", "Alpha:x.bef", "Beta:y.bef"}));
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(window.PBErase()->text(), "Erase the recent files list");

    // The contextual menu offers to erase a file row only.
    QMenu context;
    // The title row gets no contextual menu and returns false.
    EXPECT_FALSE(window.PPRecents_ConstructContextualMenu(&context, 0, 0));
    EXPECT_TRUE(context.actions().isEmpty());
    popup->setCurrentIndex(2);
    EXPECT_TRUE(window.PPRecents_ConstructContextualMenu(&context, 0, 0));
    ASSERT_EQ(context.actions().size(), 1);
    EXPECT_EQ(context.actions()[0]->text(), "Erase this item: Beta:y.bef");
    // The action's data "del" tells it apart as the erase action.
    EXPECT_EQ(context.actions()[0]->data().toString(), "del");

    // Choosing row 2 opens the file of list row 1, and hides the window.
    window.PPRecents_Change();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Ouverture de y.bef");
    EXPECT_FALSE(window.isVisible());

    // The title row opens nothing.
    window.show();
    window.Event_Activate();
    window.PPRecents_Change();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(window.isVisible());

    // Erase: No keeps the window and the list; Yes empties both menus, hides
    // the window and leaves the preferences file as it was.
    window.show();
    // One answer for each of the two clicks that follow, No first.
    boxes.answers = {fw::MsgNo, fw::MsgYes};
    window.PBErase()->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(RecentCount, 2);
    const QByteArray saved = prefsBytes();
    window.PBErase()->click();
    EXPECT_EQ(boxes.shown.back().text, "You really want to delete the list of recent files ?");
    EXPECT_EQ(boxes.shown.back().buttons, 52);
    EXPECT_EQ(RecentCount, 0);
    EXPECT_EQ(fileMenuNames(), QStringList({"MenuOpen", "FilePrtOptions", "FileQuit"}));
    EXPECT_FALSE(window.isVisible());
    // Unlike the submenu's erase, erasing from this window leaves the preferences file byte for
    // byte as it was.
    EXPECT_EQ(prefsBytes(), saved);
}
