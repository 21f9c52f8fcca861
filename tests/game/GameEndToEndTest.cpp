/*
 * Plays one whole game through real mouse events on the shown main window. Go creates fifteen
 * rabbits, and the first move over the board brings up the guide. Each rabbit is then hovered,
 * checked for its red frame and clicked into the pot. After the last click the test checks the
 * applause, the congratulation window and its text, then closes that window. It ends by checking
 * that the board is plain green again, that the rabbits are gone and that nothing was recorded in
 * the fixture's boxes. The fixture's fixed clock keeps the rabbit layout the same on every run.
 */
#include "GameFixture.h"
#include "game/DlgInfos.h"
#include "game/GameRules.h"
#include "game/GameTextsModule.h"
#include "game/WCongratule.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// An empty subclass that gives these tests their own suite name while they use GameFixture's
// screen, resources and clock.
class GameEndToEnd : public GameFixture
{
};

} // namespace

TEST_F(GameEndToEnd, ChildPlaysAWholeGameWithTheMouse)
{
    openApp();
    MW &mw = MW::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mw));
    // FirstLaunch is still true because the test calls openApp rather than openGame, which would
    // clear it, so the first move over the board must bring up the guide.
    ASSERT_TRUE(mw.FirstLaunch);
    fw::Canvas *board = mw.Canvas1();

    QTest::mouseClick(mw.PBGo(), Qt::LeftButton);
    ASSERT_TRUE(mw.Created);
    // The fixture's 1024 x 768 screen gives a game of fifteen rabbits.
    ASSERT_EQ(mw.PG.size(), 15u);

    // The first move over the board brings the user guide; its button closes it.
    bool guideWasModal = false;
    // whenShown polls every 5 ms, so this callback runs inside the guide's modal showing that the
    // first mouse move starts; clicking its button there lets that move return to the loop below.
    whenShown(&DlgInfos::instance(), [&] {
        DlgInfos &guide = DlgInfos::instance();
        guideWasModal = guide.isVisible() && guide.isModal();
        QTest::mouseClick(guide.PBHide(), Qt::LeftButton);
    });

    for (std::size_t i = 0; i < mw.PG.size(); ++i) {
        const PictureGroup &rabbit = *mw.PG[i];
        const QPoint centre(rabbit.X, rabbit.Y);
        // The pointer comes from a spot that reaches no rabbit.
        QTest::mouseMove(board, QPoint(2, 2));
        ASSERT_FALSE(mw.Selected);
        QTest::mouseMove(board, centre);
        ASSERT_TRUE(mw.Selected) << i;
        // The selection must match RabbitWithinReach and be the rabbit itself, so with this layout
        // no earlier rabbit or pot lies within reach of this centre.
        ASSERT_EQ(mw.SelectedElement, RabbitWithinReach(mw.PG, rabbit.X, rabbit.Y));
        ASSERT_EQ(mw.SelectedElement, int(i));

        const QImage framed = shownBoard();
        const QPoint box = PictureTopLeft(rabbit.X, rabbit.Y, rabbit.wpic, rabbit.hpic);
        // One pixel inside the left edge of the picture box, on the rabbit's row, must be pure
        // red; the next check does the same on the top edge. at() drops the alpha byte.
        EXPECT_EQ(at(framed, box.x() + 1, rabbit.Y), 0xFF0000u) << i;
        EXPECT_EQ(at(framed, rabbit.X, box.y() + 1), 0xFF0000u) << i;

        QTest::mouseClick(board, Qt::LeftButton, {}, centre);
        EXPECT_FALSE(rabbit.DrawedPict) << i;
        // The sound count is cumulative, so each click must play the sound exactly once.
        EXPECT_EQ(sounds.plays("tictacshutup.wav"), int(i) + 1);
        settle();
        // The cooked count is checked only after settle has let posted calls and repaints run.
        EXPECT_EQ(mw.NumCooking, int(i) + 1);
    }
    EXPECT_TRUE(guideWasModal);
    EXPECT_FALSE(mw.FirstLaunch);

    settle();
    EXPECT_EQ(sounds.plays("applause.wav"), 1);
    EXPECT_FALSE(mw.Created);
    WCongratule &congratulation = WCongratule::instance();
    ASSERT_TRUE(congratulation.isVisible());
    EXPECT_EQ(congratulation.LabelCongratule()->text(), QStringLiteral("All rabbits are cooked !"));
    const QImage over = shownBoard();
    const PictureGroup &last = *mw.PG.back();
    const QPoint lastBox = PictureTopLeft(last.X, last.Y, last.wpic, last.hpic);
    // The last rabbit's box edge must no longer be red once the game has ended.
    EXPECT_NE(at(over, lastBox.x() + 1, last.Y), 0xFF0000u) << "no frame once the game is over";

    QTest::mouseClick(congratulation.PBOk(), Qt::LeftButton);
    EXPECT_FALSE(congratulation.isVisible());
    EXPECT_TRUE(mw.PG.empty());
    EXPECT_FALSE(mw.Created);
    const QImage cleared = shownBoard();
    // Every seventh pixel is sampled, starting at 1 and stopping 3 short of the right and bottom
    // edges, which keeps the black outline at row and column 0 and at width and height minus 3 out
    // of the sample.
    for (int y = 1; y < cleared.height() - 3; y += 7) {
        for (int x = 1; x < cleared.width() - 3; x += 7)
            ASSERT_EQ(at(cleared, x, y), 0x00FF00u) << x << ',' << y;
    }
    // Closing the congratulation must not play the applause a second time.
    EXPECT_EQ(sounds.plays("applause.wav"), 1);
    EXPECT_TRUE(boxes.shown.empty());
}
