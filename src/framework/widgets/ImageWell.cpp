#include "framework/widgets/ImageWell.h"

#include <QPainter>

namespace fw {

ImageWell::ImageWell(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ImageWell::setImageSource(LazyPicture::Source source, LazyPicture::Source doubleSource)
{
    m_picture = LazyPicture(std::move(source), std::move(doubleSource));
    update();
}

const QImage &ImageWell::image() const
{
    return m_picture.get(devicePixelRatioF());
}

void ImageWell::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Taken when the well shows, so that its first paint finds it ready.
    image();
}

void ImageWell::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QImage &picture = image();
    if (picture.isNull())
        return;
    QPainter painter(this);
    // A picture made for another device pixel ratio is scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          picture.devicePixelRatio() != devicePixelRatioF());
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    const QSize size = picture.size() / picture.devicePixelRatio();
    const QPoint topLeft(inside.left() + (inside.width() - size.width()) / 2,
                         inside.top() + (inside.height() - size.height()) / 2);
    painter.drawImage(topLeft, picture);
}

} // namespace fw
