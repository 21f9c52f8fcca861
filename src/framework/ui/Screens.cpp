#include "framework/ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw {

namespace {
std::optional<QRect> g_override;
}

QRect Screens::availableGeometry()
{
    if (g_override)
        return *g_override;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void Screens::SetAvailableGeometryOverride(std::optional<QRect> area)
{
    g_override = area;
}

void Screens::CentreOnMainScreen(QWidget *window)
{
    window->move(availableGeometry().center() - window->rect().center());
}

} // namespace fw
