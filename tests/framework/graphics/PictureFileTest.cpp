/*
 * Checks that fw::ReadPicture and fw::PictureFileSize give the same result as Qt's own
 * QImageReader. The comparison runs over the game's built PNG resources and over files written on
 * the spot: several pixel formats, text keys, colour spaces, JPEG, a PNG under a JPEG name, and
 * cut-short or non-picture bytes. Sample builds one test picture, and ExpectReadAsQtReads compares
 * format, pixels, resolution, text keys, colour space and size against Qt. The resource test also
 * checks that reading mapped no image format plug-in, so it runs only in a fresh process.
 */
#include "framework/graphics/PictureFile.h"
#include "support/FreshProcess.h"
#include "support/ProcessMaps.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture with every kind of pixel: a gradient, transparent and half
// transparent areas.
QImage Sample(QImage::Format format)
{
    // Drawn in ARGB32 and converted at the end, so every requested format starts from the same
    // pixels; at 37×23 red reaches 36*7 = 252, green 22*11 = 242 and alpha 40 + 22*9 = 238, all
    // within 0..255, while columns x < 5 are fully transparent.
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, x < 5 ? 0 : 40 + y * 9));
    }
    // Unequal horizontal and vertical resolutions, so a reader that swapped or dropped either
    // fails the dots-per-metre checks.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(2500);
    return image.convertToFormat(format);
}

// Also used on broken files, so ReadPicture must fail exactly as Qt fails, with the same format
// and size, not merely fail.
void ExpectReadAsQtReads(const QString &path)
{
    const QImage ours = fw::ReadPicture(path);
    const QImage qts = QImageReader(path).read();
    EXPECT_EQ(ours.format(), qts.format());
    EXPECT_EQ(ours, qts);
    EXPECT_EQ(ours.dotsPerMeterX(), qts.dotsPerMeterX());
    EXPECT_EQ(ours.dotsPerMeterY(), qts.dotsPerMeterY());
    EXPECT_EQ(ours.textKeys(), qts.textKeys());
    EXPECT_EQ(ours.colorSpace(), qts.colorSpace());
    // QImageReader::size gives an invalid size when it can't read the file, so PictureFileSize
    // must do the same there.
    EXPECT_EQ(fw::PictureFileSize(path), QImageReader(path).size());
}

} // namespace

TEST(PictureFileTest, ThePicturesOfTheGameAreReadWithoutAnyImageFormatPlugIn)
{
    // Returns without checking outside a fresh process, since the plug-in check below depends on
    // everything the process has loaded.
    if (!InFreshProcess())
        return;
    const QDir resources(QStringLiteral(TUMBLEDRAKE_BUILT_RESOURCES));
    const QStringList pngs = resources.entryList({"*.png"}, QDir::Files);
    ASSERT_FALSE(pngs.isEmpty());
    std::vector<QImage> read;
    for (const QString &name : pngs) {
        read.push_back(fw::ReadPicture(resources.filePath(name)));
        EXPECT_FALSE(read.back().isNull()) << name.toStdString();
        EXPECT_TRUE(fw::PictureFileSize(resources.filePath(name)).isValid());
    }
    // Every resource is read before any QImageReader runs, since Qt's reader may itself load
    // plug-ins and the mapping check would then prove nothing.
    EXPECT_FALSE(IsMapped("imageformats/"));

    // Only now, after the mapping check, may Qt's reader run.
    for (const QString &name : pngs) {
        SCOPED_TRACE(name.toStdString());
        ExpectReadAsQtReads(resources.filePath(name));
    }
}

TEST(PictureFileTest, EveryFileIsReadAsQtReadsIt)
{
    QTemporaryDir folder;
    const auto save = [&](const QString &name, const QImage &image, const char *format) {
        QImageWriter writer(folder.filePath(name), format);
        EXPECT_TRUE(writer.write(image)) << name.toStdString();
        return folder.filePath(name);
    };
    QImage withText = Sample(QImage::Format_ARGB32);
    withText.setText("Title", "Lapin");
    QImage withColourSpace = Sample(QImage::Format_RGB32);
    withColourSpace.setColorSpace(QColorSpace::SRgbLinear);
    QImage withSRgb = Sample(QImage::Format_ARGB32);
    withSRgb.setColorSpace(QColorSpace::SRgb);

    // png-named.jpg holds PNG data under a JPEG name, so the misnamed file must be handled as Qt
    // handles it.
    const QString paths[] = {
        save("rgba.png", Sample(QImage::Format_ARGB32), "png"),
        save("rgb.png", Sample(QImage::Format_RGB32), "png"),
        save("grey.png", Sample(QImage::Format_Grayscale8), "png"),
        save("palette.png", Sample(QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8),
             "png"),
        save("deep.png", Sample(QImage::Format_RGBA64), "png"),
        save("text.png", withText, "png"),
        save("linear.png", withColourSpace, "png"),
        save("srgb.png", withSRgb, "png"),
        save("photo.jpg", Sample(QImage::Format_RGB32), "jpg"),
        save("png-named.jpg", Sample(QImage::Format_ARGB32), "png"),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        ExpectReadAsQtReads(path);
    }

    // Cut short in its pixels, or not a picture at all: whatever Qt makes of it.
    QFile whole(paths[0]);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Three broken inputs taken from the RGBA PNG: all but its last 40 bytes, only its first 60
    // bytes, and plain text.
    const QByteArray broken[] = {bytes.left(bytes.size() - 40), bytes.left(60), "not a picture"};
    for (const QByteArray &content : broken) {
        // One name reused with Truncate, so each case sees only its own bytes.
        QFile file(folder.filePath("broken.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        SCOPED_TRACE(content.size());
        ExpectReadAsQtReads(file.fileName());
    }
    // A missing file gives a null image and an invalid size.
    EXPECT_TRUE(fw::ReadPicture(folder.filePath("missing.png")).isNull());
    EXPECT_FALSE(fw::PictureFileSize(folder.filePath("missing.png")).isValid());
}
