#include "app/App.h"
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/DisplayCheck.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!fw::DisplayReachable()) {
        std::fprintf(stderr, "tumbledrake: no display available (no X server at DISPLAY and no "
                             "Wayland compositor at WAYLAND_DISPLAY); start it from a desktop "
                             "session.\n");
        return 1;
    }
    fw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tumbledrake"));
    QApplication::setApplicationVersion(App::ShortVersion());
    QApplication::setQuitOnLastWindowClosed(false);

    const int exitCode = RunApplication();
    Finalise();
    return exitCode;
}
