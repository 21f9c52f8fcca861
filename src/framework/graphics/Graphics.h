#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace fw {

// One drawing operation with everything it needs, so that it can be played
// again later and compared with another.
struct DrawOp
{
    enum class Kind { Fill, Frame, RoundFrame, Picture, ScaledPicture, Text };

    Kind kind = Kind::Fill;
    QRect rect; // the target rectangle; for Text, its top-left is the baseline start
    QColor colour;
    QSize pen; // Frame, RoundFrame
    QSize arc; // RoundFrame
    QImage picture; // Picture, ScaledPicture
    QRect source; // ScaledPicture
    QString text;
    QFont font;
    int wrapWidth = 0; // Text: above 0, lines wrap at that width
    int ascent = 0; // Text
    QRect bounds; // every pixel the operation may touch lies inside

    void paint(QPainter &painter) const;
    // Whether the operation paints every pixel of (0, 0, width, height) opaquely.
    bool covers(int width, int height) const;
    // Same operation; pictures are the same when they share their data.
    bool operator==(const DrawOp &other) const;
};

// A drawing surface with the program's drawing state: colour, pen, font.
// Either it draws at once on an image, or it records what is drawn so that a
// paint event can play it back on screen after the canvas's own surface, or
// it hands each operation to a canvas. Rectangles are in whole pixels:
// (x, y, w, h) covers columns x to x + w - 1.
class Graphics
{
public:
    using Sink = std::function<void(DrawOp &&)>;

    // Draws at once on image (which must outlive this object).
    explicit Graphics(QImage *image);
    // Records; Width and Height are the area's size.
    static Graphics Recorder(int width, int height);
    // Hands every operation to sink; Width and Height are the area's size.
    Graphics(int width, int height, Sink sink);

    Graphics(Graphics &&) noexcept;
    Graphics &operator=(Graphics &&) noexcept;
    ~Graphics();

    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("System");
    int TextSize = 0; // pixels; 0 is the system size
    bool Bold = false;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void FillRect(int x, int y, int w, int h);
    // The outline drawn inside the rectangle with the pen's width and height.
    void DrawRect(int x, int y, int w, int h);
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
    void DrawPicture(const QImage &picture, int x, int y);
    // Draws the source rectangle of picture scaled into the destination rectangle.
    void DrawPicture(const QImage &picture, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh);
    // Draws text with its baseline at y; wrapWidth > 0 wraps lines at that width.
    void DrawString(const QString &text, int x, int y, int wrapWidth = 0);

    double StringWidth(const QString &text) const;
    int StringHeight(const QString &text, int wrapWidth) const;
    int TextAscent() const;
    QFont font() const;

    // What a recorder holds.
    const std::vector<DrawOp> &recorded() const { return m_recorded; }
    std::vector<DrawOp> takeRecorded() { return std::move(m_recorded); }
    // Plays back what a recorder holds.
    void replay(QPainter &painter) const;

private:
    Graphics(int width, int height);
    void add(DrawOp &&op);

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<QPainter> m_painter;
    Sink m_sink;
    std::vector<DrawOp> m_recorded;
};

} // namespace fw
