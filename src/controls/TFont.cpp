/*
 * Resets a font description to the application's font, plain and black, and runs the numeric
 * controls' version self-check.
 */
#include "controls/TFont.h"

#include "controls/VersionCheck.h"

void TFont::Init()
{
    Name = QStringLiteral("System");
    Size = 0;
    Bold = false;
    Italic = false;
    UnderLine = false;
    Colour = 0x000000;
}

void TFont::CheckVersion() const
{
    CheckComponentVersion(NumericControlsVersion, NumericControlsVersion,
                          QStringLiteral("TFont version: ("));
}
