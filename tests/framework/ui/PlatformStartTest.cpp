#include "framework/ui/PlatformStart.h"
#include "support/ScopedEnvironment.h"

#include <QString>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

TEST(PlatformStart, TheEnvironmentMustNameADisplayOrAPlatform)
{
    const struct
    {
        const char *platform;
        const char *x;
        const char *wayland;
        bool problem;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},      {nullptr, "", "", true},
        {nullptr, ":0", nullptr, false},        {nullptr, nullptr, "wayland-0", false},
        {"offscreen", nullptr, nullptr, false},
    };
    for (const auto &c : cases) {
        const auto value = [](const char *text) {
            return text ? std::optional<QByteArray>(text) : std::nullopt;
        };
        const ScopedEnvironment platform("QT_QPA_PLATFORM", value(c.platform));
        const ScopedEnvironment x("DISPLAY", value(c.x));
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", value(c.wayland));
        const std::optional<std::string> problem = fw::DisplayProblem();
        EXPECT_EQ(problem.has_value(), c.problem) << c.platform << c.x << c.wayland;
        if (problem) {
            EXPECT_THAT(*problem, testing::StartsWith("no display available ("));
        }
    }
}

// Qt's fatal message during the start ends the program with one line that
// gives Qt's reason: its warnings of the start, or else its fatal words. What
// Qt and the program write meanwhile comes out as it is, in its place.
TEST(PlatformStartDeathTest, QtsFatalMessageEndsTheProgramWithOneLine)
{
    const struct
    {
        const char *warning;
        const char *said;
    } cases[] = {
        {nullptr, "written meanwhile\ntest: no display available \\(no platform here\\)\n$"},
        {"could not connect to display :9999",
         "written meanwhile\ncould not connect to display :9999\n"
         "test: no display available \\(could not connect to display :9999\\)\n$"},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                const ScopedEnvironment pattern("QT_MESSAGE_PATTERN", "%{message}");
                fw::BeginPlatformStart("test");
                std::fputs("written meanwhile\n", stderr);
                if (c.warning)
                    qWarning("%s", c.warning);
                qFatal("no platform here\nand further words");
            },
            testing::ExitedWithCode(1), c.said)
            << c.said;
    }
}

// Once the start has ended, Qt's messages go where they went before.
TEST(PlatformStart, TheHandlerInForceBeforeIsBackAfterwards)
{
    static QString received;
    received.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { received += text; });
    fw::BeginPlatformStart("test");
    qWarning("during");
    fw::EndPlatformStart();
    qWarning("after");
    qInstallMessageHandler(previous);
    EXPECT_EQ(received, "duringafter");
}
