#include "game/Resources.h"

#include "framework/SpecialFolder.h"

#include <QDir>
#include <QImageReader>

#include <map>
#include <optional>

namespace {

std::map<QString, QImage> &pictureCache()
{
    static std::map<QString, QImage> cache;
    return cache;
}

const QImage *picture(const QString &fileName)
{
    auto &cache = pictureCache();
    if (auto it = cache.find(fileName); it != cache.end())
        return &it->second;
    const fw::FolderItem folder = ResourcesFolder();
    if (folder.isNull())
        return nullptr;
    QImageReader reader(folder.child(fileName).path());
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return &cache.emplace(fileName, std::move(image)).first->second;
}

std::map<QString, std::unique_ptr<fw::Sound>> &soundCache()
{
    static std::map<QString, std::unique_ptr<fw::Sound>> cache;
    return cache;
}

fw::Sound &sound(const QString &fileName)
{
    auto &cache = soundCache();
    if (auto it = cache.find(fileName); it != cache.end())
        return *it->second;
    // One attempt per run, settled before anything can fail.
    std::unique_ptr<fw::Sound> &slot = cache[fileName];
    slot = fw::SilentSound();
    const fw::FolderItem folder = ResourcesFolder();
    if (!folder.isNull()) {
        if (std::unique_ptr<fw::Sound> loaded
            = fw::SoundLoaderInUse().load(folder.child(fileName).path()))
            slot = std::move(loaded);
    }
    return *slot;
}

} // namespace

fw::FolderItem ResourcesFolder()
{
    const QString override = qEnvironmentVariable("TUMBLEDRAKE_RESOURCES");
    if (!override.isEmpty())
        return fw::FolderItem(override);
    const QString exeDir = fw::SpecialFolder::executableFolder().path();
    const fw::FolderItem installed(exeDir + QLatin1String("/" TUMBLEDRAKE_INSTALLED_RESOURCES));
    if (installed.isFolder())
        return installed;
    return fw::FolderItem(exeDir + QLatin1String("/Resources"));
}

const QImage *ADog()
{
    return picture(QStringLiteral("A Dog.jpg"));
}
const QImage *Viseur_64x64()
{
    return picture(QStringLiteral("Viseur_64x64.png"));
}
const QImage *SuperWomenMan()
{
    return picture(QStringLiteral("SuperWomenMan.jpg"));
}
const QImage *Lapin_AA_293x293()
{
    return picture(QStringLiteral("Lapin-AA_293x293.png"));
}
const QImage *Lapin_A_Marmite_293x416()
{
    return picture(QStringLiteral("Lapin_A_Marmite_293x416.png"));
}
const QImage *Lapin_BB_293x211()
{
    return picture(QStringLiteral("Lapin-BB_293x211.png"));
}
const QImage *Lapin_B_Marmie_293x372()
{
    return picture(QStringLiteral("Lapin_B_Marmie_293x372.png"));
}
const QImage *Lapin_CC_293x283()
{
    return picture(QStringLiteral("Lapin-CC_293x283.png"));
}
const QImage *Lapin_C_Marmite_293x429()
{
    return picture(QStringLiteral("Lapin_C_Marmite_293x429.png"));
}
const QImage *Icon128()
{
    return picture(QStringLiteral("Icon128.jpg"));
}

fw::Sound &tictacshutup()
{
    return sound(QStringLiteral("tictacshutup.wav"));
}
fw::Sound &applause()
{
    return sound(QStringLiteral("applause.wav"));
}

void ResetResourceCaches()
{
    pictureCache().clear();
    soundCache().clear();
}
