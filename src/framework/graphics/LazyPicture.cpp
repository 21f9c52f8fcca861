#include "framework/graphics/LazyPicture.h"

#include <utility>

namespace fw {

LazyPicture::LazyPicture(Source source)
    : m_source(std::move(source))
{ }

const QImage &LazyPicture::get() const
{
    if (const Source source = std::exchange(m_source, nullptr)) {
        if (const QImage *picture = source())
            m_image = *picture;
    }
    return m_image;
}

} // namespace fw
