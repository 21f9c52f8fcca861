// The pictures on a screen whose pixels are twice as fine as the logical ones,
// and on a screen of ordinary pixels beside it.
#include "GameFixture.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/widgets/ImageWell.h"
#include "game/GameRules.h"
#include "game/Resources.h"
#include "game/SplashScreen.h"
#include "game/WCongratule.h"
#include "support/TwoScreens.h"

#include <QLabel>
#include <QScreen>

namespace {

constexpr int FineScreen = 0;
constexpr int PlainScreen = 1;

class HighDensityTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_EQ(QGuiApplication::screens()[FineScreen]->devicePixelRatio(), 2.0);
        // The game's own pictures, with the renders at twice their size.
        useResources(TUMBLEDRAKE_BUILT_RESOURCES);
        ResetResourceCaches();
    }

    // Moves a shown window onto a screen and lets it settle there.
    static void moveToScreen(QWidget &window, int index)
    {
        QScreen *screen = QGuiApplication::screens()[index];
        window.move(screen->geometry().topLeft() + QPoint(20, 40));
        for (int i = 0; i < 50 && window.screen() != screen; ++i)
            QTest::qWait(10);
        ASSERT_EQ(window.screen(), screen);
        settle();
    }

    // What widget shows on screen, in device pixels.
    static QImage shownOnScreen(const QWidget *widget)
    {
        settle();
        QWidget *window = widget->window();
        auto *store = window->backingStore()
                          ? dynamic_cast<QImage *>(window->backingStore()->paintDevice())
                          : nullptr;
        EXPECT_TRUE(store) << "the window is on screen";
        if (!store)
            return {};
        const qreal ratio = store->devicePixelRatio();
        const QRect area = QRectF(QPointF(widget->mapTo(window, QPoint(0, 0))) * ratio,
                                  QSizeF(widget->size()) * ratio)
                               .toRect();
        return store->copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // The part of a grab of widget at rect (logical), in device pixels.
    static QImage grabbed(QWidget *widget, const QRect &rect)
    {
        return widget->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Where a well shows its picture of the icon's size.
    static QRect iconArea(const fw::ImageWell *well)
    {
        const QRect inside = well->contentsRect();
        const QSize size(128, 128);
        return QRect(inside.topLeft()
                         + QPoint(inside.width() - size.width(), inside.height() - size.height())
                               / 2,
                     size);
    }

    static QImage opaque(const QImage &picture)
    {
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    // The blocks of 2 x 2 pixels at even coordinates in area whose four pixels
    // are not all the same: none where a picture is only enlarged.
    static int unevenBlocks(const QImage &image, const QRect &area)
    {
        int uneven = 0;
        for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
            for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
                const QRgb p = image.pixel(x, y);
                uneven += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p
                          || image.pixel(x + 1, y + 1) != p;
            }
        }
        return uneven;
    }

    // The box of a rabbit's live picture on the board, in device pixels.
    static QRect deviceBox(const PictureGroup &rabbit, qreal ratio)
    {
        const QPoint at = PictureTopLeft(rabbit.X, rabbit.Y, rabbit.wpic, rabbit.hpic);
        return QRect(at * ratio, QSize(rabbit.wpic, rabbit.hpic) * ratio);
    }

    // Starts a game and repaints the board.
    MW &playGame()
    {
        MW &mw = openGame();
        mw.PBGo_Action();
        mw.Canvas1()->Invalidate();
        settle();
        return mw;
    }
};

} // namespace

TEST_F(HighDensityTest, RabbitsAreScaledFromTheirSourcesForTheScreensPixels)
{
    MW &mw = playGame();
    ASSERT_EQ(mw.Canvas1()->devicePixelRatioF(), 2.0);
    ASSERT_FALSE(mw.PG.empty());
    const QImage board = shownOnScreen(mw.Canvas1());
    ASSERT_EQ(board.size(), mw.Canvas1()->size() * 2);
    for (std::size_t i = 0; i < mw.PG.size(); ++i) {
        const PictureGroup &r = *mw.PG[i];
        EXPECT_EQ(r.Pict.size(), QSize(r.wpic, r.hpic) * 2) << i;
        EXPECT_EQ(r.Pict.devicePixelRatio(), 2.0) << i;
        EXPECT_EQ(r.PictCooked.size(), QSize(r.wpiccooked, r.hpiccooked) * 2) << i;
        EXPECT_EQ(r.PictCooked.devicePixelRatio(), 2.0) << i;
        // Drawn at its logical size, with edges finer than a logical pixel.
        const QRect box = deviceBox(r, 2);
        EXPECT_EQ(board.pixel(box.center()), r.Pict.pixel(r.Pict.rect().center())) << i;
        EXPECT_GT(unevenBlocks(board, box), r.wpic) << i << ": not pixel-doubled";
    }
}

TEST_F(HighDensityTest, AWindowMovedToAnotherScreenDrawsSharpPicturesOnEach)
{
    MW &mw = playGame();
    fw::Canvas *board = mw.Canvas1();
    const QImage fine = shownOnScreen(board);
    const qint64 finePicture = mw.PG[0]->Pict.cacheKey();

    moveToScreen(mw, PlainScreen);
    ASSERT_EQ(board->devicePixelRatioF(), 1.0);
    const QImage plain = shownOnScreen(board);
    ASSERT_EQ(plain.size(), board->size());
    for (const auto &r : mw.PG) {
        EXPECT_EQ(r->Pict.size(), QSize(r->wpic, r->hpic));
        EXPECT_EQ(r->Pict.devicePixelRatio(), 1.0);
        EXPECT_EQ(r->PictCooked.size(), QSize(r->wpiccooked, r->hpiccooked));
    }
    // The fine board is not the plain one enlarged: the rabbits have detail of
    // their own there, and the green around them is the same.
    const QImage enlarged = plain.scaled(plain.size() * 2);
    for (std::size_t i = 0; i < mw.PG.size(); ++i) {
        const QRect box = deviceBox(*mw.PG[i], 2);
        EXPECT_NE(fine.copy(box), enlarged.copy(box)) << i;
    }
    EXPECT_EQ(fine.pixel(2, 2), enlarged.pixel(2, 2));

    // Back on the fine screen, the pictures scaled for it in this game are
    // drawn again.
    moveToScreen(mw, FineScreen);
    EXPECT_EQ(mw.PG[0]->Pict.cacheKey(), finePicture);
    EXPECT_EQ(shownOnScreen(board), fine);
}

TEST_F(HighDensityTest, FixedSizePicturesAreDrawnFromTheirRendersAtTwiceTheirSize)
{
    startApp();
    const QImage *icon = Icon128_2x();
    ASSERT_NE(icon, nullptr);
    for (fw::ImageWell *well :
         {PrefsDlg::instance().ImageWell1(), AboutDlg::instance().ImageWell1(),
          SplashScreen::instance().ImageWell1()}) {
        SCOPED_TRACE(well->window()->objectName().toStdString());
        EXPECT_EQ(well->image(), *icon);
        EXPECT_EQ(grabbed(well, iconArea(well)), opaque(*icon));
    }

    WCongratule &congratulation = WCongratule::instance();
    QLabel *canvas = congratulation.Canvas1();
    EXPECT_EQ(canvas->pixmap().devicePixelRatio(), 2.0);
    ASSERT_NE(SuperWomenMan_2x(), nullptr);
    EXPECT_EQ(grabbed(canvas, canvas->rect()), opaque(*SuperWomenMan_2x()));

    EXPECT_FALSE(PictureIsLoaded(Icon128)) << "only what is drawn is read";
    EXPECT_FALSE(PictureIsLoaded(SuperWomenMan));
}

TEST_F(HighDensityTest, FixedSizePicturesFollowTheirWindowToAScreenOfOrdinaryPixels)
{
    startApp();
    SplashScreen &splash = SplashScreen::instance();
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    moveToScreen(splash, PlainScreen);
    fw::ImageWell *well = splash.ImageWell1();
    const QImage *icon = Icon128();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(grabbed(well, iconArea(well)), opaque(*icon));

    WCongratule &congratulation = WCongratule::instance();
    congratulation.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&congratulation));
    moveToScreen(congratulation, PlainScreen);
    QLabel *canvas = congratulation.Canvas1();
    EXPECT_EQ(canvas->pixmap().devicePixelRatio(), 1.0);
    EXPECT_EQ(grabbed(canvas, canvas->rect()), opaque(*SuperWomenMan()));
    moveToScreen(congratulation, FineScreen);
    EXPECT_EQ(grabbed(canvas, canvas->rect()), opaque(*SuperWomenMan_2x()));
}

TEST_F(HighDensityTest, WithoutTheRendersAtTwiceTheSizeThePicturesAreEnlarged)
{
    useGameResources();
    startApp();
    fw::ImageWell *well = PrefsDlg::instance().ImageWell1();
    const QImage *icon = Icon128();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(well->image(), *icon);
    EXPECT_EQ(grabbed(well, iconArea(well)), opaque(icon->scaled(icon->size() * 2)));
    const QPixmap congratulation = WCongratule::instance().Canvas1()->pixmap();
    EXPECT_FALSE(congratulation.isNull());
    EXPECT_LE(congratulation.deviceIndependentSize().width(), 267);
}
