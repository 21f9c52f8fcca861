#include "ProgramTest.h"
#include "support/DesktopEntry.h"
#include "support/XClient.h"
#include "support/XListener.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing::MatchesRegex;

namespace {

using MainTest = ProgramTest;

// The class names (the second half of WM_CLASS) of the windows on the first
// screen of an X display, as soon as one window has one; none after 20 s.
std::vector<std::string> WindowClasses(const QString &display)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    std::vector<std::string> classes;
    QElapsedTimer timer;
    timer.start();
    while (classes.empty() && timer.elapsed() < 20000) {
        QThread::msleep(100);
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), root), nullptr),
            free);
        if (!tree)
            break;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
                xcb_get_property_reply(connection.get(),
                                       xcb_get_property(connection.get(), 0, children[i],
                                                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
                                       nullptr),
                free);
            if (!property)
                continue;
            // "instance\0class\0"
            const char *value = static_cast<const char *>(xcb_get_property_value(property.get()));
            const std::string names(value, xcb_get_property_value_length(property.get()));
            const std::size_t end = names.find('\0');
            if (end != std::string::npos && end + 1 < names.size())
                classes.push_back(names.substr(end + 1, names.find('\0', end + 1) - end - 1));
        }
    }
    return classes;
}

// The first window that the program shows on the X display, once it shows;
// none once the program has ended, or after 20 s.
std::optional<xcb_window_t> ShownWindow(const QString &display, QProcess &program)
{
    const XClient x(display);
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        for (xcb_window_t window : x.rootChildren()) {
            if (x.viewable(window))
                return window;
        }
        program.waitForFinished(100);
    }
    return std::nullopt;
}

} // namespace

TEST_F(MainTest, StartsOnADisplayAboveOneThousand)
{
    XvfbServer server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start (script/setup installs it)";
    start(server.display());
    EXPECT_TRUE(ShownWindow(server.display(), program))
        << program.readAllStandardError().toStdString();
}

// Qt's option -platform chooses a platform as QT_QPA_PLATFORM does: the
// offscreen one needs no display.
TEST_F(MainTest, StartsOnThePlatformThatItsCommandLineNames)
{
    for (const QStringList &arguments :
         {QStringList {"-platform", "offscreen"}, QStringList {"--platform", "offscreen"}}) {
        start("", {}, arguments);
        EXPECT_FALSE(program.waitForFinished(1500)) << arguments.join(' ').toStdString() << ": "
                                                    << program.readAllStandardError().toStdString();
        program.kill();
        program.waitForFinished();
    }
}

// The desktop knows the program's windows for those of its menu entry by
// their class.
TEST_F(MainTest, ItsWindowsHaveTheClassThatItsDesktopEntryNames)
{
    XvfbServer server;
    ASSERT_TRUE(server.start());
    start(server.display());
    const std::string wanted
        = DesktopEntryValue(TUMBLEDRAKE_DESKTOP_ENTRY, "StartupWMClass").toStdString();
    const std::vector<std::string> classes = WindowClasses(server.display());
    EXPECT_THAT(classes, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(wanted)));
}

// The program's window carries its icon, the one its desktop entry names.
TEST_F(MainTest, ItsWindowCarriesTheProgramsIcon)
{
    QImage icon(QStringLiteral(TUMBLEDRAKE_APP_ICON));
    ASSERT_FALSE(icon.isNull());
    XvfbServer server;
    ASSERT_TRUE(server.start());
    start(server.display());
    const std::optional<xcb_window_t> shown = ShownWindow(server.display(), program);
    ASSERT_TRUE(shown) << "no window shown";
    EXPECT_TRUE(XClient(server.display()).icon(*shown)
                == icon.convertToFormat(QImage::Format_ARGB32));
}

// Qt's connection is the first the X server sees: nothing asks the server
// anything before it.
TEST_F(MainTest, OnAWorkingDisplayQtsConnectionIsTheOnlyOne)
{
    XvfbServer server;
    ASSERT_TRUE(server.start());
    XListener listener;
    ASSERT_TRUE(listener.listen());
    listener.forwardTo(server.number());
    start(listener.display());
    // Its window shows: the program has made every connection of its start.
    EXPECT_TRUE(ShownWindow(server.display(), program))
        << program.readAllStandardError().toStdString()
        << "connections not passed on: " << listener.unforwarded();
    EXPECT_EQ(listener.accepted(), 1);
}

// Where Qt cannot open its windows, the program says so in one line of its
// own and exits with status 1; Qt's own lines may come before it.
TEST_F(MainTest, SaysInOneLineWhyItCannotStart)
{
    const QString authority = home.path() + "/authority";
    WriteXAuthority(authority, QByteArray(16, '\x5a'));
    XvfbServer server;
    ASSERT_TRUE(server.start({"-auth", authority}));
    const struct
    {
        QString display;
        QStringList settings;
        std::string reason;
    } cases[] = {
        {"",
         {},
         "neither DISPLAY nor WAYLAND_DISPLAY is set\\); start it from a desktop session\\."},
        {NoServerDisplay(), {}, ".*could not connect to display.*\\)"},
        {server.display(), {}, ".+\\)"},
        {server.display(), {"QT_QPA_PLATFORM=nonesuch"}, ".+\\)"},
    };
    for (const auto &c : cases) {
        start(c.display, c.settings);
        const auto [code, said] = outcome();
        EXPECT_EQ(code, 1) << c.reason;
        EXPECT_THAT(said,
                    MatchesRegex("(.*\n)?tumbledrake: no display available \\(" + c.reason + "\n"))
            << c.reason;
        int ours = 0;
        for (std::size_t at = said.find("tumbledrake: "); at != std::string::npos;
             at = said.find("tumbledrake: ", at + 1))
            ++ours;
        EXPECT_EQ(ours, 1) << said;
    }
}

// Qt Network and the libraries behind it wait in the network module: the
// program does not load them with itself.
TEST(MainProgram, DoesNotLoadQtNetworkWithItself)
{
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic loader lists what it would load, and stops (what ldd does).
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(env);
    loader.start(TUMBLEDRAKE_PROGRAM, {});
    ASSERT_TRUE(loader.waitForFinished(10000));
    const QString loaded = QString::fromLocal8Bit(loader.readAllStandardOutput());
    EXPECT_TRUE(loaded.contains("libQt6Widgets")) << loaded.toStdString();
    for (const char *library : {"libQt6Network", "libkrb5", "libgssapi", "libproxy"})
        EXPECT_FALSE(loaded.contains(library)) << library;
}
