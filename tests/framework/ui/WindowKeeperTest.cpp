#include "framework/ui/WindowKeeper.h"
#include "framework/ui/Screens.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <functional>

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
            if (static_cast<QPaintEvent *>(event)->region().isEmpty()) {
                m_hidden = true;
            } else if (m_hidden) {
                m_hidden = false;
                ++m_timesShownAgain;
            }
        }
        return false;
    }

    bool shownAgain() const { return m_timesShownAgain > 0; }
    int timesShownAgain() const { return m_timesShownAgain; }

private:
    QWindow *m_window;
    bool m_hidden = false;
    int m_timesShownAgain = 0;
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

// Under a Wayland compositor a modal window belongs above the window that
// opened it, the active one, where the compositor keeps it: a dialog above
// the main window, a dialog that the dialog opens above the dialog. Where
// the active window belongs above the dialog itself, the dialog belongs
// above the main window. A modeless window belongs to none, and elsewhere
// (X11) the program says nothing of it.
TEST(WindowKeeperTest, UnderAWaylandCompositorAModalWindowBelongsAboveTheWindowThatOpenedIt)
{
    QWidget main;
    main.resize(400, 300);
    auto transientParentOf = [](QWidget &window) {
        return window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
    };
    // What a modal dialog belongs above once shown, while it shows.
    auto modalParent = [&](QDialog &dialog, const std::function<void()> &meanwhile = {}) {
        QWindow *parent = nullptr;
        QTimer::singleShot(0, &dialog, [&] {
            parent = transientParentOf(dialog);
            if (meanwhile)
                meanwhile();
            dialog.accept();
        });
        dialog.exec();
        return parent;
    };
    // Whether the window is the active one, or becomes it soon. (A window is
    // active for Qt also where the window it belongs above is.)
    auto focusOn = [](QWidget &window) {
        return QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    };
    auto activate = [&](QWidget &window) {
        window.show();
        window.activateWindow();
        return focusOn(window);
    };

    {
        SCOPED_TRACE("Wayland");
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam, true);
        ASSERT_TRUE(activate(main));
        QDialog dialog;
        QDialog opened;
        QWindow *openedParent = nullptr;
        EXPECT_EQ(modalParent(dialog,
                              [&] {
                                  EXPECT_TRUE(focusOn(dialog));
                                  openedParent = modalParent(opened);
                              }),
                  main.windowHandle());
        EXPECT_EQ(openedParent, dialog.windowHandle());

        QDialog modeless;
        modeless.show();
        EXPECT_EQ(transientParentOf(modeless), nullptr);

        // A window above the dialog is active as the dialog shows again.
        QDialog again;
        again.winId();
        QWidget above;
        above.winId();
        above.windowHandle()->setTransientParent(again.windowHandle());
        ASSERT_TRUE(activate(above));
        EXPECT_EQ(modalParent(again), main.windowHandle());
    }
    {
        SCOPED_TRACE("X11");
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam, false);
        ASSERT_TRUE(activate(main));
        QDialog dialog;
        EXPECT_EQ(modalParent(dialog), nullptr);
    }
}

// Where a compositor lets the user make a window that a modal dialog blocks
// the active one (a click on it raising it over the dialog), the dialog is
// shown again at once as a new native window, in front, each time; not
// elsewhere (X11), where the window manager keeps a modal dialog in front.
TEST(WindowKeeperTest, UnderAWaylandCompositorAModalWindowShowsAgainWhenAWindowItBlocksIsActive)
{
    for (const bool compositorPlacesWindows : {true, false}) {
        SCOPED_TRACE(compositorPlacesWindows ? "Wayland" : "X11");
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam,
                                            compositorPlacesWindows);
        QWidget main;
        main.resize(400, 300);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QDialog dialog;
        dialog.resize(200, 100);
        int shownAgain = 0;
        QTimer::singleShot(0, &dialog, [&] {
            NativeShowWatcher watcher(dialog.windowHandle());
            for (int time = 0; time < 2; ++time) {
                dialog.windowHandle()->requestActivate();
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
                main.windowHandle()->requestActivate();
                if (QTest::qWaitFor([&] { return watcher.timesShownAgain() > time; }, 300))
                    ++shownAgain;
            }
            dialog.accept();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(shownAgain, compositorPlacesWindows ? 2 : 0);
    }
}

// Under a Wayland compositor, Qt's active window follows the one that the
// compositor made active, whatever an activation that Qt had on its way when
// the compositor's word came made of it afterwards: no window, or another
// one. Elsewhere (X11), Qt's active window is left as it is.
TEST(WindowKeeperTest, UnderAWaylandCompositorQtsActiveWindowFollowsTheCompositors)
{
    const struct
    {
        const char *kind;
        bool compositorPlacesWindows;
        bool lateToAnother;
        bool follows;
    } cases[] = {
        {"none after it, Wayland", true, false, true},
        {"another after it, Wayland", true, true, true},
        {"none after it, X11", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam,
                                            c.compositorPlacesWindows);
        QWidget other;
        other.resize(200, 100);
        other.show();
        QWidget main;
        main.resize(400, 300);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        main.activateWindow();
        auto mainActive = [&] { return QGuiApplication::focusWindow() == main.windowHandle(); };
        ASSERT_TRUE(QTest::qWaitFor(mainActive));
        const fw::ScopedOverride platform(
            fw::WindowKeeper::PlatformActiveWindowSeam,
            std::function<QWindow *()>([&] { return main.windowHandle(); }));
        QWindowSystemInterface::handleWindowActivated(c.lateToAnother ? other.windowHandle()
                                                                      : nullptr);
        QWindowSystemInterface::flushWindowSystemEvents();
        ASSERT_FALSE(mainActive());
        EXPECT_EQ(QTest::qWaitFor(mainActive, 300), c.follows);
    }
}

// A window shown in front is shown and active afterwards wherever it was.
// Under a Wayland compositor, where the program learns nothing of a window
// that the compositor minimised or put behind another and can neither bring
// it back nor raise it, a window that shows already but is not the active
// one is shown again as a new native window, which the compositor puts in
// front; the active window, and any window elsewhere (X11), where the window
// manager brings back a window that the program un-minimises, stay as they
// are.
TEST(WindowKeeperTest, AWindowShownInFrontComesBackWhereverItWas)
{
    const struct
    {
        const char *kind;
        bool compositorPlacesWindows;
        bool shown;
        bool active;
        bool minimised;
        bool showsAgain;
    } cases[] = {
        {"behind another, Wayland", true, true, false, false, true},
        {"active, Wayland", true, true, true, false, false},
        {"hidden, Wayland", true, false, false, false, false},
        {"minimised, X11", false, true, false, true, false},
        {"behind another, X11", false, true, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam,
                                            c.compositorPlacesWindows);
        QWidget other;
        other.resize(400, 300);
        QWidget window;
        window.resize(200, 100);
        auto focusOn = [](QWidget &widget) {
            return QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == widget.windowHandle(); });
        };
        other.show();
        ASSERT_TRUE(focusOn(other));
        window.winId();
        NativeShowWatcher watcher(window.windowHandle());
        if (c.shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            ASSERT_TRUE(focusOn(window));
            if (c.minimised)
                window.setWindowState(Qt::WindowMinimized);
            if (!c.active) {
                other.activateWindow();
                ASSERT_TRUE(focusOn(other));
            }
        }
        fw::ShowInFront(window);
        EXPECT_TRUE(focusOn(window));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(QTest::qWaitFor([&] { return watcher.shownAgain(); }, 300), c.showsAgain);
    }
}
