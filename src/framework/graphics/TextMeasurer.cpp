#include "framework/graphics/TextMeasurer.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace fw {

namespace {
const TextMeasurer *g_measurer = nullptr;
} // namespace

int TextMeasurer::TextHeight(const QFont &font) const
{
    return QFontMetrics(font).height();
}

double TextMeasurer::StringWidth(const QFont &font, const QString &text) const
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void SetTextMeasurer(const TextMeasurer *measurer)
{
    g_measurer = measurer;
}

const TextMeasurer &TextMeasurerInUse()
{
    static const TextMeasurer metrics;
    return g_measurer ? *g_measurer : metrics;
}

} // namespace fw
