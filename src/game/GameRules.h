#pragma once

#include "game/PictureGroup.h"

#include <QPoint>

// The rules of the game as plain functions: how many rabbits a game gets,
// how far apart they stand, which one the pointer reaches, and where
// pictures and the count are drawn. Every real becomes an integer through
// fw::RealToInt.

// The number of rabbits the Preferences offer, and what is kept of a count.
constexpr int MinRabbits = 8;
constexpr int MaxRabbits = 25;
// No game gets more rabbits than this, whatever the scale: far more than a
// window as wide as several screens gives at MaxRabbits.
constexpr int MaxRabbitsPerGame = 100;
// A rabbit whose centre lies nearer to the pointer than this is framed.
constexpr int Reach = 48;

// A picture scale that can size rabbits: finite and above zero.
bool IsUsableFactor(double factor);

// The picture scale that fits rabbits of a game, the first live rabbit being
// rabbitWidth wide at scale 1, across a screen availableWidth wide:
// ((availableWidth - 40) / (rabbitWidth x rabbits)) x 0.9. A count below one
// counts as one. RecountRabbits below turns a scale back into a count.
double PictureFactor(int availableWidth, int rabbitWidth, int rabbits);

// The number of rabbits of a game for a window of windowWidth, when the
// first live rabbit is referenceWidth wide at scale 1:
// (windowWidth / (referenceWidth x factor)) x 0.9. An unusable factor or
// reference width gives 0; the result never exceeds MaxRabbitsPerGame.
int RecountRabbits(int windowWidth, int referenceWidth, double factor);

// The number of rabbits kept for the preferences: count within
// MinRabbits to MaxRabbits.
int StoredRabbitCount(int count);

// Whether a rabbit placed at (x, y) keeps its distance from one already
// placed: along x half the distance between the centres must exceed half
// the sum of the two live widths, or else along y the same with the heights.
bool IsPairFarEnough(const PictureGroup &placed, const PictureGroup &candidate, int x, int y);

// The pointer's distance to a point dx, dy away, in whole pixels.
int PointerDistance(int dx, int dy);

// Whether the pointer at (x, y) reaches the rabbit.
bool IsWithinReach(const PictureGroup &rabbit, int x, int y);

// The index of the first rabbit in creation order, alive or in the pot,
// that the pointer at (x, y) reaches; -1 when there is none.
int RabbitWithinReach(const PictureGroups &rabbits, int x, int y);

// How far a rabbit's centre stays from the board's edges: half of the wider
// and half of the taller of its two pictures.
struct PlacementMargins
{
    int P;
    int Q;
};
PlacementMargins MarginsOf(const PictureGroup &rabbit);

// The top-left corner of a picture w x h centred on (x, y).
QPoint PictureTopLeft(int x, int y, int w, int h);

// The baseline start of the count, centred on a board of boardWidth x
// boardHeight, for a text textWidth wide and textHeight high whose font
// rises ascent above the baseline.
QPoint CountPosition(int boardWidth, int boardHeight, int textWidth, int textHeight, int ascent);
