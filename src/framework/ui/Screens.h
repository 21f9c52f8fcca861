#pragma once

#include "framework/core/Overridable.h"

#include <QRect>

#include <optional>

class QWidget;

namespace fw {

// The main screen's available area (without panels and docks). Tests give it
// a size of their own.
class Screens
{
public:
    static QRect availableGeometry();
    // The area in force; nullopt stands for the main screen's.
    static Overridable<std::optional<QRect>> AvailableGeometrySeam;
    // Moves a window to the middle of the main screen's available area.
    static void CentreOnMainScreen(QWidget *window);

    // True where the desktop keeps the placing of windows to itself and does
    // not tell the program its free area (a Wayland compositor): there the
    // available area is the whole screen and moving a window does nothing.
    static bool compositorPlacesWindows();
    // The answer in force; nullopt stands for the running platform's.
    static Overridable<std::optional<bool>> CompositorPlacesWindowsSeam;
};

} // namespace fw
