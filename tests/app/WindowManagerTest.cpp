// The program's windows under a real window manager: Openbox on an X server
// of the test's own, the windows on Qt's xcb platform, and the test looking
// at them and asking for things as a pager does, through a connection of
// its own.

#include "app/MainMenuBar.h"
#include "app/recent/WRecents.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "game/DlgInfos.h"
#include "game/MW.h"
#include "game/SplashScreen.h"
#include "game/WCongratule.h"
#include "support/CoreFixture.h"
#include "support/OpenboxManager.h"
#include "support/TestApplication.h"
#include "support/XClient.h"
#include "support/XvfbServer.h"
#include "update/UpdateDlg.h"
#include "update/UpdateModule.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"
#include "updateframework/SUAnswerWindow.h"
#include "updateframework/SUCheckingWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The display of the test's own X server, on which Openbox runs.
QString &TestDisplay()
{
    static QString display;
    return display;
}

// What a window asks of the window manager in its Motif hints: the first
// item says which of the next two count, the second holds the functions
// (all but those named, when its first bit is set), the third the decorations.
struct MotifHints
{
    enum : std::uint32_t {
        Functions = 1,
        Decorations = 2,
        All = 1,
        Minimise = 8,
        Maximise = 16,
        Close = 32,
        Title = 8,
    };

    explicit MotifHints(const std::vector<std::uint32_t> &items)
    {
        for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 3); ++i)
            (i == 0 ? flags : i == 1 ? functions : decorations) = items[i];
    }

    bool allows(std::uint32_t function) const
    {
        if (!(flags & Functions))
            return true;
        return (functions & All) ? !(functions & function) : (functions & function) != 0;
    }
    bool titleBar() const
    {
        if (!(flags & Decorations))
            return true;
        return (decorations & All) ? !(decorations & Title) : (decorations & Title) != 0;
    }

    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
};

// Calls see with every event that watched receives, for its lifetime.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, std::function<void(QEvent *)> see)
        : m_see(std::move(see))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        m_see(event);
        return false;
    }

private:
    std::function<void(QEvent *)> m_see;
};

template<class W>
QWidget &instanceOf()
{
    return W::instance();
}

xcb_window_t XWindow(QWidget &window)
{
    return xcb_window_t(window.winId());
}

class WindowManagerTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(x.connected()) << TestDisplay().toStdString();
        // The pointer away from every window: a move over the board would
        // bring the user guide.
        x.movePointer(0, 0);
    }

    // Whether the window manager manages the window and shows it: it has
    // told the window what it may do with it, the window is in its normal
    // state, and it is on screen.
    bool managed(QWidget &window)
    {
        const std::vector<std::uint32_t> state = x.property(XWindow(window), "WM_STATE");
        return !x.property(XWindow(window), "_NET_WM_ALLOWED_ACTIONS").empty() && !state.empty()
               && state[0] == NormalState && x.viewable(XWindow(window));
    }

    // Waits a few seconds at most for what, letting the program run meanwhile.
    static bool waitFor(const std::function<bool()> &what) { return QTest::qWaitFor(what, 5000); }

    // Runs what the program has to do now, and waits until the X server has
    // handled every request that Qt has made on its connection, which is
    // not the test's: what a window asks for once it exists, or the
    // activation that Qt asks for a dialog that shows, which would undo a
    // request that the test sent before it.
    static void syncProgram()
    {
        QCoreApplication::processEvents();
        xcb_connection_t *connection
            = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // Runs command, which shows dialog modally; once the window manager
    // manages the dialog and the dialog is active, runs request, which must
    // end the showing. A showing that request does not end is ended by code
    // after a few seconds, so that the test goes on.
    void whileManaged(QDialog &dialog, const std::function<void()> &command,
                      const std::function<void()> &request)
    {
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            EXPECT_TRUE(dialog.isModal());
            // As a user finds it: in front, with the focus.
            if (!waitFor([&] { return managed(dialog) && dialog.isActiveWindow(); })) {
                ADD_FAILURE() << "the window manager does not show the dialog in front";
                dialog.hide();
                return;
            }
            syncProgram();
            request();
            if (!waitFor([&] { return !dialog.isVisible(); })) {
                ADD_FAILURE() << "the dialog is still shown";
                dialog.hide();
            }
        });
        command();
        EXPECT_TRUE(ran);
    }

    static constexpr std::uint32_t NormalState = 1;
    static constexpr std::uint32_t IconicState = 3;
    // A request from a pager, as the window manager's protocol names it.
    static constexpr std::uint32_t FromPager = 2;

    XClient x {TestDisplay()};
};

} // namespace

// Each window asks for the frame its layout gives it: a title bar or none,
// a close box or none, a minimise or a maximise button only where it has
// one (never on a modal dialog), and a fixed size where it is not
// resizable; and each carries the program's icon.
TEST_F(WindowManagerTest, EveryWindowAsksForItsFrameAndCarriesTheProgramsIcon)
{
    openApp();
    MW::instance().FirstLaunch = false;
    QImage icon(QStringLiteral(TUMBLEDRAKE_APP_ICON));
    ASSERT_FALSE(icon.isNull());
    icon = icon.convertToFormat(QImage::Format_ARGB32);

    // Whether it stays on screen once shown: the update dialog's activation
    // hides it again, so only what it asks for when created is seen.
    enum Showing { Stays, HidesItself };
    const struct
    {
        const char *name;
        QWidget &(*window)();
        bool titleBar;
        bool closeBox;
        bool minimise;
        bool maximise;
        bool resizable;
        Showing showing = Stays;
    } cases[] = {
        {"main window", &instanceOf<MW>, true, true, true, true, true},
        {"user guide", &instanceOf<DlgInfos>, true, false, false, false, false},
        {"Preferences", &instanceOf<PrefsDlg>, true, false, false, false, false},
        {"About box", &instanceOf<AboutDlg>, true, true, false, false, false},
        {"recent files", &instanceOf<WRecents>, true, true, false, false, false},
        {"congratulation", &instanceOf<WCongratule>, false, false, false, false, false},
        {"splash", &instanceOf<SplashScreen>, false, false, false, false, false},
        {"download", &instanceOf<WLoadUpdate>, true, true, false, false, true},
        {"update dialog", &instanceOf<UpdateDlg>, true, false, false, false, true, HidesItself},
        {"event log", &instanceOf<WEventLog>, true, true, true, false, true},
        {"update answer", &instanceOf<SUAnswerWindow>, true, true, false, false, true},
        {"update check", &instanceOf<SUCheckingWindow>, true, true, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget &window = c.window();
        window.winId();
        syncProgram();
        const MotifHints asked(x.property(XWindow(window), "_MOTIF_WM_HINTS"));
        EXPECT_EQ(asked.titleBar(), c.titleBar);
        // A window without a title bar has no buttons to ask for.
        if (c.titleBar) {
            EXPECT_EQ(asked.allows(MotifHints::Close), c.closeBox);
            EXPECT_EQ(asked.allows(MotifHints::Minimise), c.minimise);
            EXPECT_EQ(asked.allows(MotifHints::Maximise), c.maximise);
        }
        EXPECT_TRUE(x.icon(XWindow(window)) == icon) << "the program's icon, pixel for pixel";
        if (c.showing == HidesItself)
            continue;

        // What the window manager allows once it manages the window.
        window.show();
        ASSERT_TRUE(waitFor([&] { return managed(window); }));
        const auto allowed = [&](const char *action) {
            return x.holds(XWindow(window), "_NET_WM_ALLOWED_ACTIONS", action);
        };
        EXPECT_EQ(allowed("_NET_WM_ACTION_RESIZE"), c.resizable);
        if (!c.resizable) {
            EXPECT_FALSE(allowed("_NET_WM_ACTION_MAXIMIZE_HORZ"));
            EXPECT_FALSE(allowed("_NET_WM_ACTION_MAXIMIZE_VERT"));
        }
        if (&window != &MW::instance())
            window.hide();
    }
}

// The guide has no close box; where the window manager offers one all the
// same, it does what the guide's button does.
TEST_F(WindowManagerTest, ACloseRequestOnTheGuideHidesIt)
{
    openApp();
    MW &mw = MW::instance();
    mw.FirstLaunch = true;
    DlgInfos &guide = DlgInfos::instance();
    whileManaged(
        guide, [] { AideHelp()->trigger(); },
        [&] {
            x.askWindowManager(XWindow(guide), "_NET_CLOSE_WINDOW", {0, FromPager});
        });
    EXPECT_FALSE(guide.isVisible());
    EXPECT_FALSE(mw.FirstLaunch) << "the guide counts as shown, as after its button";
}

// Preferences has no close box; where the window manager offers one all the
// same, it does what Cancel does: nothing is written, and the language comes
// back.
TEST_F(WindowManagerTest, ACloseRequestOnPreferencesWritesNothing)
{
    openApp();
    MW::instance().FirstLaunch = false;
    const QByteArray stored = prefsBytes();
    ASSERT_FALSE(stored.isEmpty());
    PrefsDlg &dialog = PrefsDlg::instance();
    whileManaged(
        dialog, [] { AidePreferences()->trigger(); },
        [&] {
            QTest::keyClick(dialog.PPLangage(), Qt::Key_Down);
            EXPECT_EQ(MenuOpen()->text(), "Open");
            dialog.CBUpdAtStart()->click();
            x.askWindowManager(XWindow(dialog), "_NET_CLOSE_WINDOW", {0, FromPager});
        });
    EXPECT_FALSE(dialog.Ok);
    EXPECT_EQ(prefsBytes(), stored);
    EXPECT_EQ(AppLanguage, 2);
    EXPECT_TRUE(LanguageIsAutomatic);
    EXPECT_EQ(MenuOpen()->text(), "Öffnen");
    EXPECT_FALSE(CheckAtStart);
}

// A window manager that minimises a modal dialog all the same does not take
// it away from the program: the dialog, and the main window it blocks, come
// back at once.
TEST_F(WindowManagerTest, AModalDialogThatTheWindowManagerMinimisesComesBack)
{
    openApp();
    MW &mw = MW::instance();
    mw.FirstLaunch = false;
    DlgInfos &guide = DlgInfos::instance();
    bool minimised = false;
    const EventWatch watch(&guide, [&](QEvent *event) {
        if (event->type() == QEvent::WindowStateChange && guide.isMinimized())
            minimised = true;
    });
    whileManaged(
        guide, [] { AideHelp()->trigger(); },
        [&] {
            x.askWindowManager(XWindow(guide), "WM_CHANGE_STATE", {IconicState});
            EXPECT_TRUE(waitFor([&] { return minimised; })) << "the window manager minimised it";
            EXPECT_TRUE(waitFor([&] { return managed(guide) && !guide.isMinimized(); }));
            EXPECT_TRUE(waitFor([&] { return x.viewable(XWindow(mw)); }));
            guide.PBHide()->click();
        });
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    // The server and its window manager end after the application.
    XvfbServer server;
    if (!server.start({"-screen", "0", "1440x900x24"})) {
        std::fprintf(stderr, "Xvfb did not start (script/setup installs it)\n");
        return 1;
    }
    OpenboxManager manager;
    if (!manager.start(server.display())) {
        std::fprintf(stderr, "Openbox did not start (script/setup installs it)\n");
        return 1;
    }
    TestDisplay() = server.display();
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus, whatever the machine has: Qt asks for one on xcb, and
    // without an address the bus library would try to start one for the
    // test's display.
    const QTemporaryDir world;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(world.filePath("no-bus")));
    return RunAllTestsInApplication(argc, argv);
}
