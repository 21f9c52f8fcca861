#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Starts the program as from a desktop session on the given X display, in a
// home folder of the test's own; it finds its pictures and sounds beside it in
// the build tree.
class ProgramTest : public ::testing::Test
{
protected:
    void start(const QString &display, const QStringList &settings = {},
               const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "TUMBLEDRAKE_RESOURCES"})
            env.remove(name);
        env.insert("DISPLAY", display);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path());
        for (const QString &setting : settings)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        program.setProcessEnvironment(env);
        program.start(TUMBLEDRAKE_PROGRAM, arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    // Waits for the program to give up; its exit status and what it said.
    std::pair<int, std::string> outcome()
    {
        EXPECT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "not a crash or an abort";
        return {program.exitCode(), program.readAllStandardError().toStdString()};
    }

    ~ProgramTest() override
    {
        program.kill();
        program.waitForFinished();
    }

    QTemporaryDir home;
    QProcess program;
};
