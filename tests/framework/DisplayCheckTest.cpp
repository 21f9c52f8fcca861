#include "framework/DisplayCheck.h"
#include "support/ScopedEnvironment.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

std::string Name(int number, const char *rest = "")
{
    return ':' + std::to_string(number) + rest;
}

} // namespace

TEST(DisplayCheck, AnXServerAboveDisplayOneThousandIsAccepted)
{
    XvfbServer server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start (script/setup installs it)";
    const int number = server.number();
    ASSERT_GT(number, 1000);
    for (const std::string &display :
         {Name(number), Name(number, ".0"), "unix" + Name(number, ".0")})
        EXPECT_EQ(fw::XDisplayProblem(display), std::nullopt) << display;
}

TEST(DisplayCheck, ARefusalIsToldInOneLineInTheServersWords)
{
    QTemporaryDir temp;
    const QString authority = temp.path() + "/authority";
    WriteXAuthority(authority, QByteArray(16, '\x5a'));
    WriteXAuthority(temp.path() + "/other", QByteArray(16, '\x33'));
    XvfbServer server;
    ASSERT_TRUE(server.start({"-auth", authority}));
    const std::string display = server.display().toStdString();

    {
        const ScopedEnvironment right("XAUTHORITY", authority.toUtf8());
        EXPECT_EQ(fw::XDisplayProblem(display), std::nullopt) << "the server's own cookie";
        EXPECT_EQ(fw::XDisplayProblem(display + ".7"),
                  "the X display \"" + display + ".7\" has no screen 7");
    }
    for (const QString &wrong : {temp.path() + "/other", temp.path() + "/missing"}) {
        const ScopedEnvironment env("XAUTHORITY", wrong.toUtf8());
        testing::internal::CaptureStderr();
        const std::optional<std::string> problem = fw::XDisplayProblem(display);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libxcb's words are taken in";
        ASSERT_TRUE(problem) << wrong.toStdString();
        EXPECT_THAT(*problem,
                    StartsWith("the X display \"" + display + "\" refused the connection: "));
        EXPECT_GT(problem->size(), display.size() + 42) << "with the server's reason";
        EXPECT_THAT(*problem, Not(HasSubstr("\n")));
    }
}

TEST(DisplayCheck, ADisplayThatDoesNotAnswerIsGivenUpInTime)
{
    // Something listens where an X server would listen on TCP, and never answers.
    QTcpServer silent;
    int number = 1001 + int(::getpid() % 500);
    while (!silent.listen(QHostAddress::LocalHost, quint16(6000 + number)))
        ASSERT_LT(++number, 1600);
    const std::string display = "127.0.0.1" + Name(number);

    QElapsedTimer timer;
    timer.start();
    const std::optional<std::string> problem = fw::XDisplayProblem(display, 300ms);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(problem, "the X display \"" + display + "\" does not answer (waited 0.3 s)");
}

TEST(DisplayCheck, NoServerAndNoDisplayNameAreToldApart)
{
    int free = 2001;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const struct
    {
        std::string display;
        std::string problem;
    } cases[] = {
        {Name(free), "no X server at \"" + Name(free) + '"'},
        {"unix" + Name(free, ".0"), "no X server at \"unix" + Name(free, ".0") + '"'},
        {"nonsense", "\"nonsense\" is not the name of an X display"},
        {":abc", "\":abc\" is not the name of an X display"},
        {":", "\":\" is not the name of an X display"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::XDisplayProblem(c.display), c.problem) << c.display;
}

TEST(DisplayCheck, AChosenPlatformIsTakenAsItIsAndNoDisplayAtAllIsTold)
{
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment noX("DISPLAY", std::nullopt);
    {
        const ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
        EXPECT_EQ(fw::DisplayProblem(), std::nullopt);
    }
    const ScopedEnvironment platform("QT_QPA_PLATFORM", std::nullopt);
    EXPECT_THAT(fw::DisplayProblem().value_or(""), StartsWith("no display available"));
}

namespace {

// A connection to the display, tried again while the server starts afresh.
xcb_connection_t *Connect(const std::string &display)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
        if (!xcb_connection_has_error(connection))
            return connection;
        xcb_disconnect(connection);
        std::this_thread::sleep_for(20ms);
    }
    return nullptr;
}

// Another client leaves a mark on the root window and goes.
void SetRootMark(const std::string &display, const std::string &mark)
{
    xcb_connection_t *connection = Connect(display);
    ASSERT_TRUE(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, XCB_ATOM_CUT_BUFFER0,
                        XCB_ATOM_STRING, 8, uint32_t(mark.size()), mark.data());
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

std::string RootMark(const std::string &display)
{
    xcb_connection_t *connection = Connect(display);
    if (!connection)
        return "<no connection>";
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, root, XCB_ATOM_CUT_BUFFER0, XCB_ATOM_STRING, 0, 64),
        nullptr);
    std::string mark;
    if (reply) {
        mark.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                    std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    xcb_disconnect(connection);
    return mark;
}

} // namespace

// An X server left without clients starts afresh, and turns new ones away
// meanwhile: the check keeps its connection until Qt has made its own.
TEST(DisplayCheck, TheServerKeepsTheChecksClientUntilThePlatformHasStarted)
{
    XvfbServer server;
    ASSERT_TRUE(server.start());
    const std::string display = server.display().toStdString();
    ASSERT_EQ(fw::XDisplayProblem(display), std::nullopt);

    SetRootMark(display, "kept");
    EXPECT_EQ(RootMark(display), "kept") << "the server went on as it was";

    fw::BeginPlatformStart("test");
    fw::EndPlatformStart();
    SetRootMark(display, "lost");
    EXPECT_EQ(RootMark(display), "") << "with the check's client gone, it starts afresh";
}
