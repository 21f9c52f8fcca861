#pragma once

class QColor;
class QWidget;

// What a control's stored properties say about its text.
namespace fw {

// Gives the control the system font at a size in pixels.
void SetTextSize(QWidget *control, int pixels);

// Colours the control's text.
void SetTextColour(QWidget *control, const QColor &colour);

} // namespace fw
