/*
 * Routes escaped exceptions to the installed handler, keyed by type name and message so that
 * repeats already posted or running are dropped. Inside a paint scope the report is posted to the
 * event loop, and a repaint failure that repeats the last one stays muted until
 * PaintScope::succeeded clears it.
 */
#include "framework/core/Guard.h"

#include <QCoreApplication>
#include <QTimer>

#include <set>
#include <string>
#include <typeinfo>

namespace fw {

Overridable<UnhandledExceptionHandler> UnhandledExceptionHandlerSeam;

namespace {

int g_paintDepth = 0;
std::set<std::string> g_pending; // failures whose report is posted
std::set<std::string> g_showing; // failures whose report is running
std::string g_failingPaint; // the failure of the last repaint, until one succeeds

std::string keyOf(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        return std::string(typeid(e).name()) + '\n' + e.what();
    } catch (...) {
        // Every exception not derived from std::exception shares this one key.
        return "unknown";
    }
}

void deliver(std::exception_ptr exception, const std::string &key)
{
    // If the handler, while running, leads to the same failure again, that report is dropped.
    if (g_showing.count(key))
        return;
    g_showing.insert(key);
    try {
        if (const UnhandledExceptionHandler &handler = UnhandledExceptionHandlerSeam.get())
            handler(exception);
    } catch (...) {
        // The handler itself must never take the program down.
    }
    g_showing.erase(key);
}

} // namespace

void ReportUnhandledException(std::exception_ptr exception)
{
    const std::string key = keyOf(exception);
    if (g_pending.count(key))
        return;
    if (PaintScope::active()) {
        if (key == g_failingPaint)
            return;
        g_failingPaint = key;
        g_pending.insert(key);
        Post([exception, key] {
            g_pending.erase(key);
            deliver(exception, key);
        });
        return;
    }
    deliver(exception, key);
}

void Post(std::function<void()> f)
{
    QObject *context = QCoreApplication::instance();
    // With no application object f is simply dropped.
    if (!context)
        return;
    QTimer::singleShot(0, context, Guarded(std::move(f)));
}

PaintScope::PaintScope()
{
    // A counter, not a flag, so nested scopes keep the state active until the outermost ends.
    ++g_paintDepth;
}

PaintScope::~PaintScope()
{
    --g_paintDepth;
}

bool PaintScope::active()
{
    return g_paintDepth > 0;
}

void PaintScope::succeeded()
{
    g_failingPaint.clear();
}

} // namespace fw
