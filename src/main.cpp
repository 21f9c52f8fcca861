/*
 * Starts the program: it exits with status 1 when fw::DisplayProblem reports a problem, builds the
 * application between the platform start's two calls, names it, then runs RunApplication and calls
 * Finalise before returning its exit code.
 */
#include "Version.h"
#include "app/App.h"
#include "app/Startup.h"
#include "framework/ui/Application.h"
#include "framework/ui/PlatformStart.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const std::optional<std::string> problem = fw::DisplayProblem(argc, argv)) {
        std::fprintf(stderr, "tumbledrake: %s\n", problem->c_str());
        return 1;
    }
    fw::BeginPlatformStart("tumbledrake");
    fw::Application app(argc, argv);
    fw::EndPlatformStart();
    QApplication::setApplicationName(QStringLiteral("Tumbledrake"));
    QApplication::setApplicationVersion(App::ShortVersion());
    // Ties the windows to the program's menu entry on a Wayland desktop.
    QApplication::setDesktopFileName(QString::fromLatin1(Version::ApplicationId));
    // Closing the last window does not by itself quit the application.
    QApplication::setQuitOnLastWindowClosed(false);

    const int exitCode = RunApplication();
    Finalise();
    return exitCode;
}
