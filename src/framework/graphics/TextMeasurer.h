#pragma once

#include <QFont>
#include <QString>

namespace fw {

// Measures text for the controls that size themselves to it. The program
// measures with the font's metrics; tests install fixed sizes.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    // The height of one line of text in font, in pixels.
    virtual int TextHeight(const QFont &font) const;
    // The width of text in font, in pixels.
    virtual double StringWidth(const QFont &font, const QString &text) const;
};

// Installs a measurer (not owned); nullptr brings back the font metrics.
void SetTextMeasurer(const TextMeasurer *measurer);
const TextMeasurer &TextMeasurerInUse();

} // namespace fw
