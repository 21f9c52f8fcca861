/*
 * Shows one image centred inside a sunken frame. setImage stores the image and schedules a
 * repaint, and paintEvent draws the frame first and then the image, clipped to the contents area.
 */
#include "framework/ImageWell.h"

#include <QPainter>

namespace fw {

ImageWell::ImageWell(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ImageWell::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageWell::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    // The size is in device-independent pixels. When the image is larger than the well, the offset
    // goes negative and the clip cuts the image evenly on each side.
    const QSize size = m_image.size() / m_image.devicePixelRatio();
    const QPoint topLeft(inside.left() + (inside.width() - size.width()) / 2,
                         inside.top() + (inside.height() - size.height()) / 2);
    painter.drawImage(topLeft, m_image);
}

} // namespace fw
