#include "framework/ui/PlatformStart.h"
#include "support/ScopedEnvironment.h"

#include <QByteArrayList>
#include <QString>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Waits until the flag is set, for at most the given time.
void WaitFor(const std::atomic<bool> &flag, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

TEST(PlatformStart, TheEnvironmentOrTheCommandLineMustNameADisplayOrAPlatform)
{
    const struct
    {
        const char *platform;
        const char *x;
        const char *wayland;
        std::vector<const char *> arguments;
        bool problem;
    } cases[] = {
        {nullptr, nullptr, nullptr, {}, true},
        {nullptr, "", "", {}, true},
        {nullptr, ":0", nullptr, {}, false},
        {nullptr, nullptr, "wayland-0", {}, false},
        {"offscreen", nullptr, nullptr, {}, false},
        // Qt's own option chooses a platform as QT_QPA_PLATFORM does.
        {nullptr, nullptr, nullptr, {"-platform", "offscreen"}, false},
        {nullptr, nullptr, nullptr, {"--platform", "offscreen"}, false},
        {nullptr, nullptr, nullptr, {"-platform=offscreen"}, false},
        {nullptr, nullptr, nullptr, {"plan.bef", "-platform", "offscreen", "-style", "x"}, false},
        {nullptr, nullptr, nullptr, {"-platform"}, true},
        {nullptr, nullptr, nullptr, {"-platform", ""}, true},
        {nullptr, nullptr, nullptr, {"-platform="}, true},
        {nullptr, nullptr, nullptr, {"-platformtheme", "gtk3"}, true},
        {nullptr, nullptr, nullptr, {"offscreen"}, true},
    };
    for (const auto &c : cases) {
        const auto value = [](const char *text) {
            return text ? std::optional<QByteArray>(text) : std::nullopt;
        };
        const ScopedEnvironment platform("QT_QPA_PLATFORM", value(c.platform));
        const ScopedEnvironment x("DISPLAY", value(c.x));
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", value(c.wayland));
        std::vector<const char *> argv {"tumbledrake"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::optional<std::string> problem
            = fw::DisplayProblem(int(argv.size()), argv.data());
        const QByteArray described = QByteArrayList(argv.begin(), argv.end()).join(' ');
        EXPECT_EQ(problem.has_value(), c.problem)
            << c.platform << c.x << c.wayland << " " << described.constData();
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

// A message of another thread that comes as soon as the start's handler is in
// force goes on to the handler that was in force before.
TEST(PlatformStartDeathTest, AMessageAsTheHandlerComesInForceGoesToThePreviousOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::atomic<bool> received {false};
            static std::thread worker;
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                received = received || text == "meanwhile";
            });
            {
                const fw::ScopedOverride installer(
                    fw::MessageHandlerInstallerSeam, [](QtMessageHandler handler) {
                        const QtMessageHandler previous = qInstallMessageHandler(handler);
                        worker = std::thread([] { qWarning("meanwhile"); });
                        WaitFor(received, std::chrono::milliseconds(200));
                        return previous;
                    });
                fw::BeginPlatformStart("test");
            }
            worker.join();
            fw::EndPlatformStart();
            std::exit(received ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

// The handler in force before is called without the start's lock: one that
// waits for a message of another thread (a logging library's writer, say)
// does not wait for ever.
TEST(PlatformStart, ThePreviousHandlerMayWaitForAnotherThreadsMessage)
{
    static std::atomic<bool> second {false};
    static std::thread worker;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
              if (text == "second") {
                  second = true;
              } else if (text == "first") {
                  worker = std::thread([] { qWarning("second"); });
                  WaitFor(second, std::chrono::seconds(5));
              }
          });
    fw::BeginPlatformStart("test");
    qWarning("first");
    const bool inTime = second;
    fw::EndPlatformStart();
    worker.join();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(inTime) << "the second message waited for the first one's handler";
}
