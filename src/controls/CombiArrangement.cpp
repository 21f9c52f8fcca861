/*
 * Places a composite numeric control's legend, field and arrows from their current sizes and
 * computes the container size around them. ArrangeCombi works on a copy: for a legend above or
 * below, placeVertically sets the tops and height and placeHorizontally the lefts and width; for a
 * legend beside the row, it sets the lefts and width itself and centreRow sets the tops and
 * height.
 */
#include "controls/CombiArrangement.h"

#include "framework/core/Conversions.h"

namespace {

// a + d / 2 in whole pixels (d is never negative here).
int halfway(int a, int d)
{
    // Halving in double and converting once keeps an odd difference from being cut by integer
    // division: a = 10, d = 5 gives 12.5 before RealToInt, where d / 2 in integers would give 12.
    return fw::RealToInt(a + d / 2.0);
}

// The gap between field and arrows that the row's width counts.
constexpr int ArrowsGap = 3;

// Field and arrows in a row, legend on top (above) or below it.
void placeVertically(CombiParts &p, int m, bool legendAbove)
{
    const int fh = p.field.height();
    const int ah = p.arrows.height();
    const int lh = p.legend.height();
    if (legendAbove) {
        p.legend.moveTop(m + 1);
        // The taller of field and arrows comes right under the legend and the other is centred on
        // it; a tie counts the field as taller.
        if (fh >= ah) {
            p.field.moveTop(p.legend.top() + lh);
            p.arrows.moveTop(halfway(p.field.top(), fh - ah));
            p.container.setHeight(p.field.top() + fh + m + 2);
        } else {
            p.arrows.moveTop(p.legend.top() + lh);
            p.field.moveTop(halfway(p.arrows.top(), ah - fh));
            p.container.setHeight(p.arrows.top() + ah + m + 2);
        }
        return;
    }
    if (fh >= ah) {
        p.field.moveTop(m + 1);
        p.arrows.moveTop(halfway(m + 1, fh - ah));
        p.legend.moveTop(p.field.top() + fh);
    } else {
        p.arrows.moveTop(m + 1);
        p.field.moveTop(halfway(m + 1, ah - fh));
        p.legend.moveTop(p.arrows.top() + ah);
    }
    // Example, legend below, m = 2, field 22 high, arrows 23, legend 20: arrows top 3, legend top
    // 26, container height 26 + 20 + 2 + 2 = 50.
    p.container.setHeight(p.legend.top() + lh + m + 2);
}

// Legend and row centred on each other, legend above or below.
void placeHorizontally(CombiParts &p, int m, int arrowsSide)
{
    const int lw = p.legend.width();
    const int fieldW = p.field.width();
    const int aw = p.arrows.width();
    const int g = fieldW + aw + ArrowsGap;
    // Example m = 2, legend 80 wide, field 50, arrows 11: g = 64 (the gap of 3 is counted even
    // when the arrows touch the field), so the legend starts at 3, the field at halfway(3, 16) =
    // 11 and the arrows at 61, and the width is 91.
    const bool wide = lw >= g;
    if (arrowsSide == ArrowsRight) {
        if (wide) {
            p.legend.moveLeft(m + 1);
            p.field.moveLeft(halfway(p.legend.left(), lw - g));
            p.arrows.moveLeft(p.field.left() + fieldW);
            p.container.setWidth(p.legend.left() + lw + 2 * m + 4);
        } else {
            p.field.moveLeft(m + 1);
            p.legend.moveLeft(halfway(m + 1, g - lw));
            p.arrows.moveLeft(p.field.left() + fieldW);
            p.container.setWidth(p.field.left() + g + 2 * m + 7);
        }
    } else if (arrowsSide == ArrowsLeft) {
        if (wide) {
            p.legend.moveLeft(m + 1);
            p.arrows.moveLeft(halfway(p.legend.left(), lw - g));
            p.field.moveLeft(p.arrows.left() + aw + ArrowsGap);
            p.container.setWidth(p.legend.left() + lw + 2 * m + 4);
        } else {
            p.legend.moveLeft(halfway(m + 1, g - lw));
            p.arrows.moveLeft(m + 4);
            p.field.moveLeft(p.arrows.left() + aw + ArrowsGap);
            p.container.setWidth(p.arrows.left() + g + 2 * m + 4);
        }
    }
}

// One row: the tallest part at the top margin, the others centred on it.
void centreRow(CombiParts &p, int m)
{
    // Ties go to the earlier of legend, field and arrows, because only a strictly taller part
    // replaces the current choice.
    QRect *tallest = &p.legend;
    if (tallest->height() < p.field.height())
        tallest = &p.field;
    if (tallest->height() < p.arrows.height())
        tallest = &p.arrows;
    const int j = tallest->height();
    tallest->moveTop(m + 1);
    for (QRect *part : {&p.legend, &p.field, &p.arrows})
        if (part != tallest)
            part->moveTop(halfway(tallest->top(), j - part->height()));
    p.container.setHeight(j + 2 * m + 2);
}

} // namespace

CombiParts ArrangeCombi(CombiParts p, int m, int legendPlace, int arrowsSide)
{
    switch (legendPlace) {
    case LegendAbove:
    case LegendBelow:
        placeVertically(p, m, legendPlace == LegendAbove);
        placeHorizontally(p, m, arrowsSide);
        break;
    case LegendLeft:
        p.legend.moveLeft(m + 1);
        p.field.moveLeft(p.legend.left() + p.legend.width());
        p.arrows.moveLeft(p.field.left() + p.field.width());
        p.container.setWidth(p.arrows.left() + p.arrows.width() + m + 6);
        centreRow(p, m);
        break;
    case LegendRight:
        p.arrows.moveLeft(m + 4);
        p.field.moveLeft(p.arrows.left() + p.arrows.width() + ArrowsGap);
        p.legend.moveLeft(p.field.left() + p.field.width() + ArrowsGap);
        p.container.setWidth(p.legend.left() + p.legend.width() + m + 2);
        centreRow(p, m);
        break;
    default:
        break;
    }
    return p;
}
