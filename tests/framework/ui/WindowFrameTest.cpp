#include "framework/ui/WindowFrame.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using fw::WindowFrame;

// A window that something minimises while it is shown: a modal dialog comes
// back at once, as it would hold the program from out of sight; other
// windows stay minimised.
TEST(WindowFrameTest, OnlyAModalDialogComesBackWhenMinimised)
{
    const struct
    {
        const char *kind;
        WindowFrame frame;
        bool comesBack;
    } cases[] = {
        {"movable modal", {.kind = WindowFrame::MovableModal, .minimiseButton = true}, true},
        {"modeless dialog", {.kind = WindowFrame::ModelessDialog, .minimiseButton = true}, false},
        {"document", {.kind = WindowFrame::Document, .minimiseButton = true}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        QDialog window;
        fw::SetWindowFrame(window, c.frame);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(window.isMinimized());
        EXPECT_EQ(QTest::qWaitFor([&] { return !window.isMinimized(); }, 200), c.comesBack);
        EXPECT_TRUE(window.isVisible());
    }
}

// A frame that is not resizable keeps the window at the size it has; a
// resizable one leaves its size free.
TEST(WindowFrameTest, AFrameThatIsNotResizableFixesTheSize)
{
    for (const bool resizable : {false, true}) {
        SCOPED_TRACE(resizable);
        QDialog window;
        window.resize(300, 94);
        fw::SetWindowFrame(window, {.kind = WindowFrame::ModelessDialog, .resizable = resizable});
        window.resize(400, 200);
        EXPECT_EQ(window.size(), resizable ? QSize(400, 200) : QSize(300, 94));
    }
}
