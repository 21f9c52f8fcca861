/*
 * Computes scales, rabbit counts, spacing, pointer hits and drawing positions with arithmetic in
 * doubles, turning each real back into an int through fw::RealToInt.
 */
#include "game/GameRules.h"

#include "framework/core/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

bool IsUsableFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0;
}

double PictureFactor(int availableWidth, int rabbitWidth, int rabbits)
{
    // A count below one would give an endless or negative scale.
    const int width = availableWidth - 40;
    const double total = double(rabbitWidth) * double(std::max(1, rabbits));
    // Example: 1000 available, rabbits 50 wide, 8 rabbits: 960 / 400 = 2.4, times 0.9 gives 2.16.
    return (double(width) / total) * 0.9;
}

int RecountRabbits(int windowWidth, int referenceWidth, double factor)
{
    // Either case would make the scaled width below zero or meaningless, and the division by it
    // would fail.
    if (!IsUsableFactor(factor) || referenceWidth <= 0)
        return 0;
    const double scaledWidth = double(referenceWidth) * factor;
    // Example: window 960, reference 50, factor 2.16: 50 x 2.16 = 108, 960 / 108 = 8.89, times 0.9
    // gives 8.
    const int count = fw::RealToInt((double(windowWidth) / scaledWidth) * 0.9);
    return std::clamp(count, 0, MaxRabbitsPerGame);
}

int StoredRabbitCount(int count)
{
    return std::clamp(count, MinRabbits, MaxRabbits);
}

bool IsPairFarEnough(const PictureGroup &placed, const PictureGroup &candidate, int x, int y)
{
    // Example: a placed rabbit at x 0, widths 40 and 60: a candidate at x 104 gives hx 52, above
    // 50, so the pair is far enough.
    const int hx = fw::RealToInt(std::abs(double(placed.X) - double(x)) / 2.0);
    const int hy = fw::RealToInt(std::abs(double(placed.Y) - double(y)) / 2.0);
    if ((placed.wpic + candidate.wpic) / 2.0 < hx)
        return true;
    return (placed.hpic + candidate.hpic) / 2.0 < hy;
}

int PointerDistance(int dx, int dy)
{
    // Board coordinates keep the sum of squares within 32 bits; 64 bits
    // give the same value without overflow for anything larger.
    const std::int64_t squares = std::int64_t(dx) * dx + std::int64_t(dy) * dy;
    return fw::RealToInt(std::sqrt(double(squares)));
}

bool IsWithinReach(const PictureGroup &rabbit, int x, int y)
{
    // Strictly nearer: dx 30 and dy 40 give 50, which is not within a reach of 48.
    return PointerDistance(rabbit.X - x, rabbit.Y - y) < Reach;
}

int RabbitWithinReach(const PictureGroups &rabbits, int x, int y)
{
    // The first match wins, so where two reaches overlap the earlier-created rabbit is chosen.
    for (std::size_t i = 0; i < rabbits.size(); ++i) {
        if (IsWithinReach(*rabbits[i], x, y))
            return int(i);
    }
    return -1;
}

PlacementMargins MarginsOf(const PictureGroup &rabbit)
{
    // Each margin takes the larger of the wpic/wpiccooked and hpic/hpiccooked halves, so the
    // margin fits whichever of the two pictures shows.
    return {fw::RealToInt(std::max(rabbit.wpic / 2.0, rabbit.wpiccooked / 2.0)),
            fw::RealToInt(std::max(rabbit.hpic / 2.0, rabbit.hpiccooked / 2.0))};
}

QPoint PictureTopLeft(int x, int y, int w, int h)
{
    return {fw::RealToInt(x - w / 2.0), fw::RealToInt(y - h / 2.0)};
}

QPoint CountPosition(int boardWidth, int boardHeight, int textWidth, int textHeight, int ascent)
{
    // Example: a board 400 high, text 30 high, ascent 24: (400 - 30) / 2 + 24 = 209 for the
    // baseline.
    const int y = fw::RealToInt((boardHeight - textHeight) / 2.0 + ascent);
    const int x = fw::RealToInt((boardWidth - textWidth) / 2.0);
    return {x, y};
}
