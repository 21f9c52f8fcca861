#pragma once

#include <QRgb>
#include <QString>

// A font description, taken by the font setters of the numeric entry controls.
// Sizes are in pixels; the name "System" and the size 0 stand for the
// application's font and its size.
class TFont
{
public:
    QString Name;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool UnderLine = false;
    QRgb Colour = 0x000000;

    // The application's font, plain and black: "System", size 0.
    void Init();

    // The component's version self-check.
    void CheckVersion() const;
};
