// Renders one SVG picture at its exact size, or at a whole multiple of it, into
// a PNG (with alpha) or a JPEG.
// Usage: tumbledrake_render_picture SOURCE.svg OUTPUT.png|OUTPUT.jpg WIDTH HEIGHT [SCALE]
// The output is SCALE (1 unless given) times WIDTH x HEIGHT pixels: the render
// for screens whose pixels are SCALE times as fine. Fails when the picture's
// own size is not WIDTH x HEIGHT, when Qt SVG warns about anything in the
// source, or when the output cannot be written.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

bool g_counting = false;
int g_warnings = 0;

// Counts what Qt SVG reports about the source; what the platform says while
// the application starts (no runtime folder, and the like) does not matter.
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (g_counting && type != QtDebugMsg && type != QtInfoMsg) {
        ++g_warnings;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

int fail(const QString &message)
{
    std::fprintf(stderr, "tumbledrake_render_picture: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(countWarnings);
    QGuiApplication app(argc, argv);
    if (argc != 5 && argc != 6)
        return fail(QStringLiteral("usage: SOURCE.svg OUTPUT.png|OUTPUT.jpg WIDTH HEIGHT [SCALE]"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool okWidth = false;
    bool okHeight = false;
    const QSize size(QByteArray(argv[3]).toInt(&okWidth), QByteArray(argv[4]).toInt(&okHeight));
    if (!okWidth || !okHeight || size.isEmpty())
        return fail(QStringLiteral("bad size %1 x %2").arg(argv[3], argv[4]));
    bool okScale = true;
    const int scale = argc == 6 ? QByteArray(argv[5]).toInt(&okScale) : 1;
    if (!okScale || scale < 1 || scale > 8)
        return fail(QStringLiteral("bad scale %1").arg(argv[5]));
    const QSize pixels = size * scale;

    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    if (!jpeg && suffix != QLatin1String("png"))
        return fail(QStringLiteral("%1: the output must be a PNG or a JPEG").arg(output));

    g_counting = true;
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("%1: not a readable SVG picture").arg(source));
    if (renderer.defaultSize() != size)
        return fail(QStringLiteral("%1 is %2 x %3 pixels, expected %4 x %5")
                        .arg(source)
                        .arg(renderer.defaultSize().width())
                        .arg(renderer.defaultSize().height())
                        .arg(size.width())
                        .arg(size.height()));

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A JPEG has no alpha: what the picture leaves uncovered turns white.
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    }
    if (g_warnings > 0)
        return fail(QStringLiteral("%1: Qt SVG cannot render everything in it").arg(source));

    QImageWriter writer(output, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(92);
    const QImage result = jpeg ? image.convertToFormat(QImage::Format_RGB32)
                               : image.convertToFormat(QImage::Format_ARGB32);
    if (!writer.write(result)) {
        QFile::remove(output);
        return fail(QStringLiteral("%1: %2").arg(output, writer.errorString()));
    }
    const QImage check(output);
    if (check.size() != pixels) {
        QFile::remove(output);
        return fail(QStringLiteral("%1 was not written at %2 x %3")
                        .arg(output)
                        .arg(pixels.width())
                        .arg(pixels.height()));
    }
    return EXIT_SUCCESS;
}
