/*
 * Checks fw::UpDownArrows against spin box behaviour. A click emits its arrow's signal once. A
 * held press emits once at once, then repeats at the style's auto-repeat threshold and rate until
 * release. A slot that runs the event loop during the first step ends the hold.
 */
#include "framework/widgets/UpDownArrows.h"

#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(UpDownArrows, AClickStepsOnceAndHoldingRepeatsLikeASpinBox)
{
    fw::UpDownArrows arrows;
    arrows.show();
    EXPECT_EQ(arrows.size(), QSize(11, 23));
    // The arrows touch with no gap: one past the up arrow's last row is the down arrow's first
    // row.
    EXPECT_EQ(arrows.upArrow()->geometry().bottom() + 1, arrows.downArrow()->geometry().top());
    QSignalSpy up(&arrows, &fw::UpDownArrows::Up);
    QSignalSpy down(&arrows, &fw::UpDownArrows::Down);

    QTest::mouseClick(arrows.downArrow(), Qt::LeftButton);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 0);

    const int threshold = arrows.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    const int rate = arrows.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate);
    QTest::mousePress(arrows.upArrow(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1) << "at once";
    // Held, it steps again and again, however busy the machine is.
    EXPECT_TRUE(QTest::qWaitFor([&] { return up.count() >= 3; }, threshold + 20 * rate));
    QTest::mouseRelease(arrows.upArrow(), Qt::LeftButton);
    const int held = up.count();
    // Two repeat intervals after release give any pending repeat time to fire, so an unchanged
    // count shows the repeating stopped.
    QTest::qWait(2 * rate);
    EXPECT_EQ(up.count(), held) << "stops at the release";
    EXPECT_EQ(down.count(), 1);
}

TEST(UpDownArrows, AStepThatWaitsInAMessageBoxLetsTheArrowGo)
{
    fw::UpDownArrows arrows;
    arrows.show();
    const int threshold = arrows.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    const int rate = arrows.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate);
    int steps = 0;
    // The first step opens a "message box" that runs the event loop a while.
    QObject::connect(&arrows, &fw::UpDownArrows::Up, [&] {
        if (++steps == 1)
            QTest::qWait(threshold + 4 * rate);
    });
    QTest::mousePress(arrows.upArrow(), Qt::LeftButton);
    // The hold outlasts the threshold plus four repeats, yet steps must stay at 1, proving the
    // nested loop ended the hold.
    QTest::qWait(threshold + 4 * rate);
    QTest::mouseRelease(arrows.upArrow(), Qt::LeftButton);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(arrows.upArrow()->isDown());

    QTest::mouseClick(arrows.upArrow(), Qt::LeftButton);
    EXPECT_EQ(steps, 2) << "a new press steps again";
}
