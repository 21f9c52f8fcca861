#pragma once

#include "framework/core/Overridable.h"

#include <QFont>
#include <QString>

namespace fw {

// Measures text for the controls that size themselves to it. The program
// measures with the font's metrics; tests put fixed sizes in force.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    // The height of one line of text in font, in pixels.
    virtual int TextHeight(const QFont &font) const;
    // The width of text in font, in pixels.
    virtual double StringWidth(const QFont &font, const QString &text) const;
};

// The measurer in force (not owned); nullptr stands for the font metrics.
extern Overridable<const TextMeasurer *> TextMeasurerSeam;
const TextMeasurer &TextMeasurerInUse();

} // namespace fw
