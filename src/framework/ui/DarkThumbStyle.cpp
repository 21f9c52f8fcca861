/*
 * Draws a scroll bar with the base style, then paints its own thumb over the one the base style
 * drew.
 */
#include "framework/ui/DarkThumbStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace fw {

void DarkThumbStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Other controls, bars without a thumb, and bars whose range is empty are left as the base
    // style drew them.
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)
        || bar->minimum == bar->maximum)
        return;
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (thumb.width() < 2 || thumb.height() < 2)
        return;
    const bool pressed
        = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
    painter->save();
    painter->setPen(bar->palette.color(QPalette::Dark));
    // A pressed thumb is filled in the outline's colour.
    painter->setBrush(bar->palette.color(pressed ? QPalette::Dark : QPalette::Mid));
    // The rectangle is shrunk by one pixel to the right and down so that the outline stays inside
    // the thumb.
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace fw
