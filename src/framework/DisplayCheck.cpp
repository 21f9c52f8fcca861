#include "framework/DisplayCheck.h"

#include "framework/StderrCapture.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fw {

namespace {

using Clock = std::chrono::steady_clock;

// A server closing connections while it starts afresh is over within
// milliseconds; a missing server stays missing.
constexpr int XConnectAttempts = 5;
constexpr std::chrono::milliseconds XConnectPause {10};

bool connectUnix(const std::string &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool waylandReachable()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    if (name.startsWith('/'))
        return connectUnix(name.toStdString());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && connectUnix((runtime + '/' + name).toStdString());
}

// One connection attempt, shared with the thread that makes it.
struct XAttempt
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    xcb_connection_t *connection = nullptr;
    int screen = 0;
};

// What one connection said: libxcb's error (0 for none), the screen asked for
// and what libxcb wrote to the standard error stream; nothing when no answer
// came by the deadline.
struct XOutcome
{
    int error = 0;
    int screen = 0;
    std::string said;
};

std::optional<XOutcome> connectOnce(const std::string &display, Clock::time_point deadline)
{
    auto attempt = std::make_shared<XAttempt>();
    StderrCapture capture;
    // libxcb has no time-out: the attempt runs on a thread of its own, which
    // is left behind when the server does not answer in time.
    std::thread([attempt, display] {
        int screen = 0;
        xcb_connection_t *connection = xcb_connect(display.c_str(), &screen);
        std::unique_lock lock(attempt->mutex);
        if (attempt->abandoned) {
            lock.unlock();
            xcb_disconnect(connection);
            return;
        }
        attempt->connection = connection;
        attempt->screen = screen;
        attempt->done = true;
        attempt->finished.notify_all();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_until(lock, deadline, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        return std::nullopt;
    }
    lock.unlock();
    const int error = xcb_connection_has_error(attempt->connection);
    // libxcb writes nothing when it connects: what was written then is the
    // program's own, from other threads meanwhile, and goes on where it was
    // headed.
    const std::string written = capture.finish(error == 0 ? StderrCapture::Written::PassedOn
                                                          : StderrCapture::Written::Dropped);
    XOutcome outcome {error, attempt->screen, OneLine(written)};
    xcb_disconnect(attempt->connection);
    return outcome;
}

std::string Seconds(std::chrono::milliseconds limit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(limit.count()) / 1000.0);
    return text;
}

std::string DisplayName(const std::string &display)
{
    return "the X display \"" + display + '"';
}

std::string NoAnswer(const std::string &display, std::chrono::milliseconds waited)
{
    return DisplayName(display) + " does not answer (waited " + Seconds(waited) + ")";
}

std::optional<std::string> Described(const std::string &display, const XOutcome &outcome)
{
    switch (outcome.error) {
    case 0:
        return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
        return '"' + display + "\" is not the name of an X display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return DisplayName(display) + " has no screen " + std::to_string(outcome.screen);
    case XCB_CONN_ERROR:
        if (!outcome.said.empty())
            return DisplayName(display) + " refused the connection: " + outcome.said;
        return "no X server at \"" + display + '"';
    default:
        return "cannot connect to " + DisplayName(display) + " (libxcb error "
               + std::to_string(outcome.error) + ")";
    }
}

} // namespace

// Each asks a Wayland compositor only when DISPLAY leaves the question open,
// so that a start asks it once at most.
std::optional<std::string> XDisplayToConnect()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")
        || waylandReachable())
        return std::nullopt;
    return qgetenv("DISPLAY").toStdString();
}

std::optional<std::string> DisplayProblem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || waylandReachable())
        return std::nullopt;
    return "no display available (no X server at DISPLAY and no Wayland compositor at "
           "WAYLAND_DISPLAY); start it from a desktop session.";
}

std::optional<std::string> XDisplayProblem(const std::string &display,
                                           std::chrono::milliseconds limit,
                                           std::chrono::milliseconds waitedBefore)
{
    const Clock::time_point deadline = Clock::now() + limit;
    for (int attempt = 1;; ++attempt) {
        const std::optional<XOutcome> outcome = connectOnce(display, deadline);
        if (!outcome)
            return NoAnswer(display, waitedBefore + limit);
        const bool closedUnanswered = outcome->error == XCB_CONN_ERROR && outcome->said.empty();
        if (!closedUnanswered || attempt == XConnectAttempts
            || Clock::now() + XConnectPause >= deadline)
            return Described(display, *outcome);
        std::this_thread::sleep_for(XConnectPause);
    }
}

std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    for (char &c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

} // namespace fw
