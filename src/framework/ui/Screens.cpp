/*
 * Gives the screen's available area and whether a compositor places windows, each from its seam
 * when one is set, else from the platform; with no primary screen the area is 1024 by 768.
 */
#include "framework/ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw {

Overridable<std::optional<QRect>> Screens::AvailableGeometrySeam;
Overridable<std::optional<bool>> Screens::CompositorPlacesWindowsSeam;

QRect Screens::availableGeometry()
{
    if (const std::optional<QRect> &area = AvailableGeometrySeam.get())
        return *area;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void Screens::CentreOnMainScreen(QWidget *window)
{
    // For example, a 1920x1080 area at the origin and an 800x600 window give (959,539) minus
    // (399,299), so the window moves to (560,240).
    window->move(availableGeometry().center() - window->rect().center());
}

bool Screens::compositorPlacesWindows()
{
    if (const std::optional<bool> &answer = CompositorPlacesWindowsSeam.get())
        return *answer;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace fw
