#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace fw {

// Pictures read from files, as QImageReader reads them. A QImageReader left to
// find the format itself loads every image-format plug-in there is (Qt asks
// each of them whether it reads the format), which costs several
// milliseconds; PNG files, which is what the program's own pictures are, are
// therefore read by Qt's built-in PNG reader, named outright. Every other file
// goes to a QImageReader that finds its format.

// The picture in the file at path; a null image when it cannot be read.
QImage ReadPicture(const QString &path);

// The picture's size from the file's header, without decoding the picture;
// an invalid size when the file is not a picture that can be read.
QSize PictureFileSize(const QString &path);

} // namespace fw
