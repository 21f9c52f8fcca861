#include "framework/ui/PlatformStart.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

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
    const std::lock_guard lock(messages.mutex);
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            if (!messages.warnings.isEmpty())
                messages.warnings += QStringLiteral("; ");
            messages.warnings += OneLine(text);
        }
        messages.previous(type, context, text);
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

} // namespace

std::optional<std::string> DisplayProblem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    return "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
           "desktop session.";
}

void BeginPlatformStart(const char *program)
{
    StartMessages &messages = startMessages();
    {
        const std::lock_guard lock(messages.mutex);
        messages.program = program;
        messages.warnings.clear();
    }
    messages.previous = qInstallMessageHandler(onStartMessage);
}

void EndPlatformStart()
{
    qInstallMessageHandler(startMessages().previous);
}

} // namespace fw
