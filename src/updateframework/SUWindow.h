#pragma once

#include <QDialog>

// What the updater's small windows share: a modeless dialog with a title and
// a close button, titled and brought forward in the interface language each
// time it is shown, in the middle of the main screen and never larger than
// that screen's available area.
class SUWindow : public QDialog
{
    Q_OBJECT
protected:
    // The window is at least minimumWidth wide where the screen has room.
    SUWindow(const QString &name, int minimumWidth);

    // Shows the window with the updater's title, at the size its contents
    // need now within the main screen's available area (contents that need
    // more get less), in the middle of that area, in front, even where it
    // was minimised.
    void showInFront();

private:
    void fitOnMainScreen();

    int m_minimumWidth;
};
