#pragma once

#include "framework/Graphics.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace fw {

// A drawing area with a persistent surface of its own. A repaint (a Paint
// event), which Invalidate requests and which also follows a change of size
// or a showing, shows the surface, then whatever the Paint handler draws on
// the paint surface it is given, in that order. Code may draw on the surface
// at any time (graphics()): outside a repaint the drawing shows at once, over
// what the last repaint showed, without a Paint event; the canvas then shows
// the surface alone until the next repaint. The mouse is tracked while no
// button is held.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // The canvas's own surface. The returned object draws at once; the
    // surface follows the canvas's size.
    Graphics graphics();
    const QImage &surface() const { return m_surface; }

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
    void ensureSurface();

    QImage m_surface;
    // What the last Paint handler drew, shown over the surface.
    std::optional<Graphics> m_overlay;
    bool m_paintPending = true;
    bool m_painting = false;
};

} // namespace fw
