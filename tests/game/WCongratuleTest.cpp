/*
 * Tests the end-of-game congratulation window: its stored layout, what OK does once a game ends,
 * how OK waits for the applause, and which language the label keeps. finishAGame drives the main
 * window to a finished game and asserts the window came up, and each later test builds on it.
 */
#include "game/WCongratule.h"
#include "GameFixture.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "game/GameTextsModule.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class WCongratuleTest : public GameFixture
{
protected:
    void TearDown() override
    {
        // AppLanguage is a global that the language test changes, so it is restored before the
        // base fixture tears down.
        AppLanguage = 0;
        GameFixture::TearDown();
    }

    // Plays a game of one rabbit to its end.
    void finishAGame(MW &mw)
    {
        mw.PBGo_Action();
        // Clearing DrawedPict on every rabbit and then moving the mouse must end the game, and the
        // assertion stops the test if the window did not appear.
        for (auto &rabbit : mw.PG)
            rabbit->DrawedPict = false;
        mw.Canvas1_MouseMove(1, 1);
        ASSERT_TRUE(WCongratule::instance().isVisible());
    }
};

} // namespace

TEST_F(WCongratuleTest, StoredLayout)
{
    startApp();
    WCongratule &w = WCongratule::instance();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(494, 312));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bravo !"));
    EXPECT_EQ(w.geometry().center(), available.center());
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(w.LabelCongratule()->geometry(), QRect(20, 14, 454, 38));
    EXPECT_EQ(w.LabelCongratule()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w.LabelCongratule()->font().pixelSize(), 30);
    EXPECT_FALSE(w.LabelCongratule()->font().bold());
    EXPECT_EQ(w.LabelCongratule()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w.Canvas1()->geometry(), QRect(114, 64, 267, 164));
    EXPECT_FALSE(w.Canvas1()->pixmap().isNull()) << "the picture fitted into the canvas";
    EXPECT_LE(w.Canvas1()->pixmap().width(), 267);
    EXPECT_EQ(w.PBOk()->geometry(), QRect(157, 257, 180, 20));
    EXPECT_EQ(w.PBOk()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(w.PBOk()->isDefault());
}

TEST_F(WCongratuleTest, OkAfterTheApplauseHidesAndClearsAtOnce)
{
    MW &mw = openGame();
    finishAGame(mw);
    WCongratule &w = WCongratule::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << "shown in front and active";
    // The button is given a wrong height, then the window is deactivated and reactivated, so the
    // check below proves that activation sets the height back.
    w.PBOk()->resize(180, 33);
    mw.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mw));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.PBOk()->height(), StdControlHeight) << "set again on activation";

    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mw.PG.empty());
    EXPECT_EQ(mw.NumCooking, 0);
    const QImage board = shownBoard();
    // After clearing, the centre of the board must show the plain board colour rather than any
    // rabbit.
    EXPECT_EQ(at(board, board.width() / 2, board.height() / 2), 0x00FF00u);
}

TEST_F(WCongratuleTest, OkEndsAGameStartedWhileItWasOpen)
{
    MW &mw = openGame();
    finishAGame(mw);
    // A second game starts while the window is still open. Its rabbit's position is taken now
    // because OK will free the rabbits.
    mw.PBGo_Action();
    // OK frees the rabbits: keep where this one stood.
    const QPoint rabbit(mw.PG[3]->X, mw.PG[3]->Y);
    mw.Canvas1_MouseMove(rabbit.x(), rabbit.y());
    ASSERT_TRUE(mw.Selected);

    QTest::mouseClick(WCongratule::instance().PBOk(), Qt::LeftButton);
    EXPECT_TRUE(mw.PG.empty());
    EXPECT_FALSE(mw.Created);
    mw.Canvas1()->Invalidate();
    shownBoard();
    // Moving and clicking where the rabbit stood must do nothing: no second applause, no tick, no
    // window and no message box.
    mw.Canvas1_MouseMove(rabbit.x(), rabbit.y());
    mw.Canvas1_MouseDown(rabbit.x(), rabbit.y());
    settle();
    EXPECT_EQ(sounds.plays("applause.wav"), 1) << "no second end for a game never played";
    EXPECT_EQ(sounds.plays("tictacshutup.wav"), 0);
    EXPECT_FALSE(WCongratule::instance().isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WCongratuleTest, OkWaitsForTheApplauseWithoutBusyLooping)
{
    MW &mw = openGame();
    finishAGame(mw);
    int asked = 0;
    bool playing = true;
    // Replaces the sound query. The applause reports playing until the flag drops, and every
    // applause query is counted.
    sounds.isPlaying = [&](const QString &name) {
        if (name == QLatin1String("applause.wav"))
            ++asked;
        return name == QLatin1String("applause.wav") && playing;
    };

    // While the applause plays: hidden, the board not yet cleared, timers run.
    bool hiddenWhileWaiting = false;
    bool clearedWhileWaiting = true;
    // This shot can only fire if OK's wait lets the event loop run. It records the window and
    // board state mid-wait, then ends the applause.
    QTimer::singleShot(150, [&] {
        hiddenWhileWaiting = !WCongratule::instance().isVisible();
        clearedWhileWaiting = mw.PG.empty();
        playing = false;
    });
    QElapsedTimer clock;
    clock.start();
    WCongratule::instance().PBOk_Action();
    const qint64 waited = clock.elapsed();

    EXPECT_TRUE(hiddenWhileWaiting);
    EXPECT_FALSE(clearedWhileWaiting);
    // At least 140 ms leaves a little timer slack below the 150 ms shot.
    EXPECT_GE(waited, 140);
    EXPECT_TRUE(mw.PG.empty()) << "cleared once the applause has ended";
    // Fewer than 60 queries in about 150 ms shows the applause is polled every ApplausePollMs
    // rather than in a busy loop.
    EXPECT_LT(asked, 60) << "looked at every " << WCongratule::ApplausePollMs
                         << " ms, not in a loop";
}

TEST_F(WCongratuleTest, LabelKeepsTheLanguageOfTheEndOfTheGame)
{
    MW &mw = openGame();
    finishAGame(mw);
    // Changing the language and reapplying the texts after the game ended leaves the label as it
    // was set at that end. Only the next end writes it in the new language.
    AppLanguage = 1;
    SetGameTexts();
    EXPECT_EQ(WCongratule::instance().LabelCongratule()->text(),
              QStringLiteral("All rabbits are cooked !"));
    QTest::mouseClick(WCongratule::instance().PBOk(), Qt::LeftButton);
    finishAGame(mw);
    EXPECT_EQ(WCongratule::instance().LabelCongratule()->text(),
              QStringLiteral("Tous les lapins sont cuits !"));
}
