/*
 * Changes one text property of a widget by copying its font or palette, altering the copy and
 * setting it back.
 */
#include "framework/Controls.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace fw {

void SetTextSize(QWidget *control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

void SetTextColour(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(control->foregroundRole(), colour);
    // Editable controls draw their text in the Text role, not the foreground role, so both roles
    // are set.
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

} // namespace fw
