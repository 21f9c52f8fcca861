#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The Openbox window manager (from the packages that script/setup installs)
// on an X display of a test's own, with a configuration and a home of the
// test's own, so that nothing of the user's counts; ended with the object or
// with the thread that started it.
class OpenboxManager
{
public:
    OpenboxManager() = default;
    OpenboxManager(const OpenboxManager &) = delete;
    OpenboxManager &operator=(const OpenboxManager &) = delete;
    ~OpenboxManager();

    // Starts the window manager on display and waits until it manages the
    // screen; false when it does not within a few seconds.
    bool start(const QString &display);

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
