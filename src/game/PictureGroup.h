#pragma once

#include <QImage>

#include <memory>
#include <vector>

// One rabbit of a game: its live and pot pictures scaled to the board, their
// sizes, its centre on the board, and whether it is still alive.
class PictureGroup
{
public:
    QImage Pict;
    QImage PictCooked;
    int wpic = 0;
    int hpic = 0;
    int wpiccooked = 0;
    int hpiccooked = 0;
    int X = 0;
    int Y = 0;
    bool DrawedPict = false;
};

// The rabbits of a game in creation order. Every entry holds a rabbit: a game
// gets its rabbits only once all their pictures are made.
using PictureGroups = std::vector<std::unique_ptr<PictureGroup>>;
