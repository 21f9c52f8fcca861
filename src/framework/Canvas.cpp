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
    if (m_surface.size() == pixels && m_surface.devicePixelRatio() == ratio)
        return;
    QImage resized;
    if (!pixels.isEmpty()) {
        // The board is opaque, so the surface is too: it copies fastest.
        resized = QImage(pixels, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(Qt::black);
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
    return Graphics(&m_surface);
}

void Canvas::Invalidate()
{
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    ensureSurface();
    Graphics overlay = Graphics::Recorder(width(), height());
    {
        PaintScope scope;
        if (Guard([&] {
                if (onPaint)
                    onPaint(overlay);
            }))
            PaintScope::succeeded();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_surface);
    overlay.replay(painter);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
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
