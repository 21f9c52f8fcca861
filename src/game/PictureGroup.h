#pragma once

#include <QImage>

#include <memory>
#include <vector>

// One rabbit of a game: its live and pot pictures scaled to the board, their
// sizes, its centre on the board, and whether it is still alive. The pictures
// are made for the board's device pixel ratio (they are that many times their
// size in pixels) from their sources, which they are made from again for a
// board moved to a screen of other pixels.
class PictureGroup
{
public:
    QImage Pict;
    QImage PictCooked;
    QImage Source;
    QImage SourceCooked;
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
