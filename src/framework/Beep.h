#pragma once

#include <functional>

namespace fw {

// Sounds the system's beep.
void Beep();

// Tests replace the beep to count it; an empty function brings back the system's.
void SetBeepOverride(std::function<void()> beep);

} // namespace fw
