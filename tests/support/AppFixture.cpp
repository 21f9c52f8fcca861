#include "support/AppFixture.h"

#include "app/App.h"
#include "app/Startup.h"
#include "framework/Random.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "game/Resources.h"

#include <QDir>
#include <QImage>

void WriteTestPicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    ASSERT_TRUE(picture.save(path));
}

void AppFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    QDir(temp.path()).mkpath(QStringLiteral("config"));
    QDir(temp.path()).mkpath(QStringLiteral("Desktop"));
    fw::SpecialFolder::SetOverride(fw::SpecialFolder::Preferences, prefsFolder());
    fw::SpecialFolder::SetOverride(fw::SpecialFolder::Desktop, temp.path() + "/Desktop");
    fw::Screens::SetAvailableGeometryOverride(available);
    ResetResourceCaches();
}

void AppFixture::TearDown()
{
    Finalise();
    fw::SpecialFolder::ClearOverrides();
    fw::Screens::SetAvailableGeometryOverride(std::nullopt);
    fw::Date::SetTotalSecondsOverride(std::nullopt);
    ResetResourceCaches();
}

QString AppFixture::prefsFolder() const
{
    return temp.path() + "/config";
}

App &AppFixture::startApp()
{
    fw::Screens::SetAvailableGeometryOverride(available);
    StartupSteps();
    CreateDefaultWindow();
    return App::instance();
}

App &AppFixture::openApp()
{
    App &app = startApp();
    app.Event_Open();
    return app;
}

QString AppFixture::useTestResources()
{
    const QString folder = temp.path() + "/Resources";
    QDir().mkpath(folder);
    WriteTestPicture(folder + "/Lapin-AA_293x293.png", 293, 293);
    qputenv("TUMBLEDRAKE_RESOURCES", folder.toUtf8());
    ResetResourceCaches();
    return folder;
}
