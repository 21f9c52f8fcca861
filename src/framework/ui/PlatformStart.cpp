#include "framework/ui/PlatformStart.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace fw {

namespace {

struct StartMessages
{
    std::mutex mutex;
    std::string program;
    // Qt's warnings of the start, joined: they say why it gives up.
    QString warnings;
    QtMessageHandler previous = nullptr;
};

StartMessages &startMessages()
{
    static StartMessages messages;
    return messages;
}

// One line: the text's line breaks turned into blanks, none at its end.
QString OneLine(const QString &text)
{
    QString line = text.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

void onStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    StartMessages &messages = startMessages();
    std::unique_lock lock(messages.mutex);
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            if (!messages.warnings.isEmpty())
                messages.warnings += QStringLiteral("; ");
            messages.warnings += OneLine(text);
        }
        // Outside the lock: the handler may wait for another thread's message.
        const QtMessageHandler previous = messages.previous;
        lock.unlock();
        previous(type, context, text);
        return;
    }
    const QString reason = messages.warnings.isEmpty()
                               ? OneLine(text.section(QLatin1Char('\n'), 0, 0))
                               : messages.warnings;
    const std::string line = messages.program + ": no display available ("
                             + reason.toLocal8Bit().toStdString() + ")\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// Whether the command line chooses a platform with Qt's option -platform
// NAME (--platform NAME), or -platform=NAME.
bool NamesPlatform(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i] ? argv[i] : "";
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform") {
            ++i;
            if (i < argc && argv[i] && *argv[i])
                return true;
        } else if (argument.starts_with("-platform=") && argument.size() > 10) {
            return true;
        }
    }
    return false;
}

QtMessageHandler Install(QtMessageHandler handler)
{
    const MessageHandlerInstaller installer = MessageHandlerInstallerSeam.get();
    return installer ? installer(handler) : qInstallMessageHandler(handler);
}

} // namespace

Overridable<MessageHandlerInstaller> MessageHandlerInstallerSeam;

std::optional<std::string> DisplayProblem(int argc, const char *const *argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || NamesPlatform(argc, argv)
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    return "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
           "desktop session.";
}

void BeginPlatformStart(const char *program)
{
    StartMessages &messages = startMessages();
    // A message of another thread that comes once the handler is in force
    // waits until the handler knows where messages go on to.
    const std::lock_guard lock(messages.mutex);
    messages.program = program;
    messages.warnings.clear();
    messages.previous = Install(onStartMessage);
}

void EndPlatformStart()
{
    StartMessages &messages = startMessages();
    const std::lock_guard lock(messages.mutex);
    Install(messages.previous);
}

} // namespace fw
