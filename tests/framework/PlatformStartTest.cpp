#include "framework/PlatformStart.h"
#include "support/ScopedEnvironment.h"
#include "support/XvfbServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// A platform start that has not ended within its limit (an X server that
// takes the connection and never answers) ends the program with one line.
TEST(PlatformStartDeathTest, AStartThatDoesNotEndInTimeEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString display = NoServerDisplay();
    EXPECT_EXIT(
        {
            const XStart start(display);
            fw::BeginPlatformStart("test", 200ms);
            std::this_thread::sleep_for(5s);
        },
        testing::ExitedWithCode(1),
        "(^|\n)test: the X display \"" + display.toStdString()
            + "\" does not answer \\(waited 0.2 s\\)\n$");
}

// The watchdog is only for an X display, and EndPlatformStart disarms it.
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
            std::this_thread::sleep_for(500ms);
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("test: ")));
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
