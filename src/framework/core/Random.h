#pragma once

#include "framework/core/Overridable.h"

#include <cstdint>
#include <optional>

namespace fw {

// A seedable pseudo-random generator (xoshiro256**) whose sequence depends on
// its seed alone, not on the standard library.
class Random
{
public:
    Random();
    explicit Random(double seed) { Seed(seed); }

    void Seed(double seed);
    double seed() const { return m_seed; }

    // An integer from lo to hi, both included; lo when lo > hi.
    int InRange(int lo, int hi);

private:
    std::uint64_t next();

    double m_seed = 0.0;
    std::uint64_t m_state[4] = {};
};

// The current date and time as a count of seconds. Tests fix it.
class Date
{
public:
    static double TotalSeconds();
    // The time in force; nullopt stands for the system clock.
    static Overridable<std::optional<double>> TotalSecondsSeam;
};

} // namespace fw
