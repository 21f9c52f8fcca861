/*
 * Tests fw::Canvas and fw::Graphics on real pixels. The canvas test checks that drawing on the
 * canvas's surface appears at once and, during a repaint, lies under what the paint handler draws.
 * The image test checks DrawRect's outline, and the last test checks that mouse moves are reported
 * without a button held.
 */
#include "framework/Canvas.h"
#include "framework/Graphics.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QRgb at(const QImage &image, int x, int y)
{
    // Alpha masked off, so colours compare as 0xRRGGBB.
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST(Canvas, SurfaceDrawingShowsUnderThePaintHandlersDrawing)
{
    fw::Canvas canvas;
    canvas.resize(100, 60);
    canvas.show();

    {
        fw::Graphics g = canvas.graphics();
        g.ForeColor = Qt::green;
        g.FillRect(0, 0, 100, 60);
    }
    EXPECT_EQ(at(canvas.surface(), 50, 30), 0x00FF00u) << "drawn at once on the surface";

    canvas.onPaint = [&](fw::Graphics &paint) {
        // Drawn on the surface during the repaint: still under the paint's own drawing.
        fw::Graphics surface = canvas.graphics();
        surface.ForeColor = Qt::blue;
        surface.FillRect(0, 0, 50, 60);
        paint.ForeColor = Qt::red;
        paint.FillRect(40, 0, 20, 60);
    };
    // grab triggers a repaint, so onPaint runs here.
    const QImage shown = canvas.grab().toImage();
    // At x 10 only the surface's blue is present; at 45 the paint's red covers the blue; at 80 the
    // earlier green remains.
    EXPECT_EQ(at(shown, 10, 30), 0x0000FFu);
    EXPECT_EQ(at(shown, 45, 30), 0xFF0000u);
    EXPECT_EQ(at(shown, 80, 30), 0x00FF00u);
}

TEST(Canvas, OutlineStaysInsideItsRectangle)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        fw::Graphics g(&image);
        g.ForeColor = Qt::black;
        // The outline covers columns 0 to 17 and rows 0 to 7, one pixel short of 18 and 8 on each
        // side.
        g.DrawRect(0, 0, 18, 8);
    }
    EXPECT_EQ(at(image, 0, 5), 0x000000u);
    EXPECT_EQ(at(image, 17, 5), 0x000000u);
    EXPECT_EQ(at(image, 18, 5), 0x00FF00u);
    EXPECT_EQ(at(image, 19, 5), 0x00FF00u);
    EXPECT_EQ(at(image, 5, 7), 0x000000u);
    EXPECT_EQ(at(image, 5, 8), 0x00FF00u);
    // An inside pixel keeps its green: only the outline is drawn.
    EXPECT_EQ(at(image, 5, 4), 0x00FF00u);
}

TEST(Canvas, TracksTheMouseWithoutAButtonHeld)
{
    fw::Canvas canvas;
    canvas.resize(100, 60);
    canvas.show();
    std::vector<QPoint> moves;
    int clicks = 0;
    canvas.onMouseMove = [&](int x, int y) { moves.emplace_back(x, y); };
    canvas.onMouseDown = [&](int, int) {
        ++clicks;
        return false;
    };

    QTest::mouseMove(&canvas, QPoint(10, 20));
    QTest::mouseMove(&canvas, QPoint(30, 40));
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(30, 40));
    // At least two moves, since more than one event may arrive per move.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves.back(), QPoint(30, 40));
    EXPECT_EQ(clicks, 1);
}
