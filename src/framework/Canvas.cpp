/*
 * Keeps an off-screen RGB32 surface matched to the widget's device pixels and paints it with a
 * recorded overlay on top. onPaint runs only when m_paintPending is set, by Invalidate, a resize
 * or a showing. It draws into a Graphics recorder that later repaints replay without calling
 * onPaint again. Drawing through graphics() outside a repaint drops that overlay and schedules an
 * update. Button-free mouse moves and all presses reach the callbacks through Guard.
 */
#include "framework/Canvas.h"

#include "framework/Guard.h"

#include <QMouseEvent>
#include <QPainter>

namespace fw {

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::ensureSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // An unchanged size and ratio keep the surface. For example, a 200x100 widget at ratio 2 needs
    // a 400x200 image.
    if (m_surface.size() == pixels && m_surface.devicePixelRatio() == ratio)
        return;
    QImage resized;
    if (!pixels.isEmpty()) {
        // The board is opaque, so the surface is too: it copies fastest.
        resized = QImage(pixels, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(Qt::black);
        // The old content is copied to the top-left corner, and any new area stays black.
        if (!m_surface.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QPoint(0, 0), m_surface);
        }
    }
    m_surface = resized;
}

Graphics Canvas::graphics()
{
    ensureSurface();
    // During onPaint the surface is drawn into directly, with no overlay reset or extra update.
    if (!m_painting) {
        // Drawn over what the screen shows: the last repaint's drawing goes.
        m_overlay.reset();
        update();
    }
    return Graphics(&m_surface);
}

void Canvas::Invalidate()
{
    m_paintPending = true;
    update();
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_paintPending = true;
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_paintPending = true;
}

void Canvas::paintEvent(QPaintEvent *)
{
    ensureSurface();
    if (m_paintPending) {
        m_paintPending = false;
        Graphics overlay = Graphics::Recorder(width(), height());
        m_painting = true;
        {
            PaintScope scope;
            // PaintScope::succeeded runs only when Guard reports that the handler finished.
            if (Guard([&] {
                    if (onPaint)
                        onPaint(overlay);
                }))
                PaintScope::succeeded();
        }
        m_painting = false;
        // Whatever the handler recorded becomes the overlay, even when it stopped early.
        m_overlay = std::move(overlay);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_surface);
    if (m_overlay)
        m_overlay->replay(painter);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with a button held are not reported.
    if (event->buttons() != Qt::NoButton)
        return;
    const QPoint at = event->position().toPoint();
    Guard([&] {
        if (onMouseMove)
            onMouseMove(at.x(), at.y());
    });
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Guard([&] {
        if (onMouseDown)
            onMouseDown(at.x(), at.y());
    });
}

} // namespace fw
