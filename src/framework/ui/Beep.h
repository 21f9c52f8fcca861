#pragma once

#include "framework/core/Overridable.h"

#include <functional>

namespace fw {

// Sounds the system beep. Every beep of the program goes through here, so
// that tests can count them.
void Beep();

// What Beep does; an empty function stands for the system beep.
extern Overridable<std::function<void()>> BeeperSeam;

} // namespace fw
