#include "framework/graphics/PictureFile.h"

#include <QFile>
#include <QImageReader>

namespace fw {

namespace {

// What read gives from a reader of the file at path: one that reads PNG alone
// and asks no plug-in when the file is a PNG file, one that finds the file's
// format otherwise; an empty result when the file cannot be opened.
template<class Read>
auto FromFile(const QString &path, Read read)
{
    using Result = decltype(read(std::declval<QImageReader &>()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result();
    QImageReader png(&file, QByteArrayLiteral("png"));
    png.setAutoDetectImageFormat(false);
    if (png.canRead())
        return read(png);
    QImageReader any(path);
    return read(any);
}

} // namespace

QImage ReadPicture(const QString &path)
{
    return FromFile(path, [](QImageReader &reader) { return reader.read(); });
}

QSize PictureFileSize(const QString &path)
{
    return FromFile(path, [](QImageReader &reader) { return reader.size(); });
}

} // namespace fw
