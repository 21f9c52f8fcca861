#include "framework/graphics/Canvas.h"

#include "framework/core/Guard.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace fw {

namespace {

// The surface becomes one picture once this many operations pile up on it
// without an opaque fill of the whole.
constexpr std::size_t MaxSurfaceOps = 2000;

// Where two lists of operations, played from the same start, can give other
// pixels: the bounds of the operations between their common beginning and
// their common end. Each operation changes a pixel from that pixel alone, so
// the rest is the same in both.
QRegion changedArea(const std::vector<const DrawOp *> &a, const std::vector<const DrawOp *> &b)
{
    std::size_t first = 0;
    while (first < a.size() && first < b.size() && *a[first] == *b[first])
        ++first;
    std::size_t endA = a.size();
    std::size_t endB = b.size();
    while (endA > first && endB > first && *a[endA - 1] == *b[endB - 1]) {
        --endA;
        --endB;
    }
    QRegion area;
    for (std::size_t i = first; i < endA; ++i)
        area += a[i]->bounds;
    for (std::size_t i = first; i < endB; ++i)
        area += b[i]->bounds;
    return area;
}

std::vector<const DrawOp *> sequence(const std::vector<DrawOp> &first,
                                     const std::vector<DrawOp> &second = {})
{
    std::vector<const DrawOp *> ops;
    ops.reserve(first.size() + second.size());
    for (const DrawOp &op : first)
        ops.push_back(&op);
    for (const DrawOp &op : second)
        ops.push_back(&op);
    return ops;
}

} // namespace

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Graphics Canvas::graphics()
{
    return Graphics(width(), height(), [this](DrawOp &&op) { addSurfaceOp(std::move(op)); });
}

void Canvas::addSurfaceOp(DrawOp &&op)
{
    if (!m_painting) {
        // Drawn over what the screen shows: the last repaint's drawing goes.
        m_overlay.clear();
        schedulePresent();
    }
    if (op.covers(width(), height()))
        m_surfaceOps.clear();
    m_surfaceOps.push_back(std::move(op));
    if (m_surfaceOps.size() > MaxSurfaceOps) {
        renderSurface();
        DrawOp whole;
        whole.kind = DrawOp::Kind::Picture;
        whole.rect = whole.bounds = rect();
        whole.picture = m_surface;
        m_surfaceOps = {whole};
        m_renderedOps = m_surfaceOps;
    }
}

const QImage &Canvas::surface()
{
    renderSurface();
    return m_surface;
}

void Canvas::Invalidate()
{
    m_paintPending = true;
    schedulePresent();
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_paintPending = true;
    m_showAll = true;
    schedulePresent();
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_paintPending = true;
    m_showAll = true;
    schedulePresent();
}

void Canvas::runPaintHandler()
{
    m_paintPending = false;
    m_paintRatio = devicePixelRatioF();
    Graphics overlay = Graphics::Recorder(width(), height());
    m_painting = true;
    {
        PaintScope scope;
        if (Guard([&] {
                if (onPaint)
                    onPaint(overlay);
            }))
            PaintScope::succeeded();
    }
    m_painting = false;
    m_overlay = overlay.takeRecorded();
}

void Canvas::schedulePresent()
{
    if (m_presentPosted)
        return;
    m_presentPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { present(); }); }, Qt::QueuedConnection);
}

// Runs a pending repaint and asks Qt to put on screen what changed since the
// screen was last given the canvas's drawing.
void Canvas::present()
{
    m_presentPosted = false;
    if (m_paintPending)
        runPaintHandler();
    QRegion changed;
    if (m_showAll)
        changed = rect();
    else
        changed = changedArea(sequence(m_shownSurface, m_shownOverlay),
                              sequence(m_surfaceOps, m_overlay));
    m_showAll = false;
    m_shownSurface = m_surfaceOps;
    m_shownOverlay = m_overlay;
    changed &= rect();
    if (!changed.isEmpty())
        update(changed);
}

// Brings the surface's pixels up to date with its operations, redrawing only
// where they changed.
void Canvas::renderSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    QRegion changed;
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != ratio) {
        if (pixels.isEmpty()) {
            m_surface = QImage();
            m_renderedOps.clear();
            return;
        }
        // The board is opaque, so the surface is too: it copies fastest.
        m_surface = QImage(pixels, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
        changed = rect();
    } else if (m_renderedOps == m_surfaceOps) {
        return;
    } else {
        changed = changedArea(sequence(m_renderedOps), sequence(m_surfaceOps)) & rect();
    }
    QPainter painter(&m_surface);
    painter.setClipRegion(changed);
    for (const QRect &area : changed)
        painter.fillRect(area, Qt::black);
    for (const DrawOp &op : m_surfaceOps) {
        if (changed.intersects(op.bounds))
            op.paint(painter);
    }
    m_renderedOps = m_surfaceOps;
}

// A surface that is an opaque fill of the whole with a few fills and outlines
// on it, as a cleared board is, costs less painted as it is than held as
// pixels; it becomes pixels once a picture or text lands on it.
bool Canvas::isPlain() const
{
    constexpr std::size_t MaxPlainOps = 16;
    if (m_surfaceOps.empty() || m_surfaceOps.size() > MaxPlainOps
        || !m_surfaceOps.front().covers(width(), height()))
        return false;
    return std::all_of(m_surfaceOps.begin(), m_surfaceOps.end(), [](const DrawOp &op) {
        return op.kind == DrawOp::Kind::Fill || op.kind == DrawOp::Kind::Frame
               || op.kind == DrawOp::Kind::RoundFrame;
    });
}

void Canvas::paintEvent(QPaintEvent *event)
{
    if (m_paintPending || m_paintRatio != devicePixelRatioF()) {
        runPaintHandler();
        schedulePresent();
    }
    const QRegion area = event->region();
    QPainter painter(this);
    if (isPlain()) {
        for (const DrawOp &op : m_surfaceOps)
            op.paint(painter);
    } else {
        renderSurface();
        if (m_surface.isNull())
            return;
        const qreal ratio = m_surface.devicePixelRatio();
        for (const QRect &r : area)
            painter.drawImage(r.topLeft(), m_surface,
                              QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    }
    for (const DrawOp &op : m_overlay) {
        if (area.intersects(op.bounds))
            op.paint(painter);
    }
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
