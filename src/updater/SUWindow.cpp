/*
 * Sets up the updater's windows as modeless dialogs with only a title and a close button, and
 * retitles, resizes and raises them each time they are shown.
 */
#include "updater/SUWindow.h"

#include "updater/UpdaterTexts.h"

#include <QLayout>

SUWindow::SUWindow(const QString &name)
{
    setObjectName(name);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
}

void SUWindow::showInFront()
{
    setWindowTitle(CurrentUpdaterTexts().windowTitle.toString());
    if (layout())
        layout()->activate(); // the window shrinks to what its contents need now
    adjustSize();
    show();
    activateWindow();
}
