#include "framework/graphics/PictureFile.h"

#include <QFile>
#include <QImageReader>

namespace fw {

namespace {

// A reader of the open file that reads PNG alone and asks no plug-in.
void ReadAsPng(QImageReader &reader, QFile &file)
{
    reader.setDevice(&file);
    reader.setFormat(QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage ReadPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader png;
    ReadAsPng(png, file);
    return png.canRead() ? png.read() : QImageReader(path).read();
}

QSize PictureFileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader png;
    ReadAsPng(png, file);
    return png.canRead() ? png.size() : QImageReader(path).size();
}

} // namespace fw
