#include "framework/PlatformStart.h"
#include "support/ScopedEnvironment.h"
#include "support/XListener.h"
#include "support/XvfbServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The program's world when Qt is to connect to an X display of that name.
struct XStart
{
    explicit XStart(const QString &display)
        : x("DISPLAY", display.toUtf8())
    { }
    ScopedEnvironment platform {"QT_QPA_PLATFORM", std::nullopt};
    ScopedEnvironment wayland {"WAYLAND_DISPLAY", std::nullopt};
    ScopedEnvironment x;
};

} // namespace

// A platform start that has not ended within its limit is given up when the X
// server, asked then, does not answer or has another problem: one line, and
// the silent case says how long was waited in all.
TEST(PlatformStartDeathTest, AStartHeldByTheXServerEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        bool silent;
        std::string said;
    } cases[] = {
        {true, "the X display \"127\\.0\\.0\\.1:[0-9]+\" does not answer \\(waited 1\\.2 s\\)"},
        {false, "no X server at \":[0-9]+\""},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                XListener silent;
                if (!silent.listen())
                    std::exit(2);
                const XStart start(c.silent ? silent.display() : NoServerDisplay());
                fw::BeginPlatformStart("test", 200ms);
                std::this_thread::sleep_for(5s);
            },
            testing::ExitedWithCode(1), "(^|\n)test: " + c.said + "\n$")
            << c.said;
    }
}

// A start held past the limit by something else than the X server, which
// answers, goes on: the server is asked once, and nothing is said or lost.
TEST(PlatformStartDeathTest, AStartHeldElsewhereOnAWorkingDisplayIsLeftAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto allSaid = [](const std::string &said) {
        std::istringstream lines(said);
        std::string line;
        int expected = 0;
        while (std::getline(lines, line)) {
            if (line == "line " + std::to_string(expected))
                ++expected;
            else if (line.rfind("line ", 0) == 0 || line.rfind("test: ", 0) == 0)
                return false;
        }
        return expected == 3000;
    };
    EXPECT_EXIT(
        {
            XvfbServer server;
            XListener listener;
            if (!server.start() || !listener.listen())
                std::exit(2);
            listener.forwardTo(server.number());
            const XStart start(listener.display());
            fw::BeginPlatformStart("test", 200ms);
            // Writes to the standard error stream all along, as Qt might.
            for (int i = 0; i < 3000; ++i) {
                const std::string line = "line " + std::to_string(i) + '\n';
                static_cast<void>(::write(STDERR_FILENO, line.data(), line.size()));
                std::this_thread::sleep_for(500us);
            }
            fw::EndPlatformStart();
            std::exit(10 + listener.accepted());
        },
        testing::ExitedWithCode(11), testing::Truly(allSaid));
}

// The watchdog is only for an X display, and EndPlatformStart disarms it,
// also while it is asking the server (here a silent one): the start has
// ended, and the standard error stream is the program's again afterwards.
TEST(PlatformStartDeathTest, AStartThatEndsOrIsNotForXIsLeftAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString display = NoServerDisplay();
    EXPECT_EXIT(
        {
            {
                const XStart start(display);
                fw::BeginPlatformStart("test", 200ms);
                fw::EndPlatformStart();
            }
            {
                const XStart start(display);
                const ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
                fw::BeginPlatformStart("test", 200ms);
                std::this_thread::sleep_for(500ms);
                fw::EndPlatformStart();
            }
            {
                XListener silent;
                if (!silent.listen())
                    std::exit(2);
                const XStart start(silent.display());
                fw::BeginPlatformStart("test", 200ms);
                std::this_thread::sleep_for(600ms);
                fw::EndPlatformStart();
            }
            std::this_thread::sleep_for(1s);
            std::fputs("written afterwards\n", stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        testing::AllOf(testing::Not(testing::HasSubstr("test: ")),
                       testing::EndsWith("written afterwards\n")));
}

// While Qt connects to an X display, what is written to the standard error
// stream is held, so that a refusal libxcb writes there is not a second line;
// once the start has ended it is given out.
TEST(PlatformStart, WhatIsWrittenMeanwhileIsGivenOutAfterwards)
{
    const XStart start(NoServerDisplay());
    testing::internal::CaptureStderr();
    fw::BeginPlatformStart("test");
    const char said[] = "said meanwhile\n";
    ASSERT_EQ(::write(STDERR_FILENO, said, sizeof said - 1), ssize_t(sizeof said - 1));
    fw::EndPlatformStart();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
}
