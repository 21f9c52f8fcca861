/*
 * Tests fw::Guard, which runs a callable, returns whether it finished, and hands any escaping
 * exception to the unhandled-exception handler. The fixture swaps that handler, for each test, for
 * one that records what() texts and can then run onReport to fail again mid-report. Inside a
 * PaintScope, reports are expected to wait for the event loop and to come once per burst. Post is
 * expected to run its callable later under the same guard.
 */
#include "framework/core/Guard.h"
#include "framework/core/Exceptions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class GuardTest : public ::testing::Test
{
protected:
    // The handler in force for the test.
    void record(std::exception_ptr e)
    {
        try {
            // Rethrowing the pointer is the only way to reach the message; anything not derived
            // from std::exception is recorded as fixed text.
            std::rethrow_exception(e);
        } catch (const std::exception &ex) {
            reported.push_back(ex.what());
        } catch (...) {
            reported.push_back("not a standard exception");
        }
        if (onReport)
            onReport();
    }

    static void failingRepaint(const char *what)
    {
        fw::PaintScope scope;
        fw::Guard([what] { throw fw::NilObjectException(what); });
    }

    std::vector<std::string> reported;
    std::function<void()> onReport;

private:
    // Installed when the fixture is built and put back when it is destroyed, so no test leaves its
    // recorder in force.
    const fw::ScopedOverride<fw::UnhandledExceptionHandler> m_handler {
        fw::UnhandledExceptionHandlerSeam, [this](std::exception_ptr e) { record(e); }};
};

} // namespace

TEST_F(GuardTest, AnEscapingExceptionReachesTheHandlerOnce)
{
    EXPECT_TRUE(fw::Guard([] {}));
    EXPECT_FALSE(fw::Guard([] { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(fw::Guard([] { throw 42; }));
    EXPECT_EQ(reported, std::vector<std::string>({"boom", "not a standard exception"}));
}

// A burst ends only with PaintScope::succeeded(). Until then, further failures, even those raised
// while the report runs, add no report.
TEST_F(GuardTest, AFailingRepaintIsReportedAfterThePaintAndOncePerBurst)
{
    failingRepaint("missing picture");
    EXPECT_TRUE(reported.empty()) << "never reported from inside a paint event";

    // More failing repaints before and while the report runs.
    onReport = [] { failingRepaint("missing picture"); };
    failingRepaint("missing picture");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(reported.size(), 1u);

    failingRepaint("missing picture");
    QCoreApplication::processEvents();
    EXPECT_EQ(reported.size(), 1u) << "the same failure keeps failing: no new report";

    fw::PaintScope::succeeded();
    failingRepaint("missing picture");
    QCoreApplication::processEvents();
    EXPECT_EQ(reported.size(), 2u) << "a repaint succeeded in between: a new burst";
}

TEST_F(GuardTest, TheSameFailureWhileItsReportRunsIsDropped)
{
    int nested = 0;
    // Counting runs lets the nested failure happen only once, so the test ends even if the repeat
    // were reported.
    onReport = [&] {
        if (nested++ == 0)
            fw::Guard([] { throw std::runtime_error("again"); });
    };
    fw::Guard([] { throw std::runtime_error("again"); });
    EXPECT_EQ(reported.size(), 1u);
}

// Post must not run at once; the thrown exception must reach the handler only after the events are
// processed.
TEST_F(GuardTest, PostRunsLaterInsideTheGuard)
{
    bool ran = false;
    fw::Post([&] {
        ran = true;
        throw std::runtime_error("posted");
    });
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "posted");
}
