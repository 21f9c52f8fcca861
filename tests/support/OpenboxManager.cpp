#include "support/OpenboxManager.h"

#include "support/ChildProcess.h"
#include "support/XClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

namespace {

// Openbox's own defaults, but for one desktop, and new windows in front with
// the focus, as a desktop user has them.
constexpr char Configuration[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
  <desktops><number>1</number></desktops>
</openbox_config>
)";

} // namespace

OpenboxManager::~OpenboxManager()
{
    EndProcess(m_process);
}

bool OpenboxManager::start(const QString &display)
{
    if (!m_home.isValid())
        return false;
    const QString configuration = m_home.filePath(QStringLiteral("rc.xml"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(Configuration) < 0)
        return false;
    file.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), m_home.path());
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(folder), m_home.path());
    m_process.setProcessEnvironment(env);
    // It tells of menus and themes it does without.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    EndWithTestProcess(m_process, SIGTERM);
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), configuration,
                                                QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted(5000))
        return false;

    // The window manager names itself on the root window once it manages the screen.
    const XClient x(display);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && m_process.state() == QProcess::Running) {
        if (!x.property(x.root(), "_NET_SUPPORTING_WM_CHECK").empty())
            return true;
        QThread::msleep(20);
    }
    return false;
}
