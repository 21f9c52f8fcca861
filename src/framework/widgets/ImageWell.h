#pragma once

#include "framework/graphics/LazyPicture.h"

#include <QFrame>

namespace fw {

// A sunken well that shows one picture, centred, at its size; a picture
// larger than the well is cut at the well's inner edge. Without a picture the
// well stays empty.
class ImageWell : public QFrame
{
    Q_OBJECT
public:
    explicit ImageWell(QWidget *parent = nullptr);

    // The picture comes from source when the well is first shown or its
    // picture is first asked for, not before. doubleSource, when given, gives
    // its render at twice the size, which the well shows instead where its
    // device pixel ratio is above 1.
    void setImageSource(LazyPicture::Source source, LazyPicture::Source doubleSource = {});
    // The picture that the well shows at its device pixel ratio.
    const QImage &image() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LazyPicture m_picture;
};

} // namespace fw
