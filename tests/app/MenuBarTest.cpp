/*
 * Tests MainMenuBar, a single bar holding four menus whose items are found by object name, through
 * FindMenuItem or per-item accessor functions such as MenuOpen(). The tests check the build order,
 * each item's text and shortcut, and that accessors look items up on every call rather than
 * keeping pointers. They also check that after start-up the Tools menu is hidden and the main
 * window uses the same bar.
 */
#include "app/MainMenuBar.h"
#include "game/MW.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QMenu>

namespace {

using MenuBarTest = AppFixture;

// The names of a menu's items in order; a separator counts as an item.
QStringList itemNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->objectName();
    return names;
}

} // namespace

TEST_F(MenuBarTest, BuildsFourMenusWithNamedItemsDesignTextsAndShortcuts)
{
    MainMenuBar &bar = MainMenuBar::instance();
    // instance() gives the same object on every call.
    EXPECT_EQ(&MainMenuBar::instance(), &bar);

    QStringList menus;
    // The bar's own actions are its menus' actions, which carry the menu names.
    for (const QAction *action : bar.actions())
        menus << action->objectName();
    EXPECT_EQ(menus, QStringList({"FichierMenu", "EditMenu", "MenuTools", "AideMenu"}))
        << "built once, in this order";

    EXPECT_EQ(itemNames(bar.menu("FichierMenu")),
              QStringList({"MenuOpen", "MenuRecent", "FilePrtOptions", "FileQuit"}));
    EXPECT_EQ(itemNames(bar.menu("EditMenu")),
              QStringList({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste",
                           "EditEffacer", "UntitledMenu0", "EditSelectAll"}));
    EXPECT_EQ(itemNames(bar.menu("MenuTools")), QStringList({"MenuShowHideTools"}));
    // No application menu here: Preferences, About and the update check stay in Help.
    EXPECT_EQ(itemNames(bar.menu("AideMenu")),
              QStringList({"AideHelp", "AidePreferences", "UntitledSeparator0", "AideApropos",
                           "MenuCheckUpdate"}));
    // The untitled names in the item lists above are separators, which count as items.
    for (const char *separator : {"UntitledMenu1", "UntitledMenu0", "UntitledSeparator0"})
        EXPECT_TRUE(bar.item(separator)->isSeparator()) << separator;

    const struct
    {
        const char *name;
        QString text;
        // An empty QKeySequence means the item has no shortcut. The texts are those the bar has
        // without startApp or SetAppTexts in this test.
        QKeySequence shortcut;
    } items[] = {
        {"FichierMenu", "&Fichier", {}},
        {"MenuOpen", "Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"MenuRecent", "Sans_titre", {}},
        {"FilePrtOptions", "Mise en page...", {}},
        {"FileQuit", "Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"EditMenu", "Édition", {}},
        {"EditUndo", "Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"EditCut", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"EditCopy", "&Copier", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"EditPaste", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"EditEffacer", "Effacer", {}},
        {"EditSelectAll", "Tout Sélectionner", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"MenuTools", "Tools", {}},
        {"MenuShowHideTools", "Show tools", {}},
        {"AideMenu", "Aide", {}},
        {"AideHelp", "Aide de Trevanquist...", QKeySequence(Qt::Key_F1)},
        {"AidePreferences", "Préférences...", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"AideApropos", "À propos...", QKeySequence(Qt::CTRL | Qt::Key_Colon)},
        {"MenuCheckUpdate", "Check Update", QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
    };
    for (const auto &item : items) {
        const QAction *action = FindMenuItem(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.text) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        // Every listed item starts visible and enabled. Hiding Tools happens only at start-up, as
        // the last test checks.
        EXPECT_TRUE(action->isVisible()) << item.name;
        EXPECT_TRUE(action->isEnabled()) << item.name;
    }
}

TEST_F(MenuBarTest, AccessorsFindItemsByNameAndGiveNoneForAnUnknownName)
{
    MainMenuBar &bar = MainMenuBar::instance();
    // Each pair ties an accessor function to the object name it must find.
    const std::pair<QAction *(*)(), const char *> accessors[] = {
        {FichierMenu, "FichierMenu"},
        {MenuOpen, "MenuOpen"},
        {MenuRecent, "MenuRecent"},
        {FilePrtOptions, "FilePrtOptions"},
        {EditMenu, "EditMenu"},
        {EditUndo, "EditUndo"},
        {EditCut, "EditCut"},
        {EditCopy, "EditCopy"},
        {EditPaste, "EditPaste"},
        {EditEffacer, "EditEffacer"},
        {EditSelectAll, "EditSelectAll"},
        {MenuTools, "MenuTools"},
        {MenuShowHideTools, "MenuShowHideTools"},
        {AideMenu, "AideMenu"},
        {AideHelp, "AideHelp"},
        {AidePreferences, "AidePreferences"},
        {AideApropos, "AideApropos"},
        {MenuCheckUpdate, "MenuCheckUpdate"},
    };
    for (const auto &[accessor, name] : accessors) {
        QAction *item = accessor();
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->objectName(), name);
        // The accessor and FindMenuItem must give the same pointer.
        EXPECT_EQ(item, FindMenuItem(name));
    }
    // A menu is found as its menu action, whose text is the menu's title.
    EXPECT_EQ(FichierMenu(), bar.menu("FichierMenu")->menuAction());
    // Setting the menu action's text renames the menu's title, so the accessor gives the live
    // action.
    FichierMenu()->setText("File");
    EXPECT_EQ(bar.menu("FichierMenu")->title(), "File");

    // An unknown or empty name gives null.
    EXPECT_EQ(FindMenuItem("NoSuchItem"), nullptr);
    EXPECT_EQ(FindMenuItem(QString()), nullptr);

    // Items come and go: the accessor finds what the bar holds now.
    delete MenuRecent();
    EXPECT_EQ(MenuRecent(), nullptr);
    auto *recent = new QMenu("Recent", bar.menu("FichierMenu"));
    recent->menuAction()->setObjectName("MenuRecent");
    bar.menu("FichierMenu")->insertMenu(FilePrtOptions(), recent);
    EXPECT_EQ(MenuRecent(), recent->menuAction());
}

TEST_F(MenuBarTest, AfterStartUpToolsIsHiddenAndTheMainWindowShowsTheSameBar)
{
    useTestResources();
    openApp();
    // After start-up the Tools menu and its item are hidden, while the Help items stay visible.
    EXPECT_FALSE(MenuTools()->isVisible());
    EXPECT_FALSE(MenuShowHideTools()->isVisible());
    EXPECT_TRUE(MenuCheckUpdate()->isVisible());
    EXPECT_TRUE(AidePreferences()->isVisible());
    EXPECT_TRUE(AideApropos()->isVisible());
    EXPECT_EQ(MW::instance().menuBar(), &MainMenuBar::instance());
}
