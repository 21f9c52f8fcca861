/*
 * Tests that fw::Random gives a fixed sequence for each seed, with InRange drawing within
 * inclusive bounds, and that Date::TotalSeconds can be fixed through its seam for a scope.
 */
#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

TEST(Random, SameSeedSameSequence)
{
    fw::Random a(123456.0), b(123456.0), c(123457.0);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.InRange(1, 1000);
        EXPECT_EQ(x, b.InRange(1, 1000));
        // One differing draw in fifty is enough to show that a neighbouring seed gives another
        // sequence.
        differs |= x != c.InRange(1, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, KnownSequenceDoesNotDependOnTheLibrary)
{
    // Pinned: the generator is our own, so these never change with the toolchain.
    fw::Random small(42.0);
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i)
        drawn.push_back(small.InRange(1, 3));
    EXPECT_EQ(drawn, (std::vector<int> {1, 1, 1, 1, 2, 2}));

    // A seed above the int maximum must still give its pinned draws.
    fw::Random wide(3.9e9);
    drawn.clear();
    for (int i = 0; i < 4; ++i)
        drawn.push_back(wide.InRange(0, 1000));
    EXPECT_EQ(drawn, (std::vector<int> {657, 435, 505, 447}));
}

TEST(Random, InRangeIsInclusiveAndCoversTheRange)
{
    fw::Random r(7.0);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int x = r.InRange(1, 3);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 3);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Random, InRangeEdgeBounds)
{
    fw::Random r(1.0);
    EXPECT_EQ(r.InRange(5, 5), 5);
    // With the lower bound above the upper, the test expects the first bound back.
    EXPECT_EQ(r.InRange(10, 2), 10);
    // The whole int range: draws reach far into both of its ends.
    int lowest = 0;
    int highest = 0;
    for (int i = 0; i < 100; ++i) {
        // The full int range spans more than int holds; in 100 draws, values must still pass half
        // of each end.
        const int x = r.InRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        const int y = r.InRange(-3, -1);
        ASSERT_GE(y, -3);
        ASSERT_LE(y, -1);
    }
    EXPECT_LT(lowest, std::numeric_limits<int>::min() / 2);
    EXPECT_GT(highest, std::numeric_limits<int>::max() / 2);
}

TEST(Date, CanBeFixed)
{
    {
        const fw::ScopedOverride fixed(fw::Date::TotalSecondsSeam, 1000.0);
        EXPECT_EQ(fw::Date::TotalSeconds(), 1000.0);
    }
    // Outside the override the real clock returns, checked only as far above the fixed 1000.
    EXPECT_GT(fw::Date::TotalSeconds(), 1.6e9);
}
