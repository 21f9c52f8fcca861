#pragma once

#include "app/App.h"
#include "framework/core/Random.h"
#include "framework/graphics/Canvas.h"
#include "game/MW.h"
#include "support/AppFixture.h"
#include "support/FakeSounds.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>
#include <QTimer>

#include <functional>

// A started application on a 1024 x 768 screen with every game picture and
// sound, a fixed clock (so a fixed random seed), and the main window shown.
class GameFixture : public AppFixture
{
protected:
    static constexpr double Seed = 1718000000.0;

    GameFixture()
        : AppFixture(QRect(0, 0, 1024, 768))
    { }

    void SetUp() override
    {
        AppFixture::SetUp();
        useGameResources();
    }

    // Opens the application; the user guide is taken as already shown.
    MW &openGame()
    {
        openApp();
        MW &mw = MW::instance();
        mw.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mw));
        mw.FirstLaunch = false;
        auto paint = mw.Canvas1()->onPaint;
        mw.Canvas1()->onPaint = [this, paint](fw::Graphics &g) {
            ++paints;
            paint(g);
        };
        settle();
        paints = 0;
        return mw;
    }

    // Lets pending repaints and posted calls run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // What the board shows on screen once pending repaints have run; it must
    // be what a full repaint of the board gives.
    static QImage shownBoard()
    {
        settle();
        MW &mw = MW::instance();
        fw::Canvas *board = mw.Canvas1();
        auto *store = mw.backingStore() ? dynamic_cast<QImage *>(mw.backingStore()->paintDevice())
                                        : nullptr;
        EXPECT_TRUE(store) << "the main window is on screen";
        if (!store)
            return {};
        const QImage screen = store->copy(QRect(board->mapTo(&mw, QPoint(0, 0)), board->size()))
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(screen, board->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "the screen shows the board's whole drawing";
        return screen;
    }

    // Runs f from the event loop once window is visible (inside its modal
    // showing, for a dialog).
    static void whenShown(QWidget *window, std::function<void()> f)
    {
        auto *poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [poll, window, f] {
            if (!window->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            f();
        });
        poll->start(5);
    }

    static QRgb at(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    static QRgb at(const QImage &image, QPoint p) { return at(image, p.x(), p.y()); }

    FakeSounds sounds;
    int paints = 0; // runs of the board's paint handler

private:
    const fw::ScopedOverride<std::optional<double>> m_clock {fw::Date::TotalSecondsSeam, Seed};
};
