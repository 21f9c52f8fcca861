/*
 * Applies single text-style changes to any widget's font or palette. Each font setter copies the
 * widget's font, changes one property through changeFont and sets it back, so the other properties
 * stay as they were.
 */
#include "controls/ControlStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

template<class Change>
void changeFont(QWidget *control, Change change)
{
    QFont font = control->font();
    change(font);
    control->setFont(font);
}

} // namespace

void SetFontName(QWidget *control, const QString &name)
{
    changeFont(control, [&](QFont &font) {
        font.setFamily(name == QLatin1String("System") ? QApplication::font().family() : name);
    });
}

void SetFontSize(QWidget *control, int size)
{
    changeFont(control, [size](QFont &font) {
        const QFont system = QApplication::font();
        // A positive size sets pixels. Zero or a negative size copies the application font's size:
        // in pixels when it was set in pixels, otherwise in points, since QFont reports
        // pixelSize() as -1 for a point-sized font.
        if (size > 0)
            font.setPixelSize(size);
        else if (system.pixelSize() > 0)
            font.setPixelSize(system.pixelSize());
        else
            font.setPointSizeF(system.pointSizeF());
    });
}

void SetFontBold(QWidget *control, bool bold)
{
    changeFont(control, [bold](QFont &font) { font.setBold(bold); });
}

void SetFontItalic(QWidget *control, bool italic)
{
    changeFont(control, [italic](QFont &font) { font.setItalic(italic); });
}

void SetFontUnderline(QWidget *control, bool underline)
{
    changeFont(control, [underline](QFont &font) { font.setUnderline(underline); });
}

void SetTextColour(QWidget *control, QRgb colour)
{
    QPalette palette = control->palette();
    palette.setColor(control->foregroundRole(), QColor(colour));
    control->setPalette(palette);
}
