#include "Version.h"
#include "app/Startup.h"
#include "framework/Application.h"

#include <cstdio>

namespace {

bool displayAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "tumbledrake: no display available (DISPLAY and WAYLAND_DISPLAY "
                             "are unset); start it from a desktop session.\n");
        return 1;
    }
    fw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tumbledrake"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(Version::Major).arg(Version::Minor).arg(Version::Bug));
    QApplication::setQuitOnLastWindowClosed(false);

    const int exitCode = RunApplication();
    Finalise();
    return exitCode;
}
