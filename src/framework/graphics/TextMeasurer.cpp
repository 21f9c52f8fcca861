/*
 * Default text measurement from Qt font metrics, and the pick between it and a measurer set
 * through the seam.
 */
#include "framework/graphics/TextMeasurer.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace fw {

Overridable<const TextMeasurer *> TextMeasurerSeam;

int TextMeasurer::TextHeight(const QFont &font) const
{
    return QFontMetrics(font).height();
}

double TextMeasurer::StringWidth(const QFont &font, const QString &text) const
{
    // Fractional advance: Graphics::DrawString compares it with the wrap width to decide whether
    // to wrap.
    return QFontMetricsF(font).horizontalAdvance(text);
}

const TextMeasurer &TextMeasurerInUse()
{
    static const TextMeasurer metrics;
    const TextMeasurer *measurer = TextMeasurerSeam.get();
    return measurer ? *measurer : metrics;
}

} // namespace fw
