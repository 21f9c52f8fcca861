#pragma once

#include <QDialog>

// What the updater's small windows share: a modeless dialog with a title and
// a close button, titled and brought forward in the interface language each
// time it is shown.
class SUWindow : public QDialog
{
    Q_OBJECT
protected:
    explicit SUWindow(const QString &name);

    // Shows the window with the updater's title, at the size its contents
    // need now, in front.
    void showInFront();
};
