/*
 * Loads the game's bundled pictures and sounds from ResourcesFolder and keeps each in a
 * process-wide map keyed by file name. Each public picture accessor passes its own address to
 * picture, which finds its file and device pixel ratio in BundlePictures, reads the file on first
 * success and stores it with that ratio. A failed read stores nothing, so later calls read the
 * disk again. Sounds are stored on the first attempt, loaded or not, and ResetResourceCaches
 * empties both maps.
 */
#include "game/Resources.h"

#include "framework/core/Exceptions.h"
#include "framework/graphics/PictureFile.h"
#include "framework/io/SpecialFolder.h"

#include <QDir>

#include <map>
#include <optional>

namespace {

using PictureAccessor = const QImage *(*)();

// The file of each picture accessor in the Resources folder, and the device
// pixel ratio that the file is drawn for.
struct BundlePicture
{
    PictureAccessor accessor;
    const char *fileName;
    // Only the @2x entries set 2.0; the others draw at one logical pixel per file pixel.
    qreal ratio = 1.0;
};
// The table is searched by accessor address, so an accessor missing here makes bundlePicture throw
// NilObjectException.
const BundlePicture BundlePictures[] = {
    {ADog, "A Dog.jpg"},
    {Viseur_64x64, "Viseur_64x64.png"},
    {SuperWomenMan, "SuperWomenMan.jpg"},
    {Lapin_AA_293x293, "Lapin-AA_293x293.png"},
    {Lapin_A_Marmite_293x416, "Lapin_A_Marmite_293x416.png"},
    {Lapin_BB_293x211, "Lapin-BB_293x211.png"},
    {Lapin_B_Marmie_293x372, "Lapin_B_Marmie_293x372.png"},
    {Lapin_CC_293x283, "Lapin-CC_293x283.png"},
    {Lapin_C_Marmite_293x429, "Lapin_C_Marmite_293x429.png"},
    {Icon128, "Icon128.jpg"},
    {SuperWomenMan_2x, "SuperWomenMan@2x.png", 2.0},
    {Icon128_2x, "Icon128@2x.png", 2.0},
};

const BundlePicture &bundlePicture(PictureAccessor accessor)
{
    for (const BundlePicture &file : BundlePictures) {
        if (file.accessor == accessor)
            return file;
    }
    throw fw::NilObjectException("no such picture");
}

QString fileOf(PictureAccessor accessor)
{
    return QString::fromUtf8(bundlePicture(accessor).fileName);
}

std::map<QString, QImage> &pictureCache()
{
    static std::map<QString, QImage> cache;
    return cache;
}

const QImage *cached(const QString &fileName)
{
    auto &cache = pictureCache();
    const auto it = cache.find(fileName);
    return it == cache.end() ? nullptr : &it->second;
}

const QImage *picture(PictureAccessor accessor)
{
    const QString fileName = fileOf(accessor);
    // A stored picture returns at once without touching the folder.
    if (const QImage *image = cached(fileName))
        return image;
    const fw::FolderItem folder = ResourcesFolder();
    // A missing folder or an unreadable file returns nullptr and stores nothing.
    if (folder.isNull())
        return nullptr;
    QImage image = fw::ReadPicture(folder.child(fileName).path());
    if (image.isNull())
        return nullptr;
    // The ratio makes a file 200 pixels wide at ratio 2 draw 100 wide.
    image.setDevicePixelRatio(bundlePicture(accessor).ratio);
    // std::map keeps its elements in place, so the returned pointer stays valid until
    // ResetResourceCaches clears the map.
    return &pictureCache().emplace(fileName, std::move(image)).first->second;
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
        // A null result from the loader keeps the silent sound in the slot.
        if (std::unique_ptr<fw::Sound> loaded
            = fw::SoundLoaderInUse().load(folder.child(fileName).path()))
            slot = std::move(loaded);
    }
    return *slot;
}

} // namespace

fw::Overridable<std::optional<QString>> ResourcesFolderSeam;

fw::FolderItem ResourcesFolder()
{
    // A folder given by a test comes before any other.
    if (const std::optional<QString> &folder = ResourcesFolderSeam.get())
        return fw::FolderItem(*folder);
    // An empty variable counts as unset.
    const QString override = qEnvironmentVariable("TUMBLEDRAKE_RESOURCES");
    if (!override.isEmpty())
        return fw::FolderItem(override);
    const QString exeDir = fw::SpecialFolder::executableFolder().path();
    const fw::FolderItem installed(exeDir + QLatin1String("/" TUMBLEDRAKE_INSTALLED_RESOURCES));
    // The installed folder is used only when it exists as a folder; otherwise the build-tree
    // Resources beside the executable is returned without a check.
    if (installed.isFolder())
        return installed;
    return fw::FolderItem(exeDir + QLatin1String("/Resources"));
}

// Each accessor passes its own address, which is its key in BundlePictures.
const QImage *ADog()
{
    return picture(ADog);
}
const QImage *Viseur_64x64()
{
    return picture(Viseur_64x64);
}
const QImage *SuperWomenMan()
{
    return picture(SuperWomenMan);
}
const QImage *Lapin_AA_293x293()
{
    return picture(Lapin_AA_293x293);
}
const QImage *Lapin_A_Marmite_293x416()
{
    return picture(Lapin_A_Marmite_293x416);
}
const QImage *Lapin_BB_293x211()
{
    return picture(Lapin_BB_293x211);
}
const QImage *Lapin_B_Marmie_293x372()
{
    return picture(Lapin_B_Marmie_293x372);
}
const QImage *Lapin_CC_293x283()
{
    return picture(Lapin_CC_293x283);
}
const QImage *Lapin_C_Marmite_293x429()
{
    return picture(Lapin_C_Marmite_293x429);
}
const QImage *Icon128()
{
    return picture(Icon128);
}
const QImage *SuperWomenMan_2x()
{
    return picture(SuperWomenMan_2x);
}
const QImage *Icon128_2x()
{
    return picture(Icon128_2x);
}

// Sounds are found by file name alone and are not listed in BundlePictures.
fw::Sound &tictacshutup()
{
    return sound(QStringLiteral("tictacshutup.wav"));
}
fw::Sound &applause()
{
    return sound(QStringLiteral("applause.wav"));
}

QSize PictureSize(const QImage *(*accessor)())
{
    const QString fileName = fileOf(accessor);
    // A loaded picture answers from memory. Reading only the size stores nothing, so
    // PictureIsLoaded stays false afterwards.
    if (const QImage *image = cached(fileName))
        return image->size();
    const fw::FolderItem folder = ResourcesFolder();
    const QSize size
        = folder.isNull() ? QSize() : fw::PictureFileSize(folder.child(fileName).path());
    // A missing folder also lands here, as an invalid size, and the exception carries the file
    // name.
    if (!size.isValid())
        throw fw::NilObjectException(fileName.toStdString());
    return size;
}

bool PictureIsLoaded(const QImage *(*accessor)())
{
    return cached(fileOf(accessor)) != nullptr;
}

void ResetResourceCaches()
{
    pictureCache().clear();
    soundCache().clear();
}
