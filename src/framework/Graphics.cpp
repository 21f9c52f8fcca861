/*
 * Draws onto an image through a QPainter or, when built by Recorder with a size and no image,
 * stores each drawing call as a closure that replay runs on any painter later. Each call captures
 * ForeColor, the font and the pen sizes as they are when it is made, so later changes to those
 * properties do not alter recorded drawing. Sizes are in device-independent pixels.
 */
#include "framework/Graphics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace fw {

// The pixel size is divided by the device pixel ratio, taken as at least 1, e.g. a 200-pixel-wide
// image at ratio 2 gives width 100.
Graphics::Graphics(QImage *image)
    : m_width(image ? image->width() / std::max(1.0, image->devicePixelRatio()) : 0)
    , m_height(image ? image->height() / std::max(1.0, image->devicePixelRatio()) : 0)
{
    if (image && !image->isNull())
        m_painter = std::make_unique<QPainter>(image);
}

Graphics::Graphics(int width, int height)
    : m_width(width)
    , m_height(height)
{ }

Graphics Graphics::Recorder(int width, int height)
{
    return Graphics(width, height);
}

Graphics::Graphics(Graphics &&) noexcept = default;
Graphics &Graphics::operator=(Graphics &&) noexcept = default;
Graphics::~Graphics() = default;

void Graphics::apply(std::function<void(QPainter &)> op)
{
    if (m_painter)
        op(*m_painter);
    else if (m_width > 0 || m_height > 0)
        m_recorded.push_back(std::move(op));
}

void Graphics::replay(QPainter &painter) const
{
    for (const auto &op : m_recorded) {
        // Saving and restoring keeps the pen, font and render hints set by one operation from
        // leaking into the next.
        painter.save();
        op(painter);
        painter.restore();
    }
}

QFont Graphics::font() const
{
    // The name "System" selects the application font; TextSize overrides the size only when it is
    // positive.
    QFont f = TextFont == QLatin1String("System") ? QApplication::font() : QFont(TextFont);
    if (TextSize > 0)
        f.setPixelSize(TextSize);
    f.setBold(Bold);
    return f;
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const QColor c = ForeColor;
    apply([=](QPainter &p) { p.fillRect(x, y, w, h, c); });
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const QColor c = ForeColor;
    // The outline is four filled bands inside the rectangle, with the pen clamped to the
    // rectangle's size. For example, w=10 with PenWidth 3 fills columns x..x+2 and x+7..x+9.
    const int pw = std::min(PenWidth, w);
    const int ph = std::min(PenHeight, h);
    apply([=](QPainter &p) {
        p.fillRect(x, y, w, ph, c);
        p.fillRect(x, y + h - ph, w, ph, c);
        p.fillRect(x, y, pw, h, c);
        p.fillRect(x + w - pw, y, pw, h, c);
    });
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    const QColor c = ForeColor;
    const double pen = std::max(1, std::max(PenWidth, PenHeight));
    apply([=](QPainter &p) {
        // The stroke lies inside the rectangle, like the straight outline.
        const QRectF r(x + pen / 2.0, y + pen / 2.0, w - pen, h - pen);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, arcWidth / 2.0, arcHeight / 2.0);
    });
}

void Graphics::DrawPicture(const QImage &picture, int x, int y)
{
    if (picture.isNull())
        return;
    apply([=](QPainter &p) { p.drawImage(QPoint(x, y), picture); });
}

void Graphics::DrawPicture(const QImage &picture, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return;
    apply([=](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(x, y, w, h), picture, QRect(sx, sy, sw, sh));
    });
}

void Graphics::DrawString(const QString &text, int x, int y, int wrapWidth)
{
    const QColor c = ForeColor;
    const QFont f = font();
    const bool wrap = wrapWidth > 0 && StringWidth(text) > wrapWidth;
    const int ascent = TextAscent();
    apply([=](QPainter &p) {
        p.setFont(f);
        p.setPen(c);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // Whether to wrap was measured at call time. The wrapped box starts one ascent above y so
        // that the first baseline lands at y, and its height of 1<<20 leaves room for any number
        // of lines.
        if (wrap)
            p.drawText(QRect(x, y - ascent, wrapWidth, 1 << 20), Qt::TextWordWrap, text);
        else
            p.drawText(QPoint(x, y), text);
    });
}

double Graphics::StringWidth(const QString &text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text);
}

int Graphics::StringHeight(const QString &text, int wrapWidth) const
{
    const QFontMetrics metrics(font());
    // Without a wrap width, the height is one line per '\n'-separated line, e.g. "a\nb" gives
    // twice the line height.
    if (wrapWidth <= 0)
        return metrics.height() * int(std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1));
    return metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text).height();
}

int Graphics::TextAscent() const
{
    return QFontMetrics(font()).ascent();
}

} // namespace fw
