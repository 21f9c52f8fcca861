/*
 * Tests the check made before Qt connects to a display. The checks run against real Xvfb servers,
 * a listener that never answers, and names with no server behind them. Each problem comes back as
 * one line that quotes the display name, and std::nullopt means the display works. DisplayProblem
 * and XDisplayToConnect read only the environment.
 */
#include "framework/DisplayCheck.h"
#include "support/ScopedEnvironment.h"
#include "support/XListener.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

std::string Name(int number, const char *rest = "")
{
    // For example Name(1042, ".0") gives ":1042.0".
    return ':' + std::to_string(number) + rest;
}

} // namespace

TEST(DisplayCheck, AnXServerAboveDisplayOneThousandIsAccepted)
{
    XvfbServer server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start (script/setup installs it)";
    const int number = server.number();
    // Asserted, so the check really covers a number above 1000.
    ASSERT_GT(number, 1000);
    for (const std::string &display :
         {Name(number), Name(number, ".0"), "unix" + Name(number, ".0")})
        EXPECT_EQ(fw::XDisplayProblem(display), std::nullopt) << display;
}

TEST(DisplayCheck, ARefusalIsToldInOneLineInTheServersWords)
{
    QTemporaryDir temp;
    const QString authority = temp.path() + "/authority";
    // Two authority files with different cookies; only the first one is given to the server.
    WriteXAuthority(authority, QByteArray(16, '\x5a'));
    WriteXAuthority(temp.path() + "/other", QByteArray(16, '\x33'));
    XvfbServer server;
    ASSERT_TRUE(server.start({"-auth", authority}));
    const std::string display = server.display().toStdString();

    {
        const ScopedEnvironment right("XAUTHORITY", authority.toUtf8());
        EXPECT_EQ(fw::XDisplayProblem(display), std::nullopt) << "the server's own cookie";
        // With the right cookie the connection succeeds, and the missing screen 7 is reported.
        EXPECT_EQ(fw::XDisplayProblem(display + ".7"),
                  "the X display \"" + display + ".7\" has no screen 7");
    }
    // Both a wrong cookie and a missing authority file are refused.
    for (const QString &wrong : {temp.path() + "/other", temp.path() + "/missing"}) {
        const ScopedEnvironment env("XAUTHORITY", wrong.toUtf8());
        // Standard error is captured to check that libxcb writes nothing there.
        testing::internal::CaptureStderr();
        const std::optional<std::string> problem = fw::XDisplayProblem(display);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libxcb's words are taken in";
        ASSERT_TRUE(problem) << wrong.toStdString();
        EXPECT_THAT(*problem,
                    StartsWith("the X display \"" + display + "\" refused the connection: "));
        // The fixed prefix is display.size() + 41 characters long, so the server's reason must add
        // at least two more.
        EXPECT_GT(problem->size(), display.size() + 42) << "with the server's reason";
        EXPECT_THAT(*problem, Not(HasSubstr("\n")));
    }
}

TEST(DisplayCheck, ADisplayThatDoesNotAnswerIsGivenUpInTime)
{
    XListener silent;
    ASSERT_TRUE(silent.listen());
    const std::string display = silent.display().toStdString();

    QElapsedTimer timer;
    timer.start();
    // A limit of 300 ms; the message gives it as 0.3 s.
    const std::optional<std::string> problem = fw::XDisplayProblem(display, 300ms);
    // Allows for slow machines, but still fails if the limit is ignored.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(problem, "the X display \"" + display + "\" does not answer (waited 0.3 s)");
}

TEST(DisplayCheck, NoServerAndNoDisplayNameAreToldApart)
{
    // Both spellings, with and without "unix" and a screen, report that no server is there. Names
    // without a display number are rejected before any connection is tried.
    const std::string none = NoServerDisplay().toStdString();
    const struct
    {
        std::string display;
        std::string problem;
    } cases[] = {
        {none, "no X server at \"" + none + '"'},
        {"unix" + none + ".0", "no X server at \"unix" + none + ".0\""},
        {"nonsense", "\"nonsense\" is not the name of an X display"},
        {":abc", "\":abc\" is not the name of an X display"},
        {":", "\":\" is not the name of an X display"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::XDisplayProblem(c.display), c.problem) << c.display;
}

// Without asking any X server: whether there is a display at all, and which
// X display Qt is to connect to.
TEST(DisplayCheck, TheEnvironmentTellsWhetherAndWhereQtIsToConnect)
{
    QTemporaryDir temp;
    QLocalServer compositor;
    // A local socket whose name is stands in for a Wayland compositor.
    ASSERT_TRUE(compositor.listen(temp.path() + "/wayland-0"));
    const QByteArray wayland = compositor.fullServerName().toUtf8();
    const QByteArray none = NoServerDisplay().toUtf8();
    const std::string noDisplay
        = "no display available (no X server at DISPLAY and no Wayland "
          "compositor at WAYLAND_DISPLAY); start it from a desktop session.";
    using Setting = std::optional<QByteArray>;
    // Cases in order: no setting at all gives a problem; DISPLAY alone is used; the offscreen
    // platform or a listening Wayland socket needs no X display. A Wayland path that nobody
    // listens on falls back to DISPLAY if it is set.
    const struct
    {
        Setting platform, waylandDisplay, display;
        std::optional<std::string> problem, xDisplay;
    } cases[] = {
        {{}, {}, {}, noDisplay, {}},
        {{}, {}, none, {}, none.toStdString()},
        {"offscreen", {}, {}, {}, {}},
        {"xcb", {}, none, {}, {}},
        {{}, wayland, {}, {}, {}},
        {{}, wayland, none, {}, {}},
        {{}, temp.path().toUtf8() + "/nobody-listens", none, {}, none.toStdString()},
        {{}, temp.path().toUtf8() + "/nobody-listens", {}, noDisplay, {}},
    };
    for (const auto &c : cases) {
        const ScopedEnvironment platform("QT_QPA_PLATFORM", c.platform);
        const ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", c.waylandDisplay);
        const ScopedEnvironment display("DISPLAY", c.display);
        // Unset values print as "-" in the failure message.
        const std::string name = c.platform.value_or("-").toStdString() + ' '
                                 + c.waylandDisplay.value_or("-").toStdString() + ' '
                                 + c.display.value_or("-").toStdString();
        EXPECT_EQ(fw::DisplayProblem(), c.problem) << name;
        EXPECT_EQ(fw::XDisplayToConnect(), c.xDisplay) << name;
    }
}

// An X server that its last client has just left starts afresh, and closes
// connections made meanwhile without a word: so after Qt's own failed
// connection to a screen the server does not have.
TEST(DisplayCheck, AServerStartingAfreshIsAskedAgain)
{
    XvfbServer server;
    ASSERT_TRUE(server.start());
    const std::string display = server.display().toStdString() + ".7";
    // Forty rounds, each one restarting the server.
    for (int start = 0; start < 40; ++start) {
        int screen = 0;
        // Connecting to the missing screen and leaving again, as Qt's failed attempt does.
        xcb_disconnect(xcb_connect(display.c_str(), &screen));
        ASSERT_EQ(fw::XDisplayProblem(display), "the X display \"" + display + "\" has no screen 7")
            << "after " << start << " starts";
    }
}
