/*
 * Tests fw::Canvas, a widget with a surface drawn on through graphics() and an onPaint handler
 * whose drawing goes over that surface on each repaint. The tests expect surface drawing to show
 * at once, under the handler's drawing, and HoldsPixels to tell whether the surface is kept as a
 * picture. WatchedCanvas records each region Qt repaints. The window's backing store is then
 * compared with a full grab after every change, to check that Invalidate repaints only around what
 * changed.
 */
#include "framework/graphics/Canvas.h"
#include "framework/graphics/Graphics.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QRgb at(const QImage &image, int x, int y)
{
    // Masking off alpha compares colours alone.
    return image.pixel(x, y) & 0xFFFFFF;
}

// Shows the canvas at 100 x 60 with its surface filled green.
void showFilledGreen(fw::Canvas &canvas)
{
    canvas.resize(100, 60);
    canvas.show();
    fw::Graphics g = canvas.graphics();
    g.ForeColor = Qt::green;
    g.FillRect(0, 0, 100, 60);
}

} // namespace

TEST(Canvas, SurfaceDrawingShowsUnderThePaintHandlersDrawing)
{
    fw::Canvas canvas;
    showFilledGreen(canvas);
    EXPECT_EQ(at(canvas.surface(), 50, 30), 0x00FF00u) << "drawn at once on the surface";

    // The handler fills blue on the surface and red in its own drawing. The result must be blue at
    // x 10, red at x 45 where both overlap, and green at x 80 from the earlier fill.
    canvas.onPaint = [&](fw::Graphics &paint) {
        // Drawn on the surface during the repaint: still under the paint's own drawing.
        fw::Graphics surface = canvas.graphics();
        surface.ForeColor = Qt::blue;
        surface.FillRect(0, 0, 50, 60);
        paint.ForeColor = Qt::red;
        paint.FillRect(40, 0, 20, 60);
    };
    // grab() runs a full paint, and so runs the handler.
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(at(shown, 10, 30), 0x0000FFu);
    EXPECT_EQ(at(shown, 45, 30), 0xFF0000u);
    EXPECT_EQ(at(shown, 80, 30), 0x00FF00u);
}

TEST(Canvas, AClearedSurfaceIsShownWithoutHoldingPixels)
{
    fw::Canvas canvas;
    showFilledGreen(canvas);
    {
        fw::Graphics g = canvas.graphics();
        g.ForeColor = Qt::black;
        // Width 98 outlines columns 0 to 97, so x 0 is black and x 10 is still green.
        g.DrawRect(0, 0, 98, 58);
    }
    canvas.onPaint = [](fw::Graphics &paint) {
        paint.ForeColor = Qt::red;
        paint.FillRect(40, 0, 20, 60);
    };
    QImage shown = canvas.grab().toImage();
    EXPECT_EQ(at(shown, 0, 30), 0x000000u);
    EXPECT_EQ(at(shown, 10, 30), 0x00FF00u);
    EXPECT_EQ(at(shown, 45, 30), 0xFF0000u);
    // After a fill and an outline, the test expects the canvas to show correctly without holding
    // pixels. Drawing text then makes it hold them, and the grab must match the surface image.
    EXPECT_FALSE(canvas.HoldsPixels());

    {
        fw::Graphics g = canvas.graphics();
        g.ForeColor = Qt::blue;
        g.DrawString(QStringLiteral("8"), 70, 40, 1000);
    }
    shown = canvas.grab().toImage();
    EXPECT_TRUE(canvas.HoldsPixels()) << "drawn on: one picture again";
    EXPECT_EQ(at(shown, 10, 30), 0x00FF00u);
    EXPECT_EQ(shown, canvas.surface().convertToFormat(shown.format()))
        << "the same pixels as the surface";
}

// DrawRect(0, 0, 18, 8) covers exactly columns 0 to 17 and rows 0 to 7, leaving x 18 and y 8
// green, and the inside untouched.
TEST(Canvas, OutlineStaysInsideItsRectangle)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        fw::Graphics g(&image);
        g.ForeColor = Qt::black;
        g.DrawRect(0, 0, 18, 8);
    }
    EXPECT_EQ(at(image, 0, 5), 0x000000u);
    EXPECT_EQ(at(image, 17, 5), 0x000000u);
    EXPECT_EQ(at(image, 18, 5), 0x00FF00u);
    EXPECT_EQ(at(image, 19, 5), 0x00FF00u);
    EXPECT_EQ(at(image, 5, 7), 0x000000u);
    EXPECT_EQ(at(image, 5, 8), 0x00FF00u);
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
    // Platforms may deliver extra moves, so only the count's lower bound and the last position are
    // pinned.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves.back(), QPoint(30, 40));
    EXPECT_EQ(clicks, 1);
}

namespace {

// A canvas that notes the areas Qt has it put on screen.
class WatchedCanvas : public fw::Canvas
{
public:
    using fw::Canvas::Canvas;
    std::vector<QRegion> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Record the region before drawing so that each repaint is counted even if the drawing
        // fails.
        painted.push_back(event->region());
        fw::Canvas::paintEvent(event);
    }
};

// What the window's backing store holds where the canvas lies.
QImage onScreen(QWidget *window, QWidget *canvas)
{
    // The backing store is a QImage only under raster painting. Otherwise a null image comes back,
    // which the caller asserts against.
    auto *store = dynamic_cast<QImage *>(window->backingStore()->paintDevice());
    if (!store)
        return {};
    return store->copy(QRect(canvas->mapTo(window, QPoint(0, 0)), canvas->size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Three rounds let posted updates and the repaints they schedule finish before anything is
// compared.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(Canvas, ScreenMatchesAFullRepaintAfterEveryChange)
{
    QWidget window;
    window.resize(320, 220);
    auto *canvas = new WatchedCanvas(&window);
    canvas->setGeometry(10, 10, 300, 200);

    // The Paint handler's drawing follows these; the surface gets a count.
    QPoint box(20, 20);
    bool framed = false;
    int count = 0;
    // Each paint redraws the whole surface: a green fill, an outline, and the count as large bold
    // text once it is above zero.
    auto drawSurface = [&] {
        fw::Graphics g = canvas->graphics();
        g.ForeColor = Qt::green;
        g.FillRect(0, 0, canvas->width(), canvas->height());
        g.ForeColor = Qt::black;
        g.DrawRect(0, 0, canvas->width() - 2, canvas->height() - 2);
        if (count > 0) {
            g.TextFont = QStringLiteral("Arial");
            g.TextSize = 60;
            g.Bold = true;
            g.DrawString(QString::number(count), 120, 120, 1000);
        }
    };
    int handled = 0;
    canvas->onPaint = [&](fw::Graphics &g) {
        ++handled;
        drawSurface();
        g.ForeColor = Qt::blue;
        g.FillRect(box.x(), box.y(), 40, 30);
        if (framed) {
            g.ForeColor = Qt::red;
            g.PenWidth = 3;
            g.PenHeight = 3;
            g.DrawRoundRect(box.x(), box.y(), 40, 30, 10, 10);
        }
    };

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    QRegion repainted; // what was put on screen since the last look
    auto expectScreenIsAFullRepaint = [&](const char *step) {
        settle();
        // Only regions painted since the last look count, and the region is gathered before grab()
        // adds one of its own.
        repainted = QRegion();
        for (const QRegion &r : canvas->painted)
            repainted += r;
        const QImage screen = onScreen(&window, canvas);
        ASSERT_FALSE(screen.isNull());
        EXPECT_EQ(screen, canvas->grab().toImage().convertToFormat(QImage::Format_RGB32)) << step;
        // Clearing after the grab drops its full paint, so the next step sees only the repaints
        // its change caused.
        canvas->painted.clear();
    };
    expectScreenIsAFullRepaint("shown");
    EXPECT_EQ(at(onScreen(&window, canvas), 25, 25), 0x0000FFu);

    const struct
    {
        const char *name;
        std::function<void()> change;
        // Framing the 40 by 30 box may touch one pixel past it. Moving it from (20,20) to
        // (200,100) may touch the union of both places. A new count may touch only around its
        // text.
        QRect within; // the screen area that may be repainted
    } steps[] = {
        {"framed", [&] { framed = true; }, QRect(19, 19, 42, 32)},
        {"moved", [&] { box = QPoint(200, 100); }, QRect(19, 19, 222, 112)},
        {"counted", [&] { count = 3; }, QRect(100, 40, 60, 100)},
        {"counted again", [&] { count = 12; }, QRect(100, 40, 90, 100)},
        {"nothing", [] {}, QRect()},
    };
    for (const auto &step : steps) {
        step.change();
        canvas->Invalidate();
        expectScreenIsAFullRepaint(step.name);
        // An empty repaint also passes here, and the following check demands one for the unchanged
        // step.
        EXPECT_TRUE(QRegion(step.within).contains(repainted.boundingRect()) || repainted.isEmpty())
            << step.name;
        if (step.within.isEmpty()) {
            EXPECT_TRUE(repainted.isEmpty()) << "an unchanged repaint puts nothing on screen";
        }
    }
    EXPECT_EQ(at(onScreen(&window, canvas), 205, 105), 0x0000FFu);

    // Drawn on the surface outside a repaint: shows at once, without the
    // Paint handler's drawing and without running it.
    const int before = handled;
    {
        // Yellow covers 190 to 219 by 90 to 119. The box point (215,125) lies outside it and must
        // turn green, showing that the handler's drawing is dropped without the handler running
        // again.
        fw::Graphics g = canvas->graphics();
        g.ForeColor = Qt::yellow;
        g.FillRect(190, 90, 30, 30);
    }
    expectScreenIsAFullRepaint("drawn outside a repaint");
    EXPECT_EQ(handled, before);
    EXPECT_EQ(at(onScreen(&window, canvas), 195, 95), 0xFFFF00u);
    EXPECT_EQ(at(onScreen(&window, canvas), 215, 125), 0x00FF00u)
        << "the last repaint's drawing goes";

    canvas->Invalidate();
    expectScreenIsAFullRepaint("repainted");
    EXPECT_EQ(at(onScreen(&window, canvas), 205, 105), 0x0000FFu);

    // Many drawings without clearing are kept as pixels.
    {
        fw::Graphics g = canvas->graphics();
        // 2500 small fills in 9 rows of 280 positions, in 200 grey levels, which the test expects
        // to be kept as pixels.
        for (int i = 0; i < 2500; ++i) {
            g.ForeColor = QColor::fromRgb(QRgb(0x010101 * (i % 200)));
            g.FillRect(i % 280, (i / 280) * 10, 5, 5);
        }
    }
    expectScreenIsAFullRepaint("many drawings");
    canvas->Invalidate();
    expectScreenIsAFullRepaint("many drawings repainted");

    // The surface is redrawn at each new size. After growing back, its outline again ends at
    // column 297 with green at 298.
    canvas->resize(250, 150);
    expectScreenIsAFullRepaint("smaller");
    canvas->resize(300, 200);
    expectScreenIsAFullRepaint("larger");
    EXPECT_EQ(at(canvas->surface(), 297, 100), 0x000000u);
    EXPECT_EQ(at(canvas->surface(), 298, 100), 0x00FF00u);
}
