#pragma once

#include <QRect>

class QWidget;

#include <optional>

namespace fw {

// The main screen's available area (without panels and docks). Tests give it
// a size of their own.
class Screens
{
public:
    static QRect availableGeometry();
    static void SetAvailableGeometryOverride(std::optional<QRect> area);
    // Moves a window to the middle of the main screen's available area.
    static void CentreOnMainScreen(QWidget *window);
};

} // namespace fw
