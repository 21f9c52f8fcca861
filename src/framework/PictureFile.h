#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace fw {

// Pictures read from files, as QImageReader reads them. The first use of
// QImageReader loads every image-format plug-in there is (Qt asks each of them
// whether it reads the format), which costs several milliseconds; plain 8-bit
// RGB and RGBA PNG files, which is what the program's own pictures are, are
// therefore read with libpng directly, into the same image that Qt would give.
// Every other file goes to QImageReader.

// The picture in the file at path; a null image when it cannot be read.
QImage ReadPicture(const QString &path);

// The picture's size from the file's header, without decoding the picture;
// an invalid size when the file is not a picture that can be read.
QSize PictureFileSize(const QString &path);

} // namespace fw
