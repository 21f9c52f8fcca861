#pragma once

#include <QImage>

#include <functional>

namespace fw {

// A picture that is asked for from its source only when it is first needed,
// and then kept: a window that is never shown decodes nothing. It may also
// have a render at twice its size (of device pixel ratio 2), which is drawn
// instead where the device pixel ratio is above 1, as Qt draws a file's @2x
// version; each of the two is asked for only when it is first needed.
class LazyPicture
{
public:
    // Gives the picture, or nullptr when there is none; it must not raise.
    using Source = std::function<const QImage *()>;

    LazyPicture() = default;
    explicit LazyPicture(Source source, Source doubleSource = {});

    // The picture to draw where the device pixel ratio is ratio: above 1, the
    // render at twice the size when there is one, else the picture; a null
    // image when neither source gave one.
    const QImage &get(qreal ratio = 1.0) const;

private:
    // One source and what it gave, asked for at the first call.
    class Slot
    {
    public:
        Slot() = default;
        explicit Slot(Source source);
        const QImage &get() const;

    private:
        mutable Source m_source;
        mutable QImage m_image;
    };

    Slot m_single;
    Slot m_double;
};

} // namespace fw
