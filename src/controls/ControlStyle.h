#pragma once

#include "controls/TFont.h"

#include <QRgb>
#include <QString>

class QWidget;

// Text style settings of a control: the numeric entry controls pass them on to
// their inner field and label, and windows set their own controls with them.
// Sizes are in pixels.

// The font family; "System" is the application's font family.
void SetFontName(QWidget *control, const QString &name);
// The text size; 0 is the application's font size.
void SetFontSize(QWidget *control, int size);
void SetFontBold(QWidget *control, bool bold);
void SetFontItalic(QWidget *control, bool italic);
void SetFontUnderline(QWidget *control, bool underline);
// The colour in which control writes its text.
void SetTextColour(QWidget *control, QRgb colour);

// Gives a control every setting of a font description through its own
// setters: name, size, colour, bold, italic and underline, in this order.
template<class Control>
void SetTextStyle(Control &control, const TFont &font)
{
    control.SetTextFont(font.Name);
    control.SetTextSize(font.Size);
    control.SetTextColor(font.Colour);
    control.SetTextBold(font.Bold);
    control.SetTextItalic(font.Italic);
    control.SetTextUnderline(font.UnderLine);
}
