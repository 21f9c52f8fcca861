#pragma once

#include "framework/ui/Beep.h"

// Counts the beeps the program sounds instead of sounding them, for its
// lifetime.
class RecordingBeeps
{
public:
    int count = 0;

private:
    const fw::ScopedOverride<std::function<void()>> m_inForce {fw::BeeperSeam, [this] { ++count; }};
};
