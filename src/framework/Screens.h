#pragma once

#include <QRect>

#include <optional>

namespace fw {

// The main screen's available area (without panels and docks). Tests give it
// a size of their own.
class Screens
{
public:
    static QRect availableGeometry();
    static void SetAvailableGeometryOverride(std::optional<QRect> area);
};

} // namespace fw
