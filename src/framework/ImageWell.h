#pragma once

#include <QFrame>
#include <QImage>

namespace fw {

// A sunken well that shows one picture, centred; a picture larger than the
// well is cut at the well's inner edge. Without a picture the well stays empty.
class ImageWell : public QFrame
{
    Q_OBJECT
public:
    explicit ImageWell(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace fw
