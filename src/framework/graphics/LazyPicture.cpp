/*
 * Pictures decoded on first request: get tries the double-size slot above ratio 1 and falls back
 * to the single one when that gives a null image.
 */
#include "framework/graphics/LazyPicture.h"

#include <utility>

namespace fw {

LazyPicture::LazyPicture(Source source, Source doubleSource)
    : m_single(std::move(source))
    , m_double(std::move(doubleSource))
{ }

const QImage &LazyPicture::get(qreal ratio) const
{
    if (ratio > 1.0) {
        if (const QImage &picture = m_double.get(); !picture.isNull())
            return picture;
    }
    return m_single.get();
}

LazyPicture::Slot::Slot(Source source)
    : m_source(std::move(source))
{ }

const QImage &LazyPicture::Slot::get() const
{
    // Clearing the source first means it is asked only once, even when it gives nullptr.
    if (const Source source = std::exchange(m_source, nullptr)) {
        if (const QImage *picture = source())
            m_image = *picture;
    }
    return m_image;
}

} // namespace fw
