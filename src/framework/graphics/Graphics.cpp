#include "framework/graphics/Graphics.h"

#include "framework/graphics/TextMeasurer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <cmath>

namespace fw {

namespace {

// Every pixel that text in font can paint when drawn with its baseline at
// (x, y), on one line or, when wrapWidth is above 0, wrapped at that width in
// lines from the top that DrawOp::paint gives them.
QRect TextBounds(const QFont &font, const QString &text, int x, int y, int wrapWidth)
{
    const QFontMetricsF metrics(font);
    // The boxes of the text's glyphs, from the font, on one line from (x, y).
    const QRectF glyphs = metrics.boundingRect(text).translated(x, y);
    QRectF area = glyphs;
    if (wrapWidth > 0) {
        // The boxes of the wrapped lines, widened by as much as a glyph of the
        // font reaches beyond its line's box.
        const QRectF lines = metrics.boundingRect(
            QRectF(x, y - QFontMetrics(font).ascent(), wrapWidth, 1 << 20), Qt::TextWordWrap, text);
        area |= lines.adjusted(std::min(0.0, metrics.minLeftBearing()),
                               std::min(0.0, glyphs.top() - (y - metrics.ascent())),
                               -std::min(0.0, metrics.minRightBearing()),
                               std::max(0.0, glyphs.bottom() - (y + metrics.descent())));
    }
    // On a screen whose pixels are finer than the logical ones, a glyph's edge
    // lands on a device pixel that may lie in the next logical pixel.
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Strokes the rounded outline of a RoundFrame operation: inside its
// rectangle, like the straight outline.
void StrokeRoundFrame(QPainter &p, const DrawOp &op)
{
    const double width = std::max(1, std::max(op.pen.width(), op.pen.height()));
    const QRectF r(op.rect.x() + width / 2.0, op.rect.y() + width / 2.0, op.rect.width() - width,
                   op.rect.height() - width);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(op.colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, op.arc.width() / 2.0, op.arc.height() / 2.0);
}

// The rounded outline of a RoundFrame operation stroked on a transparent
// picture of its bounds, ratio times their size in pixels. Where a device
// pixel of the picture falls on a device pixel of the target, drawing it
// gives the pixels that stroking the outline there gives, at a fraction of
// the cost: a frame that follows the pointer is drawn over and over at a few
// sizes. The last few pictures are kept.
const QImage &RoundFramePicture(const DrawOp &op, int ratio)
{
    struct Entry
    {
        QSize size;
        QSize pen;
        QSize arc;
        QRgb colour = 0;
        int ratio = 0;
        QImage picture;
    };
    static std::array<Entry, 8> kept;
    static std::size_t next = 0;
    const QRgb colour = op.colour.rgba();
    for (const Entry &entry : kept) {
        if (entry.ratio == ratio && entry.size == op.rect.size() && entry.pen == op.pen
            && entry.arc == op.arc && entry.colour == colour)
            return entry.picture;
    }
    Entry &entry = kept[next];
    next = (next + 1) % kept.size();
    entry = {op.rect.size(), op.pen, op.arc, colour, ratio, QImage()};
    entry.picture = QImage(op.bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    entry.picture.setDevicePixelRatio(ratio);
    entry.picture.fill(Qt::transparent);
    QPainter painter(&entry.picture);
    painter.translate(-op.bounds.topLeft());
    StrokeRoundFrame(painter, op);
    return entry.picture;
}

// The whole device pixels per logical pixel of the painter when its drawing
// lands on whole device pixels (a whole scale and a whole offset); 0 otherwise.
int WholePixelRatio(const QPainter &p)
{
    const QTransform t = p.deviceTransform();
    const qreal ratio = t.m11();
    if (t.type() > QTransform::TxScale || t.m22() != ratio || ratio < 1.0 || ratio > 8.0
        || ratio != std::floor(ratio) || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return 0;
    return int(ratio);
}

// Keeps a painter's state for its lifetime and puts it back after.
class PainterState
{
public:
    explicit PainterState(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~PainterState() { m_painter.restore(); }
    PainterState(const PainterState &) = delete;
    PainterState &operator=(const PainterState &) = delete;

private:
    QPainter &m_painter;
};

} // namespace

void DrawOp::paint(QPainter &p) const
{
    // Fills and pictures leave the painter as they found it; what sets a pen,
    // a font or a hint keeps the painter's state around it. A board repaints
    // dozens of pictures, so they go without.
    switch (kind) {
    case Kind::Fill:
        p.fillRect(rect, colour);
        break;
    case Kind::Frame: {
        const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
        const int pw = pen.width(), ph = pen.height();
        p.fillRect(x, y, w, ph, colour);
        p.fillRect(x, y + h - ph, w, ph, colour);
        p.fillRect(x, y, pw, h, colour);
        p.fillRect(x + w - pw, y, pw, h, colour);
        break;
    }
    case Kind::RoundFrame:
        if (const int ratio = WholePixelRatio(p)) {
            p.drawImage(bounds.topLeft(), RoundFramePicture(*this, ratio));
        } else {
            const PainterState kept(p);
            StrokeRoundFrame(p, *this);
        }
        break;
    case Kind::Picture:
        p.drawImage(rect.topLeft(), picture);
        break;
    case Kind::ScaledPicture: {
        const PainterState kept(p);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(rect, picture, source);
        break;
    }
    case Kind::Text: {
        const PainterState kept(p);
        p.setFont(font);
        p.setPen(colour);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        if (wrapWidth > 0)
            p.drawText(QRect(rect.x(), rect.y() - ascent, wrapWidth, 1 << 20), Qt::TextWordWrap,
                       text);
        else
            p.drawText(rect.topLeft(), text);
        break;
    }
    }
}

bool DrawOp::covers(int width, int height) const
{
    return kind == Kind::Fill && colour.alpha() == 255 && rect.contains(QRect(0, 0, width, height));
}

bool DrawOp::operator==(const DrawOp &o) const
{
    if (kind != o.kind || rect != o.rect || colour != o.colour)
        return false;
    switch (kind) {
    case Kind::Fill:
        return true;
    case Kind::Frame:
        return pen == o.pen;
    case Kind::RoundFrame:
        return pen == o.pen && arc == o.arc;
    case Kind::Picture:
        return picture.cacheKey() == o.picture.cacheKey();
    case Kind::ScaledPicture:
        return picture.cacheKey() == o.picture.cacheKey() && source == o.source;
    case Kind::Text:
        return text == o.text && font == o.font && wrapWidth == o.wrapWidth && ascent == o.ascent;
    }
    return false;
}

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

Graphics::Graphics(int width, int height, Sink sink)
    : m_width(width)
    , m_height(height)
    , m_sink(std::move(sink))
{ }

Graphics Graphics::Recorder(int width, int height)
{
    return Graphics(width, height);
}

Graphics::Graphics(Graphics &&) noexcept = default;
Graphics &Graphics::operator=(Graphics &&) noexcept = default;
Graphics::~Graphics() = default;

void Graphics::add(DrawOp &&op)
{
    if (m_painter)
        op.paint(*m_painter);
    else if (m_sink)
        m_sink(std::move(op));
    else if (m_width > 0 || m_height > 0)
        m_recorded.push_back(std::move(op));
}

void Graphics::replay(QPainter &painter) const
{
    for (const DrawOp &op : m_recorded)
        op.paint(painter);
}

QFont Graphics::font() const
{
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
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = op.bounds = QRect(x, y, w, h);
    op.colour = ForeColor;
    add(std::move(op));
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::Frame;
    op.rect = op.bounds = QRect(x, y, w, h);
    op.colour = ForeColor;
    op.pen = QSize(std::min(PenWidth, w), std::min(PenHeight, h));
    add(std::move(op));
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::RoundFrame;
    op.rect = QRect(x, y, w, h);
    op.bounds = op.rect.adjusted(-1, -1, 1, 1);
    op.colour = ForeColor;
    op.pen = QSize(PenWidth, PenHeight);
    op.arc = QSize(arcWidth, arcHeight);
    add(std::move(op));
}

void Graphics::DrawPicture(const QImage &picture, int x, int y)
{
    if (picture.isNull())
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.rect = op.bounds = QRectF(QPointF(x, y), picture.deviceIndependentSize()).toAlignedRect();
    op.picture = picture;
    add(std::move(op));
}

void Graphics::DrawPicture(const QImage &picture, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::ScaledPicture;
    op.rect = QRect(x, y, w, h);
    op.bounds = op.rect.adjusted(-1, -1, 1, 1);
    op.picture = picture;
    op.source = QRect(sx, sy, sw, sh);
    add(std::move(op));
}

void Graphics::DrawString(const QString &text, int x, int y, int wrapWidth)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = QRect(x, y, 0, 0);
    op.colour = ForeColor;
    op.text = text;
    op.font = font();
    op.ascent = TextAscent();
    if (wrapWidth > 0 && StringWidth(text) > wrapWidth)
        op.wrapWidth = wrapWidth;
    op.bounds = TextBounds(op.font, text, x, y, op.wrapWidth);
    add(std::move(op));
}

double Graphics::StringWidth(const QString &text) const
{
    return TextMeasurerInUse().StringWidth(font(), text);
}

int Graphics::StringHeight(const QString &text, int wrapWidth) const
{
    const QFontMetrics metrics(font());
    if (wrapWidth <= 0)
        return metrics.height() * int(std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1));
    return metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text).height();
}

int Graphics::TextAscent() const
{
    return QFontMetrics(font()).ascent();
}

} // namespace fw
