#include "framework/DisplayCheck.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fw {

namespace {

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

// Collects what is written to the standard error stream while it lives:
// libxcb writes an X server's refusal there.
class StderrCapture
{
public:
    StderrCapture()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_saved < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return;
        }
        m_read = ends[0];
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    ~StderrCapture()
    {
        restore();
        if (m_read >= 0)
            ::close(m_read);
    }

    // Gives the stream back and returns what was written to it.
    std::string finish()
    {
        restore();
        std::string text;
        char buffer[512];
        ssize_t n = 0;
        while (m_read >= 0 && (n = ::read(m_read, buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(n));
        return text;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    int m_saved = -1;
    int m_read = -1;
};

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

// The last connection that the check made, kept until Qt has made its own:
// an X server left without clients starts afresh, and turns new clients away
// meanwhile.
xcb_connection_t *g_heldConnection = nullptr;

void holdConnection(xcb_connection_t *connection)
{
    if (g_heldConnection)
        xcb_disconnect(g_heldConnection);
    g_heldConnection = connection;
}

std::string Seconds(std::chrono::milliseconds limit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(limit.count()) / 1000.0);
    return text;
}

// Messages that Qt gives while the QApplication is being made.
struct HeldMessage
{
    QtMsgType type;
    std::string category;
    QString text;
};

struct PlatformStart
{
    std::mutex mutex;
    std::string program;
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};

PlatformStart &platformStart()
{
    static PlatformStart start;
    return start;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    PlatformStart &start = platformStart();
    const std::lock_guard lock(start.mutex);
    if (type != QtFatalMsg) {
        start.held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // Qt's warnings before it gives up say why; its closing words do not.
    QString reason;
    for (const HeldMessage &message : start.held) {
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
            reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + message.text;
    }
    if (reason.isEmpty())
        reason = text.section(QLatin1Char('\n'), 0, 0);
    const std::string line = start.program + ": no display available ("
                             + OneLine(reason.toLocal8Bit().toStdString()) + ")\n";
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
}

} // namespace

std::optional<std::string> XDisplayProblem(const std::string &display,
                                           std::chrono::milliseconds limit)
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
    const std::string name = "the X display \"" + display + '"';
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, limit, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        return name + " does not answer (waited " + Seconds(limit) + ")";
    }
    lock.unlock();
    const std::string said = OneLine(capture.finish());
    const int error = xcb_connection_has_error(attempt->connection);
    if (error == 0) {
        holdConnection(attempt->connection);
        return std::nullopt;
    }
    xcb_disconnect(attempt->connection);
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return '"' + display + "\" is not the name of an X display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return name + " has no screen " + std::to_string(attempt->screen);
    case XCB_CONN_ERROR:
        if (!said.empty())
            return name + " refused the connection: " + said;
        return "no X server at \"" + display + '"';
    default:
        return "cannot connect to " + name + " (libxcb error " + std::to_string(error) + ")";
    }
}

std::optional<std::string> DisplayProblem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return std::nullopt;
    if (waylandReachable())
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "no display available (no X server at DISPLAY and no Wayland compositor at "
               "WAYLAND_DISPLAY); start it from a desktop session.";
    return XDisplayProblem(display.toStdString());
}

void BeginPlatformStart(const char *program)
{
    PlatformStart &start = platformStart();
    {
        const std::lock_guard lock(start.mutex);
        start.program = program;
        start.held.clear();
    }
    start.previous = qInstallMessageHandler(holdMessage);
}

void EndPlatformStart()
{
    holdConnection(nullptr);
    PlatformStart &start = platformStart();
    qInstallMessageHandler(start.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(start.mutex);
        held.swap(start.held);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace fw
