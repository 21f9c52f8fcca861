/*
 * Drives MW's rabbit board through GameFixture. Go, as PBGo_Action, the Go button or Return, fills
 * PG with scaled rabbits placed inside margins and apart, drawn at once onto Canvas1's surface. A
 * mouse move frames the first rabbit within reach, a click cooks the framed one, and the repaint
 * after the last cooking ends the game with applause and WCongratule. Results are read through the
 * fixture's shownBoard, paints counter, played sounds and shown boxes, while solid-colour rabbits
 * let one pixel tell the layers apart.
 */
#include "GameFixture.h"
#include "app/texts/AppTextsModule.h"
#include "framework/core/Conversions.h"
#include "framework/core/Exceptions.h"
#include "game/GameRules.h"
#include "game/GameTextsModule.h"
#include "game/Resources.h"
#include "game/WCongratule.h"
#include "support/ProcessorTimer.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Adds helpers that build rabbits by hand and inspect board images, so tests can set PG directly
// without Go.
class BoardTest : public GameFixture
{
protected:
    // A rabbit of solid pictures: live w x h, pot w x potHeight.
    static std::unique_ptr<PictureGroup> rabbit(int x, int y, int w, int h, int potHeight,
                                                bool alive, QRgb live = LiveRabbitColour(1),
                                                QRgb pot = PotColour(1))
    {
        // Pot and live picture share width w; only the height differs. DrawedPict true means a
        // live rabbit and false a pot, which is how NumCooking and the repaint layers treat it.
        auto r = std::make_unique<PictureGroup>();
        r->X = x;
        r->Y = y;
        r->wpic = w;
        r->hpic = h;
        r->wpiccooked = w;
        r->hpiccooked = potHeight;
        r->Pict = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        r->Pict.fill(QColor::fromRgb(live));
        r->PictCooked = QImage(w, potHeight, QImage::Format_ARGB32_Premultiplied);
        r->PictCooked.fill(QColor::fromRgb(pot));
        r->DrawedPict = alive;
        return r;
    }

    // The kind of a rabbit, told by the height of its live picture.
    static int kindOf(const PictureGroup &r, double factor)
    {
        // Matches hpic against each kind's scaled live height in turn and returns the first match,
        // or 0 when none fits. At factor 1 a picture 211 high is kind 2.
        for (int kind : {1, 2, 3}) {
            const int heights[] = {293, 211, 283};
            if (r.hpic == fw::RealToInt(heights[kind - 1] * factor))
                return kind;
        }
        return 0;
    }

    // The board as Init leaves it: green inside its black outline.
    static void expectPlainBoard(const QImage &board)
    {
        int other = 0;
        // Skips the first row and column and the last three of each, so the outline and the pixels
        // past it are not tested. Every off-green pixel is counted, but only the first is
        // reported, keeping a broken board from flooding the log.
        for (int y = 1; y < board.height() - 3; ++y) {
            for (int x = 1; x < board.width() - 3; ++x) {
                if (at(board, x, y) != 0x00FF00u && other++ == 0)
                    ADD_FAILURE() << "not green at " << x << ", " << y;
            }
        }
        EXPECT_EQ(other, 0);
    }

    // Dark pixels (the count) inside the outline of the board's own surface.
    static QRect darkArea(const QImage &surface)
    {
        // Unites a 1x1 rect per pixel whose green is below 128. On the green board only the
        // count's dark glyphs qualify, so the result is empty when no count is drawn.
        QRect area;
        for (int y = 1; y < surface.height() - 3; ++y) {
            for (int x = 1; x < surface.width() - 3; ++x) {
                if (qGreen(surface.pixel(x, y)) < 128)
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }
};

} // namespace

TEST_F(BoardTest, GoMakesPlacesAndDrawsTheRabbitsAtOnce)
{
    MW &mw = openGame();
    mw.PBGo_Action();

    const int boardWidth = mw.Canvas1()->width();
    const int boardHeight = mw.Canvas1()->height();
    // The count of 15 comes from the default window width; narrower windows give fewer rabbits.
    ASSERT_EQ(mw.PG.size(), 15u) << "15 rabbits stay 15 on a screen 1024 wide";
    EXPECT_EQ(mw.NbrPictures, 15);
    EXPECT_TRUE(mw.Created);
    EXPECT_EQ(mw.NumCooking, 0);

    // Every kind's live picture is 293 wide before scaling, while the pot heights differ by kind.
    const int liveWidths[] = {293, 293, 293};
    const int potHeights[] = {416, 372, 429};
    std::set<int> kinds;
    for (std::size_t i = 0; i < mw.PG.size(); ++i) {
        const PictureGroup &r = *mw.PG[i];
        const int kind = kindOf(r, mw.Factor);
        ASSERT_NE(kind, 0) << i;
        kinds.insert(kind);
        EXPECT_EQ(r.wpic, fw::RealToInt(liveWidths[kind - 1] * mw.Factor));
        EXPECT_EQ(r.hpiccooked, fw::RealToInt(potHeights[kind - 1] * mw.Factor));
        EXPECT_EQ(r.Pict.size(), QSize(r.wpic, r.hpic));
        EXPECT_EQ(r.PictCooked.size(), QSize(r.wpiccooked, r.hpiccooked));
        EXPECT_TRUE(r.Pict.hasAlphaChannel());
        EXPECT_TRUE(r.DrawedPict);
        // Each centre lies within its margins P and Q of the board edges and is far enough from
        // every earlier rabbit.
        const PlacementMargins m = MarginsOf(r);
        EXPECT_GE(r.X, m.P);
        EXPECT_LE(r.X, boardWidth - m.P);
        EXPECT_GE(r.Y, m.Q);
        EXPECT_LE(r.Y, boardHeight - m.Q);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(IsPairFarEnough(*mw.PG[j], r, r.X, r.Y)) << j << " and " << i;
        // Drawn on the board's own surface, with its transparent margin.
        EXPECT_EQ(at(mw.Canvas1()->surface(), r.X, r.Y), LiveRabbitColour(kind)) << i;
        // The top-left corner of the picture box stays green because the picture's margin is
        // transparent. This is checked only when IsLogoFarEnough holds and the corner lies inside
        // the board.
        const QPoint corner = PictureTopLeft(r.X, r.Y, r.wpic, r.hpic);
        if (mw.IsLogoFarEnough(int(i), r.X, r.Y) && corner.x() > 0 && corner.y() > 0) {
            EXPECT_EQ(at(mw.Canvas1()->surface(), corner), 0x00FF00u) << i;
        }
    }
    EXPECT_EQ(kinds.size(), 3u) << "every kind comes";

    // The surface shows at once, with no repaint of the board.
    const QImage shown = shownBoard();
    // No paint ran, yet the shown board already matches the surface.
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(at(shown, mw.PG[0]->X, mw.PG[0]->Y),
              at(mw.Canvas1()->surface(), mw.PG[0]->X, mw.PG[0]->Y));

    // The same clock gives the same game; another gives another.
    std::vector<QPoint> first;
    for (const auto &r : mw.PG)
        first.emplace_back(r->X, r->Y);
    // Go again under the same clock seed must reproduce every position; Seed + 1 must move at
    // least one rabbit.
    mw.PBGo_Action();
    for (std::size_t i = 0; i < mw.PG.size(); ++i)
        EXPECT_EQ(QPoint(mw.PG[i]->X, mw.PG[i]->Y), first[i]);
    const fw::ScopedOverride anotherClock(fw::Date::TotalSecondsSeam, Seed + 1);
    mw.PBGo_Action();
    bool moved = false;
    for (std::size_t i = 0; i < mw.PG.size(); ++i)
        moved = moved || QPoint(mw.PG[i]->X, mw.PG[i]->Y) != first[i];
    EXPECT_TRUE(moved);
}

TEST_F(BoardTest, GoDuringAGameReplacesItAndKeepsTheSelection)
{
    MW &mw = openGame();
    mw.PBGo_Action();
    const PictureGroup &second = *mw.PG[1];
    // Moving onto the second rabbit selects index 1; clearing the first one's DrawedPict and
    // repainting makes NumCooking 1.
    mw.Canvas1_MouseMove(second.X, second.Y);
    mw.PG[0]->DrawedPict = false;
    mw.Canvas1()->Invalidate();
    settle();
    EXPECT_EQ(mw.NumCooking, 1);

    const fw::ScopedOverride anotherClock(fw::Date::TotalSecondsSeam, Seed + 7);
    // Return triggers Go: every rabbit is live again and NumCooking resets, but Selected and
    // SelectedElement survive.
    QTest::keyClick(&mw, Qt::Key_Return);
    EXPECT_EQ(mw.NumCooking, 0);
    EXPECT_TRUE(mw.Created);
    EXPECT_TRUE(mw.Selected) << "Go leaves the selection as it was";
    EXPECT_EQ(mw.SelectedElement, 1);
    for (const auto &r : mw.PG)
        EXPECT_TRUE(r->DrawedPict);

    // A click with the pointer kept still cooks the rabbit with that index.
    mw.Canvas1_MouseDown(0, 0);
    EXPECT_FALSE(mw.PG[1]->DrawedPict);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 1);
}

TEST_F(BoardTest, SelectionNeverReachesPastTheRabbitsOfTheGame)
{
    MW &mw = openGame();
    mw.PBGo_Action();
    const PictureGroup &last = *mw.PG.back();
    mw.Canvas1_MouseMove(last.X, last.Y);
    ASSERT_EQ(mw.SelectedElement, 14);

    // A narrower window gives a game of fewer rabbits; Go from the keyboard.
    mw.resize(300, mw.height());
    settle();
    QTest::keyClick(&mw, Qt::Key_Return);
    ASSERT_LT(mw.PG.size(), 15u);
    // NbrPictures is held to its lower bound of 8.
    EXPECT_EQ(mw.NbrPictures, 8) << "what is kept stays within 8 to 25";
    paints = 0;
    mw.Canvas1()->Invalidate();
    shownBoard();
    EXPECT_EQ(paints, 1);
    // A click with SelectedElement past the end of PG cooks nothing, plays nothing and shows no
    // box.
    mw.Canvas1_MouseDown(0, 0);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 0);
    for (const auto &r : mw.PG)
        EXPECT_TRUE(r->DrawedPict);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BoardTest, TwentyFiveRabbitsOnAFullWidthWindowPlayTwentySixButKeepTwentyFive)
{
    MW &mw = openGame();
    mw.NbrPictures = 25;
    // With the factor that fits 25 rabbits across 1024, Go places 26 rabbits but leaves
    // NbrPictures at 25.
    mw.Factor = PictureFactor(1024, 293, 25);
    mw.PBGo_Action();
    EXPECT_EQ(mw.PG.size(), 26u);
    EXPECT_EQ(mw.NbrPictures, 25);
}

TEST_F(BoardTest, UnusableScaleGivesAnEmptyBoardWhoseGameEndsAtOnce)
{
    MW &mw = openGame();
    // Zero, negative, NaN, infinite and a tiny positive scale. Each Go must finish under the 2000
    // limit on ProcessorTimer and make no more than MaxRabbitsPerGame rabbits.
    const double factors[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), 1e-300};
    for (double factor : factors) {
        mw.Factor = factor;
        ProcessorTimer clock;
        mw.PBGo_Action();
        EXPECT_LT(clock.elapsed(), 2000) << factor;
        EXPECT_LE(mw.PG.size(), std::size_t(MaxRabbitsPerGame)) << factor;
        // Only non-positive or non-finite factors must give an empty board; 1e-300 is just held to
        // the bounds above.
        if (factor <= 0.0 || !std::isfinite(factor)) {
            EXPECT_TRUE(mw.PG.empty()) << factor;
            // The first move over the board ends the game without rabbits.
            const int applause = sounds.plays("applause.wav");
            mw.Canvas1_MouseMove(5, 5);
            EXPECT_FALSE(mw.Created) << factor;
            EXPECT_EQ(sounds.plays("applause.wav"), applause + 1) << factor;
            EXPECT_TRUE(WCongratule::instance().isVisible()) << factor;
            // Hidden so the next factor's game end is seen afresh.
            WCongratule::instance().hide();
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BoardTest, CrowdedBoardKeepsTheLastCandidateAfterAThousandRedraws)
{
    MW &mw = openGame();
    // 15 rabbits on a board too low for the spacing along y and too narrow
    // for 15 along x; the lowest board puts every centre at its margin.
    for (int height : {250, 64}) {
        mw.resize(1024, height);
        settle();
        mw.PBGo_Action();
        ASSERT_EQ(mw.PG.size(), 15u);
        int tooClose = 0;
        for (std::size_t i = 0; i < mw.PG.size(); ++i) {
            const PictureGroup &r = *mw.PG[i];
            EXPECT_TRUE(r.DrawedPict);
            if (!mw.IsLogoFarEnough(int(i), r.X, r.Y))
                ++tooClose;
            if (mw.Canvas1()->height() < 2 * MarginsOf(r).Q) {
                EXPECT_EQ(r.Y, MarginsOf(r).Q) << "a defined spot on a board too small";
            }
        }
        // At least one rabbit breaking the IsLogoFarEnough spacing shows placement gave up and
        // kept its last try.
        EXPECT_GT(tooClose, 0) << height;
    }
}

TEST_F(BoardTest, MissingPictureStopsGoAndLeavesTheBoardAsInitLeavesIt)
{
    MW &mw = openGame();
    // Only the third kind's pot is missing: rabbits of the other kinds are
    // made before the first of the third kind stops Go.
    QFile::remove(temp.path() + "/Resources/Lapin_C_Marmite_293x429.png");
    // Without clearing the caches the removed file would not be noticed.
    ResetResourceCaches();
    // Called directly, Go throws and shows nothing; through the button the failure becomes one
    // TxtFatalError box and no game.
    EXPECT_THROW(mw.PBGo_Action(), fw::NilObjectException);
    EXPECT_TRUE(boxes.shown.empty());
    QTest::mouseClick(mw.PBGo(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, TxtFatalError);
    EXPECT_FALSE(mw.Created);
    EXPECT_TRUE(mw.PG.empty());

    // Resized and repainted, the board stays plain: no pot and no count.
    mw.resize(mw.width() - 10, mw.height());
    mw.Canvas1()->Invalidate();
    expectPlainBoard(shownBoard());
    EXPECT_EQ(mw.NumCooking, 0);

    // A failed Go during a game ends that game without applause, and its
    // rabbits leave the board.
    WriteBodyPicture(temp.path() + "/Resources/Lapin_C_Marmite_293x429.png", 293, 429,
                     PotColour(3));
    ResetResourceCaches();
    mw.PBGo_Action();
    ASSERT_TRUE(mw.Created);
    mw.PG[0]->DrawedPict = false;
    QFile::remove(temp.path() + "/Resources/Lapin-BB_293x211.png");
    ResetResourceCaches();
    QTest::mouseClick(mw.PBGo(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(mw.Created);
    EXPECT_TRUE(mw.PG.empty());
    mw.Canvas1()->Invalidate();
    expectPlainBoard(shownBoard());
    // After the failed Go, moves and clicks neither play a sound, end a game nor open another box.
    mw.Canvas1_MouseMove(10, 10);
    mw.Canvas1_MouseDown(10, 10);
    settle();
    EXPECT_EQ(sounds.plays("applause.wav"), 0);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 0);
    EXPECT_FALSE(WCongratule::instance().isVisible());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(BoardTest, RestoredWindowShowsTheWholeBoardAgain)
{
    MW &mw = openGame();
    mw.PBGo_Action();
    PictureGroup &pot = *mw.PG[0];
    // Cooking the first rabbit shows its pot's centre colour once repainted.
    pot.DrawedPict = false;
    mw.Canvas1()->Invalidate();
    ASSERT_EQ(at(shownBoard(), pot.X, pot.Y),
              at(pot.PictCooked, pot.wpiccooked / 2, pot.hpiccooked / 2));

    // Minimizing and restoring must show both the pot and the live second rabbit again.
    mw.showMinimized();
    settle();
    mw.showNormal();
    const QImage shown = shownBoard();
    EXPECT_EQ(at(shown, pot.X, pot.Y), at(pot.PictCooked, pot.wpiccooked / 2, pot.hpiccooked / 2));
    EXPECT_EQ(at(shown, mw.PG[1]->X, mw.PG[1]->Y),
              at(mw.PG[1]->Pict, mw.PG[1]->wpic / 2, mw.PG[1]->hpic / 2));
}

TEST_F(BoardTest, CountIsCentredInBoldArial144AndDrawnOnlyAbove0)
{
    MW &mw = openGame();
    const QImage empty = mw.Canvas1()->surface();
    // The bare surface has no dark pixels, so no count is drawn at zero.
    EXPECT_TRUE(darkArea(empty).isEmpty()) << "no count at 0";

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(144);
    font.setBold(true);
    const QFontMetricsF metricsF(font);
    const QFontMetrics metrics(font);
    for (int cooked : {1, 12}) {
        mw.PG.clear();
        for (int i = 0; i < cooked; ++i)
            mw.PG.push_back(rabbit(30, 30, 10, 10, 12, false));
        mw.PG.push_back(rabbit(60, 30, 10, 10, 12, true));
        mw.Cls(MW::BoardColour);
        EXPECT_EQ(mw.NumCooking, cooked);

        const QString text = QString::number(cooked);
        const int w = mw.Canvas1()->width();
        const int h = mw.Canvas1()->height();
        // The count is centred by its rounded advance. For example, width 1000 and advance 80 give
        // x = 460.
        const int x = fw::RealToInt((w - fw::RealToInt(metricsF.horizontalAdvance(text))) / 2.0);
        // The text box is centred vertically and the baseline sits ascent below its top. Height
        // 600, line height 160 and ascent 130 give 220 + 130 = 350.
        const int baseline = fw::RealToInt((h - metrics.height()) / 2.0 + metrics.ascent());
        const QRect glyphs = metrics.tightBoundingRect(text).translated(x, baseline);
        const QRect dark = darkArea(mw.Canvas1()->surface());
        // Each edge of the dark area must lie within 2 pixels of the glyphs' tight box.
        EXPECT_NEAR(dark.left(), glyphs.left(), 2) << text.toStdString();
        EXPECT_NEAR(dark.right(), glyphs.right(), 2) << text.toStdString();
        EXPECT_NEAR(dark.top(), glyphs.top(), 2) << text.toStdString();
        EXPECT_NEAR(dark.bottom(), glyphs.bottom(), 2) << text.toStdString();
    }
}

TEST_F(BoardTest, RepaintLayersFillOutlineCountPotsLiveRabbitsFrame)
{
    MW &mw = openGame();
    const int w = mw.Canvas1()->width();
    const int h = mw.Canvas1()->height();
    const int cx = w / 2;
    const int cy = h / 2;
    // A pot over the count, a live rabbit over part of the pot, framed.
    mw.PG.push_back(rabbit(cx, cy, 200, 150, 240, false));
    mw.PG.push_back(rabbit(cx + 150, cy, 201, 101, 150, true, LiveRabbitColour(2)));
    mw.Selected = true;
    mw.SelectedElement = 1;
    mw.Canvas1()->Invalidate();
    const QImage shown = shownBoard();
    EXPECT_EQ(paints, 1);

    EXPECT_EQ(at(shown, cx, cy), PotColour(1)) << "the pot covers the count";
    // Being 110 above centre lies inside the 240-high pot but outside its 150-high live box, so
    // the pot is drawn at its own height.
    EXPECT_EQ(at(shown, cx, cy - 110), PotColour(1)) << "the pot at its own size";
    EXPECT_EQ(at(shown, cx + 90, cy), LiveRabbitColour(2)) << "live rabbits over pots";
    // 120 left of centre is past the pot's half width of 100, so the fill shows.
    EXPECT_EQ(at(shown, cx - 120, cy), 0x00FF00u);
    // The outline is black at column 0, column w - 3 and row h - 3, while column w - 2 and row h -
    // 1 keep the fill.
    EXPECT_EQ(at(shown, 0, cy), 0x000000u);
    EXPECT_EQ(at(shown, w - 3, cy), 0x000000u);
    EXPECT_EQ(at(shown, cx, h - 3), 0x000000u);
    EXPECT_EQ(at(shown, w - 2, cy), 0x00FF00u);
    EXPECT_EQ(at(shown, cx, h - 1), 0x00FF00u);

    // The red frame: 3 pixels wide inside the live picture's box.
    const QPoint box = PictureTopLeft(cx + 150, cy, 201, 101);
    const int midX = box.x() + 100;
    const int midY = box.y() + 50;
    for (int i = 0; i < 3; ++i) {
        // The box spans 201 x 101, so its far edges are at +200 and +100, and the frame covers 3
        // pixels inward from each edge.
        EXPECT_EQ(at(shown, box.x() + i, midY), 0xFF0000u) << i;
        EXPECT_EQ(at(shown, box.x() + 200 - i, midY), 0xFF0000u) << i;
        EXPECT_EQ(at(shown, midX, box.y() + i), 0xFF0000u) << i;
        EXPECT_EQ(at(shown, midX, box.y() + 100 - i), 0xFF0000u) << i;
    }
    // Just outside the frame lies the pot on the left and the fill above, where midX is past the
    // pot's width; just inside is the live picture.
    EXPECT_EQ(at(shown, box.x() - 1, midY), PotColour(1));
    EXPECT_EQ(at(shown, box.x() + 3, midY), LiveRabbitColour(2));
    EXPECT_EQ(at(shown, midX, box.y() - 1), 0x00FF00u);
    EXPECT_EQ(at(shown, midX, box.y() + 3), LiveRabbitColour(2));
    EXPECT_NE(at(shown, box.x(), box.y()), 0xFF0000u) << "rounded corners";

    // A framed pot gets the live picture's box; its taller picture reaches beyond.
    mw.SelectedElement = 0;
    mw.Canvas1()->Invalidate();
    const QImage pot = shownBoard();
    const QPoint potBox = PictureTopLeft(cx, cy, 200, 150);
    // Framing the pot uses its 200 x 150 live box, yet 10 pixels above that box the taller pot is
    // still drawn.
    EXPECT_EQ(at(pot, potBox.x() + 1, cy), 0xFF0000u);
    EXPECT_EQ(at(pot, cx, potBox.y() + 1), 0xFF0000u);
    EXPECT_EQ(at(pot, cx, potBox.y() - 10), PotColour(1));
}

TEST_F(BoardTest, MovesFrameTheFirstRabbitWithinReachAndRepaintWhenTheFrameChanges)
{
    MW &mw = openGame();
    mw.Created = true;
    // Rabbits at x 200 and 230 have overlapping reach; the one at 400 stands apart.
    mw.PG.push_back(rabbit(200, 150, 59, 59, 80, false)); // a pot
    mw.PG.push_back(rabbit(230, 150, 59, 59, 80, true));
    mw.PG.push_back(rabbit(400, 150, 59, 59, 80, true));

    mw.Canvas1_MouseMove(600, 300);
    settle();
    EXPECT_FALSE(mw.Selected);
    EXPECT_EQ(paints, 0);

    // When two reaches overlap, the lowest index wins, and a changed selection costs one repaint.
    mw.Canvas1_MouseMove(215, 150); // both in reach: the pot, created first, wins
    EXPECT_TRUE(mw.Selected);
    EXPECT_EQ(mw.SelectedElement, 0);
    settle();
    EXPECT_EQ(paints, 1);
    // A click on a framed pot plays nothing and repaints nothing.
    mw.Canvas1_MouseDown(215, 150);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 0) << "a framed pot is not cooked again";
    settle();
    EXPECT_EQ(paints, 1);

    // Within the same reach: no repaint.
    mw.Canvas1_MouseMove(218, 152);
    settle();
    EXPECT_EQ(paints, 1);

    // Straight from one reach into another: the frame goes with the rabbit
    // that a click cooks.
    mw.Canvas1_MouseMove(410, 150);
    EXPECT_EQ(mw.SelectedElement, 2);
    const QImage shown = shownBoard();
    EXPECT_EQ(paints, 2);
    const QPoint oldBox = PictureTopLeft(200, 150, 59, 59);
    const QPoint newBox = PictureTopLeft(400, 150, 59, 59);
    EXPECT_NE(at(shown, oldBox.x() + 1, 150), 0xFF0000u);
    EXPECT_EQ(at(shown, newBox.x() + 1, 150), 0xFF0000u);
    mw.Canvas1_MouseDown(0, 0);
    EXPECT_FALSE(mw.PG[2]->DrawedPict);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 1);
    settle();
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(mw.NumCooking, 2);

    // Leaving every reach repaints without the frame.
    mw.Canvas1_MouseMove(700, 300);
    EXPECT_FALSE(mw.Selected);
    // Selected drops, but SelectedElement keeps 2; with nothing framed a click does nothing.
    EXPECT_EQ(mw.SelectedElement, 2) << "kept while nothing is framed";
    settle();
    EXPECT_EQ(paints, 4);
    mw.Canvas1_MouseDown(0, 0);
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 1) << "a click with nothing framed does nothing";

    // Without a game the selection is neither computed nor cleared.
    mw.Canvas1_MouseMove(260, 150);
    mw.Created = false;
    mw.Canvas1_MouseMove(700, 300);
    EXPECT_TRUE(mw.Selected);
    EXPECT_EQ(mw.SelectedElement, 1);
}

TEST_F(BoardTest, LastCookingEndsTheGameOnceAtTheNextRepaint)
{
    MW &mw = openGame();
    mw.Created = true;
    mw.PG.push_back(rabbit(200, 150, 59, 59, 80, false));
    mw.PG.push_back(rabbit(400, 150, 59, 59, 80, true));
    mw.Canvas1_MouseMove(400, 150);
    settle();
    paints = 0;

    // Watch the repaints that follow the last cooking.
    std::vector<bool> framed;
    bool shownFromThePaint = true;
    auto paint = mw.Canvas1()->onPaint;
    // Wraps the board's paint to record Selected at each call. After the first call, when paints
    // is 1, it notes whether the congratulation window is already open.
    mw.Canvas1()->onPaint = [&](fw::Graphics &g) {
        framed.push_back(mw.Selected);
        paint(g);
        if (paints == 1)
            shownFromThePaint = WCongratule::instance().isVisible();
    };
    mw.Canvas1_MouseDown(0, 0);
    EXPECT_EQ(sounds.plays("applause.wav"), 0) << "cooking itself does not end the game";
    settle();
    // The cooking repaint still shows the frame; a second repaint without it ends the game, plays
    // applause and opens a non-modal window with TxtAllCooked.
    EXPECT_EQ(framed, std::vector<bool>({true, false}))
        << "the last repaint with the frame, then one more without it";
    EXPECT_FALSE(shownFromThePaint) << "the window opens after the repaint, not inside it";
    EXPECT_FALSE(mw.Created);
    EXPECT_FALSE(mw.Selected);
    EXPECT_EQ(sounds.plays("applause.wav"), 1);
    EXPECT_TRUE(WCongratule::instance().isVisible());
    EXPECT_FALSE(WCongratule::instance().isModal());
    EXPECT_EQ(WCongratule::instance().LabelCongratule()->text(), TxtAllCooked);
    EXPECT_EQ(mw.NumCooking, 2);
    const QImage shown = shownBoard();
    // The cooked last rabbit shows as a pot, including beside its old frame.
    EXPECT_EQ(at(shown, 400, 150), PotColour(1));
    EXPECT_EQ(at(shown, PictureTopLeft(400, 150, 59, 59) + QPoint(1, 29)), PotColour(1));

    // Further repaints and moves must not applaud again.
    mw.Canvas1()->Invalidate();
    shownBoard();
    mw.Canvas1_MouseMove(400, 150);
    mw.Canvas1_MouseMove(10, 10);
    settle();
    EXPECT_EQ(sounds.plays("applause.wav"), 1) << "once per game";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BoardTest, MoveBeforeTheRepaintEndsTheGameWithTheWindowShownAtOnce)
{
    MW &mw = openGame();
    mw.Created = true;
    mw.PG.push_back(rabbit(400, 150, 59, 59, 80, true));
    mw.Canvas1_MouseMove(400, 150);
    mw.Canvas1_MouseDown(0, 0);
    // A move arriving before the repaint ends the game itself, so the window is visible without
    // settling.
    mw.Canvas1_MouseMove(401, 150);
    EXPECT_TRUE(WCongratule::instance().isVisible());
    EXPECT_FALSE(mw.Created);
    EXPECT_FALSE(mw.Selected);
    settle();
    EXPECT_EQ(sounds.plays("applause.wav"), 1);
}

TEST_F(BoardTest, GameWithoutRabbitsEndsAtTheFirstMoveAfterGo)
{
    MW &mw = openGame();
    // At 60 wide Go makes no rabbits. Since Go requests no repaint, the game stays running until
    // the first move ends it.
    mw.resize(60, mw.height());
    settle();
    mw.PBGo_Action();
    EXPECT_TRUE(mw.PG.empty());
    EXPECT_EQ(mw.NbrPictures, 8);
    settle();
    EXPECT_TRUE(mw.Created) << "Go requests no repaint";
    EXPECT_EQ(sounds.plays("applause.wav"), 0);
    mw.Canvas1_MouseMove(5, 5);
    EXPECT_FALSE(mw.Created);
    EXPECT_EQ(sounds.plays("applause.wav"), 1);
    EXPECT_TRUE(WCongratule::instance().isVisible());
}

TEST_F(BoardTest, IdleBoardDoesNothing)
{
    MW &mw = openGame();
    mw.PBGo_Action();
    mw.Canvas1_MouseMove(mw.PG[0]->X, mw.PG[0]->Y);
    settle();
    const int before = paints;
    // With the frame fixed, 300 ms of idling must bring no repaint. No QTimer among the children
    // of the window or the board may be active.
    QTest::qWait(300);
    EXPECT_EQ(paints, before) << "no repaint without a change";
    for (QObject *window : {static_cast<QObject *>(&mw), static_cast<QObject *>(mw.Canvas1())}) {
        for (QTimer *timer : window->findChildren<QTimer *>())
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    }
}
