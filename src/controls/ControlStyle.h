#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

class QWidget;

// The style settings that the numeric entry controls pass on to their inner
// field and label. Sizes are in pixels.

// font with the family name; "System" is the application's font family.
QFont WithFontName(QFont font, const QString &name);
// font with the text size; 0 is the application's font size.
QFont WithTextSize(QFont font, int size);

// Sets the colour in which control writes its text.
void SetTextColour(QWidget *control, QRgb colour);
