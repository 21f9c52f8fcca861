#pragma once

#include <QRect>
#include <QSize>

// Where the legend stands in a composite numeric control (DispoLeg).
enum LegendPlace { LegendAbove = 0, LegendLeft = 1, LegendRight = 2, LegendBelow = 3 };
// On which side of the field the arrows stand, legend above or below (DispoArrow).
enum ArrowsSide { ArrowsRight = 0, ArrowsLeft = 1 };

// The three parts of a composite numeric control and the control's own size.
struct CombiParts
{
    QRect legend;
    QRect field;
    QRect arrows;
    QSize container;

    bool operator==(const CombiParts &) const = default;
};

// Places the parts, keeping their sizes, for the legend's place and the
// arrows' side, with margin pixels around them, and sizes the container.
// Legend above or below: field and arrows in a row (arrows touching the field
// on its right, or 3 pixels apart on its left), the legend over or under it,
// the narrower of legend and row centred on the wider. Legend left: legend,
// field and arrows touching, left to right; legend right: arrows, field and
// legend 3 pixels apart; each centred on the tallest. A legend place outside
// 0 to 3 moves nothing; an arrows side outside 0 and 1 leaves the horizontal
// placement and the width as they are.
CombiParts ArrangeCombi(CombiParts parts, int margin, int legendPlace, int arrowsSide);
