/*
 * Implements the shared application fixture and the picture-writing helpers. SetUp makes the
 * config and Desktop folders inside the temporary folder and clears the resource caches. It then
 * writes the update framework's config with a feed on an unused loopback port and links the built
 * network module into the executable folder. Every folder accessor derives from temp. The resource
 * helpers swap the resources-folder override and fill the folder with synthetic pictures, whose
 * body colours tests can look for, and with placeholder sound files.
 */
#include "support/AppFixture.h"

#include "app/App.h"
#include "app/Startup.h"
#include "framework/net/NetworkModule.h"
#include "game/Resources.h"
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QImage>

void WriteTestPicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // Format_RGB32 with a solid fill, so the picture has no alpha whichever format the file name
    // picks.
    picture.fill(QColor(200, 120, 40));
    ASSERT_TRUE(picture.save(path));
}

void WriteBodyPicture(const QString &path, int width, int height, QRgb body)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The margin is width / 8 on each side. For 293 pixels that is 36, so the body spans x 36 to
    // 256, 221 pixels. QRect's right and bottom are inclusive, hence the <= in the loops.
    const QRect inside(width / 8, height / 8, width - 2 * (width / 8), height - 2 * (height / 8));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            picture.setPixel(x, y, 0xFF000000u | body);
    }
    ASSERT_TRUE(picture.save(path));
}

QRgb LiveRabbitColour(int kind)
{
    static const QRgb colours[] = {0xC87828, 0x8C50B4, 0x3C64C8};
    // (kind - 1) % 3 maps kinds 1 to 3 onto the three entries, and kind 4 wraps to the first.
    return colours[(kind - 1) % 3];
}

QRgb PotColour(int kind)
{
    static const QRgb colours[] = {0x646464, 0x967850, 0xB4B4B4};
    return colours[(kind - 1) % 3];
}

AppFixture::AppFixture(QRect area)
    : available(area)
    , m_screen(fw::Screens::AvailableGeometrySeam, area)
{ }

void AppFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    QDir(temp.path()).mkpath(QStringLiteral("config"));
    QDir(temp.path()).mkpath(QStringLiteral("Desktop"));
    ResetResourceCaches();
    layOutUpdaterFolder(
        QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(LoopbackHttpServer::unusedPort()));
    // Puts the built module into the executable folder as a symbolic link rather than a copy.
    QFile::link(QStringLiteral(TUMBLEDRAKE_BUILT_NETWORK_MODULE), networkModulePath());
}

QString AppFixture::networkModulePath() const
{
    return executableFolder() + "/" + fw::NetworkModuleFileName();
}

QString AppFixture::executableFolder() const
{
    return temp.path() + "/app";
}

void AppFixture::layOutUpdaterFolder(const QString &feedURL)
{
    const QString folder = executableFolder() + "/Sparkle.framework";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile config(folder + "/Updater.ini");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[Feed]\nURL=" + feedURL.toUtf8() + "\n");
}

void AppFixture::TearDown()
{
    Finalise();
    ResetResourceCaches();
}

QString AppFixture::prefsFolder() const
{
    return temp.path() + "/config";
}

App &AppFixture::startApp()
{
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

void AppFixture::useResources(const QString &folder)
{
    // The old override is destroyed first so the two never overlap, and the caches are cleared so
    // the accessors look in the new folder.
    m_resources.reset();
    m_resources.emplace(ResourcesFolderSeam, folder);
    ResetResourceCaches();
}

QString AppFixture::useTestResources()
{
    const QString folder = temp.path() + "/Resources";
    QDir().mkpath(folder);
    WriteTestPicture(folder + "/Lapin-AA_293x293.png", 293, 293);
    useResources(folder);
    return folder;
}

QString AppFixture::useGameResources()
{
    // The first rabbit written there is overwritten below by a body picture of the same name.
    const QString folder = useTestResources();
    const struct
    {
        const char *name;
        int width;
        int height;
        QRgb colour;
    } pictures[] = {
        {"Lapin-AA_293x293.png", 293, 293, LiveRabbitColour(1)},
        {"Lapin_A_Marmite_293x416.png", 293, 416, PotColour(1)},
        {"Lapin-BB_293x211.png", 293, 211, LiveRabbitColour(2)},
        {"Lapin_B_Marmie_293x372.png", 293, 372, PotColour(2)},
        {"Lapin-CC_293x283.png", 293, 283, LiveRabbitColour(3)},
        {"Lapin_C_Marmite_293x429.png", 293, 429, PotColour(3)},
        {"Viseur_64x64.png", 64, 64, 0x202020},
    };
    for (const auto &p : pictures)
        WriteBodyPicture(folder + '/' + QLatin1String(p.name), p.width, p.height, p.colour);
    WriteTestPicture(folder + "/SuperWomenMan.jpg", 300, 200);
    WriteTestPicture(folder + "/A Dog.jpg", 500, 162);
    WriteTestPicture(folder + "/Icon128.jpg", 128, 128);
    for (const char *sound : {"tictacshutup.wav", "applause.wav"}) {
        QFile file(folder + '/' + QLatin1String(sound));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Each sound file holds just the four bytes RIFF, far short of a full WAV header.
        file.write("RIFF");
    }
    // Cleared again after writing, so nothing cached while the folder was half filled survives.
    ResetResourceCaches();
    return folder;
}
