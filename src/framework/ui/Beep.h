#pragma once

#include <functional>

namespace fw {

// Sounds the system beep. Every beep of the program goes through here, so
// that tests can count them.
void Beep();

// Installs what Beep does; an empty function brings back the system beep.
void SetBeeper(std::function<void()> beeper);

} // namespace fw
