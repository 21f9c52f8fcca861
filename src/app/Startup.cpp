#include "app/Startup.h"

#include "app/App.h"
#include "app/recent/RecentFilesModule.h"
#include "framework/core/Guard.h"
#include "framework/ui/WindowRegistry.h"
#include "game/MW.h"
#include "update/UpdateModule.h"

#include <QApplication>
#include <QTimer>

void StartupSteps()
{
    InitFileTypes();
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
    QTimer::singleShot(0, qApp, fw::Guarded([] { App::instance().Event_Open(); }));
    return QApplication::exec();
}

void Finalise()
{
    ReleaseUpdater();
    fw::WindowRegistry::destroyAll();
    App::Destroy();
}
