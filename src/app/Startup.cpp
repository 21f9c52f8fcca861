/*
 * Takes the program from start to end. RunApplication runs the start-up steps and creates the main
 * window under one guard, returning 1 when that fails. It then queues the Open event and runs the
 * event loop. Finalise releases the updater, then every window, then the application object.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/recent/RecentFilesModule.h"
#include "framework/core/Guard.h"
#include "framework/graphics/PictureFile.h"
#include "framework/ui/WindowRegistry.h"
#include "game/MW.h"
#include "update/UpdateModule.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

namespace {

// The program's icon, the one its desktop entry names, built into the program.
QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(fw::ReadPicture(QStringLiteral(":/tumbledrake/icon.png"))));
}

} // namespace

void StartupSteps()
{
    InitFileTypes();
    // Every window carries it.
    QApplication::setWindowIcon(ProgramIcon());
    App::CreateAppObject();
}

void CreateDefaultWindow()
{
    MW::instance();
}

int RunApplication()
{
    if (!fw::Guard([] {
            StartupSteps();
            CreateDefaultWindow();
        }))
        return 1;
    // A zero timer fires only once the event loop runs, so the Open event comes after start-up has
    // finished.
    QTimer::singleShot(0, qApp, fw::Guarded([] { App::instance().Event_Open(); }));
    return QApplication::exec();
}

void Finalise()
{
    ReleaseUpdater();
    fw::WindowRegistry::destroyAll();
    App::Destroy();
}
