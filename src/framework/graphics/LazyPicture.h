#pragma once

#include <QImage>

#include <functional>

namespace fw {

// A picture that is asked for from its source only when it is first needed,
// and then kept: a window that is never shown decodes nothing.
class LazyPicture
{
public:
    // Gives the picture, or nullptr when there is none; it must not raise.
    using Source = std::function<const QImage *()>;

    LazyPicture() = default;
    explicit LazyPicture(Source source);

    // The picture, asked for at the first call; a null image when the source
    // gave none.
    const QImage &get() const;

private:
    mutable Source m_source;
    mutable QImage m_image;
};

} // namespace fw
