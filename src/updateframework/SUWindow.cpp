#include "updateframework/SUWindow.h"

#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowKeeper.h"
#include "updateframework/UpdaterTexts.h"

#include <QLayout>

SUWindow::SUWindow(const QString &name, int minimumWidth)
    : m_minimumWidth(minimumWidth)
{
    setObjectName(name);
    fw::SetWindowFrame(
        *this, {.kind = fw::WindowFrame::ModelessDialog, .closeBox = true, .resizable = true});
    setModal(false);
}

void SUWindow::showInFront()
{
    setWindowTitle(CurrentUpdaterTexts().windowTitle.toString());
    fitOnMainScreen();
    fw::ShowInFront(*this); // back from being minimised too
    fitOnMainScreen(); // now with the frame the window has once shown
}

void SUWindow::fitOnMainScreen()
{
    const QRect area = fw::Screens::availableGeometry();
    const QSize room = area.size() - (frameGeometry().size() - size());
    QSize least(m_minimumWidth, 0);
    if (layout()) {
        // The window, not its layout, sets its least and largest size.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        layout()->activate();
        least = least.expandedTo(layout()->totalMinimumSize());
    }
    setMinimumSize(least.boundedTo(room));
    setMaximumSize(room);
    adjustSize(); // the window shrinks to what its contents need now
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
