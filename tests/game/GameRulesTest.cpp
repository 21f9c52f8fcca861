/*
 * Checks the pure game rules one function at a time, using tables of plain numbers and
 * PictureGroup values built by Rabbit. The rules covered are how many rabbits a window width and
 * scale give, and how a count is stored for the preferences. They also cover the picture scale,
 * the spacing between placed rabbits and the pointer's reach. The last ones are which rabbit a
 * point selects and the margins and corners used to place pictures. No window or application is
 * started.
 */
#include "game/GameRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Sets only the centre and the live picture's size; every other field keeps its default, which is
// enough for the spacing, reach and corner rules.
PictureGroup Rabbit(int x, int y, int w, int h)
{
    PictureGroup rabbit;
    rabbit.X = x;
    rabbit.Y = y;
    rabbit.wpic = w;
    rabbit.hpic = h;
    return rabbit;
}

} // namespace

TEST(GameRules, RecountFollowsTheWindowWidthAndTheScale)
{
    // Factors that PictureFactor gives for 15 and 25 rabbits on a 1024-wide screen with a
    // reference width of 293, so the recount can be compared against the count that produced them.
    const double for15 = PictureFactor(1024, 293, 15);
    const double for25 = PictureFactor(1024, 293, 25);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case gives a window width, a reference width, a scale factor and the expected count. A
    // factor that is zero, negative, NaN or infinite, or a reference width of zero, yields no
    // rabbits, and a tiny factor is capped at MaxRabbitsPerGame.
    const struct
    {
        int windowWidth;
        int referenceWidth;
        double factor;
        int expected;
    } cases[] = {
        {1024, 293, for15, 15}, // the window as wide as the screen keeps the count
        {1024, 293, for25, 26}, // ... or grows it by one
        {512, 293, for15, 7}, // a narrower window gives fewer rabbits
        {100, 293, for15, 1},
        {60, 293, for15, 0}, // too narrow for one rabbit: a game without rabbits
        {1024, 293, 0.0, 0}, // an unusable scale gives no rabbit at all
        {1024, 293, -0.2, 0},
        {1024, 293, nan, 0},
        {1024, 293, inf, 0},
        {1024, 0, for15, 0},
        {1024, 293, 1e-12, MaxRabbitsPerGame}, // never an endless game
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RecountRabbits(c.windowWidth, c.referenceWidth, c.factor), c.expected)
            << c.windowWidth << " wide at scale " << c.factor;
    }
}

TEST(GameRules, StoredCountStaysWithinThePreferencesRange)
{
    // Stored counts are clamped to 8 through 25: 0, -3 and 7 become 8, while 26 and
    // MaxRabbitsPerGame become 25; 8, 15 and 25 are kept as they are.
    const std::pair<int, int> cases[]
        = {{0, 8}, {-3, 8}, {7, 8}, {8, 8}, {15, 15}, {25, 25}, {26, 25}, {MaxRabbitsPerGame, 25}};
    for (const auto &[count, stored] : cases)
        EXPECT_EQ(StoredRabbitCount(count), stored) << count;
}

TEST(GameRules, PictureFactorNeverComesFromACountBelowOne)
{
    const double one = PictureFactor(1024, 293, 1);
    // For one rabbit the factor is 984 / 293 * 0.9, 984 being 1024 less 40.
    EXPECT_NEAR(one, 984.0 / 293.0 * 0.9, 1e-12);
    // Any count below one gives the same factor as a count of one.
    for (int count : {0, -1, -25})
        EXPECT_EQ(PictureFactor(1024, 293, count), one) << count;
    // Even the largest int count must still give a factor that IsUsableFactor accepts.
    EXPECT_TRUE(IsUsableFactor(PictureFactor(1024, 293, std::numeric_limits<int>::max())));
}

TEST(GameRules, SpacingPassesAlongEitherAxis)
{
    const struct
    {
        PictureGroup placed;
        int candidateWidth;
        int candidateHeight;
        int x;
        int y;
        bool farEnough;
    } cases[] = {
        // Two rabbits 59 wide: half the distance must exceed 59.
        {Rabbit(300, 200, 59, 59), 59, 59, 418, 200, false},
        {Rabbit(300, 200, 59, 59), 59, 59, 419, 200, false}, // hx 59 (59.5 truncated)
        {Rabbit(300, 200, 59, 59), 59, 59, 420, 200, true},
        {Rabbit(300, 200, 59, 59), 59, 59, 180, 200, true}, // to the left as well
        {Rabbit(300, 200, 59, 59), 59, 59, 182, 200, false},
        // 59 high and 42 high: half the vertical distance must exceed 50.5.
        {Rabbit(300, 200, 59, 59), 59, 42, 300, 302, true},
        {Rabbit(300, 200, 59, 59), 59, 42, 300, 301, false},
        {Rabbit(300, 200, 59, 59), 59, 42, 300, 98, true},
        // Either axis suffices; near on both fails.
        {Rabbit(300, 200, 59, 59), 59, 42, 330, 320, true},
        {Rabbit(300, 200, 59, 59), 59, 42, 400, 280, false},
    };
    // The candidate's position comes in as x and y, and Rabbit(0, 0, ...) supplies only its size.
    // For 59 and 59 the threshold is 59: x 419 is 119 away, half is 59.5, truncated to 59, so not
    // far enough, while 420 gives 60. For heights 59 and 42 the threshold is 50.5: y 302 gives 51
    // and passes, y 301 gives 50 and fails. At (400, 280) the halves are 50 and 40, near on both
    // axes.
    for (const auto &c : cases) {
        const PictureGroup candidate = Rabbit(0, 0, c.candidateWidth, c.candidateHeight);
        EXPECT_EQ(IsPairFarEnough(c.placed, candidate, c.x, c.y), c.farEnough)
            << "candidate at " << c.x << ',' << c.y;
    }
}

TEST(GameRules, ReachIsAWholePixelDistanceBelow48)
{
    const struct
    {
        int dx;
        int dy;
        bool reached;
    } cases[] = {
        {0, 0, true},    {48, 0, false}, {47, 0, true},
        {0, -48, false}, {33, 34, true}, {-33, -34, true}, // 2245: 47.38 truncated to 47
        {47, 10, false}, // 2309: 48.05
        {34, 34, false}, // 2312: 48.08
    };
    const PictureGroup rabbit = Rabbit(500, 300, 59, 59);
    // Each offset is tried on both sides of the centre, so negative and positive differences meet
    // the same rule.
    for (const auto &c : cases) {
        EXPECT_EQ(IsWithinReach(rabbit, 500 + c.dx, 300 + c.dy), c.reached) << c.dx << ',' << c.dy;
        EXPECT_EQ(IsWithinReach(rabbit, 500 - c.dx, 300 - c.dy), c.reached) << c.dx << ',' << c.dy;
    }
    // 32000 squared twice sums to 2,048,000,000, whose root 45254.8 truncates to 45254.
    EXPECT_EQ(PointerDistance(32000, 32000), 45254) << "no overflow on the largest board";
}

TEST(GameRules, FirstRabbitInCreationOrderWithinReachWins)
{
    PictureGroups rabbits;
    rabbits.push_back(std::make_unique<PictureGroup>(Rabbit(100, 100, 59, 59)));
    rabbits.push_back(std::make_unique<PictureGroup>(Rabbit(130, 100, 59, 59)));
    rabbits.push_back(std::make_unique<PictureGroup>(Rabbit(160, 100, 59, 59)));
    rabbits[0]->DrawedPict = false; // a pot takes part like a live rabbit
    rabbits[1]->DrawedPict = true;

    // Centres are 30 apart, so reaches overlap: (115, 100) is 15 from both rabbit 0 and rabbit 1,
    // and the earlier one wins.
    EXPECT_EQ(RabbitWithinReach(rabbits, 115, 100), 0);
    // (160, 100) is rabbit 2's exact centre but only 30 from rabbit 1, which comes first.
    EXPECT_EQ(RabbitWithinReach(rabbits, 160, 100), 1);
    // (200, 100) is 70 from rabbit 1 and 40 from rabbit 2, so only rabbit 2 is within reach.
    EXPECT_EQ(RabbitWithinReach(rabbits, 200, 100), 2);
    EXPECT_EQ(RabbitWithinReach(rabbits, 400, 400), -1);
    // An empty list selects nothing.
    EXPECT_EQ(RabbitWithinReach({}, 0, 0), -1);
}

TEST(GameRules, MarginsAndCornersTruncateHalfPixels)
{
    PictureGroup rabbit = Rabbit(0, 0, 59, 42);
    rabbit.wpiccooked = 59;
    rabbit.hpiccooked = 75;
    // P is 59 / 2 truncated to 29; Q uses the larger of the live and cooked heights, 75, halved
    // and truncated to 37.
    const PlacementMargins margins = MarginsOf(rabbit);
    EXPECT_EQ(margins.P, 29);
    EXPECT_EQ(margins.Q, 37) << "the taller pot counts";

    const struct
    {
        int x, y, w, h;
        QPoint corner;
    } cases[] = {
        {100, 50, 59, 42, {70, 29}},
        {10, 10, 59, 59, {-19, -19}}, // toward zero
        {0, 0, 0, 0, {0, 0}},
    };
    // The corner is the centre less half the size, truncated toward zero: 100 - 29.5 = 70.5 gives
    // 70, and 10 - 29.5 = -19.5 gives -19.
    for (const auto &c : cases)
        EXPECT_EQ(PictureTopLeft(c.x, c.y, c.w, c.h), c.corner) << c.x << ',' << c.y;

    // One more pixel of width moves x from 451 to 452, matching (984 - 81) / 2 = 451.5 and (985 -
    // 81) / 2 = 452. One more pixel of height leaves y at 352, so the halves are truncated.
    EXPECT_EQ(CountPosition(984, 609, 81, 167, 131), QPoint(451, 352));
    EXPECT_EQ(CountPosition(985, 610, 81, 167, 131), QPoint(452, 352));
}
