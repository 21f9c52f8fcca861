#include "framework/PlatformStart.h"

#include "framework/StderrCapture.h"

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fw {

namespace {

// Once a platform start has taken longer than its limit, asks the X server
// whether it answers, and ends the program with one line when it does not
// (or has another problem). A start held by anything else (a session manager,
// a slow service on the session bus, a loaded machine) is left to go on.
//
// The asking is done on a thread of its own, which shares its state and is
// never joined: a start that ends in time only tells it so, and does not wait
// for it to wake (waiting would make up most of the watchdog's cost).
class Watchdog
{
public:
    void start(std::string program, std::string display, int fd, std::chrono::milliseconds limit)
    {
        stop();
        m_state = std::make_shared<State>();
        std::thread([state = m_state, program = std::move(program), display = std::move(display),
                     fd, limit] {
            watch(*state, program, display, fd, limit);
        }).detach();
    }

    // Waits while the server is being asked: the question takes in the
    // standard error stream for a moment, and its answer may end the program.
    void stop()
    {
        if (!m_state)
            return;
        State &state = *m_state;
        std::unique_lock lock(state.mutex);
        state.over = true;
        state.changed.notify_all();
        state.changed.wait(lock, [&state] { return !state.asking; });
        lock.unlock();
        m_state.reset();
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool over = false;
        bool asking = false;
    };

    static void watch(State &state, const std::string &program, const std::string &display, int fd,
                      std::chrono::milliseconds limit)
    {
        std::unique_lock lock(state.mutex);
        if (state.changed.wait_for(lock, limit, [&state] { return state.over; }))
            return;
        state.asking = true;
        lock.unlock();
        const std::optional<std::string> problem
            = XDisplayProblem(display, XDisplayProbeLimit, limit);
        lock.lock();
        if (problem && !state.over) {
            const std::string line = program + ": " + *problem + '\n';
            const ssize_t written = ::write(fd, line.data(), line.size());
            static_cast<void>(written);
            ::_exit(1);
        }
        state.asking = false;
        state.changed.notify_all();
    }

    std::shared_ptr<State> m_state;
};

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
    std::chrono::milliseconds limit {};
    // The X display Qt connects to, when it is one; only then is the
    // standard error stream taken in (libxcb writes a refusal there) and the
    // watchdog armed.
    std::optional<std::string> xDisplay;
    std::optional<StderrCapture> capture;
    Watchdog watchdog;
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};

PlatformStart &platformStart()
{
    static PlatformStart start;
    return start;
}

[[noreturn]] void giveUp(const std::string &line)
{
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    PlatformStart &start = platformStart();
    const std::lock_guard lock(start.mutex);
    if (type != QtFatalMsg) {
        start.held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    start.watchdog.stop();
    // What libxcb wrote is dropped: asking the server again says it in one line.
    start.capture.reset();
    if (start.xDisplay) {
        if (const std::optional<std::string> problem
            = XDisplayProblem(*start.xDisplay, start.limit))
            giveUp(start.program + ": " + *problem + '\n');
    }
    // Qt's warnings before it gives up say why; its closing words do not.
    QString reason;
    for (const HeldMessage &message : start.held) {
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
            reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + message.text;
    }
    if (reason.isEmpty())
        reason = text.section(QLatin1Char('\n'), 0, 0);
    giveUp(start.program + ": no display available (" + OneLine(reason.toLocal8Bit().toStdString())
           + ")\n");
}

} // namespace

void BeginPlatformStart(const char *program, std::chrono::milliseconds limit)
{
    PlatformStart &start = platformStart();
    {
        const std::lock_guard lock(start.mutex);
        start.program = program;
        start.limit = limit;
        start.held.clear();
        start.xDisplay = XDisplayToConnect();
        if (start.xDisplay) {
            start.capture.emplace();
            start.watchdog.start(start.program, *start.xDisplay, start.capture->original(), limit);
        }
    }
    start.previous = qInstallMessageHandler(holdMessage);
}

void EndPlatformStart()
{
    PlatformStart &start = platformStart();
    qInstallMessageHandler(start.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(start.mutex);
        start.watchdog.stop();
        if (start.capture)
            start.capture->finish(StderrCapture::Written::PassedOn);
        start.capture.reset();
        held.swap(start.held);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace fw
