#include "framework/graphics/Graphics.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The pixels, in logical coordinates, that op paints on a transparent
// picture whose device pixels are ratio times finer.
QRect Painted(const fw::DrawOp &op, int width, int height, qreal ratio)
{
    QImage image(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        op.paint(painter);
    }
    QRect touched;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                touched |= QRect(QPoint(int(x / ratio), int(y / ratio)), QSize(1, 1));
        }
    }
    return touched;
}

} // namespace

// The canvas repaints only where operations differ, within their bounds: a
// text's bounds must hold every pixel it paints, and stay close to it so that
// a changed count repaints little.
TEST(Graphics, TextBoundsHoldEveryPixelOfTheTextAndStayCloseToIt)
{
    const struct
    {
        const char *family;
        int size;
        bool bold;
    } fonts[] = {
        {"Arial", 144, true},
        {"Arial", 12, false},
        {"Liberation Serif", 37, false},
        {"System", 0, false},
    };
    const char *texts[] = {"1", "12", "fj", "AVAWA", "ÄÅÉ gjpqy"};
    for (qreal ratio : {1.0, 2.0}) {
        for (const auto &font : fonts) {
            for (const char *text : texts) {
                const std::string name = std::string(font.family) + ' ' + std::to_string(font.size)
                                         + " '" + text + "' x" + std::to_string(ratio);
                fw::Graphics g = fw::Graphics::Recorder(600, 400);
                g.TextFont = QString::fromLatin1(font.family);
                g.TextSize = font.size;
                g.Bold = font.bold;
                g.DrawString(QString::fromUtf8(text), 100, 200);
                // The same text wrapped into lines narrower than it.
                const int narrow = std::max(1, int(g.StringWidth(QString::fromUtf8(text)) / 2));
                g.DrawString(QString::fromUtf8(text) + " " + QString::fromUtf8(text), 100, 200,
                             narrow);
                ASSERT_EQ(g.recorded().size(), 2u);
                const fw::DrawOp &line = g.recorded()[0];
                const fw::DrawOp &wrapped = g.recorded()[1];
                EXPECT_GT(wrapped.wrapWidth, 0) << name;

                const QRect painted = Painted(line, 600, 400, ratio);
                ASSERT_FALSE(painted.isEmpty()) << name;
                EXPECT_TRUE(line.bounds.contains(painted)) << name;
                EXPECT_TRUE(wrapped.bounds.contains(Painted(wrapped, 600, 400, ratio))) << name;
                // Close to it: within two pixels of the text's line (its advance
                // by its ascent and descent) and the pixels outside that line.
                if (ratio == 1.0 && font.size > 0) {
                    const QFontMetrics metrics(g.font());
                    const QRect reach = painted
                                        | QRect(100, 200 - metrics.ascent(),
                                                metrics.horizontalAdvance(QString::fromUtf8(text)),
                                                metrics.ascent() + metrics.descent());
                    EXPECT_TRUE(reach.adjusted(-2, -2, 2, 2).contains(line.bounds)) << name;
                }
            }
        }
    }
}

// A rounded frame, drawn over and over as the pointer moves, is drawn from a
// picture of it where its pixels fall on whole device pixels: it must look
// exactly as the stroke itself, whatever its size, pen, colour and place.
TEST(Graphics, ARoundFrameLooksAsItsStroke)
{
    const struct
    {
        QRect rect;
        int pen;
        int arc;
        QRgb colour;
    } frames[] = {
        {{20, 10, 59, 41}, 3, 10, 0xFFFF0000}, {{21, 13, 59, 41}, 3, 10, 0xFFFF0000},
        {{20, 10, 59, 41}, 3, 10, 0xFF0000FF}, {{5, 7, 120, 30}, 1, 4, 0xFF000000},
        {{5, 7, 120, 30}, 3, 10, 0xFFFF0000},
    };
    for (int ratio : {1, 2, 3}) {
        for (const auto &f : frames) {
            const std::string name = std::to_string(f.rect.x()) + "," + std::to_string(f.rect.y())
                                     + " " + std::to_string(f.rect.width()) + "x"
                                     + std::to_string(f.rect.height()) + " x"
                                     + std::to_string(ratio);
            const auto blank = [&] {
                QImage image(QSize(160, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(0xFF00FF00);
                return image;
            };
            QImage drawn = blank();
            {
                fw::Graphics g(&drawn);
                g.ForeColor = QColor::fromRgba(f.colour);
                g.PenWidth = g.PenHeight = f.pen;
                g.DrawRoundRect(f.rect.x(), f.rect.y(), f.rect.width(), f.rect.height(), f.arc,
                                f.arc);
            }
            QImage stroked = blank();
            {
                QPainter p(&stroked);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(QColor::fromRgba(f.colour), f.pen, Qt::SolidLine, Qt::SquareCap,
                              Qt::MiterJoin));
                p.drawRoundedRect(
                    QRectF(f.rect).adjusted(f.pen / 2.0, f.pen / 2.0, -f.pen / 2.0, -f.pen / 2.0),
                    f.arc / 2.0, f.arc / 2.0);
            }
            int apart = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = stroked.pixel(x, y);
                    apart += std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1
                             || std::abs(qBlue(a) - qBlue(b)) > 1;
                }
            }
            EXPECT_EQ(apart, 0) << name;
        }
    }
}
