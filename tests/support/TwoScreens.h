#pragma once

#include <QtGlobal>

// Included by one source of a test program, gives the program two screens
// side by side on Qt's offscreen platform, which Qt reads when the
// application starts: the main one ("Fine") scaled by 2 (a device pixel ratio
// of 2) and the other one ("Plain") not scaled.
[[maybe_unused]] inline const bool TwoScreens = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TUMBLEDRAKE_TWO_SCREENS);
    qputenv("QT_SCREEN_SCALE_FACTORS", "Fine=2;Plain=1");
    qunsetenv("QT_SCALE_FACTOR");
    return true;
}();
