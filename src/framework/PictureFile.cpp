#include "framework/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QSysInfo>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace fw {

namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

FilePointer OpenPng(const QString &path)
{
    FilePointer file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    png_byte signature[8];
    if (!file || std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature
        || png_sig_cmp(signature, 0, sizeof signature) != 0)
        return nullptr;
    return file;
}

// A libpng reader over an open file whose signature was read, freed with it.
class PngReader
{
public:
    explicit PngReader(std::FILE *file)
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_info) {
            png_init_io(m_png, file);
            png_set_sig_bytes(m_png, 8);
        }
    }
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngReader(const PngReader &) = delete;
    PngReader &operator=(const PngReader &) = delete;

    bool isValid() const { return m_info != nullptr; }
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// Whether Qt would read the picture described by info into a plain RGB32 or
// ARGB32 image with nothing beside its pixels but its resolution: 8-bit RGB
// or RGBA, not interlaced, without transparency key, colour-space chunks or
// texts.
bool IsPlainPicture(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    png_textp texts = nullptr;
    return png_get_bit_depth(png, info) == 8
           && (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA)
           && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE
           && !png_get_valid(png, info,
                             PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP
                                 | PNG_INFO_sRGB)
           && png_get_text(png, info, &texts, nullptr) == 0;
}

// libpng reports errors by jumping back to the setjmp below, so nothing in
// this function's frame between the two needs destroying.
bool ReadHeader(const PngReader &reader, QSize &size)
{
    if (setjmp(png_jmpbuf(reader.png())))
        return false;
    png_read_info(reader.png(), reader.info());
    size = QSize(int(png_get_image_width(reader.png(), reader.info())),
                 int(png_get_image_height(reader.png(), reader.info())));
    return true;
}

// Reads the rows of a plain picture whose header was read into image, made
// beforehand at its size and format.
bool ReadRows(const PngReader &reader, QImage &image)
{
    if (setjmp(png_jmpbuf(reader.png())))
        return false;
    // QImage's 32-bit formats hold B, G, R, A in memory on a little-endian machine.
    png_set_bgr(reader.png());
    if (image.format() == QImage::Format_RGB32)
        png_set_filler(reader.png(), 0xff, PNG_FILLER_AFTER);
    png_read_update_info(reader.png(), reader.info());
    for (int y = 0; y < image.height(); ++y)
        png_read_row(reader.png(), image.scanLine(y), nullptr);
    png_read_end(reader.png(), reader.info());
    return true;
}

// The plain picture in the PNG file at path, or a null image when the file is
// anything else.
QImage ReadPlainPng(const QString &path)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return QImage();
    const FilePointer file = OpenPng(path);
    if (!file)
        return QImage();
    const PngReader reader(file.get());
    QSize size;
    if (!reader.isValid() || !ReadHeader(reader, size)
        || !IsPlainPicture(reader.png(), reader.info()))
        return QImage();
    const bool alpha = png_get_color_type(reader.png(), reader.info()) == PNG_COLOR_TYPE_RGB_ALPHA;
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Texts after the pixels would go into the image too.
    if (image.isNull() || !ReadRows(reader, image) || !IsPlainPicture(reader.png(), reader.info()))
        return QImage();
    png_uint_32 x = 0;
    png_uint_32 y = 0;
    int unit = 0;
    if (png_get_pHYs(reader.png(), reader.info(), &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
        image.setDotsPerMeterX(int(x));
        image.setDotsPerMeterY(int(y));
    }
    return image;
}

QSize PngFileSize(const QString &path)
{
    const FilePointer file = OpenPng(path);
    if (!file)
        return QSize();
    const PngReader reader(file.get());
    QSize size;
    if (!reader.isValid() || !ReadHeader(reader, size))
        return QSize();
    return size;
}

} // namespace

QImage ReadPicture(const QString &path)
{
    QImage image = ReadPlainPng(path);
    if (image.isNull())
        image = QImageReader(path).read();
    return image;
}

QSize PictureFileSize(const QString &path)
{
    const QSize size = PngFileSize(path);
    return size.isValid() ? size : QImageReader(path).size();
}

} // namespace fw
