#pragma once

#include "framework/graphics/Graphics.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

namespace fw {

// A drawing area with a persistent surface of its own. A repaint (a Paint
// event), which Invalidate requests and which also follows a change of size
// or a showing, shows the surface, then whatever the Paint handler draws on
// the paint surface it is given, in that order. Code may draw on the surface
// at any time (graphics()): outside a repaint the drawing shows at once, over
// what the last repaint showed, without a Paint event; the canvas then shows
// the surface alone until the next repaint. The mouse is tracked while no
// button is held.
//
// The canvas keeps what it shows as a list of drawing operations and puts on
// screen only the area where the new list paints differently from the one
// shown, so a repaint that changes little costs little at any size.
//
// A canvas shown at another device pixel ratio than at its last repaint (its
// window moved to a screen of other pixels) repaints, so that the Paint
// handler can draw pictures made for the new pixels.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // The canvas's own surface. What the returned object draws lands on the
    // surface at once; the surface follows the canvas's size.
    Graphics graphics();
    // The surface as pixels.
    const QImage &surface();

    // Whether the surface is held as pixels; a surface of an opaque fill of
    // the whole with a few fills and outlines on it is not, until a picture or
    // text is drawn on it or its pixels are asked for (for tests).
    bool HoldsPixels() const { return !m_surface.isNull(); }

    // Requests a repaint (a Paint event) of the whole canvas.
    void Invalidate();

    std::function<void(Graphics &)> onPaint;
    std::function<void(int x, int y)> onMouseMove;
    std::function<bool(int x, int y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void addSurfaceOp(DrawOp &&op);
    bool isPlain() const;
    void runPaintHandler();
    void schedulePresent();
    void present();
    void renderSurface();

    std::vector<DrawOp> m_surfaceOps; // the surface: drawn since its last opaque fill
    std::vector<DrawOp> m_renderedOps; // what m_surface holds
    QImage m_surface;
    std::vector<DrawOp> m_overlay; // what the last Paint handler drew
    std::vector<DrawOp> m_shownSurface; // what the screen was last given
    std::vector<DrawOp> m_shownOverlay;
    bool m_paintPending = true;
    qreal m_paintRatio = 0.0; // the device pixel ratio at the last repaint
    bool m_presentPosted = false;
    bool m_showAll = true;
    bool m_painting = false;
};

} // namespace fw
