#pragma once

// Runs the update checks of one updater. The updater makes its driver when it
// is created; tests put in drivers of their own.
class SUUpdateDriver
{
public:
    virtual ~SUUpdateDriver() = default;
    // Starts a check, which reports to the updater's notifications later.
    // An interactive check shows its own windows; the other shows nothing.
    virtual void check(bool interactive) = 0;
};
