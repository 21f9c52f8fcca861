#include "framework/PlatformStart.h"

#include "framework/StderrCapture.h"

#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace fw {

namespace {

// The watchdog's words and where they go, made ready before it is armed: its
// signal handler only writes them and ends the program.
struct WatchdogWords
{
    const char *text = nullptr;
    std::size_t length = 0;
    int fd = STDERR_FILENO;
};

WatchdogWords g_watchdogWords;
struct sigaction g_previousAlarm
{
};
bool g_watchdogArmed = false;

extern "C" void giveUpWaiting(int)
{
    const ssize_t written
        = ::write(g_watchdogWords.fd, g_watchdogWords.text, g_watchdogWords.length);
    static_cast<void>(written);
    ::_exit(1);
}

// Ends the program with these words unless disarmed within limit. The
// program uses no other alarm.
void armWatchdog(const std::string &words, int fd, std::chrono::milliseconds limit)
{
    g_watchdogWords = {words.c_str(), words.size(), fd};
    struct sigaction action
    {
    };
    action.sa_handler = giveUpWaiting;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, &g_previousAlarm);
    itimerval timer {};
    timer.it_value.tv_sec = time_t(limit.count() / 1000);
    timer.it_value.tv_usec = suseconds_t(limit.count() % 1000 * 1000);
    ::setitimer(ITIMER_REAL, &timer, nullptr);
    g_watchdogArmed = true;
}

void disarmWatchdog()
{
    if (!g_watchdogArmed)
        return;
    const itimerval stopped {};
    ::setitimer(ITIMER_REAL, &stopped, nullptr);
    ::sigaction(SIGALRM, &g_previousAlarm, nullptr);
    g_watchdogArmed = false;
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
    std::chrono::milliseconds limit {};
    // The X display Qt connects to, when it is one; only then is the
    // standard error stream taken in (libxcb writes a refusal there) and the
    // watchdog armed.
    std::optional<std::string> xDisplay;
    std::optional<StderrCapture> capture;
    std::string watchdogWords;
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
    disarmWatchdog();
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
            start.watchdogWords
                = start.program + ": " + XDisplayNoAnswer(*start.xDisplay, limit) + '\n';
            armWatchdog(start.watchdogWords, start.capture->original(), limit);
        }
    }
    start.previous = qInstallMessageHandler(holdMessage);
}

void EndPlatformStart()
{
    PlatformStart &start = platformStart();
    qInstallMessageHandler(start.previous);
    std::string written;
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(start.mutex);
        disarmWatchdog();
        if (start.capture)
            written = start.capture->finish();
        start.capture.reset();
        held.swap(start.held);
    }
    std::fwrite(written.data(), 1, written.size(), stderr);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace fw
