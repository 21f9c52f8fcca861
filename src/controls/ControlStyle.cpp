#include "controls/ControlStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QFont WithFontName(QFont font, const QString &name)
{
    font.setFamily(name == QLatin1String("System") ? QApplication::font().family() : name);
    return font;
}

QFont WithTextSize(QFont font, int size)
{
    if (size > 0) {
        font.setPixelSize(size);
        return font;
    }
    const QFont system = QApplication::font();
    if (system.pixelSize() > 0)
        font.setPixelSize(system.pixelSize());
    else
        font.setPointSizeF(system.pointSizeF());
    return font;
}

void SetTextColour(QWidget *control, QRgb colour)
{
    QPalette palette = control->palette();
    palette.setColor(control->foregroundRole(), QColor(colour));
    control->setPalette(palette);
}
