#pragma once

#include "framework/graphics/LazyPicture.h"

#include <QFrame>

namespace fw {

// A sunken well that shows one picture, centred; a picture larger than the
// well is cut at the well's inner edge. Without a picture the well stays empty.
class ImageWell : public QFrame
{
    Q_OBJECT
public:
    explicit ImageWell(QWidget *parent = nullptr);

    // The picture comes from source when the well is first shown or its
    // picture is first asked for, not before.
    void setImageSource(LazyPicture::Source source);
    const QImage &image() const { return m_picture.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LazyPicture m_picture;
};

} // namespace fw
