#include "framework/ui/Screens.h"

#include <QDialog>
#include <QEvent>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Watches a window for its native window hiding and showing again. The
// offscreen platform tells of both by exposing the window, and so painting
// it: a paint of nothing when the native window hides, and one of the whole
// window when it shows.
class NativeShowWatcher : public QObject
{
public:
    explicit NativeShowWatcher(QWindow *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            if (static_cast<QPaintEvent *>(event)->region().isEmpty())
                m_hidden = true;
            else if (m_hidden)
                m_shownAgain = true;
        }
        return false;
    }

    bool shownAgain() const { return m_shownAgain; }

private:
    QWindow *m_window;
    bool m_hidden = false;
    bool m_shownAgain = false;
};

} // namespace

// What the minimise and maximise buttons that Qt draws on every window under
// a Wayland compositor do to a shown window: a modal one that is minimised,
// and one of a fixed size that is maximised, are hidden and shown again at
// once as native windows, not maximised, and a modal one stays in its modal
// loop, which ends only when the dialog is done; other windows, and any
// window elsewhere (where the window manager brings a window back and frames
// it as it asks), are left as they are.
TEST(WindowKeeperTest, UnderAWaylandCompositorAWindowShowsAgainRatherThanMinimisedOrOutgrown)
{
    const struct
    {
        const char *kind;
        bool compositorPlacesWindows;
        bool modal;
        bool fixedSize;
        Qt::WindowState asked;
        bool showsAgain;
    } cases[] = {
        {"minimised, modal, Wayland", true, true, true, Qt::WindowMinimized, true},
        {"minimised, modeless, Wayland", true, false, true, Qt::WindowMinimized, false},
        {"minimised, modal, X11", false, true, true, Qt::WindowMinimized, false},
        {"maximised, fixed size, modal, Wayland", true, true, true, Qt::WindowMaximized, true},
        {"maximised, fixed size, modeless, Wayland", true, false, true, Qt::WindowMaximized, true},
        {"maximised, resizable, Wayland", true, true, false, Qt::WindowMaximized, false},
        {"maximised, fixed size, X11", false, true, true, Qt::WindowMaximized, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam,
                                            c.compositorPlacesWindows);
        QDialog dialog;
        dialog.resize(200, 100);
        if (c.fixedSize)
            dialog.setFixedSize(dialog.size());
        bool shownAgain = false;
        auto ask = [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            NativeShowWatcher watcher(dialog.windowHandle());
            // What the button of Qt's title bar does.
            dialog.windowHandle()->setWindowStates(dialog.windowHandle()->windowStates() | c.asked);
            shownAgain = QTest::qWaitFor([&] { return watcher.shownAgain(); }, 300);
        };
        if (c.modal) {
            // Accepted only from the modal loop that goes on after the request.
            QTimer::singleShot(0, &dialog, [&] {
                ask();
                QTimer::singleShot(0, &dialog, &QDialog::accept);
            });
            EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        } else {
            dialog.show();
            ask();
            EXPECT_TRUE(dialog.isVisible());
        }
        EXPECT_EQ(shownAgain, c.showsAgain);
        if (shownAgain) {
            EXPECT_FALSE(dialog.windowHandle()->windowStates()
                         & (Qt::WindowMinimized | Qt::WindowMaximized));
        }
    }
}
