/*
 * Runs the current test again in a child copy of this test program, filtered down to that test
 * alone. An environment variable marks the child, so the same call there returns true and the test
 * body runs. The parent waits with no time-out and expects a normal exit with code zero and
 * gtest's OK line for the test.
 */
#include "support/FreshProcess.h"

#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Set in the environment of the fresh process.
constexpr char FreshProcessVariable[] = "TUMBLEDRAKE_TEST_IN_FRESH_PROCESS";

} // namespace

bool InFreshProcess()
{
    if (qEnvironmentVariableIsSet(FreshProcessVariable))
        return true;
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString name
        = QString::fromUtf8(test.test_suite_name()) + '.' + QString::fromUtf8(test.name());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(FreshProcessVariable, "1");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // It ends with this process, which a time-out may end.
    EndWithTestProcess(run, SIGKILL);
    // The filter "Suite.Name" selects only this test.
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + name});
    const bool finished = run.waitForFinished(-1);
    const QByteArray output = run.readAll();
    // The OK line is checked as well, because a filter that matches no test still exits with zero.
    EXPECT_TRUE(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0
                && output.contains("[       OK ] " + name.toUtf8()))
        << "the test in a process of its own:\n"
        << output.toStdString();
    return false;
}
