/*
 * Tests ArrangeCombi, which takes the stored rectangles of a legend, a field and an arrows part, a
 * margin, a legend place and an arrows side, and returns new positions and a container size. The
 * sizes of the parts never change, only their top-left corners. Each table case compares the
 * result with expected corners and container size.
 */
#include "controls/CombiArrangement.h"

#include <gtest/gtest.h>

namespace {

// Parts of the given sizes at stored positions, in a 100 x 50 container.
CombiParts parts(QSize legend, QSize field, QSize arrows = {11, 23})
{
    // The parts start at fixed places: legend at (11, 0), field at (11, 25), arrows at (64, 25). A
    // case with an unknown legend place expects exactly these back, with the container at 100 x
    // 50.
    return {QRect(QPoint(11, 0), legend), QRect(QPoint(11, 25), field),
            QRect(QPoint(64, 25), arrows), QSize(100, 50)};
}

struct Placed
{
    // Expected top-left corners only; the sizes are taken from the input.
    QPoint legend, field, arrows;
    QSize container;
};

void expectPlaced(const CombiParts &got, const CombiParts &before, const Placed &want)
{
    // Rebuilding each rectangle from the input size also checks that the arrangement kept every
    // part's size.
    EXPECT_EQ(got.legend, QRect(want.legend, before.legend.size()));
    EXPECT_EQ(got.field, QRect(want.field, before.field.size()));
    EXPECT_EQ(got.arrows, QRect(want.arrows, before.arrows.size()));
    EXPECT_EQ(got.container, want.container);
}

} // namespace

// G is the field width plus the arrows width plus the margin: 60 + 11 + 3 = 74. A legend exactly G
// wide gives a container 9 + 74 + 5 = 88 wide, while a legend one narrower gives 91. An arrows
// side of 2 keeps the stored horizontal places (11 and 64) and changes only the vertical ones. A
// legend place of 4 leaves everything as stored.
TEST(ArrangeCombi, PlacesThePartsForEachArrangement)
{
    const struct
    {
        const char *what;
        CombiParts before;
        int margin, legendPlace, arrowsSide;
        Placed want;
    } cases[] = {
        // The Preferences dialog's arrangement: legend below, arrows left, margin 3.
        {"below, arrows left, wide legend",
         parts({100, 16}, {60, 33}),
         3,
         LegendBelow,
         ArrowsLeft,
         {{4, 37}, {31, 4}, {17, 9}, {114, 58}}},
        {"below, arrows left, narrow legend",
         parts({60, 16}, {60, 33}),
         3,
         LegendBelow,
         ArrowsLeft,
         {{11, 37}, {21, 4}, {7, 9}, {91, 58}}},
        // G = 60 + 11 + 3 = 74.
        {"above, arrows right, legend exactly G",
         parts({74, 16}, {60, 33}),
         3,
         LegendAbove,
         ArrowsRight,
         {{4, 4}, {4, 20}, {64, 25}, {3 * 3 + 74 + 5, 20 + 33 + 5}}},
        {"above, arrows right, legend one narrower",
         parts({73, 16}, {60, 33}),
         3,
         LegendAbove,
         ArrowsRight,
         {{4, 4}, {4, 20}, {64, 25}, {3 * 3 + 74 + 8, 58}}},
        {"above, field and arrows equally tall",
         parts({20, 16}, {60, 23}),
         2,
         LegendAbove,
         ArrowsRight,
         {{30, 3}, {3, 19}, {63, 19}, {3 * 2 + 74 + 8, 19 + 23 + 4}}},
        {"above, arrows taller than the field",
         parts({100, 16}, {60, 20}),
         0,
         LegendAbove,
         ArrowsLeft,
         {{1, 1}, {28, 18}, {14, 17}, {105, 17 + 23 + 2}}},
        {"below, arrows taller than the field",
         parts({100, 16}, {60, 20}),
         0,
         LegendBelow,
         ArrowsRight,
         {{1, 24}, {14, 2}, {74, 1}, {105, 24 + 16 + 2}}},
        {"left, legend as tall as the field",
         parts({50, 33}, {60, 33}),
         3,
         LegendLeft,
         0,
         {{4, 4}, {54, 4}, {114, 9}, {2 * 3 + 50 + 60 + 11 + 7, 33 + 8}}},
        {"left, arrows tallest",
         parts({50, 16}, {60, 20}),
         1,
         LegendLeft,
         0,
         {{2, 5}, {52, 3}, {112, 2}, {2 + 50 + 60 + 11 + 7, 23 + 4}}},
        {"right, no margin",
         parts({50, 16}, {60, 33}),
         0,
         LegendRight,
         0,
         {{81, 9}, {18, 1}, {4, 6}, {11 + 60 + 50 + 12, 33 + 2}}},
        {"below, no horizontal placement",
         parts({100, 16}, {60, 33}),
         3,
         LegendBelow,
         2,
         {{11, 37}, {11, 4}, {64, 9}, {100, 58}}},
        {"a legend place outside 0 to 3",
         parts({100, 16}, {60, 33}),
         3,
         4,
         0,
         {{11, 0}, {11, 25}, {64, 25}, {100, 50}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectPlaced(ArrangeCombi(c.before, c.margin, c.legendPlace, c.arrowsSide), c.before,
                     c.want);
    }
}
