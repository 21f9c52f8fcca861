/*
 * Checks the main window on its own. It covers the window's stored state before it is shown and
 * how a resize lays out the board and the Go button. It also checks the board's green fill and
 * black outline, that Return and Enter press Go, and which cursor the window uses with and without
 * the game resources. shownWindow starts the application, then shows and activates the single MW
 * instance and waits until it is active.
 */
#include "game/MW.h"
#include "app/App.h"
#include "framework/graphics/Canvas.h"
#include "framework/widgets/ListBox.h"
#include "support/AppFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class MWTest : public AppFixture
{
protected:
    MW &shownWindow()
    {
        startApp();
        MW &mw = MW::instance();
        mw.show();
        mw.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mw));
        return mw;
    }
};

// Compares colours only, with the alpha byte masked off.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST_F(MWTest, StoredStateBeforeTheOpenEvent)
{
    startApp();
    MW &mw = MW::instance();
    EXPECT_FALSE(mw.isVisible());
    EXPECT_EQ(mw.windowTitle(), QStringLiteral("MyScreen"));
    EXPECT_EQ(&MW::instance(), &mw) << "one instance";
    EXPECT_FALSE(mw.LBRecents()->isVisibleTo(&mw));
    EXPECT_EQ(mw.LBRecents()->columnCount(), 2);
    EXPECT_EQ(mw.PBGo()->text(), QStringLiteral("Go"));
    EXPECT_TRUE(mw.PBGo()->font().bold());
    EXPECT_EQ(mw.content()->palette().color(QPalette::Window), QColor(0x58, 0x30, 0x00));
    EXPECT_EQ(mw.minimumSize(), QSize(64, 64));
}

TEST_F(MWTest, DoResizeLaysOutTheBoardAndTheButton)
{
    MW &mw = shownWindow();
    const struct
    {
        int width;
        int height;
    } cases[] = {{650, 473}, {651, 500}, {1440, 880}, {300, 200}, {64, 64}};
    for (const auto &c : cases) {
        mw.resize(c.width, c.height);
        QApplication::processEvents();
        const int w = mw.content()->width();
        const int h = mw.content()->height();
        ASSERT_EQ(w, c.width);
        // The board sits at (20, 20) and is 40 narrower and 70 shorter than the content, never
        // below zero; Go sits 10 below it. At 650 x 473 the board is 610 x 403 and Go is at (250,
        // 433).
        EXPECT_EQ(mw.Canvas1()->geometry(), QRect(20, 20, std::max(0, w - 40), std::max(0, h - 70)))
            << c.width << 'x' << c.height;
        // At 64 x 64 the board has zero size and (64 - 150) / 2 puts Go at a negative x.
        EXPECT_EQ(mw.PBGo()->x(), (w - 150) / 2) << "truncated half pixel";
        EXPECT_EQ(mw.PBGo()->y(), 20 + std::max(0, h - 70) + 10);
    }
    mw.resize(651, 500);
    QApplication::processEvents();
    // (651 - 150) / 2 = 250.5 is truncated to 250.
    EXPECT_EQ(mw.PBGo()->x(), 250);
}

TEST_F(MWTest, BoardIsGreenWithAnOutlineThatLeavesTwoColumnsAndRows)
{
    MW &mw = shownWindow();
    mw.resize(650, 473);
    QApplication::processEvents();
    const QImage board = mw.Canvas1()->grab().toImage();
    const int w = board.width();
    const int h = board.height();
    EXPECT_EQ(at(board, w / 2, h / 2), 0x00FF00u);
    // The black outline lies on column and row 0 and on width and height minus 3, which leaves the
    // last two columns and rows green.
    EXPECT_EQ(at(board, 0, h / 2), 0x000000u);
    EXPECT_EQ(at(board, w / 2, 0), 0x000000u);
    EXPECT_EQ(at(board, w - 3, h / 2), 0x000000u);
    EXPECT_EQ(at(board, w / 2, h - 3), 0x000000u);
    for (int x : {w - 2, w - 1})
        EXPECT_EQ(at(board, x, h / 2), 0x00FF00u);
    for (int y : {h - 2, h - 1})
        EXPECT_EQ(at(board, w / 2, y), 0x00FF00u);
}

TEST_F(MWTest, ReturnPressesGo)
{
    MW &mw = shownWindow();
    QSignalSpy clicked(mw.PBGo(), &QPushButton::clicked);
    QTest::keyClick(&mw, Qt::Key_Return);
    QTest::keyClick(&mw, Qt::Key_Enter);
    // Both Return and the keypad's Enter must press Go.
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(MWTest, CrosshairCursorOnceOpened)
{
    // With the game resources the cursor is a 64 x 64 picture whose hot spot is at its middle,
    // (32, 32).
    useGameResources();
    MW &mw = shownWindow();
    const QCursor cursor = mw.cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(32, 32));
    EXPECT_EQ(cursor.pixmap().size(), QSize(64, 64));
}

TEST_F(MWTest, WithoutTheCrosshairPictureThePlainCrosshair)
{
    MW &mw = shownWindow();
    // Without that picture the window falls back to the standard cross cursor.
    EXPECT_EQ(mw.cursor().shape(), Qt::CrossCursor);
}
