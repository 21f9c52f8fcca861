#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The program's one menu bar: File, Edit, Tools and Help. Every menu and item
// carries a fixed name (its objectName) by which the rest of the program
// finds it. The application object and the main window share the instance.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    // The single instance, built on first use.
    static MainMenuBar &instance();

    // The menu or item of that name anywhere in the bar (a menu is found as
    // its menu action), or nullptr when there is none.
    QAction *item(const QString &name) const;
    // The menu of that name, or nullptr.
    QMenu *menu(const QString &name) const;

private:
    MainMenuBar();

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    QMenu *addNamedMenu(const QString &name, const QString &text);
    QAction *addNamedItem(const QString &menuName, const QString &name, const QString &text,
                          const QString &shortcut);
    void addSeparator(const QString &menuName, const QString &name);
};

// The item of that name in the application's menu bar, or nullptr; an
// unknown name is no error.
QAction *FindMenuItem(const QString &name);

// One accessor per named item: the item found by its name in the menu bar
// (wherever it stands, including items inserted later), or nullptr while the
// bar holds none of that name. A menu is returned as its menu action, whose
// text is the menu's title.
QAction *FichierMenu();
QAction *MenuOpen();
QAction *MenuRecent();
QAction *FilePrtOptions();
QAction *EditMenu();
QAction *EditUndo();
QAction *EditCut();
QAction *EditCopy();
QAction *EditPaste();
QAction *EditEffacer();
QAction *EditSelectAll();
QAction *MenuTools();
QAction *MenuShowHideTools();
QAction *AideMenu();
QAction *AideHelp();
QAction *AidePreferences();
QAction *AideApropos();
QAction *MenuCheckUpdate();
