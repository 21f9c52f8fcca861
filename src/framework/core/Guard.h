#pragma once

#include "framework/core/Overridable.h"

#include <exception>
#include <functional>
#include <utility>

// Every event, slot, timer and menu handler of the program runs inside Guard:
// an exception never crosses Qt. It goes to the unhandled-exception handler,
// which the application object installs, and the run goes on.
namespace fw {

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

// The handler in force: the application object's while it exists, or a
// test's own. An empty one drops the exception.
extern Overridable<UnhandledExceptionHandler> UnhandledExceptionHandlerSeam;

// Hands an escaped exception to the handler. Inside a paint event the handler
// runs later from the event loop, and a repaint that keeps failing the same
// way is reported once until a repaint succeeds again.
void ReportUnhandledException(std::exception_ptr exception);

// Runs f; returns false when it raised.
template<class F>
bool Guard(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return false;
    }
}

// A handler without arguments wrapped in Guard, for connecting to signals and timers.
template<class F>
auto Guarded(F f)
{
    return [f = std::move(f)]() mutable { Guard(f); };
}

// Runs f from the event loop, soon, inside Guard.
void Post(std::function<void()> f);

// Marks the extent of a paint event. Message boxes and windows are never
// opened from inside one: they are posted instead.
class PaintScope
{
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope &) = delete;
    PaintScope &operator=(const PaintScope &) = delete;

    static bool active();
    // A repaint completed without an error: the next failure is reported again.
    static void succeeded();
};

} // namespace fw
