/*
 * Builds the program's one menu bar on first use and lets the rest of the program find each menu
 * and item by the objectName it is given here. instance() creates the bar and adds it to the
 * window registry, and the constructor fills File, Edit, Tools and Help in that order.
 * addNamedItem and addSeparator find their parent menu by name, so a menu must be added before its
 * items. Each free accessor goes through FindMenuItem and so through instance(), so calling any of
 * them before the bar exists builds it.
 */
#include "app/MainMenuBar.h"

#include "framework/ui/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
// QPointer turns null when the bar is deleted, so a later instance() builds and registers a fresh
// bar instead of returning a dangling reference.
QPointer<MainMenuBar> g_menuBar;
}

MainMenuBar &MainMenuBar::instance()
{
    if (!g_menuBar) {
        // The bar is built here with no parent, and it is added to the registry only on this first
        // build, not on every call.
        g_menuBar = new MainMenuBar;
        fw::WindowRegistry::add(g_menuBar);
    }
    return *g_menuBar;
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // Each addNamedMenu appends, so the order of these four calls is the order of the menus in the
    // bar.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

QMenu *MainMenuBar::addNamedMenu(const QString &name, const QString &text)
{
    auto *menu = new QMenu(text, this);
    menu->setObjectName(name);
    // The menu action gets the menu's own name so that item(), which searches for QActions, also
    // finds whole menus; FichierMenu(), EditMenu(), MenuTools() and AideMenu() rely on this.
    menu->menuAction()->setObjectName(name);
    addMenu(menu);
    return menu;
}

QAction *MainMenuBar::addNamedItem(const QString &menuName, const QString &name,
                                   const QString &text, const QString &shortcut)
{
    // A menu of this name must already have been added: menu() gives nullptr for an unknown name,
    // and the lines below use the result without a check.
    QMenu *parent = menu(menuName);
    // The item is parented to its menu rather than to the bar; findChild searches recursively by
    // default, so item() still reaches it.
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    // NoRole stops Qt from moving items such as Preferences, About or Quit into a platform
    // application menu because of their text, so each item stays in the menu it is added to.
    action->setMenuRole(QAction::NoRole);
    // An empty shortcut leaves the item with no key binding, as for MenuRecent, FilePrtOptions and
    // EditEffacer.
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    parent->addAction(action);
    return action;
}

void MainMenuBar::addSeparator(const QString &menuName, const QString &name)
{
    QMenu *parent = menu(menuName);
    QAction *separator = parent->addSeparator();
    // The separator is itself an action, so giving it a name lets item() find it like any other
    // entry.
    separator->setObjectName(name);
}

// File
void MainMenuBar::Untitled0()
{
    addNamedMenu(QStringLiteral("FichierMenu"), QStringLiteral("&Fichier"));
    addNamedItem(QStringLiteral("FichierMenu"), QStringLiteral("MenuOpen"), QStringLiteral("Open"),
                 QStringLiteral("Ctrl+O"));
    addNamedItem(QStringLiteral("FichierMenu"), QStringLiteral("MenuRecent"),
                 QStringLiteral("Sans_titre"), QString());
    addNamedItem(QStringLiteral("FichierMenu"), QStringLiteral("FilePrtOptions"),
                 QStringLiteral("Mise en page..."), QString());
    addNamedItem(QStringLiteral("FichierMenu"), QStringLiteral("FileQuit"),
                 QStringLiteral("Quitter"), QStringLiteral("Ctrl+Q"));
}

// Edit
void MainMenuBar::Untitled1()
{
    const QString edit = QStringLiteral("EditMenu");
    addNamedMenu(edit, QStringLiteral("Édition"));
    addNamedItem(edit, QStringLiteral("EditUndo"), QStringLiteral("Annuler"),
                 QStringLiteral("Ctrl+Z"));
    addSeparator(edit, QStringLiteral("UntitledMenu1"));
    addNamedItem(edit, QStringLiteral("EditCut"), QStringLiteral("Couper"),
                 QStringLiteral("Ctrl+X"));
    addNamedItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copier"),
                 QStringLiteral("Ctrl+C"));
    addNamedItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Coller"),
                 QStringLiteral("Ctrl+V"));
    addNamedItem(edit, QStringLiteral("EditEffacer"), QStringLiteral("Effacer"), QString());
    addSeparator(edit, QStringLiteral("UntitledMenu0"));
    addNamedItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Tout Sélectionner"),
                 QStringLiteral("Ctrl+A"));
}

// Tools
void MainMenuBar::Untitled2()
{
    addNamedMenu(QStringLiteral("MenuTools"), QStringLiteral("Tools"));
    addNamedItem(QStringLiteral("MenuTools"), QStringLiteral("MenuShowHideTools"),
                 QStringLiteral("Show tools"), QString());
}

// Help. On Linux there is no application menu: Preferences, About and the
// update check stay here.
void MainMenuBar::Untitled3()
{
    const QString help = QStringLiteral("AideMenu");
    addNamedMenu(help, QStringLiteral("Aide"));
    addNamedItem(help, QStringLiteral("AideHelp"), QStringLiteral("Aide de Trevanquist..."),
                 QStringLiteral("F1"));
    addNamedItem(help, QStringLiteral("AidePreferences"), QStringLiteral("Préférences..."),
                 QStringLiteral("Ctrl+,"));
    addSeparator(help, QStringLiteral("UntitledSeparator0"));
    addNamedItem(help, QStringLiteral("AideApropos"), QStringLiteral("À propos..."),
                 QStringLiteral("Ctrl+:"));
    addNamedItem(help, QStringLiteral("MenuCheckUpdate"), QStringLiteral("Check Update"),
                 QStringLiteral("Ctrl+;"));
}

QAction *MainMenuBar::item(const QString &name) const
{
    // findChild treats an empty name as matching every object, so without this check the first
    // unnamed action would be returned.
    if (name.isEmpty())
        return nullptr;
    return findChild<QAction *>(name);
}

QMenu *MainMenuBar::menu(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    return findChild<QMenu *>(name);
}

// Calls instance(), so asking for any item before the bar exists builds the whole bar first.
QAction *FindMenuItem(const QString &name)
{
    return MainMenuBar::instance().item(name);
}

QAction *FichierMenu()
{
    return FindMenuItem(QStringLiteral("FichierMenu"));
}

QAction *MenuOpen()
{
    return FindMenuItem(QStringLiteral("MenuOpen"));
}

QAction *MenuRecent()
{
    return FindMenuItem(QStringLiteral("MenuRecent"));
}

QAction *FilePrtOptions()
{
    return FindMenuItem(QStringLiteral("FilePrtOptions"));
}

QAction *EditMenu()
{
    return FindMenuItem(QStringLiteral("EditMenu"));
}

QAction *EditUndo()
{
    return FindMenuItem(QStringLiteral("EditUndo"));
}

QAction *EditCut()
{
    return FindMenuItem(QStringLiteral("EditCut"));
}

QAction *EditCopy()
{
    return FindMenuItem(QStringLiteral("EditCopy"));
}

QAction *EditPaste()
{
    return FindMenuItem(QStringLiteral("EditPaste"));
}

QAction *EditEffacer()
{
    return FindMenuItem(QStringLiteral("EditEffacer"));
}

QAction *EditSelectAll()
{
    return FindMenuItem(QStringLiteral("EditSelectAll"));
}

QAction *MenuTools()
{
    return FindMenuItem(QStringLiteral("MenuTools"));
}

QAction *MenuShowHideTools()
{
    return FindMenuItem(QStringLiteral("MenuShowHideTools"));
}

QAction *AideMenu()
{
    return FindMenuItem(QStringLiteral("AideMenu"));
}

QAction *AideHelp()
{
    return FindMenuItem(QStringLiteral("AideHelp"));
}

QAction *AidePreferences()
{
    return FindMenuItem(QStringLiteral("AidePreferences"));
}

QAction *AideApropos()
{
    return FindMenuItem(QStringLiteral("AideApropos"));
}

QAction *MenuCheckUpdate()
{
    return FindMenuItem(QStringLiteral("MenuCheckUpdate"));
}
